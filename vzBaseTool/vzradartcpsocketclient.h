#ifndef VZRADARTCPSOCKETCLIENT_H
#define VZRADARTCPSOCKETCLIENT_H

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

constexpr int CONNECT_DELAY_MS = 500;
constexpr int REQUEST_TIMEOUT_MS = 1000;
constexpr int PARAM_TIMEOUT_MS = 2000;

// One request, one answer over TCP. The caller waits in a local event loop
// until a whole frame (12 + dataLen bytes from the magic) has arrived or the
// response timer fires.
class VzRadarTcpSocketClient : public QObject
{
    Q_OBJECT
public:
    VzRadarTcpSocketClient(const QString &ip, quint16 port);
    ~VzRadarTcpSocketClient() override;

    void setHost(const QString &ip, quint16 port);
    void setTimeout(int ms);
    bool send(const QByteArray &request);
    QByteArray waitForResponse();
    void close();

    // Receive rule of one exchange, on its own so that it can be fed any
    // bytes: appends an arrival to the buffer, which then holds nothing but
    // bytes from the first frame head on (or at most a partial head), never
    // more than that one frame. True once the whole frame is in.
    static bool appendAnswer(QByteArray &buffer, const QByteArray &bytes);
    // 12 + dataLen once the header is in, else -1.
    static int frameSize(const QByteArray &buffer);

signals:
    void sglRecved();

private slots:
    void slt_readResponesTimeout();
    void reveiveData();
    void sltTcpConnected();
    void sltTcpDisconnected();
    void sltTcpConfigConnectError(QAbstractSocket::SocketError error);
    void slt_delayTimeout();

private:
    void writeRequest();

    QString ip;
    quint16 port;
    QByteArray request;
    QTcpSocket *socket;
    QByteArray receiveBuffer;
    QTimer *responseTimer;
    QTimer *delayTimer;
    bool connected = false;
    int timeout = REQUEST_TIMEOUT_MS;
    bool frameComplete = false;
};

#endif // VZRADARTCPSOCKETCLIENT_H
