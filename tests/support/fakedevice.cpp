/*
 * Serves the frame protocol on a TCP server. onNewConnection gives each socket a byte buffer and a
 * frame count, and onReadyRead cuts complete frames out of that buffer, records them, emits
 * frameReceived and hands each to answer. answer picks a reply in a fixed precedence (kept network
 * block, function responder, function answer, command answer, fallback handler) and applies the
 * Answer's faults. sendPieces then writes the result piece by piece on timers. Recorded frames and
 * the connection count survive stop; buffers and per-socket counts do not.
 */
#include "fakedevice.h"

#include "fakeblocks.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {
int findMagic(const QByteArray &data)
{
    // The four-byte head every frame starts with; indexOf gives its first position or -1.
    static const QByteArray magic = QByteArray::fromHex("55aa5aa5");
    return data.indexOf(magic);
}
} // namespace

FakeDevice::FakeDevice(const QString &ip, quint16 port, QObject *parent)
    : QObject(parent)
    , m_ip(ip)
    , m_port(port)
{
}

FakeDevice::~FakeDevice()
{
    stop();
}

bool FakeDevice::start()
{
    stop();
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &FakeDevice::onNewConnection);
    return m_server->listen(QHostAddress(m_ip), m_port);
}

void FakeDevice::stop()
{
    if (!m_server)
        return;
    m_server->close();
    const auto sockets = m_buffers.keys();
    for (QTcpSocket *s : sockets)
        s->abort();
    m_buffers.clear();
    m_frameCounts.clear();
    // Sockets are children of the server, so deleting it also deletes any still open.
    delete m_server;
    m_server = nullptr;
}

void FakeDevice::setAnswer(quint8 cmd, const Answer &answer) { m_answers.insert(cmd, answer); }

void FakeDevice::setReply(quint8 cmd, const QByteArray &bytes)
{
    Answer a;
    a.bytes = bytes;
    setAnswer(cmd, a);
}

void FakeDevice::setEcho(quint8 cmd)
{
    Answer a;
    a.echo = true;
    setAnswer(cmd, a);
}

void FakeDevice::clearAnswers()
{
    m_answers.clear();
    m_functionAnswers.clear();
    m_functionResponders.clear();
}

void FakeDevice::setFunctionAnswer(quint16 function, const Answer &answer) { m_functionAnswers.insert(function, answer); }

void FakeDevice::setFunctionReply(quint16 function, const QByteArray &bytes)
{
    Answer a;
    a.bytes = bytes;
    setFunctionAnswer(function, a);
}

void FakeDevice::setFunctionResponder(quint16 function, const Responder &responder)
{
    m_functionResponders.insert(function, responder);
}

QList<QByteArray> FakeDevice::functionFrames(quint16 function) const
{
    QList<QByteArray> frames;
    for (const QByteArray &frame : m_frames) {
        if (frame.size() >= 14 && quint8(frame.at(4)) == 0x06
            && (quint8(frame.at(12)) | (quint8(frame.at(13)) << 8)) == function)
            frames << frame;
    }
    return frames;
}

void FakeDevice::onNewConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        ++m_connections;
        socket->setParent(m_server);
        m_buffers.insert(socket, QByteArray());
        m_frameCounts.insert(socket, 0);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            m_frameCounts.remove(socket);
            socket->deleteLater();
        });
    }
}

void FakeDevice::onReadyRead(QTcpSocket *socket)
{
    if (!m_buffers.contains(socket))
        return;
    QByteArray &buffer = m_buffers[socket];
    buffer.append(socket->readAll());
    for (;;) {
        const int at = findMagic(buffer);
        if (at < 0)
            return;
        // Bytes before the head are dropped silently. A frame is a 12-byte head plus the
        // little-endian length at bytes 8..9, so a length of 104 makes a 116-byte frame.
        buffer.remove(0, at);
        if (buffer.size() < 12)
            return;
        const int dataLen = quint8(buffer.at(8)) | (quint8(buffer.at(9)) << 8);
        if (buffer.size() < 12 + dataLen)
            return;
        const QByteArray frame = buffer.left(12 + dataLen);
        buffer.remove(0, 12 + dataLen);
        m_frames.append(frame);
        emit frameReceived(frame);
        answer(socket, frame);
        // The count rises after answering, so with setDropAfterFrames(2) the second frame is still
        // answered before the disconnect, and frames left in the buffer stay unread.
        int &count = m_frameCounts[socket];
        ++count;
        if (m_dropAfter > 0 && count >= m_dropAfter) {
            socket->disconnectFromHost();
            return;
        }
    }
}

void FakeDevice::answer(QTcpSocket *socket, const QByteArray &frame)
{
    const quint8 cmd = quint8(frame.at(4));
    Answer a;
    // The function code is read little-endian from bytes 12..13, only for command 0x06 frames long
    // enough to hold it; -1 otherwise, so no function script matches.
    const int function = (cmd == 0x06 && frame.size() >= 14) ? (quint8(frame.at(12)) | (quint8(frame.at(13)) << 8)) : -1;
    if (!m_netBlock.isEmpty() && (cmd == 0x00 || cmd == 0x10 || cmd == 0x20)) {
        if (cmd != 0x00) {
            // A write (0x10 or 0x20) becomes the kept block with command 0x00 and fresh checksums,
            // and the write itself is echoed back.
            m_netBlock = FakeBlocks::withCmd(frame, 0x00);
            FakeBlocks::sealNetBlock(m_netBlock);
        }
        a.bytes = cmd == 0x00 ? m_netBlock : frame;
    } else if (function >= 0 && m_functionResponders.contains(quint16(function))) {
        a.bytes = m_functionResponders.value(quint16(function))(frame);
        // An empty responder result leaves the frame unanswered, and no fault options apply.
        if (a.bytes.isEmpty())
            return;
    } else if (function >= 0 && m_functionAnswers.contains(quint16(function))) {
        a = m_functionAnswers.value(quint16(function));
    } else if (m_answers.contains(cmd)) {
        a = m_answers.value(cmd);
    } else {
        if (m_fallback)
            m_fallback(socket, frame);
        return;
    }
    if (a.silent)
        return;
    QByteArray body = a.echo ? frame : a.bytes;
    // echoCmd changes only an echoed frame. Truncation applies before repeating, so truncateTo 10
    // with repeat 2 sends the first 10 bytes twice.
    if (a.echo && a.echoCmd >= 0)
        body[4] = char(a.echoCmd);
    if (a.truncateTo >= 0)
        body = body.left(a.truncateTo);
    QByteArray whole;
    for (int i = 0; i < qMax(1, a.repeat); ++i)
        whole += body;
    whole = a.junkBefore + whole + a.trailing;

    QList<QByteArray> pieces;
    int pos = 0;
    // Chunks {5, 3} on a 20-byte answer give pieces of 5, 3 and 12 bytes; sizes past the end are
    // ignored.
    for (int size : a.chunks) {
        if (pos >= whole.size())
            break;
        pieces << whole.mid(pos, size);
        pos += size;
    }
    if (pos < whole.size())
        pieces << whole.mid(pos);
    sendPieces(QPointer<QTcpSocket>(socket), pieces, a.chunkDelayMs, a.closeAfter);
}

void FakeDevice::sendPieces(QPointer<QTcpSocket> socket, QList<QByteArray> pieces, int delayMs, bool closeAfter)
{
    if (!socket)
        return;
    if (pieces.isEmpty()) {
        if (closeAfter)
            socket->disconnectFromHost();
        return;
    }
    socket->write(pieces.takeFirst());
    socket->flush();
    if (pieces.isEmpty()) {
        if (closeAfter)
            socket->disconnectFromHost();
        return;
    }
    // The socket is the timer's context, so pending pieces are dropped when it is destroyed.
    // closeAfter disconnects only after the last piece.
    QTimer::singleShot(delayMs, socket, [socket, pieces, delayMs, closeAfter] {
        sendPieces(socket, pieces, delayMs, closeAfter);
    });
}
