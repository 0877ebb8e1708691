#include "vzradarsearchertcp.h"

#include "vzBaseTool/vzbytetool.h"
#include "vzblockstream.h"
#include "vzradarsearchbase.h"

#include <QTcpSocket>


vzRadarSearcherTcp::vzRadarSearcherTcp(const QString &ip, quint16 port, int extended, QObject *parent)
    : QThread(parent)
    , ip(ip)
    , port(port)
    , extended(extended)
{
    connect(this, &QThread::finished, this, &QThread::quit);
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void vzRadarSearcherTcp::run()
{
    QTcpSocket socket;
    socket.setReadBufferSize(VzBlockStream::MAX_BUFFER);
    if (!VzBlockStream::connectWithRetries(socket, ip, port, CONNECT_ATTEMPTS, connectWaitMs))
        return;

    socket.write(VzRadarSearchBase::searchRequest(extended));
    socket.flush();
    socket.waitForBytesWritten(WRITE_WAIT_MS);

    QByteArray buffer;
    QByteArray block;
    bool found = false;
    const QDeadlineTimer deadline(readDeadlineMs);
    while (!found && VzBlockStream::waitForData(socket, dataWaitMs, deadline) == VzBlockStream::WAIT_DATA) {
        while (!found && socket.bytesAvailable() > 0) {
            VzBlockStream::readInto(socket, buffer);
            found = VzBlockStream::takeValidBlock(buffer, block, true);
        }
    }

    if (found) {
        stRadarSearchResonse record;
        stRadarSearchResonse::fromBlock(block, SEARCH_TCP, record, ip, port);
        emit sigSeachFinished(record);
    }
    socket.disconnectFromHost();
    socket.abort();
}
