/*
 * Drives the TCP searcher through socket signals instead of blocking calls. search, sendConfig and
 * sendSwitch each set the mode fields, reconnect the socket and open the answer window.
 * sltTcpConnected then writes the request that matches the mode. Each arrival goes through
 * receive, which cuts acknowledgements and network blocks out of receiveBuffer and passes blocks
 * to handleResponse. The base class fields searchMode and switchPending decide both what is sent
 * and whether an acknowledgement changes the config state.
 */
#include "vzradartcpsearcher.h"

#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzframecodec.h"
#include "vzBaseTool/vzlogger.h"

#include <QTcpSocket>
#include <QTimer>
#include <cstring>

namespace {
// Unread bytes that the socket holds at most; the rest waits in the system.
constexpr int SOCKET_BUFFER = 64 * 1024;
}

VzRadarTcpSearcher::VzRadarTcpSearcher(QObject *parent)
    : VzRadarSearchBase(parent)
    , socket(new QTcpSocket(this))
{
    type = SEARCH_TCP;
    socket->setReadBufferSize(SOCKET_BUFFER);
    connect(socket, &QTcpSocket::readyRead, this, &VzRadarTcpSearcher::slots_revTcpData);
    connect(socket, &QTcpSocket::connected, this, &VzRadarTcpSearcher::sltTcpConnected);
    connect(socket, &QTcpSocket::disconnected, this, &VzRadarTcpSearcher::sltTcpDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &VzRadarTcpSearcher::sltTcpConfigConnectError);
}

VzRadarTcpSearcher::~VzRadarTcpSearcher() = default;

void VzRadarTcpSearcher::log(int line, const char *function, const QString &text)
{
    if (VzLogger *logger = VzLogger::instance())
        logger->writeLog(VzLogger::formatLine(QStringLiteral("vzRadarScanner\\VzRadarTcpSearcher"), line,
                                              QLatin1String(function), text));
}

bool VzRadarTcpSearcher::bind(const QHostAddress &local, quint16 port, QAbstractSocket::BindMode mode)
{
    socket->setObjectName(local.toString());
    // A socket can only be bound while unconnected, so any connection is dropped first.
    socket->abort();
    return socket->bind(local, port, mode);
}

void VzRadarTcpSearcher::startExchange()
{
    results.clear();
    // abort resets any earlier connection at once, so connectToHost starts from the unconnected
    // state; the request itself goes out only in sltTcpConnected.
    socket->abort();
    socket->connectToHost(targetAddress, targetPort, QIODevice::ReadWrite);
    startWindow();
}

int VzRadarTcpSearcher::search(int extended)
{
    extendedFlag = extended;
    // A search clears switchPending, so an acknowledgement arriving during it changes no state.
    switchPending = false;
    searchMode = true;
    startExchange();
    return 0;
}

int VzRadarTcpSearcher::sendConfig(const RespondPacketEx &block)
{
    switchPending = false;
    // The config state stays WAITING until an answer in this exchange decides it.
    state = CONFIG_WAITING;
    configCopy = block;
    searchMode = false;
    startExchange();
    return 0;
}

int VzRadarTcpSearcher::sendSwitch(int value, quint8 argument)
{
    switchPending = true;
    switchValue = value;
    switchArgument = argument;
    state = CONFIG_WAITING;
    searchMode = false;
    startExchange();
    return 0;
}

void VzRadarTcpSearcher::close()
{
    // Dropping buffered bytes means a later exchange never begins with a partial frame from this
    // one.
    receiveBuffer.clear();
    socket->disconnectFromHost();
    socket->abort();
}

void VzRadarTcpSearcher::sltTcpConnected()
{
    receiveBuffer.clear();
    qint64 written = 0;
    if (searchMode) {
        written = socket->write(searchRequest(extendedFlag));
    } else if (switchPending) {
        socket->write(switchPacket(switchValue, switchArgument));
        written = 0;
    } else {
        // Byte 10 of the kept block carries the extended mark and selects the long or the short
        // form to write.
        const bool extended = reinterpret_cast<const uchar *>(&configCopy)[10] == FRAME_MARK_EXTEND;
        written = socket->write(reinterpret_cast<const char *>(&configCopy),
                                extended ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE);
    }
    socket->flush();
    // Restarting the timer here makes the answer window count from the moment the request is
    // written, not from connectToHost.
    windowTimer->start(windowMs);
    log(162, "sltTcpConnected", QStringLiteral("%1:%2 connected, sended:%3")
                                    .arg(targetAddress.toString()).arg(targetPort).arg(written));
}

void VzRadarTcpSearcher::slots_revTcpData()
{
    receive(socket->readAll());
}

void VzRadarTcpSearcher::receive(const QByteArray &bytes)
{
    receiveBuffer.append(bytes);
    // One pass with an offset and one cut at the end: each byte is scanned once.
    int pos = 0;
    for (;;) {
        int head = 0;
        if (!VzByteTool::findHead(receiveBuffer, pos, head)) {
            // Keep only what may be the start of a head.
            pos = qMax(pos, receiveBuffer.size() - VzFrameCodec::MAGIC_SIZE);
            break;
        }
        pos = head;
        const int left = receiveBuffer.size() - pos;
        // Fewer than 20 bytes cannot yet be told apart, since the command byte and byte 10 may be
        // missing; the head stays in the buffer.
        if (left < SWITCH_PACKET_SIZE)
            break;
        const char *frame = receiveBuffer.constData() + pos;
        // Byte 4 holds the command.
        if (uchar(frame[4]) == CMD_SWITCH_ACK) {
            // Only a 20-byte frame; whatever follows it is read next.
            pos += SWITCH_PACKET_SIZE;
            // An acknowledgement with no switch pending is consumed without effect.
            if (switchPending && !searchMode) {
                switchPending = false;
                setConfigState(CONFIG_SWITCHED);
            }
            continue;
        }
        const bool extended = uchar(frame[10]) == FRAME_MARK_EXTEND;
        const int size = extended ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE;
        // A block that is still arriving waits in the buffer, whole, from its head on.
        if (left < size)
            break;
        char block[RESPOND_PACKET_EX_SIZE];
        // The copy is zero-padded to the extended size, so handleResponse always gets a full
        // extended-size buffer.
        std::memset(block, 0, sizeof(block));
        std::memcpy(block, frame, size_t(size));
        // Bytes that follow a handled block go with it.
        pos = receiveBuffer.size();
        handleResponse(block);
        break;
    }
    // A single remove drops everything before pos; for example, after a 20-byte acknowledgement
    // followed by an incomplete block, only the bytes from that block's head remain.
    receiveBuffer.remove(0, qMin(pos, receiveBuffer.size()));
}

void VzRadarTcpSearcher::sltTcpDisconnected()
{
    log(168, "sltTcpDisconnected", QStringLiteral("%1:%2 read data disconnect")
                                       .arg(targetAddress.toString()).arg(targetPort));
    // Closing after the peer leaves puts the socket back in a state the next connectToHost can
    // start from.
    socket->close();
}

void VzRadarTcpSearcher::sltTcpConfigConnectError(QAbstractSocket::SocketError error)
{
    log(175, "sltTcpConfigConnectError", QStringLiteral("%1:%2 socket error:%3 ")
                                             .arg(targetAddress.toString()).arg(targetPort).arg(int(error)));
}

void VzRadarTcpSearcher::sltTcpStateChange(QAbstractSocket::SocketState newState)
{
    log(181, "sltTcpStateChange", QStringLiteral("%1:%2 state change %3 ")
                                      .arg(targetAddress.toString()).arg(targetPort).arg(int(newState)));
}
