#include "vzradartcpsocketclient.h"

#include "vzBaseTool/stframeheader.h"
#include "vzBaseTool/vzbytetool.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace {
// A frame is at most 12 + 65535 bytes; anything beyond that without a head is junk.
constexpr int MAX_BUFFER_WITHOUT_HEAD = FRAME_HEADER_SIZE + 0xFFFF;
}

VzRadarTcpSocketClient::VzRadarTcpSocketClient(const QString &ip, quint16 port)
    : QObject(nullptr)
    , ip(ip)
    , port(port)
    , socket(new QTcpSocket)
    , responseTimer(new QTimer)
    , delayTimer(new QTimer)
{
    connect(socket, &QTcpSocket::connected, this, &VzRadarTcpSocketClient::sltTcpConnected);
    connect(socket, &QTcpSocket::readyRead, this, &VzRadarTcpSocketClient::reveiveData);
    connect(socket, &QTcpSocket::disconnected, this, &VzRadarTcpSocketClient::sltTcpDisconnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &VzRadarTcpSocketClient::sltTcpConfigConnectError);
    connect(responseTimer, &QTimer::timeout, this, &VzRadarTcpSocketClient::slt_readResponesTimeout);
    connect(delayTimer, &QTimer::timeout, this, &VzRadarTcpSocketClient::slt_delayTimeout);
}

VzRadarTcpSocketClient::~VzRadarTcpSocketClient()
{
    socket->abort();
    delete socket;
    delete responseTimer;
    delete delayTimer;
}

void VzRadarTcpSocketClient::setHost(const QString &newIp, quint16 newPort)
{
    ip = newIp;
    port = newPort;
}

void VzRadarTcpSocketClient::setTimeout(int ms)
{
    timeout = ms;
}

bool VzRadarTcpSocketClient::send(const QByteArray &data)
{
    request = data;
    frameComplete = false;
    if (connected) {
        if (!responseTimer->isActive())
            responseTimer->start(timeout);
        writeRequest();
    } else {
        delayTimer->start(CONNECT_DELAY_MS);
    }
    return true;
}

QByteArray VzRadarTcpSocketClient::waitForResponse()
{
    if (!frameComplete && (responseTimer->isActive() || delayTimer->isActive())) {
        QEventLoop loop;
        connect(this, &VzRadarTcpSocketClient::sglRecved, &loop, &QEventLoop::quit);
        connect(responseTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return receiveBuffer;
}

void VzRadarTcpSocketClient::close()
{
    connected = false;
    socket->abort();
}

void VzRadarTcpSocketClient::slt_readResponesTimeout()
{
    responseTimer->stop();
    delayTimer->stop();
}

void VzRadarTcpSocketClient::reveiveData()
{
    receiveBuffer.append(socket->readAll());
    if (frameComplete)
        return;
    int index = 0;
    if (!VzByteTool::findHead(receiveBuffer, index)) {
        if (receiveBuffer.size() > MAX_BUFFER_WITHOUT_HEAD)
            receiveBuffer.remove(0, receiveBuffer.size() - 4);
        return;
    }
    if (index > 0)
        receiveBuffer.remove(0, index);
    if (receiveBuffer.size() > 11) {
        const int dataLen = VzByteTool::toUInt16(receiveBuffer, 8);
        if (receiveBuffer.size() >= FRAME_HEADER_SIZE + dataLen) {
            frameComplete = true;
            responseTimer->stop();
            emit sglRecved();
        }
    }
}

void VzRadarTcpSocketClient::sltTcpConnected()
{
    connected = true;
    writeRequest();
}

void VzRadarTcpSocketClient::sltTcpDisconnected()
{
    // Keep what the device sent just before it closed.
    if (socket->bytesAvailable() > 0)
        reveiveData();
    connected = false;
    socket->close();
}

void VzRadarTcpSocketClient::sltTcpConfigConnectError(QAbstractSocket::SocketError)
{
    connected = false;
    socket->abort();
}

void VzRadarTcpSocketClient::slt_delayTimeout()
{
    socket->abort();
    if (!responseTimer->isActive())
        responseTimer->start(timeout);
    delayTimer->stop();
    socket->connectToHost(ip, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void VzRadarTcpSocketClient::writeRequest()
{
    receiveBuffer.clear();
    socket->write(request);
    socket->flush();
}
