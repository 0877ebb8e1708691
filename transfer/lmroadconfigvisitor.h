#ifndef LMROADCONFIGVISITOR_H
#define LMROADCONFIGVISITOR_H

#include "vzRadarScanner/stroadconfig.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

// Codes of sglCommitError.
enum RoadCommitError {
    ROAD_COMMIT_LINK = 0,       // no connection, or it dropped
    ROAD_COMMIT_TIMEOUT = 1,    // no reply in time
    ROAD_COMMIT_REJECTED = 2    // the device refused a packet
};

// Codes of sglDownloadError.
enum RoadDownloadError {
    ROAD_DL_LINK = 0,           // no connection, or it dropped
    ROAD_DL_TIMEOUT = 1,        // no reply in time
    ROAD_DL_BAD_PACKET = 2,     // streaming: the device flagged an error
    ROAD_DL_SEQUENCE = 3,       // one packet at a time: the device flagged an error
    ROAD_DL_SIZE = 4,           // wrong packet number, or a block of the wrong size
    ROAD_DL_CHECKSUM = 5        // block (or streamed packet) checksum wrong
};

// Results of the lane file's saveConfigFile and loadConfigFile (returned as int).
enum RoadFileResult {
    ROAD_FILE_OK = 1,
    ROAD_FILE_OPEN_ERROR = -1,      // the file cannot be opened
    ROAD_FILE_WRITE_ERROR = -2,     // save: not written completely (the old file stays)
    ROAD_FILE_BAD_TAG = -2,         // load: wrong head or tag
    ROAD_FILE_BAD_BLOCK = -3        // load: the stream form's block is not ROAD_CONFIG_SIZE bytes long
};

// Moves a radar's lane configuration over TCP: downloads the block packet by
// packet (or as one stream), or commits it in 130 packets of 1000 bytes, one
// packet or request outstanding at a time. Lives in the lane worker thread
// (see vzLmRoadConfigVisitorThread). Every transfer ends exactly once, with
// one of the four signals.
class LmRoadConfigVisitor : public QObject
{
    Q_OBJECT
public:
    static constexpr int LINK_DELAY_MS = 500;
    static constexpr int LINK_CHECK_MS = 5000;
    static constexpr int FIRST_SEND_MS = 100;
    static constexpr int NEXT_SEND_MS = 1;
    static constexpr int REPLY_TIMEOUT_MS = 2000;
    // A reply that trickles in must still be whole within this many reply limits.
    static constexpr int REPLY_DEADLINE_FACTOR = 5;

    explicit LmRoadConfigVisitor(QObject *parent = nullptr);
    ~LmRoadConfigVisitor() override;

    // The lane file; each returns a RoadFileResult.
    static int saveConfigFile(const QString &path, const char *config);
    static int loadConfigFile(const QString &path, char *config);
    // The same checks on a file's bytes: exactly ROAD_FILE_SIZE bytes are the
    // written form, anything else the stream form.
    static int parseConfigData(const QByteArray &data, char *config);

    void startCommit(const QString &ip, quint16 port, const char *config);
    void startDownload(const QString &ip, quint16 port, quint8 mode);
    void copyRoadConfig(char *out) const;
    QByteArray roadConfig() const { return m_block; }
    bool isBusy() const { return m_busy; }
    // A packet or request has gone out and waits for its reply.
    bool isWaiting() const { return m_outstanding; }
    // Bytes received and not yet consumed.
    int bufferedBytes() const { return m_receiveBuffer.size(); }

    // Shorter limits for tests; the defaults are the protocol's.
    void setLinkCheckTimeout(int ms) { m_linkCheckMs = ms; }
    void setReplyTimeout(int ms) { m_replyTimeoutMs = ms; }

    // Bytes as they came from the device; the socket's readyRead feeds them here.
    void receiveBytes(const QByteArray &bytes);

signals:
    void sglDownloadSucceed();
    void sglDownloadError(int error);
    void sglCommitFinished();
    void sglCommitError(int error);

public slots:
    void sltLinkTimeout();
    void sltLinkCheckTimeout();
    void sltSendTimeout();
    void sltReveiveTimeout();
    void sltConnected();
    void sltdisconnected();
    void sltReadyRead();

private:
    void begin(bool commit, const QString &ip, quint16 port, quint8 mode);
    void stopTransfer();
    void fail(int code);
    void handleCommitReplies();
    void handleDownloadReplies();
    void finishDownload();
    bool nextHead(int &pos);
    void keepFrom(int pos);
    void armReplyTimer();
    QByteArray commitPacket(int k) const;
    QByteArray downloadRequest(int k) const;

    bool m_commitMode = false;
    bool m_busy = false;
    int m_packetCounter = 0;
    QTimer *m_linkTimer = nullptr;
    QTimer *m_linkCheckTimer = nullptr;
    QTimer *m_sendTimer = nullptr;
    QTimer *m_receiveTimer = nullptr;
    QString m_ip;
    quint16 m_port = 0;
    quint8 m_downloadMode = 0;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_receiveBuffer;
    QByteArray m_block;
    int m_packetTotal = 0;

    bool m_outstanding = false;   // a packet or request waits for its reply
    QElapsedTimer m_replyClock;   // since the packet or request went out
    int m_linkCheckMs = LINK_CHECK_MS;
    int m_replyTimeoutMs = REPLY_TIMEOUT_MS;
};

#endif // LMROADCONFIGVISITOR_H
