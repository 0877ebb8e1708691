#include "vzgetradarnewconfig.h"

#include "stradarsearchresonse.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzblockstream.h"
#include "vzradarsearchbase.h"

#include <QTcpSocket>
#include <cstring>


vzGetRadarNewConfig::vzGetRadarNewConfig(const QString &ip, quint16 port, QObject *parent)
    : QThread(parent)
    , ip(ip)
    , port(port)
{
}

void vzGetRadarNewConfig::run()
{
    RespondPacket block;
    std::memset(&block, 0, sizeof(block));
    const int result = readBlock(block);
    emit sglGetFinish(result, block);
}

int vzGetRadarNewConfig::readBlock(RespondPacket &block)
{
    QTcpSocket socket;
    socket.setReadBufferSize(VzBlockStream::MAX_BUFFER);
    if (!VzBlockStream::connectWithRetries(socket, ip, port, CONNECT_ATTEMPTS, connectWaitMs,
                                          [this] { return isInterruptionRequested(); }))
        return RESULT_NO_CONNECTION;

    socket.write(VzRadarSearchBase::searchRequest(0));
    socket.flush();
    socket.waitForBytesWritten(WRITE_WAIT_MS);

    QByteArray buffer;
    QByteArray found;
    const QDeadlineTimer deadline(readDeadlineMs);
    while (found.isEmpty()) {
        if (VzBlockStream::waitForData(socket, dataWaitMs, deadline) != VzBlockStream::WAIT_DATA) {
            socket.disconnectFromHost();
            socket.abort();
            return RESULT_NO_ANSWER;
        }
        while (found.isEmpty() && socket.bytesAvailable() > 0) {
            VzBlockStream::readInto(socket, buffer);
            VzBlockStream::takeValidBlock(buffer, found, false);
        }
    }
    std::memcpy(&block, found.constData(), sizeof(block));
    socket.disconnectFromHost();
    socket.abort();
    return RESULT_OK;
}
