/*
 * Plays one or many devices answering UDP searches and network writes on port 4000, and, when
 * start() is asked to, on 4200 in a multicast group. A readyRead on either socket runs read(),
 * which records every datagram and its sender and then sorts it: a 12-byte frame with command 0
 * gets searchAnswers, and a 116- or 332-byte frame with command 0x10 or 0x20 gets whatever onWrite
 * returns. reply() sends those answers, optionally spaced apart, from the separate sender socket
 * when setReplyFrom() was called before start().
 */
#include "fakeudpdevice.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QUdpSocket>

FakeUdpDevice::FakeUdpDevice(QObject *parent)
    : QObject(parent)
    , m_broadcast(new QUdpSocket(this))
    , m_multicast(new QUdpSocket(this))
{
    connect(m_broadcast, &QUdpSocket::readyRead, this, [this] { read(m_broadcast, 4000); });
    connect(m_multicast, &QUdpSocket::readyRead, this, [this] { read(m_multicast, 4200); });
}

bool FakeUdpDevice::start(bool joinMulticast)
{
    // Shared binding lets several fake devices and the searcher hold port 4000 on one host at
    // once.
    const auto mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    if (!m_broadcast->bind(QHostAddress::AnyIPv4, 4000, mode))
        return false;
    // An 8 MiB send buffer leaves room for a long burst of answers sent with no spacing.
    m_broadcast->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 8 * 1024 * 1024);
    if (!m_replyFrom.isNull()) {
        // Port 0 takes any free port; a non-null m_sender also turns on the own-address filter in
        // read().
        m_sender = new QUdpSocket(this);
        if (!m_sender->bind(m_replyFrom, 0))
            return false;
    }
    if (!joinMulticast)
        return true;
    return m_multicast->bind(QHostAddress::AnyIPv4, 4200, mode)
        && m_multicast->joinMulticastGroup(QHostAddress(QStringLiteral("239.239.224.224")));
}

void FakeUdpDevice::read(QUdpSocket *socket, quint16 port)
{
    while (socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = socket->receiveDatagram();
        const QByteArray data = d.data();
        if (m_sender && d.senderAddress().isEqual(m_replyFrom, QHostAddress::TolerantConversion))
            continue; // its own answer, heard on the broadcast port
        received << data;
        senders << d.senderAddress();
        // Datagrams that are too short or lack the magic are still recorded above but get no
        // answer.
        if (data.size() < 12 || data.left(4) != QByteArray::fromHex("55aa5aa5"))
            continue;
        const quint8 cmd = quint8(data.at(4));
        if (data.size() == 12 && cmd == 0x00)
            reply(socket, searchAnswers, d.senderAddress(), quint16(d.senderPort()), port);
        else if ((data.size() == 116 || data.size() == 332) && (cmd == 0x10 || cmd == 0x20) && onWrite)
            reply(socket, onWrite(data), d.senderAddress(), quint16(d.senderPort()), port);
    }
}

void FakeUdpDevice::reply(QUdpSocket *socket, const QList<QByteArray> &answers, const QHostAddress &to,
                          quint16 toPort, quint16 localPort)
{
    if (m_sender)
        socket = m_sender;
    QElapsedTimer clock;
    clock.start();
    qint64 due = 0;
    for (const QByteArray &answer : answers) {
        if (answerSpacingUs > 0) {
            // A busy wait: a sleep of a few microseconds lasts far longer.
            while (clock.nsecsElapsed() < due) {
            }
            // due starts at 0, so the first answer leaves at once; with answerSpacingUs 100,
            // answers leave at about 0, 100 and 200 µs.
            due += qint64(answerSpacingUs) * 1000;
        }
        // Broadcast answers go to the local port the request reached (4000 or 4200), not to the
        // sender's port.
        if (replyMode == Broadcast)
            socket->writeDatagram(answer, QHostAddress(QHostAddress::Broadcast), localPort);
        else
            socket->writeDatagram(answer, to, toPort);
    }
}
