/*
 * Plays a device receiving a firmware image over TCP, in either an old protocol of chained
 * numbered packets marked 0x03E8 or a new one of query, confirm and data packets carrying an MD5.
 * Frames come either from this server's own listener, cut out of the byte stream by onReadyRead,
 * or whole through serveFrame from another fixture. onPacket fixes each connection's protocol on
 * its first frame and dispatches it; every failed check is added as text through fault(), and the
 * transfer goes on regardless. The image under construction, the set of received packets and the
 * completion flag belong to the server rather than to a connection, so a new connection can resume
 * where an earlier one stopped. Every answer goes through reply(), which applies the scripted junk
 * bytes, stale or duplicate replies, chunking and delays.
 */
#include "fakeupgradeserver.h"

#include "fakeblocks.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

const QByteArray kMagic = QByteArray::fromHex("55aa5aa5");
// A data frame is 152 + n bytes, so its length field holds 140 + n; 65395 + 140 = 65535.
constexpr int kMaxPacket = 65395;   // 140 + n must fit the u16 length field

// Little-endian readers; u32 returns qint64 so that values of 2^31 and above stay positive.
int u8(const QByteArray &d, int at) { return quint8(d.at(at)); }
int u16(const QByteArray &d, int at) { return u8(d, at) | (u8(d, at + 1) << 8); }
qint64 u32(const QByteArray &d, int at) { return qint64(u16(d, at)) | (qint64(u16(d, at + 2)) << 16); }

// Little-endian, low byte first; the caller keeps at + 1 inside the array.
void put16(QByteArray &d, int at, int v)
{
    d[at] = char(v & 0xFF);
    d[at + 1] = char((v >> 8) & 0xFF);
}

void put32(QByteArray &d, int at, qint64 v)
{
    put16(d, at, int(v & 0xFFFF));
    put16(d, at + 2, int((v >> 16) & 0xFFFF));
}

// 55 AA 5A A5 05 01 01 01, length, checksum of bytes 12.. at 10.
QByteArray newFrame(int size)
{
    QByteArray f(size, '\0');
    f.replace(0, 8, QByteArray::fromHex("55aa5aa505010101"));
    // The length counts the bytes after the 12-byte head: a 160-byte query holds 148.
    put16(f, 8, size - 12);
    return f;
}

// Must run after every other field is written, or the checksum at byte 10 is stale.
void sealNew(QByteArray &f)
{
    f[10] = char(FakeBlocks::byteSum(f, 12, f.size()));
    f[11] = 0;
}

} // namespace

FakeUpgradeServer::FakeUpgradeServer(const QString &ip, quint16 port, Protocol protocol, QObject *parent)
    : QObject(parent)
    , m_ip(ip)
    , m_port(port)
    , m_protocol(protocol)
{
}

FakeUpgradeServer::~FakeUpgradeServer()
{
    stop();
}

bool FakeUpgradeServer::start()
{
    // A second start() tears down the old listener first; the result is only whether listen()
    // succeeded.
    stop();
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &FakeUpgradeServer::onNewConnection);
    return m_server->listen(QHostAddress(m_ip), m_port);
}

void FakeUpgradeServer::stop()
{
    if (!m_server)
        return;
    m_server->close();
    // The maps are emptied before the sockets are aborted, so a disconnected handler that runs
    // during abort() finds nothing left to remove.
    const auto sockets = m_buffers.keys();
    m_buffers.clear();
    m_conns.clear();
    for (QTcpSocket *s : sockets)
        s->abort();
    delete m_server;
    m_server = nullptr;
}

QByteArray FakeUpgradeServer::makeImage(int size, quint32 seed)
{
    // A fixed seed gives the same bytes on every run, which exact comparisons depend on.
    QByteArray image(size, '\0');
    QRandomGenerator rng(seed);
    for (int i = 0; i < size; ++i)
        image[i] = char(rng.bounded(256));
    // This 12-byte head sets the bytes that newQuery reads (0–1, 2, 8–9, 10–11); an image shorter
    // than 12 bytes takes only part of it.
    const QByteArray head = QByteArray::fromHex("0213" "07" "0000000000" "3412" "7856");
    image.replace(0, qMin(size, head.size()), head.left(size));
    return image;
}

QList<QByteArray> FakeUpgradeServer::oldPackets(const QByteArray &image, int chunk, quint16 transferId)
{
    QList<QByteArray> packets;
    // Example: a 2500-byte image in chunks of 1000 gives 3 packets; bytes 5/6/7 are 1/FF/1, 1/3/2
    // and 2/3/3, and their offsets are 0, 988 and 1988.
    const int count = (image.size() + chunk - 1) / chunk;
    for (int n = 1; n <= count; ++n) {
        const QByteArray part = image.mid((n - 1) * chunk, chunk);
        QByteArray p(20, '\0');
        p.replace(0, 5, QByteArray::fromHex("55aa5aa505"));
        p[5] = char(n == 1 ? 1 : (n - 1) & 0xFF);
        // The last packet repeats its own number in byte 6, and a single packet carries 1;
        // onOldPacket finds the end this way.
        p[6] = char(n == 1 ? (count == 1 ? 1 : 0xFF) : (n == count ? n : n + 1) & 0xFF);
        p[7] = char(n & 0xFF);
        // The length field covers the 8 head bytes after byte 12 plus the chunk.
        put16(p, 8, part.size() + 8);
        put16(p, 10, 0x03E8);
        // The offset is the count of image bytes already sent, minus 12, which matches the check
        // in onOldPacket.
        put32(p, 12, n == 1 ? 0 : qint64(n - 1) * chunk - 12);
        put16(p, 16, transferId);
        p[19] = char(FakeBlocks::byteSum(part, 0, part.size()));
        packets << p + part;
    }
    return packets;
}

QByteArray FakeUpgradeServer::oldAck(const QByteArray &packet)
{
    // The acknowledgement has no payload and carries the same 0x03E8 marker; only the numbering
    // bytes are copied from the packet.
    QByteArray ack = QByteArray::fromHex("55aa5aa505000000" "0000e803");
    ack[5] = packet.at(5);
    ack[6] = packet.at(6);
    ack[7] = packet.at(7);
    return ack;
}

QByteArray FakeUpgradeServer::newQuery(const QByteArray &image)
{
    QByteArray q = newFrame(160);
    put16(q, 12, 0);
    put16(q, 14, u16(image, 10));
    put16(q, 16, u16(image, 8));
    // Written as a u16, so byte 19 stays zero, which onQuery checks.
    put16(q, 18, u8(image, 2));
    put16(q, 20, u16(image, 0));
    put32(q, 24, image.size());
    q.replace(32, 16, QCryptographicHash::hash(image, QCryptographicHash::Md5));
    sealNew(q);
    return q;
}

QByteArray FakeUpgradeServer::newConfirm(const QByteArray &image, int packetSize)
{
    QByteArray c = newFrame(160);
    put16(c, 12, 1);
    put16(c, 14, packetSize);
    c[16] = 1;
    put32(c, 24, image.size());
    c.replace(32, 16, QCryptographicHash::hash(image, QCryptographicHash::Md5));
    sealNew(c);
    return c;
}

// The md5 argument lets a test send a wrong hash; an empty one means the image's real MD5.
// Example: a 2500-byte image, packetSize 1000, index 2 gives a 500-byte part, number 3, count 3
// and a 652-byte frame.
QByteArray FakeUpgradeServer::newData(const QByteArray &image, int packetSize, int index, QByteArray md5)
{
    if (md5.isEmpty())
        md5 = QCryptographicHash::hash(image, QCryptographicHash::Md5);
    const int count = (image.size() + packetSize - 1) / packetSize;
    const QByteArray part = image.mid(index * packetSize, packetSize);
    QByteArray d = newFrame(152 + part.size());
    put16(d, 12, 2);
    put16(d, 14, index + 1);
    put16(d, 16, count);
    d.replace(24, 16, md5);
    d.replace(152, part.size(), part);
    sealNew(d);
    return d;
}

void FakeUpgradeServer::onNewConnection()
{
    // Each accepted socket gets its own stream buffer and Conn state; on disconnect both are
    // removed and the socket is deleted later.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connections;
        socket->setParent(this);
        m_buffers.insert(socket, QByteArray());
        m_conns.insert(socket, Conn());
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_conns.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeUpgradeServer::onReadyRead(QTcpSocket *socket)
{
    if (!m_buffers.contains(socket))
        return;
    m_buffers[socket].append(socket->readAll());
    for (;;) {
        // onPacket may call drop(), which removes this buffer; without this check the reference
        // below would point at a removed entry.
        if (!m_buffers.contains(socket))
            return;   // dropped while answering
        QByteArray &buffer = m_buffers[socket];
        const int at = buffer.indexOf(kMagic);
        if (at < 0) {
            // Keep what may be the start of a magic split across reads.
            const int junk = qMax(0, buffer.size() - 3);
            if (junk > 0) {
                fault(QStringLiteral("%1 bytes without a frame start").arg(junk));
                buffer.remove(0, junk);
            }
            return;
        }
        if (at > 0) {
            fault(QStringLiteral("%1 bytes before a frame start").arg(at));
            buffer.remove(0, at);
        }
        if (buffer.size() < 12)
            return;
        // The frame stays in the buffer until all 12 + length bytes have arrived.
        const int total = 12 + u16(buffer, 8);
        if (buffer.size() < total)
            return;
        const QByteArray frame = buffer.left(total);
        buffer.remove(0, total);
        if (m_recordFrames)
            m_frames << frame;
        onPacket(socket, frame);
    }
}

// Takes frames already cut out by another fixture. A socket seen for the first time counts as a
// connection and gets cleanup on disconnect or destruction, since it has no entry in m_buffers.
void FakeUpgradeServer::serveFrame(QTcpSocket *socket, const QByteArray &frame)
{
    if (!m_conns.contains(socket)) {
        ++m_connections;
        m_conns.insert(socket, Conn());
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { m_conns.remove(socket); });
        connect(socket, &QObject::destroyed, this, [this, socket] { m_conns.remove(socket); });
    }
    if (m_recordFrames)
        m_frames << frame;
    onPacket(socket, frame);
}

void FakeUpgradeServer::onPacket(QTcpSocket *socket, const QByteArray &frame)
{
    if (u8(frame, 4) != 0x05) {
        fault(QStringLiteral("command byte %1").arg(u8(frame, 4)));
        return;
    }
    Conn &conn = m_conns[socket];
    // unanswered stays above zero while a delayed or chunked reply is still going out.
    if (conn.unanswered > 0)
        fault(QStringLiteral("a packet arrived before the last one was answered"));
    // A negative value marks a connection whose protocol is not yet fixed. New frames keep byte 11
    // at zero, so their u16 at 10 is below 256 and can never equal the old marker 0x03E8.
    if (conn.protocol < 0) {
        conn.protocol = m_protocol;
        if (m_protocol == EitherProtocol)
            conn.protocol = u16(frame, 10) == 0x03E8 ? OldProtocol : NewProtocol;
    }
    if (conn.protocol == OldProtocol)
        onOldPacket(socket, frame);
    else
        onNewPacket(socket, frame);
}

void FakeUpgradeServer::onOldPacket(QTcpSocket *socket, const QByteArray &frame)
{
    Conn &conn = m_conns[socket];
    // conn.next is the packet number expected next; the numbering checks below compare against it,
    // not against the frame's own byte 7.
    const int n = conn.next;
    const QString tag = QStringLiteral("packet %1: ").arg(n);
    // Once the image is complete, only a fresh packet 1 starts anything.
    if (m_complete && n > 1) {
        fault(tag + QStringLiteral("after the last packet"));
        return;
    }
    if (frame.size() < 20) {
        fault(tag + QStringLiteral("shorter than its head"));
        return;
    }
    const QByteArray chunk = frame.mid(20);
    const bool only = n == 1 && u8(frame, 6) == 1;
    // A later packet is last when its byte 6 repeats its own number, as oldPackets builds it.
    const bool last = only || (n > 1 && u8(frame, 6) == (n & 0xFF));
    if (u16(frame, 10) != 0x03E8)
        fault(tag + QStringLiteral("marker"));
    if (u8(frame, 18) != 0)
        fault(tag + QStringLiteral("byte 18"));
    if (u8(frame, 7) != (n & 0xFF))
        fault(tag + QStringLiteral("number %1").arg(u8(frame, 7)));
    if (u8(frame, 5) != (n == 1 ? 1 : (n - 1) & 0xFF))
        fault(tag + QStringLiteral("previous number %1").arg(u8(frame, 5)));
    if (!last && u8(frame, 6) != (n == 1 ? 0xFF : (n + 1) & 0xFF))
        fault(tag + QStringLiteral("next number %1").arg(u8(frame, 6)));
    if (u8(frame, 19) != FakeBlocks::byteSum(chunk, 0, chunk.size()))
        fault(tag + QStringLiteral("checksum"));
    // Packet 1 starts a new image and wipes the state shared with the new protocol.
    if (n == 1) {
        m_complete = false;
        m_image.clear();
        m_dataPackets.clear();
        // Whatever a new-protocol upgrade left is of no use now.
        m_announcedSize = -1;
        m_md5.clear();
        m_received.clear();
        m_receptions.clear();
        conn.chunk = chunk.size();
        m_packetSize = chunk.size();
        m_transferId = quint16(u16(frame, 16));
        if (u32(frame, 12) != 0)
            fault(tag + QStringLiteral("offset %1").arg(u32(frame, 12)));
    } else {
        if (u16(frame, 16) != m_transferId)
            fault(tag + QStringLiteral("transfer identifier"));
        // Example: after a first chunk of 1000 bytes, packet 2 must carry offset 988.
        if (u32(frame, 12) != m_image.size() - 12)
            fault(tag + QStringLiteral("offset %1, expected %2").arg(u32(frame, 12)).arg(m_image.size() - 12));
        // Only the last chunk may be shorter, but not empty; every other chunk must match the size
        // of the first.
        if (last ? (chunk.isEmpty() || chunk.size() > conn.chunk) : chunk.size() != conn.chunk)
            fault(tag + QStringLiteral("chunk of %1 bytes").arg(chunk.size()));
    }
    // The chunk is stored even after failed checks, so one fault does not halt the transfer.
    m_image += chunk;
    m_dataPackets << n;
    conn.next = n + 1;
    emit packetReceived(2, n);

    // The scripted drop happens only once per server. A dropped last packet never marks the image
    // complete.
    if (m_script.dropAfter == n && !m_dropDone) {
        m_dropDone = true;
        if (m_script.answerBeforeDrop)
            reply(socket, conn, oldAck(frame), n);
        drop(socket);
        return;
    }
    if (last) {
        m_complete = true;
        m_packetCount = n;
    }
    // A silenced packet is still stored and can complete the image; only the acknowledgement and
    // completed() are withheld.
    if (m_script.silentFrom > 0 && n >= m_script.silentFrom)
        return;
    reply(socket, conn, oldAck(frame), n);
    if (last)
        emit completed();
}

// Checks the head that every new-protocol frame shares, then dispatches on the type at byte 12. A
// bad checksum or numbering is recorded but still dispatched.
void FakeUpgradeServer::onNewPacket(QTcpSocket *socket, const QByteArray &frame)
{
    Conn &conn = m_conns[socket];
    if (frame.size() < 14) {
        fault(QStringLiteral("packet without a type"));
        return;
    }
    if (u8(frame, 5) != 1 || u8(frame, 6) != 1 || u8(frame, 7) != 1)
        fault(QStringLiteral("numbering bytes"));
    if (u8(frame, 10) != FakeBlocks::byteSum(frame, 12, frame.size()))
        fault(QStringLiteral("checksum of a type %1 packet").arg(u16(frame, 12)));
    if (u8(frame, 11) != 0)
        fault(QStringLiteral("byte 11"));
    switch (u16(frame, 12)) {
    case 0: onQuery(socket, conn, frame); break;
    case 1: onConfirm(socket, conn, frame); break;
    case 2: onData(socket, conn, frame); break;
    default: fault(QStringLiteral("packet type %1").arg(u16(frame, 12)));
    }
}

void FakeUpgradeServer::onQuery(QTcpSocket *socket, Conn &conn, const QByteArray &frame)
{
    // Counted before the size check, so rejected queries also count toward the resendSlots rule
    // below.
    ++m_queries;
    emit packetReceived(0, 0);
    if (frame.size() != 160) {
        fault(QStringLiteral("query of %1 bytes").arg(frame.size()));
        return;
    }
    // The phase moves to 1 even after an out-of-turn query.
    if (conn.phase != 0)
        fault(QStringLiteral("query out of turn"));
    checkZero(frame, 22, 24, QStringLiteral("query"));
    checkZero(frame, 28, 32, QStringLiteral("query"));
    checkZero(frame, 48, 160, QStringLiteral("query"));
    if (u8(frame, 19) != 0)
        fault(QStringLiteral("query: byte 2 wider than a byte"));
    const qint64 size = u32(frame, 24);
    const QByteArray md5 = frame.mid(32, 16);
    // A different size or MD5 drops everything held; the same image keeps its received packets, so
    // a later upload can resume.
    if (size != m_announcedSize || md5 != m_md5) {
        // Another image: what the device held is of no use.
        m_announcedSize = size;
        m_md5 = md5;
        // Pre-sized so data packets can arrive in any order and be written at their offsets.
        m_image = QByteArray(int(size), '\0');
        m_received.clear();
        m_complete = false;
        m_receptions.clear();
    }
    for (int i = 0; i < 4; ++i)
        m_queryFields[i] = quint16(u16(frame, 14 + 2 * i));
    if (u16(frame, 20) != m_queryFields[3])
        fault(QStringLiteral("query fields"));

    const int held = int(m_received.count(true));
    int result = 0;
    // With several scripted results, each query consumes one, and the last one repeats. With none,
    // the result is 70 when the image is complete, 71 when some packets are held, and otherwise 0.
    if (!m_script.queryResults.isEmpty())
        result = m_script.queryResults.size() > 1 ? m_script.queryResults.takeFirst()
                                                  : m_script.queryResults.first();
    else if (m_complete)
        result = 70;
    else if (held > 0)
        result = 71;
    // A negative scripted value lets the server work it out: the 1-based number of the first
    // missing packet, e.g. 3 for received [yes, yes, no, yes], or 0 when nothing is held or the
    // image is complete.
    int resume = m_script.resumePoint;
    if (resume < 0) {
        resume = 0;
        if (held > 0 && !m_complete)
            resume = int(m_received.indexOf(false)) + 1;
    }
    QByteArray r = newFrame(44);
    put16(r, 12, 0);
    put16(r, 14, m_script.queryPacketSize);
    r[16] = char(result);
    // Resend slots appear only from the second query on, at most 8 u16 values in bytes 20–35.
    if (m_queries > 1) {
        for (int i = 0; i < qMin(8, m_script.resendSlots.size()); ++i)
            put16(r, 20 + 2 * i, m_script.resendSlots.at(i));
    }
    put16(r, 36, resume);
    sealNew(r);
    // Set even when the reply is silenced, so a confirm that follows is in turn.
    conn.phase = 1;
    if (!m_script.silentQuery)
        reply(socket, conn, r, 0);
}

void FakeUpgradeServer::onConfirm(QTcpSocket *socket, Conn &conn, const QByteArray &frame)
{
    ++m_confirms;
    emit packetReceived(1, 0);
    if (frame.size() != 160) {
        fault(QStringLiteral("confirm of %1 bytes").arg(frame.size()));
        return;
    }
    if (conn.phase != 1)
        fault(QStringLiteral("confirm out of turn"));
    checkZero(frame, 17, 24, QStringLiteral("confirm"));
    checkZero(frame, 28, 32, QStringLiteral("confirm"));
    checkZero(frame, 48, 160, QStringLiteral("confirm"));
    if (u16(frame, 14) != m_script.queryPacketSize)
        fault(QStringLiteral("confirm: packet size %1, offered %2").arg(u16(frame, 14)).arg(m_script.queryPacketSize));
    if (u8(frame, 16) != 1)
        fault(QStringLiteral("confirm: channels"));
    if (u32(frame, 24) != m_announcedSize || frame.mid(32, 16) != m_md5)
        fault(QStringLiteral("confirm: size or MD5 differs from the query"));

    // A negative script value echoes the packet size that the client confirmed.
    const int size = m_script.confirmPacketSize < 0 ? u16(frame, 14) : m_script.confirmPacketSize;
    QByteArray r = newFrame(24);
    put16(r, 12, 1);
    put16(r, 14, size);
    r[20] = char(m_script.confirmResult);
    sealNew(r);
    // Only an accepted confirm with a positive size opens the data phase. Example: a 150000-byte
    // image with size 65535 uses 65395 and gives 3 packets.
    if (m_script.confirmResult == 0 && size > 0) {
        const int used = qMin(size, kMaxPacket);
        const int count = int((m_announcedSize + used - 1) / used);
        if (used != m_packetSize || count != m_packetCount || m_received.size() != count) {
            m_packetSize = used;
            m_packetCount = count;
            // m_received is rebuilt only when the packet count changes, so packets already held
            // survive a repeated confirm.
            if (m_received.size() != count) {
                m_received = QVector<bool>(count, false);
                m_receptions.clear();
            }
        }
        conn.phase = 2;
    }
    if (!m_script.silentConfirm)
        reply(socket, conn, r, 0);
}

void FakeUpgradeServer::onData(QTcpSocket *socket, Conn &conn, const QByteArray &frame)
{
    // The number is read before any check, so rejected packets are still recorded in
    // m_dataPackets.
    const int number = frame.size() >= 16 ? u16(frame, 14) : 0;
    const QString tag = QStringLiteral("data packet %1: ").arg(number);
    m_dataPackets << number;
    emit packetReceived(2, number);
    if (conn.phase != 2) {
        fault(tag + QStringLiteral("before a confirm"));
        return;
    }
    if (frame.size() < 152) {
        fault(tag + QStringLiteral("of %1 bytes").arg(frame.size()));
        return;
    }
    if (number < 1 || number > m_packetCount) {
        fault(tag + QStringLiteral("outside 1..%1").arg(m_packetCount));
        return;
    }
    if (u16(frame, 16) != m_packetCount)
        fault(tag + QStringLiteral("count %1, expected %2").arg(u16(frame, 16)).arg(m_packetCount));
    checkZero(frame, 18, 24, tag);
    checkZero(frame, 40, 152, tag);
    if (frame.mid(24, 16) != m_md5)
        fault(tag + QStringLiteral("MD5 differs from the query"));
    // Example: a 150000-byte image in 65395-byte packets puts packet 3 at 130790 with 19210 bytes.
    const qint64 from = qint64(number - 1) * m_packetSize;
    const int expected = int(qMin<qint64>(m_packetSize, m_announcedSize - from));
    const QByteArray part = frame.mid(152);
    if (part.size() != expected)
        fault(tag + QStringLiteral("%1 image bytes, expected %2").arg(part.size()).arg(expected));

    // Receptions of each number count from 1; dataResults gives a list of results per number,
    // indexed by reception, and defaults to 0.
    const int reception = ++m_receptions[number];
    const int result = m_script.dataResults.value(number).value(reception - 1, 0);
    // A packet is taken when it is acknowledged, or when its reply asks for another one.
    const int replyNumber = m_script.dataReplyNumbers.value(number, number);
    if (part.size() == expected && (result == 0 || replyNumber != number)) {
        // A packet sent again must carry the same bytes it carried before.
        if (m_received.at(number - 1) && m_image.mid(int(from), expected) != part)
            fault(tag + QStringLiteral("sent again with other bytes"));
        m_image.replace(int(from), expected, part);
        m_received[number - 1] = true;
    }

    bool justCompleted = false;
    // Runs once, when the last missing packet arrives: the rebuilt image is checked against the
    // query's MD5 and head fields.
    if (!m_complete && !m_received.contains(false)) {
        if (QCryptographicHash::hash(m_image, QCryptographicHash::Md5) != m_md5)
            fault(QStringLiteral("rebuilt image does not match its MD5"));
        if (m_image.size() >= 12
            && (u16(m_image, 10) != m_queryFields[0] || u16(m_image, 8) != m_queryFields[1]
                || u8(m_image, 2) != m_queryFields[2] || u16(m_image, 0) != m_queryFields[3]))
            fault(QStringLiteral("query head fields do not match the image"));
        m_complete = true;
        justCompleted = true;
    }
    if (m_script.dropAfter == number && !m_dropDone) {
        m_dropDone = true;
        if (m_script.answerBeforeDrop) {
            QByteArray r = newFrame(20);
            put16(r, 12, 2);
            put16(r, 14, number);
            sealNew(r);
            reply(socket, conn, r, number);
        }
        drop(socket);
        return;
    }

    if (m_script.silentFrom > 0 && number >= m_script.silentFrom)
        return;
    QByteArray r = newFrame(20);
    put16(r, 12, 2);
    // replyNumber may name a different packet than the one received, which the acceptance rule
    // above treats as taking this one.
    put16(r, 14, replyNumber);
    put16(r, 18, result);
    sealNew(r);
    reply(socket, conn, r, number);
    if (justCompleted)
        emit completed();
}

void FakeUpgradeServer::reply(QTcpSocket *socket, Conn &conn, const QByteArray &bytes, int number)
{
    // The reply is built in order: junkBefore, then the previous reply when scripted stale, then
    // this reply (twice if duplicated), then junkAfter.
    QByteArray whole = m_script.junkBefore;
    if (number > 1 && number == m_script.staleReplyBefore)
        whole += conn.lastReply;
    whole += bytes;
    if (number > 0 && number == m_script.duplicateReplyTo)
        whole += bytes;
    whole += m_script.junkAfter;
    // Updated only after use, so a stale reply is always the one sent before this one.
    conn.lastReply = bytes;

    QList<QByteArray> pieces;
    int pos = 0;
    // Pieces follow replyChunks and the rest goes last. Example: 30 bytes with chunks [8, 8] gives
    // 8, 8 and 14.
    for (int size : qAsConst(m_script.replyChunks)) {
        if (pos >= whole.size())
            break;
        pieces << whole.mid(pos, size);
        pos += size;
    }
    if (pos < whole.size())
        pieces << whole.mid(pos);

    // Decremented by sendPieces only when the last piece leaves.
    ++conn.unanswered;
    // The QPointer and the timer's socket context keep delayed sends from touching a deleted
    // socket.
    QPointer<QTcpSocket> guard(socket);
    if (m_script.replyDelayMs > 0)
        QTimer::singleShot(m_script.replyDelayMs, socket, [this, guard, pieces] { sendPieces(guard, pieces); });
    else
        sendPieces(guard, pieces);
    // The late duplicate goes out whole and unchunked, and it is not counted in unanswered.
    if (number > 0 && number == m_script.lateDuplicateOf) {
        QTimer::singleShot(m_script.replyDelayMs + m_script.lateDuplicateDelayMs, socket, [guard, bytes] {
            if (guard)
                guard->write(bytes);
        });
    }
}

void FakeUpgradeServer::sendPieces(QPointer<QTcpSocket> socket, QList<QByteArray> pieces)
{
    // Stops when the socket is gone or its Conn was removed, for example by drop().
    if (!socket || !m_conns.contains(socket.data()) || pieces.isEmpty())
        return;
    socket->write(pieces.takeFirst());
    socket->flush();
    if (pieces.isEmpty()) {
        m_conns[socket.data()].unanswered -= 1;   // the whole reply is out
        return;
    }
    // Each later piece waits chunkDelayMs on its own single-shot timer.
    QTimer::singleShot(m_script.chunkDelayMs, socket.data(), [this, socket, pieces] { sendPieces(socket, pieces); });
}

void FakeUpgradeServer::drop(QTcpSocket *socket)
{
    // With goneAfterDrop, the listener also closes, so reconnecting fails.
    if (m_script.goneAfterDrop && m_server)
        m_server->close();
    // State is removed first, so bytes still arriving and pieces still pending are ignored.
    m_buffers.remove(socket);
    m_conns.remove(socket);
    socket->disconnectFromHost();
    emit dropped();
}

void FakeUpgradeServer::fault(const QString &what)
{
    m_errors << what;
}

void FakeUpgradeServer::checkZero(const QByteArray &frame, int from, int to, const QString &what)
{
    // The range is clipped to the frame, and only the first nonzero byte is reported.
    for (int i = from; i < to && i < frame.size(); ++i) {
        if (frame.at(i) != 0) {
            fault(QStringLiteral("%1: byte %2 is not zero").arg(what).arg(i));
            return;
        }
    }
}
