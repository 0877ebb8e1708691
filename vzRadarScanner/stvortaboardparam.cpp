/*
 * Converts the control-unit block's GBK text fields to and from QString and formats the
 * lamp-driver board version.
 */
#include "stvortaboardparam.h"

#include "vzBaseTool/vzbytetool.h"

#include <QStringList>
#include <cstring>

QString stVortaBoardParam::readText(const char (&field)[VORTA_TEXT_SIZE])
{
    return VzByteTool::fromDeviceText(field, VORTA_TEXT_SIZE);
}

void stVortaBoardParam::writeText(char (&field)[VORTA_TEXT_SIZE], const QString &text)
{
    char encoded[VORTA_TEXT_SIZE];
    VzByteTool::toDeviceText(encoded, VORTA_TEXT_SIZE, text); // at most 39 bytes, then NULs
    const void *end = std::memchr(encoded, '\0', sizeof(encoded));
    // When the encoded text has no NUL, len is 39, so the terminator still fits in the field.
    const size_t len = end ? size_t(static_cast<const char *>(end) - encoded) : sizeof(encoded) - 1;
    std::memcpy(field, encoded, len);
    field[len] = '\0';
}

QString stVortaBoardParam::lightBoardVersionText() const
{
    QStringList parts;
    for (quint8 byte : lightBoardVersion)
        parts << QString::number(byte, 16);
    return parts.join(QLatin1Char('.'));
}
