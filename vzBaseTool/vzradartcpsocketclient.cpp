/*
 * A one-request, one-answer client. send stores the request and writes it at once when connected;
 * otherwise the delay timer later starts a fresh connection, and sltTcpConnected writes the
 * request. Arrivals pass through appendAnswer. A complete frame stops the response timer and emits
 * sglRecved, which ends the event loop in waitForResponse; a response timeout also ends it.
 */
#include "vzradartcpsocketclient.h"

#include "vzBaseTool/stframeheader.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzframecodec.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace {
// A frame is at most 12 + 65535 bytes; the socket never holds more than one
// such frame's worth of unread bytes.
constexpr int MAX_FRAME_SIZE = FRAME_HEADER_SIZE + 0xFFFF;
}

bool VzRadarTcpSocketClient::appendAnswer(QByteArray &buffer, const QByteArray &bytes)
{
    buffer.append(bytes);
    int at = 0;
    // The head test runs only while no head sits at offset 0.
    if (!VzByteTool::findHead(buffer, at) || at != 0) {
        // Scanned only while no head has been seen, and then the buffer holds
        // at most a partial head and this arrival: each byte is looked at once.
        if (at == 0 && buffer.size() > VzFrameCodec::MAGIC_SIZE) {
            // Keeping the last MAGIC_SIZE bytes lets a head split across two arrivals be found in
            // the next one.
            buffer.remove(0, buffer.size() - VzFrameCodec::MAGIC_SIZE);
            return false;
        }
        if (at > 0)
            buffer.remove(0, at);
    }
    // For example, a header whose length field reads 104 gives 116. The value stays -1 until all
    // 12 header bytes are in.
    const int need = frameSize(buffer);
    return need >= 0 && buffer.size() >= need;
}

int VzRadarTcpSocketClient::frameSize(const QByteArray &buffer)
{
    if (buffer.size() < FRAME_HEADER_SIZE)
        return -1;
    return FRAME_HEADER_SIZE + VzByteTool::toUInt16(buffer, 8);
}

VzRadarTcpSocketClient::VzRadarTcpSocketClient(const QString &ip, quint16 port)
    : QObject(nullptr)
    , ip(ip)
    , port(port)
    , socket(new QTcpSocket)
    , responseTimer(new QTimer)
    , delayTimer(new QTimer)
{
    socket->setReadBufferSize(MAX_FRAME_SIZE);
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
    // The request is kept so that sltTcpConnected can write it once a connection exists.
    request = data;
    frameComplete = false;
    if (connected) {
        // A running timer is left alone, so sending again does not extend the wait.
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
    // With no timer running (already timed out, or nothing sent), whatever the buffer holds is
    // judged at once without waiting.
    if (!frameComplete && (responseTimer->isActive() || delayTimer->isActive())) {
        QEventLoop loop;
        connect(this, &VzRadarTcpSocketClient::sglRecved, &loop, &QEventLoop::quit);
        connect(responseTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Only bytes from a frame head on are an answer.
    int at = 0;
    // After a timeout this may still return a partial frame that starts with a head.
    if (!VzByteTool::findHead(receiveBuffer, at) || at != 0)
        return QByteArray();
    return receiveBuffer;
}

void VzRadarTcpSocketClient::close()
{
    connected = false;
    socket->abort();
}

void VzRadarTcpSocketClient::slt_readResponesTimeout()
{
    // The wait loop quits through its own connection to this timeout.
    responseTimer->stop();
    delayTimer->stop();
}

void VzRadarTcpSocketClient::reveiveData()
{
    const QByteArray bytes = socket->readAll();
    // Bytes after a complete frame are still read and dropped, so the capped socket buffer never
    // fills.
    if (frameComplete)
        return;
    if (appendAnswer(receiveBuffer, bytes)) {
        frameComplete = true;
        responseTimer->stop();
        emit sglRecved();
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
    // A stale connection attempt is dropped first. Starting the response timer here makes the
    // timeout also cover connecting.
    socket->abort();
    if (!responseTimer->isActive())
        responseTimer->start(timeout);
    delayTimer->stop();
    socket->connectToHost(ip, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
}

void VzRadarTcpSocketClient::writeRequest()
{
    // Cleared so that leftovers from an earlier exchange are never taken as this answer.
    receiveBuffer.clear();
    socket->write(request);
    socket->flush();
}
