/*
 * Reads one device's network block on a worker thread. run() zeroes a block and calls readBlock,
 * which connects with retries and reads one network block through VzBlockStream. run() then emits
 * the result code with the block, which stays all zero unless the read succeeded.
 */
#include "vzgetradarnewconfig.h"

#include "stradarsearchresonse.h"
#include "vzblockstream.h"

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
    if (!VzBlockStream::connectWithRetries(socket, ip, port, waits,
                                          [this] { return isInterruptionRequested(); }))
        return RESULT_NO_CONNECTION;

    const VzBlockStream::NetRead how(waits);
    QByteArray found;
    const bool read = VzBlockStream::readNetBlock(socket, how, found) == VzBlockStream::READ_BLOCK;
    socket.disconnectFromHost();
    socket.abort();
    if (!read)
        return RESULT_NO_ANSWER;
    // Only the first sizeof(block) bytes are copied, so the tail of an extended block is dropped.
    std::memcpy(&block, found.constData(), sizeof(block));
    return RESULT_OK;
}
