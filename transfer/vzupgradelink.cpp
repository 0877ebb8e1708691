/*
 * Holds the connection parts the firmware engines share: a socket and two timers made without
 * parent and deleted in reverse order, the host, the timer setup, and the scan for upgrade frames.
 */
#include "vzupgradelink.h"

#include "vzBaseTool/vzframecodec.h"

namespace {
// Unread bytes that the socket holds at most; the rest waits in the system.
constexpr int SOCKET_BUFFER = 64 * 1024;
}

VzUpgradeLink::VzUpgradeLink(QObject *parent)
    : QObject(parent)
    , m_socket(new QTcpSocket)
    , m_reconnectTimer(new QTimer)
    , m_errorTimer(new QTimer)
{
}

VzUpgradeLink::~VzUpgradeLink()
{
    delete m_errorTimer;
    delete m_reconnectTimer;
    delete m_socket;
}

bool VzUpgradeLink::nextUpgradeFrame(const QByteArray &data, int &pos)
{
    // Frames with another command are passed by the magic length, not their own length, so the
    // search resumes just past their start.
    while (VzFrameCodec::nextFrame(data, pos, FRAME_HEADER_SIZE)) {
        if (VzFrameCodec::headerAt(data, pos).cmd == CMD_UPGRADE)
            return true;
        pos += VzFrameCodec::MAGIC_SIZE;
    }
    return false;
}

void VzUpgradeLink::setHost(const QString &ip, quint16 port)
{
    m_ip = ip;
    m_port = port;
}

void VzUpgradeLink::prepareTimers(QTimer *sendTimer)
{
    m_errorTimer->setSingleShot(true);
    sendTimer->setSingleShot(true);
    sendTimer->setTimerType(Qt::PreciseTimer);
    m_socket->setReadBufferSize(SOCKET_BUFFER);
}

void VzUpgradeLink::closeLink()
{
    m_socket->disconnectFromHost();
    // abort after disconnectFromHost resets the socket at once, so a following connect starts
    // unconnected.
    m_socket->abort();
    m_errorTimer->stop();
    m_reconnectTimer->stop();
}

void VzUpgradeLink::reconnect()
{
    m_socket->disconnectFromHost();
    m_socket->abort();
    m_socket->connectToHost(m_ip, m_port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}
