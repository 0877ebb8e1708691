#ifndef HOSTILEPEER_H
#define HOSTILEPEER_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;
class QTimer;

// A peer that misbehaves over real TCP sockets, on its own loopback address:
// it streams bytes for ever, drips one byte at a time, answers with junk or
// drops every connection. What it does with a connection is scripted by
// onConnection; onData sees every arrival. Runs on the thread that made it.
class HostilePeer : public QObject
{
    Q_OBJECT
public:
    HostilePeer(const QString &ip, quint16 port, QObject *parent = nullptr);
    ~HostilePeer() override;

    bool start();
    QString ip() const { return m_ip; }
    quint16 port() const { return m_port; }

    std::function<void(QTcpSocket *)> onConnection;
    std::function<void(QTcpSocket *, const QByteArray &)> onData;

    // Writes `chunk` every `intervalMs` (0: as fast as the socket takes it)
    // until the connection or the peer ends.
    void stream(QTcpSocket *socket, const QByteArray &chunk, int intervalMs);
    qint64 bytesSent() const { return m_sent; }
    int connections() const { return m_connections; }

private:
    QString m_ip;
    quint16 m_port;
    QTcpServer *m_server = nullptr;
    qint64 m_sent = 0;
    int m_connections = 0;
};

#endif // HOSTILEPEER_H
