/*
 * Reads device address lists line by line and turns each address into one canonical text. A line
 * is trimmed, cleaned of CR and LF and of anything after a NUL, checked against the dotted IPv4
 * pattern, and stripped of leading zeros in each part. read() pulls lines in fixed-size steps
 * through readLines until the device runs out.
 */
#include "vzaddresslist.h"

#include <QIODevice>
#include <QRegExp>

const char *const VzAddressList::IP_PATTERN =
    "\\b(?:(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.){3}(?:25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\b";

bool VzAddressList::isAddress(const QString &text)
{
    return QRegExp(QString::fromLatin1(IP_PATTERN), Qt::CaseSensitive, QRegExp::RegExp).exactMatch(text);
}

QString VzAddressList::normalized(const QString &text)
{
    QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    for (QString &part : parts) {
        int zeros = 0;
        // Stops one short of the end so that an all-zero part keeps one digit: "000" becomes "0".
        // An empty part stays empty.
        while (zeros < part.length() - 1 && part.at(zeros) == QLatin1Char('0'))
            ++zeros;
        part.remove(0, zeros);
    }
    return parts.join(QLatin1Char('.'));
}

QString VzAddressList::addressKey(const QString &text)
{
    const QString trimmed = text.trimmed();
    return isAddress(trimmed) ? normalized(trimmed) : trimmed;
}

QString VzAddressList::addressOfLine(QByteArray line)
{
    if (!line.contains('.'))
        return QString();
    line = line.trimmed();
    line.replace('\r', QByteArray()).replace('\n', QByteArray());
    const int nul = line.indexOf('\0');
    if (nul >= 0)
        line.truncate(nul);
    const QString ip = QString::fromUtf8(line);
    return isAddress(ip) ? normalized(ip) : QString();
}

bool VzAddressList::readLines(QIODevice &device, QStringList &addresses, int lines)
{
    for (int n = 0; n < lines; ++n) {
        const QByteArray line = device.readLine();
        // readLine gives an empty array only at the end or on error. A blank line still holds its
        // newline, so reading goes on past it.
        if (line.isEmpty())
            return true;
        const QString ip = addressOfLine(line);
        if (!ip.isEmpty())
            addresses << ip; // duplicates stay: one row each
    }
    return false;
}

QStringList VzAddressList::read(QIODevice &device)
{
    QStringList addresses;
    while (!readLines(device, addresses, LINES_PER_STEP)) {
    }
    return addresses;
}
