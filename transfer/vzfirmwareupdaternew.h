#ifndef VZFIRMWAREUPDATERNEW_H
#define VZFIRMWAREUPDATERNEW_H

#include "stfirmwarehead.h"
#include "stupgradepackets.h"
#include "vzupgradelink.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// New upgrade protocol (device port UPGRADE_PORT): a query that describes
// the image, a confirm that fixes the packet size, then the data packets,
// each packet answered by one reply before the next goes out. The device
// may report that it holds the image already, resume an interrupted
// transfer or ask for single packets again. A lost connection starts over
// with a new query. Lives in the upgrade worker thread (see VzUpgradeThread).
class VzFirmwareUpdaterNew : public VzUpgradeLink
{
    Q_OBJECT
public:
    static constexpr int DEFAULT_REPLY_TIMEOUT_MS = 20000;
    static constexpr int DEFAULT_DATA_TIMEOUT_MS = 60000;
    // The packet number and count travel as u16.
    static constexpr int MAX_PACKET_COUNT = 65535;
    // Lost connections in a row without a data packet acknowledged in
    // between; one more ends the upgrade (UPG_CONNECTION_LOST). With the
    // 2000 ms between attempts a peer that drops every connection is given
    // up after about 10 s.
    static constexpr int MAX_LOST_CONNECTIONS = 5;

    explicit VzFirmwareUpdaterNew(QObject *parent = nullptr);
    ~VzFirmwareUpdaterNew() override;

    void loadFile(const QString &path, bool armErrorTimer);
    void loadData(const QByteArray &image, bool armErrorTimer);

    // Timer intervals; the defaults are the protocol's. Set before loading.
    // The reply time-out covers the start, the query, the confirm, a resent
    // packet and a lost connection; the data time-out a new data packet.
    void setReconnectInterval(int ms) { m_reconnectMs = ms; }
    void setReplyTimeout(int ms) { m_replyTimeoutMs = ms; }
    void setDataTimeout(int ms) { m_dataTimeoutMs = ms; }

    int packetSize() const { return m_packetSize; }
    int packetCount() const { return m_packetCount; }
    // Bytes received and not yet consumed.
    int bufferedBytes() const { return m_receiveBuffer.size(); }

    static QString errorText(quint8 code);

    // Takes bytes received from the device (what the socket's readyRead
    // delivers) and handles every whole reply among them.
    void receive(const QByteArray &bytes);
    // Marks a packet of this type (and 1-based data packet number) as sent
    // and waiting for its reply, as sendPacket does; lets a fuzzer reach the
    // reply handling without a device.
    void expectReply(int type, int number = 0)
    {
        m_finished = false;
        m_outstandingType = type;
        m_outstandingNumber = number;
    }

signals:
    void sglDSPChanged(bool ok);
    void sglDSPSendValue(int percent);
    void sglErrorState(uchar code);

public slots:
    void stop();
    void sltTcpReadyRead();
    void sltTcpConnect();
    void sltTcpDisConnect();
    void sltTimeout();
    void sltErrorTimeout();
    void sendPacket();

private:
    void handleQueryReply(const QByteArray &reply);
    void handleConfirmReply(const QByteArray &reply);
    void handleDataReply(const QByteArray &reply);
    QByteArray queryPacket() const;
    QByteArray confirmPacket() const;
    QByteArray dataPacket(int index) const;
    void writePacket(const QByteArray &packet, int type, int number, int timeoutMs);
    void reportProgress();
    bool finish(bool ok, bool withProgress = false);
    void fail(quint8 code);

    // The address, port, socket and the reconnect and error timers come
    // first, from VzUpgradeLink.
    QByteArray m_receiveBuffer;
    QVector<int> m_resendList;
    QByteArray m_image;
    int m_nextIndex = 0;
    int m_packetCount = 0;
    int m_packetSize = UPGRADE_DEFAULT_PACKET;
    int m_lastPercent = 0;
    stFirmwareHead m_head{};         // the image's head, sent in the query
    int m_state = UPG_GET_PROTOCOL;
    QByteArray m_digest;
    QString m_path;
    bool m_stopped = false;

    QTimer *m_sendTimer = nullptr;   // the pause before the next packet
    int m_outstandingType = -1;      // kind of the packet waiting for its reply, -1 none
    int m_outstandingNumber = 0;     // its 1-based number when it is a data packet
    bool m_finished = true;          // the end of this transfer has been reported
    int m_reconnectMs = DEFAULT_RECONNECT_MS;
    int m_replyTimeoutMs = DEFAULT_REPLY_TIMEOUT_MS;
    int m_dataTimeoutMs = DEFAULT_DATA_TIMEOUT_MS;
    int m_lostConnections = 0;       // in a row, without an acknowledged data packet
};

#endif // VZFIRMWAREUPDATERNEW_H
