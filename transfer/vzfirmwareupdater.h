#ifndef VZFIRMWAREUPDATER_H
#define VZFIRMWAREUPDATER_H

#include "stupgradehead.h"
#include "vzupgradelink.h"

#include <QByteArray>
#include <QString>

// Old upgrade protocol: the image goes to the device in numbered chunks of
// 2560 (fast mode) or 980 bytes over one TCP connection, one packet at a
// time, each acknowledged before the next. Lives in the upgrade worker
// thread with its socket and timers (see VzUpgradeThread).
class VzFirmwareUpdater : public VzUpgradeLink
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_CONNECT_TIMEOUT_MS = 30000;
    static constexpr int DEFAULT_PACKET_TIMEOUT_MS = 20000;
    static constexpr int DEFAULT_LAST_PACKET_TIMEOUT_MS = 180000;

    explicit VzFirmwareUpdater(bool fastMode, QObject *parent = nullptr);
    ~VzFirmwareUpdater() override;

    void loadFile(const QString &path);
    void loadData(const QByteArray &image);

    // Timer intervals; the defaults are the protocol's. Set before loading.
    void setReconnectInterval(int ms) { m_reconnectMs = ms; }
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    void setPacketTimeout(int ms) { m_packetTimeoutMs = ms; }
    void setLastPacketTimeout(int ms) { m_lastPacketTimeoutMs = ms; }

    int chunkSize() const { return m_chunkSize; }
    int packetCount() const { return m_packetCount; }
    // Bytes received and not yet consumed.
    int bufferedBytes() const { return m_receiveBuffer.size(); }

    // Takes bytes received from the device (what the socket's readyRead
    // delivers) and handles every acknowledgement among them.
    void receive(const QByteArray &bytes);
    // Marks a packet as sent and waiting for its acknowledgement, as
    // sendPacket does; lets a fuzzer reach the acknowledgement handling
    // without a device.
    void expectAck()
    {
        m_finished = false;
        m_awaitingAck = true;
    }

signals:
    void sglDSPChanged(bool ok);
    void sglDSPSendValue(int percent);

public slots:
    void stop();
    void sltTcpReadyRead();
    void sltTcpConnect();
    void sltTcpDisConnect();
    void sltTimeout();
    void sltErrorTimeout();
    void sendPacket();

private:
    void finish(bool ok);
    void keepErrorTimerRunning();

    // The address, port, socket and the reconnect and error timers come
    // first, from VzUpgradeLink.
    QByteArray m_image;
    QByteArray m_receiveBuffer;
    stUpgradeHead m_head;
    int m_packetsSent = 0;
    int m_packetCount = 0;
    int m_chunkSize = UPGRADE_CHUNK_NORMAL;
    int m_lastPercent = 0;
    bool m_stopped = false;

    QTimer *m_sendTimer = nullptr;   // the pause before the next packet
    bool m_awaitingAck = false;      // a packet is out and not yet acknowledged
    bool m_finished = true;          // the end of this transfer has been reported
    int m_reconnectMs = DEFAULT_RECONNECT_MS;
    int m_connectTimeoutMs = DEFAULT_CONNECT_TIMEOUT_MS;
    int m_packetTimeoutMs = DEFAULT_PACKET_TIMEOUT_MS;
    int m_lastPacketTimeoutMs = DEFAULT_LAST_PACKET_TIMEOUT_MS;
};

#endif // VZFIRMWAREUPDATER_H
