#ifndef VZSHAREDADDRESS_H
#define VZSHAREDADDRESS_H

#include <QHash>
#include <QString>
#include <QVector>

struct stRadarSearchResonse;

// Board blocks, camera reads, images and commands go to an address, not to a
// device: while another device holds the same address they could reach that
// one. This is the one rule of "this address is shared", used by the main
// window, its camera dialog and the batch page.
//
// Holders are added with the address text they are reached at and the
// identity of their device (stRadarSearchResonse::deviceKey of its network
// block: serial number and bytes 40..47); addresses compare by
// VzAddressList::addressKey. A holder whose
// block was never read has an empty identity: nothing says it is another
// device. An address is shared for a holder when a holder of another known
// identity holds it too; for a holder of unknown identity, when two holders
// of different known identities hold it.
class VzSharedAddress
{
public:
    void add(const QString &ip, const QString &identity);
    void add(const stRadarSearchResonse &record);
    bool isShared(const QString &ip, const QString &identity) const;
    bool isShared(const stRadarSearchResonse &record) const;

private:
    // Address key -> the distinct known identities that hold it (an address
    // held by unknown devices only has an empty list).
    QHash<QString, QVector<QString>> holders;
};

#endif // VZSHAREDADDRESS_H
