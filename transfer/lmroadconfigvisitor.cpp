/*
 * Moves a fixed-size road configuration block between memory, a file and a device over TCP. On
 * disk, the block is written after a tagged head, and it is read back in either that form or an
 * older QDataStream form. startCommit or startDownload arms a short link delay; the link timer
 * connects, the link-check timer fails the transfer if no connection comes, and once connected the
 * send timer writes one packet or request at a time. Replies collect in m_receiveBuffer and are
 * parsed by the commit or download handler, which arms the next send, finishes, or calls fail.
 * m_busy gates every slot, so events after stopTransfer change nothing.
 */
#include "lmroadconfigvisitor.h"

#include "vzBaseTool/vzframecodec.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>
#include <cstring>

namespace {

// A committed packet is answered either by the put acknowledgement or by an echo of the put
// command itself.
bool isPutReply(quint8 cmd) { return cmd == CMD_FILE_PUT_ACK || cmd == CMD_FILE_PUT; }

} // namespace

// All the timers and the socket are children of this object, so they are deleted with it.
LmRoadConfigVisitor::LmRoadConfigVisitor(QObject *parent)
    : QObject(parent)
    , m_linkTimer(new QTimer(this))
    , m_linkCheckTimer(new QTimer(this))
    , m_sendTimer(new QTimer(this))
    , m_receiveTimer(new QTimer(this))
    , m_socket(new QTcpSocket(this))
{
    // Precise timing keeps the short gaps between packets to millisecond accuracy.
    m_sendTimer->setTimerType(Qt::PreciseTimer);
    connect(m_linkTimer, &QTimer::timeout, this, &LmRoadConfigVisitor::sltLinkTimeout);
    connect(m_linkCheckTimer, &QTimer::timeout, this, &LmRoadConfigVisitor::sltLinkCheckTimeout);
    connect(m_sendTimer, &QTimer::timeout, this, &LmRoadConfigVisitor::sltSendTimeout);
    connect(m_receiveTimer, &QTimer::timeout, this, &LmRoadConfigVisitor::sltReveiveTimeout);
    connect(m_socket, &QTcpSocket::connected, this, &LmRoadConfigVisitor::sltConnected);
    connect(m_socket, &QTcpSocket::disconnected, this, &LmRoadConfigVisitor::sltdisconnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &LmRoadConfigVisitor::sltReadyRead);
}

LmRoadConfigVisitor::~LmRoadConfigVisitor()
{
    // Closing the socket must report nothing.
    m_busy = false;
    // Disconnecting the socket's signals from this object before the abort means no slot runs
    // during destruction.
    m_socket->disconnect(this);
    m_socket->abort();
}

// ---- the lane file --------------------------------------------------------

int LmRoadConfigVisitor::saveConfigFile(const QString &path, const char *config)
{
    // Written beside the old file and put in its place only when complete, so
    // a failed write never leaves a cut file behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ROAD_FILE_OPEN_ERROR;
    stRoadConfigFileHead head;
    // Zeroed first, so the head's bytes after the tag are all zero, which parseConfigData checks
    // on reading.
    std::memset(&head, 0, sizeof(head));
    std::memcpy(head.tag, ROAD_CONFIG, ROAD_CONFIG_TAG_LEN);
    // A short write of either part discards the temporary file, and the old file stays as it was.
    if (file.write(VzFrameCodec::bytes(head)) != ROAD_HEAD_SIZE
        || file.write(config, ROAD_CONFIG_SIZE) != ROAD_CONFIG_SIZE) {
        file.cancelWriting();
        return ROAD_FILE_WRITE_ERROR;
    }
    // The commit itself can still fail, and that is reported as a write error.
    return file.commit() ? ROAD_FILE_OK : ROAD_FILE_WRITE_ERROR;
}

int LmRoadConfigVisitor::loadConfigFile(const QString &path, char *config)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ROAD_FILE_OPEN_ERROR;
    // Only the first bytes of either form are ever read.
    const QByteArray data =
        file.size() == ROAD_FILE_SIZE ? file.read(ROAD_FILE_SIZE) : file.read(ROAD_STREAM_FILE_SIZE);
    // A file of exactly the new size that reads back short is treated as unreadable rather than
    // parsed as the stream form.
    if (file.size() == ROAD_FILE_SIZE && data.size() != ROAD_FILE_SIZE)
        return ROAD_FILE_OPEN_ERROR;
    return parseConfigData(data, config);
}

int LmRoadConfigVisitor::parseConfigData(const QByteArray &data, char *config)
{
    // The form is chosen by length alone: exactly ROAD_FILE_SIZE bytes is the tagged form, and any
    // other length is tried as a stream.
    if (data.size() == ROAD_FILE_SIZE) {
        // Built once, holding the tag and its terminating NUL.
        static const QByteArray tag(ROAD_CONFIG, ROAD_CONFIG_TAG_LEN + 1);   // with its NUL
        if (!data.startsWith(tag))
            return ROAD_FILE_BAD_TAG;
        // Every head byte after the tag and its NUL must be zero.
        for (int i = ROAD_CONFIG_TAG_LEN + 1; i < ROAD_HEAD_SIZE; ++i)
            if (data.at(i) != 0)
                return ROAD_FILE_BAD_TAG;
        std::memcpy(config, data.constData() + ROAD_HEAD_SIZE, ROAD_CONFIG_SIZE);
        return ROAD_FILE_OK;
    }

    // The older form: a Qt data stream of the tag string and the block.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    QString tag;
    in >> tag;
    if (in.status() != QDataStream::Ok || tag != ROAD_CONFIG_TAG)
        return ROAD_FILE_BAD_TAG;
    QByteArray block;
    in >> block;
    // A stream that is cut short or holds a block of the wrong length is refused, and config is
    // not touched.
    if (in.status() != QDataStream::Ok || block.size() != ROAD_CONFIG_SIZE)
        return ROAD_FILE_BAD_BLOCK;
    std::memcpy(config, block.constData(), ROAD_CONFIG_SIZE);
    return ROAD_FILE_OK;
}

// ---- starting -------------------------------------------------------------

void LmRoadConfigVisitor::startCommit(const QString &ip, quint16 port, const char *config)
{
    // A call while a transfer runs is ignored, with no signal.
    if (m_busy)
        return;
    m_block = QByteArray(config, ROAD_CONFIG_SIZE);
    // The block's last byte is overwritten with a checksum from roadConfigChecksum, which
    // finishDownload checks the same way.
    m_block[ROAD_CONFIG_SIZE - 1] = char(roadConfigChecksum(m_block.constData()));
    m_packetTotal = ROAD_COMMIT_PACKETS;
    begin(true, ip, port, 0);
}

void LmRoadConfigVisitor::startDownload(const QString &ip, quint16 port, quint8 mode)
{
    if (m_busy)
        return;
    // Emptied because the reply handler appends each packet's payload to it.
    m_block.clear();
    begin(false, ip, port, mode);
}

void LmRoadConfigVisitor::begin(bool commit, const QString &ip, quint16 port, quint8 mode)
{
    m_commitMode = commit;
    m_busy = true;
    m_outstanding = false;
    m_ip = ip;
    m_port = port;
    m_downloadMode = mode;
    // Drops any old connection; the new one is made only when the link timer fires after
    // LINK_DELAY_MS.
    m_socket->abort();
    m_linkTimer->start(LINK_DELAY_MS);
}

void LmRoadConfigVisitor::copyRoadConfig(char *out) const
{
    // Zero-filled first, so a short or empty block gives zeros in the rest of out; at most
    // ROAD_CONFIG_SIZE bytes are copied.
    std::memset(out, 0, ROAD_CONFIG_SIZE);
    std::memcpy(out, m_block.constData(), size_t(qMin(m_block.size(), ROAD_CONFIG_SIZE)));
}

// ---- packets --------------------------------------------------------------

QByteArray LmRoadConfigVisitor::commitPacket(int k) const
{
    // k counts from 1: packet 1 carries bytes from 0, packet 2 from ROAD_COMMIT_PAYLOAD, and the
    // last packet carries whatever is left.
    const int from = (k - 1) * ROAD_COMMIT_PAYLOAD;
    const int length = qMin(ROAD_COMMIT_PAYLOAD, ROAD_CONFIG_SIZE - from);
    stRoadCommitHead head;
    // The length field counts the payload plus 4, the offset goes in as its low 16 bits, and the
    // total and index let the device order the packets.
    head.header = VzFrameCodec::header(CMD_FILE_PUT, quint16(length + 4), quint16(from & 0xFFFF),
                                       quint8(m_packetTotal), quint8(k));
    head.product = 0x02;
    head.reserved1 = 0;
    head.paramType = 0x01;
    head.reserved2 = 0;
    return VzFrameCodec::bytes(head) + m_block.mid(from, length);
}

QByteArray LmRoadConfigVisitor::downloadRequest(int k) const
{
    stRoadDownloadRequest request;
    // Mode 1 sends one fixed request for the whole stream; any other mode asks for packet k.
    if (m_downloadMode == 1) {
        request.header = VzFrameCodec::header(CMD_FILE_GET, 4, 10);
        request.b12 = 0x06;
        request.b13 = 0x00;
        request.b14 = 0x01;
        request.b15 = 0x03;
    } else {
        request.header = VzFrameCodec::header(CMD_FILE_GET, 4, 0, 1, quint8(k));
        request.b12 = 0x02;
        request.b13 = 0x00;
        request.b14 = 0x01;
        request.b15 = 0x00;
    }
    return VzFrameCodec::bytes(request);
}

// ---- timers and socket ----------------------------------------------------

void LmRoadConfigVisitor::sltLinkTimeout()
{
    m_linkTimer->stop();
    if (!m_busy)
        return;
    // The link-check timer bounds the wait for the connection; sltConnected stops it.
    m_socket->connectToHost(m_ip, m_port);
    m_linkCheckTimer->start(m_linkCheckMs);
}

void LmRoadConfigVisitor::sltLinkCheckTimeout()
{
    m_linkCheckTimer->stop();
    if (!m_busy)
        return;
    // The connection did not come within m_linkCheckMs.
    fail(m_commitMode ? int(ROAD_COMMIT_LINK) : int(ROAD_DL_LINK));
}

void LmRoadConfigVisitor::sltSendTimeout()
{
    m_sendTimer->stop();
    if (!m_busy)
        return;
    if (m_commitMode) {
        // A counter outside 1..m_packetTotal sends nothing and arms no reply timer.
        if (m_packetCounter < 1 || m_packetCounter > m_packetTotal)
            return;
        m_socket->write(commitPacket(m_packetCounter));
        ++m_packetCounter;
    } else {
        m_socket->write(downloadRequest(m_packetCounter));
        // In stream mode the counter is advanced by the reply handler as packets arrive; in mode 0
        // it moves past the packet just asked for, so that reply is expected at m_packetCounter -
        // 1.
        if (m_downloadMode != 1)
            ++m_packetCounter;
    }
    // From here, receiveBytes accepts bytes, and m_replyClock dates the request for armReplyTimer.
    m_outstanding = true;
    m_replyClock.start();
    m_receiveTimer->start(m_replyTimeoutMs);
}

// Waits for more of a reply: each arrival restarts the reply limit, but the
// whole reply must come within REPLY_DEADLINE_FACTOR limits of its request.
void LmRoadConfigVisitor::armReplyTimer()
{
    // The wait is the time left before the deadline, capped at one limit: with a 1000 ms limit and
    // a factor of 3, 2500 ms after the request it waits 500 ms, and at 500 ms it waits the full
    // 1000 ms; past the deadline it waits 0 and times out at once.
    const qint64 left = qint64(REPLY_DEADLINE_FACTOR) * m_replyTimeoutMs - m_replyClock.elapsed();
    m_receiveTimer->start(int(qBound<qint64>(0, left, m_replyTimeoutMs)));
}

void LmRoadConfigVisitor::sltReveiveTimeout()
{
    m_receiveTimer->stop();
    if (!m_busy)
        return;
    // No reply, or no complete reply, came in time.
    fail(m_commitMode ? int(ROAD_COMMIT_TIMEOUT) : int(ROAD_DL_TIMEOUT));
}

void LmRoadConfigVisitor::sltConnected()
{
    m_linkTimer->stop();
    m_linkCheckTimer->stop();
    if (!m_busy)
        return;
    // A new connection starts clean: no stale bytes, and numbering begins at packet 1.
    m_receiveBuffer.clear();
    m_packetCounter = 1;
    m_outstanding = false;
    m_sendTimer->start(FIRST_SEND_MS);
}

void LmRoadConfigVisitor::sltdisconnected()
{
    if (!m_busy)
        return;
    // A drop while busy is a link error; after stopTransfer has cleared m_busy, the disconnect
    // caused by its abort is silent.
    fail(m_commitMode ? int(ROAD_COMMIT_LINK) : int(ROAD_DL_LINK));
}

void LmRoadConfigVisitor::sltReadyRead()
{
    receiveBytes(m_socket->readAll());
}

void LmRoadConfigVisitor::stopTransfer()
{
    // Every timer is stopped, so no timeout left over from this transfer can act later.
    m_linkTimer->stop();
    m_linkCheckTimer->stop();
    m_sendTimer->stop();
    m_receiveTimer->stop();
    m_busy = false;   // first: the disconnect that the abort causes reports nothing
    m_outstanding = false;
    m_socket->abort();
    m_receiveBuffer.clear();
}

void LmRoadConfigVisitor::fail(int code)
{
    // The error is sent after everything is stopped, so a receiver may start a new transfer at
    // once.
    const bool commit = m_commitMode;
    stopTransfer();
    if (commit)
        emit sglCommitError(code);
    else
        emit sglDownloadError(code);
}

// ---- replies --------------------------------------------------------------

void LmRoadConfigVisitor::receiveBytes(const QByteArray &bytes)
{
    // Bytes with nothing asked for (or after the end) change nothing.
    if (!m_busy || !m_outstanding) {
        // Stray bytes are discarded rather than kept to be mixed into the next reply.
        m_receiveBuffer.clear();
        return;
    }
    m_receiveBuffer.append(bytes);
    if (m_commitMode)
        handleCommitReplies();
    else
        handleDownloadReplies();
}

// Keeps the bytes from pos on (cut once); without a frame head only a
// possible partial head at the end is kept.
void LmRoadConfigVisitor::keepFrom(int pos)
{
    // A pos past the end clears the whole buffer.
    if (pos > 0)
        m_receiveBuffer.remove(0, qMin(pos, m_receiveBuffer.size()));
}

// Moves pos to the next frame head from pos on that has a whole reply head
// behind it. Without one, keeps what may still become one (cut once) and
// waits for more bytes.
bool LmRoadConfigVisitor::nextHead(int &pos)
{
    if (VzFrameCodec::nextFrame(m_receiveBuffer, pos, ROAD_HEAD_SIZE))
        return true;
    keepFrom(pos);
    // Re-armed against the request's deadline, so a reply that trickles in still ends in a
    // timeout.
    armReplyTimer();
    return false;
}

void LmRoadConfigVisitor::handleCommitReplies()
{
    int pos = 0;
    for (;;) {
        if (!nextHead(pos))
            return;
        const stRoadDownloadReply reply = VzFrameCodec::headAt<stRoadDownloadReply>(m_receiveBuffer, pos);
        if (!isPutReply(reply.cmd)) {
            // Steps past this frame's magic, so the search resumes after it.
            pos += VzFrameCodec::MAGIC_SIZE;   // another frame: not the answer to the packet
            continue;
        }
        // A non-zero status rejects the commit, and this is checked before the last-packet case,
        // so a refused final packet also fails.
        if (reply.status15 != 0) {
            fail(ROAD_COMMIT_REJECTED);
            return;
        }
        // The counter was advanced when the packet was sent, so total + 1 means this reply answers
        // the last packet; with a total of 3, the counter is 4 after packet 3.
        if (m_packetCounter == m_packetTotal + 1) {
            stopTransfer();
            emit sglCommitFinished();
            return;
        }
        // The packet is accepted; whatever else came with the reply belongs to it.
        m_receiveTimer->stop();
        m_receiveBuffer.clear();
        m_outstanding = false;
        m_sendTimer->start(NEXT_SEND_MS);
        return;
    }
}

// Mode 0 answers each request with one packet; mode 1 streams the whole
// block, each packet sealed.
void LmRoadConfigVisitor::handleDownloadReplies()
{
    const bool stream = m_downloadMode == 1;
    int pos = 0;
    for (;;) {
        if (!nextHead(pos))
            return;
        const stRoadDownloadReply reply = VzFrameCodec::headAt<stRoadDownloadReply>(m_receiveBuffer, pos);
        // dataLen must cover the 4 bytes that are not payload, since payload is dataLen - 4.
        if (reply.cmd != CMD_FILE_GET || reply.dataLen < 4) {
            pos += VzFrameCodec::MAGIC_SIZE;   // another frame, or one too short for its own head
            continue;
        }
        if ((stream ? reply.status11 : reply.status15) != 0) {
            fail(stream ? ROAD_DL_BAD_PACKET : ROAD_DL_SEQUENCE);
            return;
        }
        const int frameSize = FRAME_HEADER_SIZE + reply.dataLen;
        // Only part of the frame has arrived; it is kept from its head until more bytes come.
        if (m_receiveBuffer.size() - pos < frameSize) {
            keepFrom(pos);
            armReplyTimer();
            return;
        }
        const int payload = reply.dataLen - 4;
        // In stream mode the counter starts at 1 and moves with each packet received; in mode 0 it
        // was already advanced past the request, so after the first request it is 2 and index 1 is
        // expected.
        const int expected = stream ? m_packetCounter : m_packetCounter - 1;
        // An index out of order, or a payload that would overrun the block, ends the download.
        if (reply.index != expected || m_block.size() + payload > ROAD_CONFIG_SIZE) {
            fail(ROAD_DL_SIZE);
            return;
        }
        // The payload follows the reply head of ROAD_HEAD_SIZE bytes.
        m_block.append(m_receiveBuffer.constData() + pos + ROAD_HEAD_SIZE, payload);
        if (reply.index == reply.last) {
            finishDownload();
            return;
        }
        // Mode 0: the packet is taken, so the buffer is emptied and the next request is sent after
        // NEXT_SEND_MS.
        if (!stream) {
            m_receiveBuffer.clear();
            m_outstanding = false;
            m_sendTimer->start(NEXT_SEND_MS);
            m_receiveTimer->start(m_replyTimeoutMs);
            return;
        }
        m_receiveTimer->stop();
        if (!VzFrameCodec::isSealed(m_receiveBuffer, pos, frameSize)) {
            fail(ROAD_DL_CHECKSUM);
            return;
        }
        // The loop goes on to parse any further packets already in the buffer; when none is
        // complete, nextHead arms the timer against the new deadline.
        pos += frameSize;
        ++m_packetCounter;
        m_replyClock.start();   // the next packet has a deadline of its own
    }
}

void LmRoadConfigVisitor::finishDownload()
{
    // Stopped before checking, so the result signals leave the object idle; the block must be full
    // size and end in the checksum that startCommit writes.
    stopTransfer();
    if (m_block.size() != ROAD_CONFIG_SIZE)
        emit sglDownloadError(ROAD_DL_SIZE);
    else if (quint8(m_block.at(ROAD_CONFIG_SIZE - 1)) == roadConfigChecksum(m_block.constData()))
        emit sglDownloadSucceed();
    else
        emit sglDownloadError(ROAD_DL_CHECKSUM);
}
