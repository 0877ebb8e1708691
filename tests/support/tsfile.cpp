/*
 * Reads a Qt Linguist .ts file with a streaming XML reader. It keeps the current context name and
 * the current message's source and translation, and inserts one entry each time a message element
 * closes; a later duplicate (context, source) replaces the earlier one. On an open or parse error
 * it returns false with the reason, keeping entries already inserted.
 */
#include "tsfile.h"

#include <QFile>
#include <QXmlStreamReader>

bool readTsFile(const QString &path, TsMessages &out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    QXmlStreamReader xml(&file);
    QString context, source, translation;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("context")) {
                context.clear();
            } else if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                // Cleared for each message, so a message without a translation element maps to an
                // empty string rather than the previous message's text.
                source.clear();
                translation.clear();
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            out.insert(qMakePair(context, source), translation);
        }
    }
    if (xml.hasError()) {
        if (error)
            *error = xml.errorString();
        return false;
    }
    return true;
}
