#include "vzradartcpsearcher.h"

#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzlogger.h"

#include <QTcpSocket>
#include <QTimer>
#include <cstring>

namespace {
// Largest buffer kept while no frame head has been seen.
constexpr int MAX_BUFFER_WITHOUT_HEAD = 64 * 1024;
}

VzRadarTcpSearcher::VzRadarTcpSearcher(QObject *parent)
    : VzRadarSearchBase(parent)
    , socket(new QTcpSocket(this))
{
    type = SEARCH_TCP;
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
    socket->abort();
    return socket->bind(local, port, mode);
}

void VzRadarTcpSearcher::startExchange()
{
    results.clear();
    socket->abort();
    socket->connectToHost(targetAddress, targetPort, QIODevice::ReadWrite);
    startWindow();
}

int VzRadarTcpSearcher::search(int extended)
{
    extendedFlag = extended;
    switchPending = false;
    searchMode = true;
    startExchange();
    return 0;
}

int VzRadarTcpSearcher::sendConfig(const RespondPacketEx &block)
{
    switchPending = false;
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
        const bool extended = reinterpret_cast<const uchar *>(&configCopy)[10] == FRAME_MARK_EXTEND;
        written = socket->write(reinterpret_cast<const char *>(&configCopy),
                                extended ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE);
    }
    socket->flush();
    windowTimer->start(windowMs);
    log(162, "sltTcpConnected", QStringLiteral("%1:%2 connected, sended:%3")
                                    .arg(targetAddress.toString()).arg(targetPort).arg(written));
}

void VzRadarTcpSearcher::slots_revTcpData()
{
    receiveBuffer.append(socket->readAll());
    for (;;) {
        int head = 0;
        if (!VzByteTool::findHead(receiveBuffer, head)) {
            if (receiveBuffer.size() > MAX_BUFFER_WITHOUT_HEAD)
                receiveBuffer.remove(0, receiveBuffer.size() - 4);
            return;
        }
        receiveBuffer.remove(0, head);
        if (receiveBuffer.size() < SWITCH_PACKET_SIZE)
            return;
        if (uchar(receiveBuffer.at(4)) == CMD_SWITCH_ACK) {
            // Only a 20-byte frame; whatever follows it stays for the next round.
            receiveBuffer.remove(0, SWITCH_PACKET_SIZE);
            if (switchPending && !searchMode) {
                switchPending = false;
                setConfigState(CONFIG_SWITCHED);
            }
            continue;
        }
        if (receiveBuffer.size() < RESPOND_PACKET_SIZE)
            return;
        const bool extended = uchar(receiveBuffer.at(10)) == FRAME_MARK_EXTEND;
        const int size = extended ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE;
        if (receiveBuffer.size() < size)
            return;
        char block[RESPOND_PACKET_EX_SIZE];
        std::memset(block, 0, sizeof(block));
        std::memcpy(block, receiveBuffer.constData(), size_t(size));
        receiveBuffer.clear();
        handleResponse(block);
    }
}

void VzRadarTcpSearcher::sltTcpDisconnected()
{
    log(168, "sltTcpDisconnected", QStringLiteral("%1:%2 read data disconnect")
                                       .arg(targetAddress.toString()).arg(targetPort));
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
