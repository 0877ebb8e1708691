#ifndef VZRADARSCANNER_H
#define VZRADARSCANNER_H

#include "vzradarsearchbase.h"

#include <QElapsedTimer>
#include <QSet>

class QNetworkDatagram;
class QUdpSocket;

// UDP searcher of the broadcast channel (target 255.255.255.255:4000) or the
// multicast channel (target 239.239.224.224:4200).
//
// A socket bound to a unicast address receives neither broadcasts nor
// multicast on Linux, so the socket listens on the channel's port of every
// address, sends from the chosen local address and its interface, and keeps
// only the datagrams that arrive on that interface.
class VzRadarScanner : public VzRadarSearchBase
{
    Q_OBJECT
public:
    explicit VzRadarScanner(QObject *parent = nullptr);
    ~VzRadarScanner() override;

    QHostAddress localAddress() const { return local; }
    // True when the last request was not sent because the chosen local
    // address is on no interface at that moment (a stale entry after a DHCP
    // change or an unplugged adapter).
    bool localAddressMissing() const { return addressMissing; }
    // Whether a received datagram may be a device's answer: it arrived on the
    // chosen interface and is none of the searcher's own datagrams, wherever
    // they left from (the read loop asks for each datagram).
    bool acceptsDatagram(const QNetworkDatagram &datagram) const;

public slots:
    bool bind(const QHostAddress &local, quint16 port,
              QAbstractSocket::BindMode mode = QAbstractSocket::DefaultForPlatform) override;
    int search(int extended) override;
    void close() override;
    int sendConfig(const RespondPacketEx &block) override;
    int sendSwitch(int value, quint8 argument) override;
    void slots_revUDPData();

protected:
    void startWindow() override;

private:
    void rebind();
    bool sendDatagram(const QByteArray &data);
    bool firstInWindow(const QHostAddress &sender, const char *block, int size);
    bool windowOverdue();
    bool isOwnDatagram(const QNetworkDatagram &datagram) const;

    QUdpSocket *socket;
    QHostAddress local;
    int localInterface = 0; // index of the interface that owns `local`, 0 when unknown
    QSet<QByteArray> answersSeen; // sender and block of every answer judged in this window
    QElapsedTimer windowClock;
    bool addressMissing = false;
    QByteArray lastSent; // the last datagram sent, to know it when it loops back
};

#endif // VZRADARSCANNER_H
