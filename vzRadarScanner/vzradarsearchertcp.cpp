/*
 * Runs one TCP probe on a worker thread with blocking calls. run() connects using the waits set
 * before start(), reads one network block in answer to the search request, and emits that block as
 * a record of channel SEARCH_TCP.
 */
#include "vzradarsearchertcp.h"

#include "vzblockstream.h"

#include <QTcpSocket>


vzRadarSearcherTcp::vzRadarSearcherTcp(const QString &ip, quint16 port, int extended, QObject *parent)
    : QThread(parent)
    , ip(ip)
    , port(port)
    , extended(extended)
{
    connect(this, &QThread::finished, this, &QThread::quit);
    // The object deletes itself after the thread finishes, so no pointer to it may be used after
    // that.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void vzRadarSearcherTcp::run()
{
    QTcpSocket socket;
    socket.setReadBufferSize(VzBlockStream::MAX_BUFFER);
    if (!VzBlockStream::connectWithRetries(socket, ip, port, waits))
        return;

    VzBlockStream::NetRead how(waits);
    how.extended = extended;
    how.onlyGetAnswers = true;
    QByteArray block;
    // Any outcome other than READ_BLOCK, such as a timeout or a failed read, emits nothing.
    const bool found = VzBlockStream::readNetBlock(socket, how, block) == VzBlockStream::READ_BLOCK;

    if (found) {
        stRadarSearchResonse record;
        stRadarSearchResonse::fromBlock(block, SEARCH_TCP, record, ip, port);
        emit sigSeachFinished(record);
    }
    socket.disconnectFromHost();
    socket.abort();
}
