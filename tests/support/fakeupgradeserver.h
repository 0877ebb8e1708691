#ifndef FAKEUPGRADESERVER_H
#define FAKEUPGRADESERVER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class QTcpServer;
class QTcpSocket;

// The upgrade side of a device, on its own loopback address, for either
// upgrade protocol. It parses and checks every packet with code of its own
// (magic, numbering, lengths, offsets, checksums, MD5), rebuilds the image
// and answers as scripted. Every failed check is recorded in errors().
class FakeUpgradeServer : public QObject
{
    Q_OBJECT
public:
    // EitherProtocol: each connection speaks the protocol of its first packet
    // (the old protocol's packets carry the marker E8 03 at byte 10).
    enum Protocol { OldProtocol, NewProtocol, EitherProtocol };

    struct Script {
        // New protocol answers.
        QList<int> queryResults;       // results of successive query replies, the last repeats; empty:
                                       // 0, 71 while part of the image is held, 70 once all of it is
        int queryPacketSize = 2560;    // packet size offered in the query reply
        QList<int> resendSlots;        // packet numbers in the slots of every query reply but the first
        int resumePoint = -1;          // -1: the first missing packet while part of the image is held, else 0
        int confirmPacketSize = -1;    // -1: the size that the confirm proposed
        int confirmResult = 0;
        QHash<int, QList<int>> dataResults;  // packet number -> results of its successive receptions, then 0
        QHash<int, int> dataReplyNumbers;    // packet number -> number put into its reply (default: its own)
        bool silentQuery = false;      // no reply to a query
        bool silentConfirm = false;    // no reply to a confirm
        // Both protocols; k counts data packets (old protocol: every packet).
        int silentFrom = 0;            // no reply to packet k and later (0: never)
        int dropAfter = 0;             // close the connection on packet k, once (0: never)
        bool answerBeforeDrop = false; // reply to packet k before closing
        bool goneAfterDrop = false;    // stop listening when dropping: the device is gone
        int duplicateReplyTo = 0;      // the reply to packet k goes out twice in one write
        int staleReplyBefore = 0;      // the reply to packet k - 1 goes out again before the one to k
        int lateDuplicateOf = 0;       // the reply to packet k goes out again, on its own, later
        int lateDuplicateDelayMs = 30;
        QByteArray junkBefore;         // sent before every reply
        QByteArray junkAfter;          // sent after every reply
        QList<int> replyChunks;        // every reply in pieces of these sizes (rest last)
        int chunkDelayMs = 20;
        int replyDelayMs = 0;          // pause before every reply
    };

    FakeUpgradeServer(const QString &ip, quint16 port, Protocol protocol, QObject *parent = nullptr);
    ~FakeUpgradeServer() override;

    bool start();
    void stop();
    // A packet framed by another server's connection (e.g. a FakeDevice's
    // fallback on the device port): handled and answered on that socket as
    // if it had arrived here. Works without start().
    void serveFrame(QTcpSocket *socket, const QByteArray &frame);
    QString ip() const { return m_ip; }
    quint16 port() const { return m_port; }

    void setScript(const Script &script) { m_script = script; }
    Script &script() { return m_script; }
    void setRecordFrames(bool on) { m_recordFrames = on; }

    QByteArray image() const { return m_image; }
    bool complete() const { return m_complete; }
    QStringList errors() const { return m_errors; }
    QList<int> dataPackets() const { return m_dataPackets; }   // numbers in the order received
    QList<QByteArray> frames() const { return m_frames; }       // every packet, when recorded
    int connectionCount() const { return m_connections; }
    int queryCount() const { return m_queries; }
    int confirmCount() const { return m_confirms; }
    int packetSize() const { return m_packetSize; }   // old: chunk size of packet 1; new: confirmed size
    int packetCount() const { return m_packetCount; }
    quint16 transferId() const { return m_transferId; }
    bool hasOpenConnection() const { return !m_conns.isEmpty(); }

    // An image of `size` bytes (at least its 12-byte head) with a recognisable head.
    static QByteArray makeImage(int size, quint32 seed = 1);
    // Packets built by the fake's own code, for exact comparisons and bare exchanges.
    static QList<QByteArray> oldPackets(const QByteArray &image, int chunk, quint16 transferId);
    static QByteArray oldAck(const QByteArray &packet);
    static QByteArray newQuery(const QByteArray &image);
    static QByteArray newConfirm(const QByteArray &image, int packetSize);
    // `md5` of the image may be given to spare its computation per packet.
    static QByteArray newData(const QByteArray &image, int packetSize, int index, QByteArray md5 = QByteArray());

signals:
    void packetReceived(int type, int number);   // old protocol: type 2 and the packet number
    void completed();
    void dropped();

private:
    struct Conn {
        int phase = 0;          // new: 0 query expected, 1 confirm, 2 data
        int next = 1;           // old: number of the packet expected next
        int chunk = 0;          // old: chunk size of packet 1
        qint64 offset = 0;      // old: image bytes after the head received so far
        int unanswered = 0;     // packets whose reply is not fully written
        QByteArray lastReply;
        int protocol = -1;      // OldProtocol or NewProtocol once known
    };

    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void onPacket(QTcpSocket *socket, const QByteArray &frame);
    void onOldPacket(QTcpSocket *socket, const QByteArray &frame);
    void onNewPacket(QTcpSocket *socket, const QByteArray &frame);
    void onQuery(QTcpSocket *socket, Conn &conn, const QByteArray &frame);
    void onConfirm(QTcpSocket *socket, Conn &conn, const QByteArray &frame);
    void onData(QTcpSocket *socket, Conn &conn, const QByteArray &frame);
    void reply(QTcpSocket *socket, Conn &conn, const QByteArray &bytes, int number);
    void sendPieces(QPointer<QTcpSocket> socket, QList<QByteArray> pieces);
    void drop(QTcpSocket *socket);
    void fault(const QString &what);
    void checkZero(const QByteArray &frame, int from, int to, const QString &what);

    QString m_ip;
    quint16 m_port;
    Protocol m_protocol;
    Script m_script;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<QTcpSocket *, Conn> m_conns;
    bool m_recordFrames = true;
    bool m_dropDone = false;

    // What the device holds.
    QByteArray m_image;
    QVector<bool> m_received;
    bool m_complete = false;
    QByteArray m_md5;
    qint64 m_announcedSize = -1;
    quint16 m_queryFields[4] = {0, 0, 0, 0};
    int m_packetSize = 0;
    int m_packetCount = 0;
    quint16 m_transferId = 0;
    QHash<int, int> m_receptions;

    QStringList m_errors;
    QList<int> m_dataPackets;
    QList<QByteArray> m_frames;
    int m_connections = 0;
    int m_queries = 0;
    int m_confirms = 0;
};

#endif // FAKEUPGRADESERVER_H
