#ifndef TSFILE_H
#define TSFILE_H

#include <QMap>
#include <QPair>
#include <QString>

// The messages of a Qt .ts file: (context, source) -> translation.
using TsMessages = QMap<QPair<QString, QString>, QString>;

bool readTsFile(const QString &path, TsMessages &out, QString *error = nullptr);

#endif // TSFILE_H
