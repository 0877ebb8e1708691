#ifndef VZRADARTCPSEARCHER_H
#define VZRADARTCPSEARCHER_H

#include "vzradarsearchbase.h"

class QTcpSocket;

// Searcher of the TCP channel: one device address, the request goes out once
// the connection stands.
class VzRadarTcpSearcher : public VzRadarSearchBase
{
    Q_OBJECT
public:
    explicit VzRadarTcpSearcher(QObject *parent = nullptr);
    ~VzRadarTcpSearcher() override;

    // Takes bytes received from the device (what readyRead delivers) and
    // judges the acknowledgements and blocks among them.
    void receive(const QByteArray &bytes);
    int bufferedBytes() const { return receiveBuffer.size(); }

public slots:
    bool bind(const QHostAddress &local, quint16 port,
              QAbstractSocket::BindMode mode = QAbstractSocket::DefaultForPlatform) override;
    int search(int extended) override;
    void close() override;
    int sendConfig(const RespondPacketEx &block) override;
    int sendSwitch(int value, quint8 argument) override;

    void slots_revTcpData();
    void sltTcpConnected();
    void sltTcpDisconnected();
    void sltTcpConfigConnectError(QAbstractSocket::SocketError error);
    void sltTcpStateChange(QAbstractSocket::SocketState state);

private:
    void startExchange();
    void log(int line, const char *function, const QString &text);

    QTcpSocket *socket;
    QByteArray receiveBuffer;
    qint32 switchValue = 0;
    quint8 switchArgument = 0;
};

#endif // VZRADARTCPSEARCHER_H
