#include "vzsharedaddress.h"

#include "stradarsearchresonse.h"
#include "vzBaseTool/vzaddresslist.h"

#include <cstring>

QByteArray VzSharedAddress::identityOf(const RespondPacket &packet)
{
    // Serial number (bytes 12..15) and the MAC with the two bytes after it
    // (40..47): the same-device test of a record, without its address.
    QByteArray identity(12, '\0');
    const char *bytes = reinterpret_cast<const char *>(&packet);
    std::memcpy(identity.data(), bytes + 12, 4);
    std::memcpy(identity.data() + 4, bytes + 40, 8);
    return identity;
}

void VzSharedAddress::add(const QString &ip, const QByteArray &identity)
{
    QVector<QByteArray> &known = holders[VzAddressList::addressKey(ip)];
    if (!identity.isEmpty() && !known.contains(identity))
        known.append(identity);
}

void VzSharedAddress::add(const stRadarSearchResonse &record)
{
    add(record.ip, identityOf(record.packet));
}

bool VzSharedAddress::isShared(const QString &ip, const QByteArray &identity) const
{
    const auto it = holders.constFind(VzAddressList::addressKey(ip));
    if (it == holders.constEnd())
        return false;
    const QVector<QByteArray> &known = *it;
    if (identity.isEmpty())
        return known.size() > 1;
    for (const QByteArray &other : known) {
        if (other != identity)
            return true;
    }
    return false;
}

bool VzSharedAddress::isShared(const stRadarSearchResonse &record) const
{
    return isShared(record.ip, identityOf(record.packet));
}
