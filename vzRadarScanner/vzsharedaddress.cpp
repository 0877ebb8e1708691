/*
 * Records, for each address key, the distinct known identities of its holders, and answers whether
 * an address is shared from a given holder's point of view.
 */
#include "vzsharedaddress.h"

#include "stradarsearchresonse.h"
#include "vzBaseTool/vzaddresslist.h"

void VzSharedAddress::add(const QString &ip, const QString &identity)
{
    QVector<QString> &known = holders[VzAddressList::addressKey(ip)];
    // An unknown identity still creates the key with an empty list but is never stored; a repeated
    // identity is stored only once.
    if (!identity.isEmpty() && !known.contains(identity))
        known.append(identity);
}

void VzSharedAddress::add(const stRadarSearchResonse &record)
{
    add(record.ip, stRadarSearchResonse::deviceKey(record.packet));
}

bool VzSharedAddress::isShared(const QString &ip, const QString &identity) const
{
    const auto it = holders.constFind(VzAddressList::addressKey(ip));
    if (it == holders.constEnd())
        return false;
    const QVector<QString> &known = *it;
    if (identity.isEmpty())
        return known.size() > 1;
    // Example: with holders A and B, asking for A finds B and returns true; with A alone, asking
    // for A returns false.
    for (const QString &other : known) {
        if (other != identity)
            return true;
    }
    return false;
}

bool VzSharedAddress::isShared(const stRadarSearchResonse &record) const
{
    return isShared(record.ip, stRadarSearchResonse::deviceKey(record.packet));
}
