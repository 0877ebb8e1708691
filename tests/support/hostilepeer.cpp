/*
 * Runs a scripted TCP listener. Each accepted socket is counted, set to delete itself on
 * disconnect and passed to onConnection. Each readyRead drains the socket into onData. stream()
 * gives a socket a repeating timer that keeps writing one chunk and adds what write() accepted to
 * bytesSent().
 */
#include "hostilepeer.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

HostilePeer::HostilePeer(const QString &ip, quint16 port, QObject *parent)
    : QObject(parent)
    , m_ip(ip)
    , m_port(port)
    , m_server(new QTcpServer(this))
{
    connect(m_server, &QTcpServer::newConnection, this, [this] {
        // One newConnection signal can stand for several queued sockets, so the loop takes sockets
        // until none is left.
        while (QTcpSocket *socket = m_server->nextPendingConnection()) {
            ++m_connections;
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                const QByteArray data = socket->readAll();
                if (onData)
                    onData(socket, data);
            });
            if (onConnection)
                onConnection(socket);
        }
    });
}

HostilePeer::~HostilePeer()
{
    m_server->close();
    // Accepted sockets are children of the listener. Each is cut off from this object before the
    // abort, so none of the peer's handlers runs during teardown.
    for (QTcpSocket *socket : m_server->findChildren<QTcpSocket *>()) {
        socket->disconnect(this);
        socket->abort();
    }
}

bool HostilePeer::start()
{
    return m_server->listen(QHostAddress(m_ip), m_port);
}

void HostilePeer::stream(QTcpSocket *socket, const QByteArray &chunk, int intervalMs)
{
    auto *timer = new QTimer(socket);
    QPointer<QTcpSocket> guard(socket);
    connect(timer, &QTimer::timeout, socket, [this, guard, chunk, intervalMs] {
        if (!guard || guard->state() != QAbstractSocket::ConnectedState)
            return;
        // Without a pause: keep a little ahead of what the socket has sent.
        if (intervalMs == 0 && guard->bytesToWrite() > 4 * chunk.size())
            return;
        m_sent += guard->write(chunk);
    });
    timer->start(intervalMs);
}
