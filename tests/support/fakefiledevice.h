#ifndef FAKEFILEDEVICE_H
#define FAKEFILEDEVICE_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>

class FakeDevice;
class QTcpServer;
class QTcpSocket;

// The file side of a device, on its own loopback address: a radar's lane
// configuration (downloads one packet at a time or streamed, commits of 130
// packets) and a control unit's configuration files (downloads in parts,
// uploads in parts). It parses and checks every request with code of its
// own and records every failed check in errors(); faults are scripted.
class FakeFileDevice : public QObject
{
    Q_OBJECT
public:
    struct Script {
        // Lane downloads.
        int lanePacketSize = 1000;      // payload of each download packet
        int laneWrongNumberAt = 0;      // the reply to request k carries number k - 1
        int laneErrorAt = 0;            // reply k sets its error flag (byte 15; streamed: byte 11)
        int laneShortBy = 0;            // the block sent lacks this many bytes at its end
        bool laneBadChecksum = false;   // the block's last byte is wrong
        int laneBadPacketSumAt = 0;     // streamed: packet k carries a wrong byte 10
        // Lane commits.
        int commitRejectAt = 0;         // the reply to packet k sets byte 15
        quint8 commitReplyCmd = 0x12;
        // Control-unit files.
        QHash<int, int> fileResults;    // file type -> result code of its reply (default 0)
        int filePartSize = 65531;       // download parts
        // file type -> (number, count) of each download part sent, in order
        // (default 1 of n, 2 of n, ...); a part carries the content's part of its number.
        QHash<int, QList<QPair<int, int>>> fileParts;
        // Every kind of request; k counts the requests received, from 1.
        int silentFrom = 0;             // no reply to request k and later (0: never)
        int dropAt = 0;                 // close the connection on request k, without a reply
        int lateDuplicateOf = 0;        // the reply to request k goes out again, later, on its own
        int lateDuplicateDelayMs = 50;
        QByteArray junkBefore;          // bytes sent before every reply
        QByteArray noiseFrames;         // whole frames of other commands sent before every reply
        QList<int> replyChunks;         // every reply in pieces of these sizes (rest last)
        int chunkDelayMs = 20;
    };

    explicit FakeFileDevice(const QString &ip, quint16 port = 4001, QObject *parent = nullptr);
    ~FakeFileDevice() override;

    bool start();
    void stop();
    // Serves the file requests of another fake device instead of listening
    // itself, so that one address answers both (call instead of start()).
    void serveOn(FakeDevice &device);
    QString ip() const { return m_ip; }
    quint16 port() const { return m_port; }

    Script &script() { return m_script; }

    // What the device holds.
    QByteArray roadConfig;                 // sent by lane downloads
    QHash<int, QByteArray> files;          // file type -> contents sent by downloads

    // What it received.
    QByteArray committedBlock() const { return m_committed; }
    QList<int> commitPackets() const { return m_commitPackets; }
    QHash<int, QByteArray> uploadedFiles() const { return m_uploaded; }
    QList<int> uploadParts(int type) const { return m_uploadPartSizes.value(type); }
    QList<int> requestedFiles() const { return m_requestedFiles; }
    QList<QByteArray> frames() const { return m_frames; }
    QStringList errors() const { return m_errors; }
    int requestCount() const { return m_requests; }
    int connectionCount() const { return m_connections; }

    // A lane block with the right checksum in its last byte, made by this
    // fixture's own code.
    static QByteArray makeRoadConfig(quint32 seed = 1);
    static quint8 roadChecksum(const QByteArray &block);
    // Lane files: the written form, and the older Qt data stream form.
    static QByteArray rdcFile(const QByteArray &block);
    static QByteArray rdcStreamFile(const QString &tag, const QByteArray &block);
    // Built by the fixture's own code for exact comparisons.
    static QByteArray laneCommitPacket(const QByteArray &block, int k);
    static QByteArray laneDownloadRequest(int k);
    static QByteArray fileRequest(int type);
    static QByteArray filePart(int type, const QByteArray &bytes, int count, int number);

signals:
    void requestReceived(int k);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void onFrame(QTcpSocket *socket, const QByteArray &frame);
    QList<QByteArray> laneDownloadReplies(const QByteArray &frame, int k);
    QList<QByteArray> laneCommitReply(const QByteArray &frame, int k);
    QList<QByteArray> fileDownloadReplies(const QByteArray &frame);
    QList<QByteArray> fileUploadReply(const QByteArray &frame);
    void reply(QTcpSocket *socket, const QList<QByteArray> &frames, int k);
    void sendPieces(QPointer<QTcpSocket> socket, QList<QByteArray> pieces);
    QByteArray laneBlockToSend() const;
    void fault(const QString &what) { m_errors << what; }

    QString m_ip;
    quint16 m_port;
    Script m_script;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, QByteArray> m_buffers;

    QByteArray m_committed;
    QList<int> m_commitPackets;
    QHash<int, QByteArray> m_uploadParts;   // file type -> parts gathered so far
    QHash<int, int> m_uploadNext;           // file type -> number of the part expected next
    QHash<int, QByteArray> m_uploaded;
    QHash<int, QList<int>> m_uploadPartSizes;
    QList<int> m_requestedFiles;
    QList<QByteArray> m_frames;
    QStringList m_errors;
    int m_requests = 0;
    int m_connections = 0;
};

#endif // FAKEFILEDEVICE_H
