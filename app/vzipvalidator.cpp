/*
 * Checks the text of address fields. isValidIp, isValidIpv4 and isValidIpv6 test characters and
 * part shapes only. checkIpv4Host parses the texts into host-order 32-bit values and checks the
 * address class, mask shape, subnet position and gateway. checkIpv6 checks an address, prefix
 * length and gateway. Both answer with the first failing field.
 */
#include "vzipvalidator.h"

#include "widgets/txipaddressedit.h"

#include <QHostAddress>
#include <QStringList>

namespace {

// A dotted address as the address edits read it.
bool parseIpv4(const QString &text, quint32 &value)
{
    // An empty normalized text fails even when parsing reports success.
    const QString address = txIpAddressEdit::normalizeIp(text);
    bool ok = false;
    value = QHostAddress(address).toIPv4Address(&ok);
    return !address.isEmpty() && ok;
}

// 0.x.x.x names "this network", 224.0.0.0 and above are multicast, reserved
// and the limited broadcast: none of them is a device's own address.
bool isUnicastClass(quint32 a)
{
    return (a >> 24) != 0 && a < 0xE0000000u;
}

// Ones followed by zeros, at least one one.
bool isContiguousMask(quint32 mask)
{
    const quint32 hosts = ~mask;
    return mask != 0 && (hosts & (hosts + 1)) == 0;
}

// Neither the network nor the broadcast address of its subnet; a /31 or /32
// subnet has no such addresses to avoid.
bool isHostOfSubnet(quint32 a, quint32 mask)
{
    const quint32 hosts = ~mask;
    // The host part is 0 under /32 and 1 under /31.
    if (hosts <= 1)
        return true;
    const quint32 part = a & hosts;
    return part != 0 && part != hosts;
}

// None (empty or "::"), or a unicast IPv6 address.
bool isUsableIpv6(const QString &text)
{
    if (text.isEmpty() || text == QLatin1String("::"))
        return true;
    // The characters are limited before QHostAddress parses, so spaces and scope suffixes fail.
    static const QString allowed = QStringLiteral("0123456789abcdefABCDEF:.");
    for (const QChar c : text) {
        if (!allowed.contains(c))
            return false;
    }
    const QHostAddress address(text);
    // An IPv4 text parses with IPv4Protocol and fails here.
    return address.protocol() == QAbstractSocket::IPv6Protocol && !address.isMulticast();
}

bool isPrefixLength(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // Digits only, so "+5" and " 5" fail.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok && value <= 128;
}

} // namespace

bool VzIpValidator::isValidIp(const QString &text)
{
    if (!text.contains(QLatin1Char('.')))
        return isValidIpv6(text);
    return isValidIpv4(text);
}

bool VzIpValidator::isValidIpv4(const QString &text)
{
    // Leading and trailing dots are dropped too, so "1.2.3.4." passes.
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
        // "0" passes, "01" fails.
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

VzIpValidator::Ipv4Fault VzIpValidator::checkIpv4Host(const QString &address, const QString &mask,
                                                      const QString &gateway)
{
    quint32 a = 0, m = 0, g = 0;
    // The address class is checked before the mask and before the subnet position.
    if (!parseIpv4(address, a) || !isUnicastClass(a))
        return IPV4_BAD_ADDRESS;
    if (!parseIpv4(mask, m) || !isContiguousMask(m))
        return IPV4_BAD_MASK;
    if (!isHostOfSubnet(a, m))
        return IPV4_BAD_ADDRESS;
    if (!parseIpv4(gateway, g))
        return IPV4_BAD_GATEWAY;
    if (g == 0)
        return IPV4_USABLE;
    if (g == a || (g & m) != (a & m) || !isUnicastClass(g) || !isHostOfSubnet(g, m))
        return IPV4_BAD_GATEWAY;
    return IPV4_USABLE;
}

VzIpValidator::Ipv6Fault VzIpValidator::checkIpv6(const QString &address, const QString &prefix,
                                                  const QString &gateway)
{
    if (!isUsableIpv6(address))
        return IPV6_BAD_ADDRESS;
    if (!isPrefixLength(prefix))
        return IPV6_BAD_PREFIX;
    if (!isUsableIpv6(gateway))
        return IPV6_BAD_GATEWAY;
    return IPV6_USABLE;
}
