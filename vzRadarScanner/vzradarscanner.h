#ifndef VZRADARSCANNER_H
#define VZRADARSCANNER_H

#include "vzradarsearchbase.h"

#include <QElapsedTimer>
#include <QSet>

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
    void scheduleRead();

    QUdpSocket *socket;
    QHostAddress local;
    int localInterface = 0; // index of the interface that owns `local`, 0 when unknown
    QSet<QByteArray> answersSeen; // sender and block of every answer judged in this window
    QElapsedTimer windowClock;
    bool readScheduled = false;
};

#endif // VZRADARSCANNER_H
