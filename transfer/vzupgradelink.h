#ifndef VZUPGRADELINK_H
#define VZUPGRADELINK_H

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

// What the two upgrade engines (VzFirmwareUpdater, VzFirmwareUpdaterNew)
// share: the device's address, the TCP connection, the reconnect and error
// timers, and the search for the device's upgrade frames. The socket and
// the timers are created here without parent and deleted by the destructor.
// Packets, replies, progress and the end follow each protocol's own rules
// and stay in the engines.
class VzUpgradeLink : public QObject
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_RECONNECT_MS = 2000;
    static constexpr int FIRST_PACKET_DELAY_MS = 100;
    static constexpr int NEXT_PACKET_DELAY_MS = 1;
    // Bytes without a frame start are dropped once this many have gathered.
    static constexpr int RECEIVE_BUFFER_LIMIT = 100000;

    explicit VzUpgradeLink(QObject *parent = nullptr);
    ~VzUpgradeLink() override;

    void setHost(const QString &ip, quint16 port);

    // Moves pos to the next upgrade frame (CMD_UPGRADE) with at least its
    // 12-byte head in `data`, passing over other frames 4 bytes at a time.
    // False when none is complete yet: what lies before pos may be dropped.
    static bool nextUpgradeFrame(const QByteArray &data, int &pos);

protected:
    // Sets up the socket, the timers and the engine's pause timer and
    // connects them to the engine's slots of the same roles.
    template <typename Engine>
    void connectLink(Engine *engine, QTimer *sendTimer)
    {
        prepareTimers(sendTimer);
        connect(m_socket, &QTcpSocket::connected, engine, &Engine::sltTcpConnect);
        connect(m_socket, &QTcpSocket::disconnected, engine, &Engine::sltTcpDisConnect);
        connect(m_socket, &QTcpSocket::readyRead, engine, &Engine::sltTcpReadyRead);
        connect(m_reconnectTimer, &QTimer::timeout, engine, &Engine::sltTimeout);
        connect(m_errorTimer, &QTimer::timeout, engine, &Engine::sltErrorTimeout);
        connect(sendTimer, &QTimer::timeout, engine, &Engine::sendPacket);
    }
    // Closes the connection and stops the reconnect and error timers.
    void closeLink();
    // Drops any connection and connects to the device anew.
    void reconnect();

    QString m_ip;
    quint16 m_port = 0;
    QTcpSocket *m_socket = nullptr;
    QTimer *m_reconnectTimer = nullptr;
    QTimer *m_errorTimer = nullptr;

private:
    void prepareTimers(QTimer *sendTimer);
};

#endif // VZUPGRADELINK_H
