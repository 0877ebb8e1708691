#include "vzipvalidator.h"

#include <QStringList>

bool VzIpValidator::isValidIp(const QString &text)
{
    if (!text.contains(QLatin1Char('.')))
        return isValidIpv6(text);
    return isValidIpv4(text);
}

bool VzIpValidator::isValidIpv4(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return false;
    for (const QString &part : parts) {
        if (part.size() > 3)
            return false;
        for (const QChar c : part) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        if (part.size() > 1 && part.at(0) == QLatin1Char('0'))
            return false;
        if (part.toInt() > 255)
            return false;
    }
    return true;
}

bool VzIpValidator::isValidIpv6(const QString &text)
{
    static const QString hexDigits = QStringLiteral("0123456789abcdefABCDEF");
    const QStringList parts = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part.size() > 4)
            return false;
        for (const QChar c : part) {
            if (!hexDigits.contains(c))
                return false;
        }
    }
    return true;
}
