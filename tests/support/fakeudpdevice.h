#ifndef FAKEUDPDEVICE_H
#define FAKEUDPDEVICE_H

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <functional>

class QUdpSocket;

// The UDP side of a fake device (or of many: it answers a search with every
// datagram of searchAnswers). It listens on the broadcast port 4000 and, when
// asked, on 4200 in the multicast group. Answers go back by unicast to the
// sender or by broadcast to 255.255.255.255 on the port the request came to.
class FakeUdpDevice : public QObject
{
    Q_OBJECT
public:
    enum ReplyMode { Unicast, Broadcast };

    explicit FakeUdpDevice(QObject *parent = nullptr);

    bool start(bool joinMulticast = false);
    // Answers leave from this local address (own socket, any port) instead of
    // the one the routing table picks. A searcher drops datagrams from its own
    // address, so devices that share a host with it answer from addresses of
    // their own. The device then ignores datagrams from that address (its own
    // broadcast answers). Call before start().
    void setReplyFrom(const QHostAddress &address) { m_replyFrom = address; }

    QList<QByteArray> searchAnswers;   // answers to each search request
    ReplyMode replyMode = Unicast;
    // Microseconds between two answers of one reply, as many devices that
    // answer close together; 0 sends them in one burst.
    int answerSpacingUs = 0;
    // Answers to a network write (a 116- or 332-byte block); none by default.
    std::function<QList<QByteArray>(const QByteArray &written)> onWrite;
    QList<QByteArray> received;        // every datagram that reached the device
    QList<QHostAddress> senders;

private:
    void read(QUdpSocket *socket, quint16 port);
    void reply(QUdpSocket *socket, const QList<QByteArray> &answers, const QHostAddress &to, quint16 toPort,
               quint16 localPort);

    QUdpSocket *m_broadcast;
    QUdpSocket *m_multicast;
    QUdpSocket *m_sender = nullptr;
    QHostAddress m_replyFrom;
};

#endif // FAKEUDPDEVICE_H
