/*
 * Plays the far end of the file-transfer exchanges: packeted download and committal of a
 * road-configuration block, and download and upload of numbered configuration files. Frames arrive
 * on its own server through onReadyRead or, after serveOn, as a FakeDevice's fallback. onFrame
 * numbers each request from 1, records it and dispatches on the command byte and the product byte
 * at offset 12. The handlers check each request against a frame rebuilt by this file's own code
 * and report mismatches through fault. They also update m_committed and the upload maps, and
 * return frames that reply and sendPieces deliver with the faults set in m_script.
 */
#include "fakefiledevice.h"

#include "fakeblocks.h"
#include "fakedevice.h"

#include <QBuffer>
#include <QDataStream>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QByteArray kMagic = QByteArray::fromHex("55aa5aa5");
// 130 commit packets of 1000 bytes cover the block: the last carries 129984 - 129000 = 984 bytes.
constexpr int kBlockSize = 129984;
constexpr int kCommitPayload = 1000;
constexpr int kCommitPackets = 130;

int u8(const QByteArray &d, int at) { return quint8(d.at(at)); }
int u16(const QByteArray &d, int at) { return u8(d, at) | (u8(d, at + 1) << 8); }

void put16(QByteArray &d, int at, int v)
{
    d[at] = char(v & 0xFF);
    d[at + 1] = char((v >> 8) & 0xFF);
}

// A 16-byte head: magic, command, 01, total, number, length, then the
// bytes 10 to 15 as given.
QByteArray head16(int cmd, int total, int number, int dataLen, const QByteArray &tail6)
{
    QByteArray f = kMagic;
    f.append(char(cmd));
    f.append(char(1));
    f.append(char(total));
    f.append(char(number));
    // Two placeholder bytes for the length, which put16 overwrites. The length counts bytes 12..15
    // plus the payload, so a 16-byte head with n payload bytes carries n + 4.
    f.append(2, '\0');
    put16(f, 8, dataLen);
    f.append(tail6);
    return f;
}

} // namespace

FakeFileDevice::FakeFileDevice(const QString &ip, quint16 port, QObject *parent)
    : QObject(parent)
    , m_ip(ip)
    , m_port(port)
{
}

FakeFileDevice::~FakeFileDevice()
{
    stop();
}

bool FakeFileDevice::start()
{
    stop();
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &FakeFileDevice::onNewConnection);
    return m_server->listen(QHostAddress(m_ip), m_port);
}

void FakeFileDevice::stop()
{
    if (!m_server)
        return;
    m_server->close();
    const auto sockets = m_buffers.keys();
    m_buffers.clear();
    for (QTcpSocket *s : sockets)
        s->abort();
    delete m_server;
    m_server = nullptr;
}

void FakeFileDevice::serveOn(FakeDevice &device)
{
    // Frames the device has no script for come here, so this object must outlive the device's use
    // of the handler. Requests from both paths share one counter and one script.
    device.setFallback([this](QTcpSocket *socket, const QByteArray &frame) { onFrame(socket, frame); });
}

// ---- fixture blocks and frames, by this file's own code ---------------------

quint8 FakeFileDevice::roadChecksum(const QByteArray &block)
{
    // A byte sum from offset 0 up to kBlockSize - 4, in byteSum's range convention. The last byte,
    // where makeRoadConfig stores the sum, lies outside that range.
    return FakeBlocks::byteSum(block, 0, kBlockSize - 4);
}

QByteArray FakeFileDevice::makeRoadConfig(quint32 seed)
{
    QByteArray block(kBlockSize, '\0');
    // A linear congruential sequence makes the block depend only on the seed, so the same seed
    // yields the same bytes in every run.
    quint32 x = seed * 2654435761u + 12345u;
    for (int i = 0; i < kBlockSize; ++i) {
        x = x * 1103515245u + 12345u;
        block[i] = char((x >> 16) & 0xFF);
    }
    block[kBlockSize - 1] = char(roadChecksum(block));
    return block;
}

QByteArray FakeFileDevice::rdcFile(const QByteArray &block)
{
    QByteArray file("ROAD_CONFIG");
    file.append(5, '\0');
    return file + block;
}

QByteArray FakeFileDevice::rdcStreamFile(const QString &tag, const QByteArray &block)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << tag << block;
    return bytes;
}

QByteArray FakeFileDevice::laneCommitPacket(const QByteArray &block, int k)
{
    // k counts from 1. k = 2 takes bytes 1000..1999 and puts 1000 at bytes 10..11; k = 130 takes
    // 984 bytes from 129000, so bytes 10..11 hold 129000 & 0xFFFF = 63464.
    const int from = (k - 1) * kCommitPayload;
    const int length = qMin(kCommitPayload, kBlockSize - from);
    QByteArray tail(6, '\0');
    put16(tail, 0, from & 0xFFFF);
    tail[2] = 0x02;
    tail[4] = 0x01;
    return head16(0x22, kCommitPackets, k, length + 4, tail) + block.mid(from, length);
}

QByteArray FakeFileDevice::laneDownloadRequest(int k)
{
    return head16(0x02, 1, k, 4, QByteArray::fromHex("000002000100"));
}

QByteArray FakeFileDevice::fileRequest(int type)
{
    QByteArray tail = QByteArray::fromHex("000005000200");
    tail[5] = char(type);
    // The checksum over tail bytes 2 to 6, in byteSum's range convention, goes to frame byte 10.
    tail[0] = char(FakeBlocks::byteSum(tail, 2, 6));
    return head16(0x02, 1, 1, 4, tail);
}

QByteArray FakeFileDevice::filePart(int type, const QByteArray &bytes, int count, int number)
{
    QByteArray tail = QByteArray::fromHex("000005000200");
    tail[5] = char(type);
    QByteArray f = head16(0x22, count, number, bytes.size() + 4, tail) + bytes;
    // Byte 10 holds the sum from byte 12 to the end, so fileUploadReply can compare a received
    // part with this rebuild byte for byte.
    f[10] = char(FakeBlocks::byteSum(f, 12, f.size()));
    return f;
}

// ---- serving ----------------------------------------------------------------

void FakeFileDevice::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connections;
        socket->setParent(m_server);
        m_buffers.insert(socket, QByteArray());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeFileDevice::onReadyRead(QTcpSocket *socket)
{
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    int pos = 0;
    for (;;) {
        const int at = buffer.indexOf(kMagic, pos);
        if (at < 0) {
            // Unlike FakeDevice, stray bytes are reported through fault; they are then discarded
            // with the consumed frames.
            if (buffer.size() > pos)
                fault(QStringLiteral("bytes without a frame head"));
            pos = buffer.size();
            break;
        }
        if (at > pos)
            fault(QStringLiteral("bytes before a frame head"));
        pos = at;
        if (buffer.size() - pos < 12)
            break;
        const int size = 12 + u16(buffer, pos + 8);
        if (buffer.size() - pos < size)
            break;
        const QByteArray frame = buffer.mid(pos, size);
        pos += size;
        onFrame(socket, frame);
        // onFrame may have dropped the connection and removed the buffer, so the reference must
        // not be used again.
        if (!m_buffers.contains(socket))
            return;   // dropped
    }
    m_buffers[socket].remove(0, pos);
}

void FakeFileDevice::onFrame(QTcpSocket *socket, const QByteArray &frame)
{
    // k counts every frame, including short, unknown and dropped ones, and script positions such
    // as dropAt, silentFrom and commitRejectAt refer to this count.
    const int k = ++m_requests;
    m_frames << frame;
    emit requestReceived(k);
    if (m_script.dropAt == k) {
        m_buffers.remove(socket);
        socket->disconnectFromHost();
        return;
    }
    if (frame.size() < 16) {
        fault(QStringLiteral("frame %1 shorter than 16 bytes").arg(k));
        return;
    }
    const int cmd = u8(frame, 4);
    const int product = u8(frame, 12);
    QList<QByteArray> replies;
    if (cmd == 0x02 && (product == 0x02 || product == 0x06))
        replies = laneDownloadReplies(frame, k);
    else if (cmd == 0x22 && product == 0x02)
        replies = laneCommitReply(frame, k);
    else if (cmd == 0x02 && product == 5)
        replies = fileDownloadReplies(frame);
    else if (cmd == 0x22 && product == 5)
        replies = fileUploadReply(frame);
    else
        fault(QStringLiteral("frame %1: unknown request").arg(k));
    // State changes made by the handlers, such as committed bytes and uploads, stay in effect when
    // silentFrom withholds the replies.
    if (replies.isEmpty() || (m_script.silentFrom > 0 && k >= m_script.silentFrom))
        return;
    reply(socket, replies, k);
}

QByteArray FakeFileDevice::laneBlockToSend() const
{
    QByteArray block = roadConfig;
    if (m_script.laneBadChecksum && !block.isEmpty())
        block[block.size() - 1] = char(quint8(block.at(block.size() - 1)) ^ 0x5A);
    if (m_script.laneShortBy > 0)
        block.chop(m_script.laneShortBy);
    return block;
}

QList<QByteArray> FakeFileDevice::laneDownloadReplies(const QByteArray &frame, int k)
{
    const bool stream = u8(frame, 12) == 0x06;
    const QByteArray expected =
        stream ? head16(0x02, 1, 1, 4, QByteArray::fromHex("0a0006000103")) : laneDownloadRequest(u8(frame, 7));
    if (frame != expected)
        fault(QStringLiteral("lane request %1 is %2").arg(k).arg(QString::fromLatin1(frame.toHex())));
    const QByteArray block = laneBlockToSend();
    const int size = qMax(1, m_script.lanePacketSize);
    // Ceiling division: a 129984-byte block in 1000-byte packets gives 130 packets, the last
    // holding 984 bytes. An empty block still gives one empty packet.
    const int total = qMax(1, (block.size() + size - 1) / size);
    auto packet = [&](int n, int numberSent, bool error) {
        const QByteArray payload = block.mid((n - 1) * size, size);
        QByteArray tail = QByteArray::fromHex("000002000100");
        if (error)
            tail[stream ? 1 : 5] = 1;
        QByteArray f = head16(0x02, total, numberSent, payload.size() + 4, tail) + payload;
        quint8 sum = FakeBlocks::byteSum(f, 12, f.size());
        if (stream && m_script.laneBadPacketSumAt == n)
            sum ^= 0xFF;
        f[10] = char(sum);
        return f;
    };
    QList<QByteArray> out;
    if (stream) {
        for (int n = 1; n <= total; ++n)
            out << packet(n, m_script.laneWrongNumberAt == n ? n - 1 : n, m_script.laneErrorAt == n);
        return out;
    }
    const int n = u8(frame, 7);
    if (n < 1 || n > total) {
        fault(QStringLiteral("lane packet %1 asked for, %2 exist").arg(n).arg(total));
        return out;
    }
    // In this form the wrong-number and error faults are keyed on the request count k, not on the
    // packet number as in the stream form.
    out << packet(n, m_script.laneWrongNumberAt == k ? n - 1 : n, m_script.laneErrorAt == k);
    return out;
}

QList<QByteArray> FakeFileDevice::laneCommitReply(const QByteArray &frame, int k)
{
    const int n = u8(frame, 7);
    // Each packet must be numbered one past the packets recorded so far. A repeated or skipped
    // number is reported but, if it lies within 1..130, is still stored.
    const int expectedNumber = m_commitPackets.size() + 1;
    if (n != expectedNumber)
        fault(QStringLiteral("commit packet %1 came as number %2").arg(expectedNumber).arg(n));
    if (n < 1 || n > kCommitPackets) {
        fault(QStringLiteral("commit packet number %1").arg(n));
        return {};
    }
    const int from = (n - 1) * kCommitPayload;
    const int length = qMin(kCommitPayload, kBlockSize - from);
    if (u8(frame, 5) != 1 || u8(frame, 6) != kCommitPackets || u16(frame, 8) != length + 4
        || u16(frame, 10) != (from & 0xFFFF) || frame.mid(12, 4) != QByteArray::fromHex("02000100")
        || frame.size() != 16 + length)
        fault(QStringLiteral("commit packet %1 head %2").arg(n).arg(QString::fromLatin1(frame.left(16).toHex())));
    // The committed copy is sized to the whole block, so each packet's bytes land at its own
    // offset.
    if (m_committed.size() < kBlockSize)
        m_committed.resize(kBlockSize);
    m_committed.replace(from, length, frame.mid(16, length));
    m_commitPackets << n;
    QByteArray tail = QByteArray::fromHex("000002000100");
    if (m_script.commitRejectAt == k)
        tail[5] = 1;
    // The reply command comes from the script; byte 15 is 1 when request k is the scripted
    // rejection, 0 otherwise.
    return {head16(m_script.commitReplyCmd, 1, n, 4, tail)};
}

QList<QByteArray> FakeFileDevice::fileDownloadReplies(const QByteArray &frame)
{
    const int type = u8(frame, 15);
    if (frame != fileRequest(type))
        fault(QStringLiteral("file request %1").arg(QString::fromLatin1(frame.toHex())));
    m_requestedFiles << type;
    // A scripted result takes precedence; otherwise a missing type answers 5. A non-zero result
    // goes out as one head-only frame with the result at byte 11.
    int result = m_script.fileResults.value(type, 0);
    if (result == 0 && !files.contains(type))
        result = 5;   // the configuration file does not exist
    QByteArray tail = QByteArray::fromHex("000005000200");
    tail[5] = char(type);
    if (result != 0) {
        tail[1] = char(result);
        return {head16(0x02, 1, 1, 4, tail)};
    }
    const QByteArray content = files.value(type);
    const int size = qMax(1, m_script.filePartSize);
    const int count = qMax(1, (content.size() + size - 1) / size);
    // Scripted (number, count) pairs let parts be reordered, repeated or miscounted. By default a
    // 2500-byte file in 1000-byte parts goes out as 1/3, 2/3 and 3/3, carrying 1000, 1000 and 500
    // bytes.
    QList<QPair<int, int>> parts = m_script.fileParts.value(type);
    if (parts.isEmpty()) {
        for (int i = 1; i <= count; ++i)
            parts << qMakePair(i, count);
    }
    QList<QByteArray> out;
    for (const auto &part : qAsConst(parts)) {
        // Number 0 is clamped to the first payload; numbers past the end give an empty payload.
        const QByteArray payload = content.mid(qMax(0, part.first - 1) * size, size);
        QByteArray f = head16(0x02, part.second, part.first, payload.size() + 4, tail) + payload;
        f[10] = char(FakeBlocks::byteSum(f, 12, f.size()));
        out << f;
    }
    return out;
}

QList<QByteArray> FakeFileDevice::fileUploadReply(const QByteArray &frame)
{
    const int type = u8(frame, 15);
    const int count = u8(frame, 6);
    const int number = u8(frame, 7);
    const QByteArray bytes = frame.mid(16);
    if (frame != filePart(type, bytes, count, number))
        fault(QStringLiteral("upload part %1/%2 of type %3 head %4")
                  .arg(number).arg(count).arg(type).arg(QString::fromLatin1(frame.left(16).toHex())));
    // Each type expects parts 1, 2 and so on up to count, in order, restarting at 1 after a
    // complete upload. Part 1 also discards any unfinished earlier parts.
    if (number != m_uploadNext.value(type, 1))
        fault(QStringLiteral("upload part %1 of type %2 out of order").arg(number).arg(type));
    if (number == 1)
        m_uploadParts[type].clear();
    m_uploadParts[type].append(bytes);
    m_uploadNext[type] = number == count ? 1 : number + 1;
    m_uploadPartSizes[type] << bytes.size();
    // Only the last part is answered. The collected parts move to m_uploaded, and the reply
    // carries the scripted result at byte 15 under command 0x12.
    if (number != count)
        return {};
    m_uploaded[type] = m_uploadParts.take(type);
    QByteArray tail = QByteArray::fromHex("000005000200");
    tail[5] = char(m_script.fileResults.value(type, 0));
    return {head16(0x12, 1, 1, 4, tail)};
}

void FakeFileDevice::reply(QTcpSocket *socket, const QList<QByteArray> &frames, int k)
{
    QByteArray whole;
    for (const QByteArray &f : frames)
        whole += m_script.junkBefore + m_script.noiseFrames + f;
    QList<QByteArray> pieces;
    int pos = 0;
    for (int size : m_script.replyChunks) {
        if (pos >= whole.size())
            break;
        pieces << whole.mid(pos, size);
        pos += size;
    }
    if (pos < whole.size())
        pieces << whole.mid(pos);
    QPointer<QTcpSocket> guarded(socket);
    sendPieces(guarded, pieces);
    if (m_script.lateDuplicateOf == k) {
        // The late duplicate resends the whole reply in one write, after the delay, as long as the
        // socket still exists.
        QTimer::singleShot(m_script.lateDuplicateDelayMs, this, [guarded, whole] {
            if (guarded)
                guarded->write(whole);
        });
    }
}

void FakeFileDevice::sendPieces(QPointer<QTcpSocket> socket, QList<QByteArray> pieces)
{
    if (!socket || pieces.isEmpty())
        return;
    socket->write(pieces.takeFirst());
    socket->flush();
    if (pieces.isEmpty())
        return;
    // The delay is read from m_script at each step. The timer runs in this object's context, so
    // the QPointer check on entry covers a socket that has gone.
    QTimer::singleShot(m_script.chunkDelayMs, this, [this, socket, pieces] { sendPieces(socket, pieces); });
}
