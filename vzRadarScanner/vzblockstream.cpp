/*
 * Blocking TCP helpers for worker threads: connecting with a bounded number of retries, waiting
 * for data under a per-arrival limit and an overall deadline while polling a stop callback, and
 * pulling the first valid network block out of a byte stream. readNetBlock ties them together: it
 * writes the search request, then alternates waitForData with readInto and takeValidBlock, which
 * relies on alignToHead to drop bytes before a frame head. The caller must have connected the
 * socket; the receive buffer lives only for one call.
 */
#include "vzblockstream.h"

#include "stradarsearchresonse.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzframecodec.h"
#include "vzradarsearchbase.h"

#include <QTcpSocket>

namespace {
}

bool VzBlockStream::connectWithRetries(QTcpSocket &socket, const QString &ip, quint16 port, int attempts, int waitMs,
                                       const std::function<bool()> &giveUp)
{
    // Each attempt aborts first so no earlier attempt lingers; with attempts of 0 or less the loop
    // never runs and false comes back without a connect.
    for (int attempt = 0; attempt < attempts; ++attempt) {
        socket.abort();
        socket.connectToHost(ip, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
        if (socket.waitForConnected(waitMs))
            return true;
        // giveUp is only asked after a failed try, so a connect that succeeds never consults it.
        if (giveUp && giveUp())
            return false;
    }
    return false;
}

VzBlockStream::WaitResult VzBlockStream::waitForData(QTcpSocket &socket, int arrivalMs,
                                                     const QDeadlineTimer &deadline,
                                                     const std::function<bool()> &stop)
{
    // The arrival timer restarts with each call, so arrivalMs bounds the gap until the next bytes
    // while deadline bounds the whole answer.
    const QDeadlineTimer arrival(arrivalMs);
    for (;;) {
        if (stop && stop())
            return WAIT_STOPPED;
        qint64 left = arrival.remainingTime();
        if (!deadline.isForever())
            left = qMin(left, deadline.remainingTime());
        if (left <= 0)
            return WAIT_TIMEOUT;
        // Example: arrivalMs 3000 with 500 ms left on the deadline waits at most 500 ms; with a
        // stop callback each wait is cut to 100 ms, so the loop wakes to ask it.
        if (stop)
            left = qMin<qint64>(left, STOP_POLL_MS);
        if (socket.waitForReadyRead(int(left)))
            return WAIT_DATA;
        // A closed connection ends at once instead of spinning until the deadline.
        if (socket.state() != QAbstractSocket::ConnectedState)
            return WAIT_TIMEOUT;
    }
}

void VzBlockStream::readInto(QTcpSocket &socket, QByteArray &buffer)
{
    // The read length is clamped at 0, so a full buffer reads nothing and the bytes stay in the
    // socket.
    buffer.append(socket.read(qMax(0, MAX_BUFFER - buffer.size())));
}

bool VzBlockStream::alignToHead(QByteArray &buffer)
{
    int at = 0;
    if (!VzByteTool::findHead(buffer, at)) {
        // Keeping the last MAGIC_SIZE bytes lets a head split across two reads be found once the
        // rest arrives.
        if (buffer.size() > VzFrameCodec::MAGIC_SIZE)
            buffer.remove(0, buffer.size() - VzFrameCodec::MAGIC_SIZE);
        return false;
    }
    buffer.remove(0, at);
    return true;
}

bool VzBlockStream::takeValidBlock(QByteArray &buffer, QByteArray &block, bool onlyGetAnswers)
{
    while (alignToHead(buffer)) {
        if (buffer.size() < SWITCH_PACKET_SIZE)
            return false;
        // Byte 4 is the command byte; a switch acknowledgement is dropped whole.
        if (uchar(buffer.at(4)) == CMD_SWITCH_ACK) {
            buffer.remove(0, SWITCH_PACKET_SIZE);
            continue;
        }
        const int size = stRadarSearchResonse::isBlockExtended(buffer) ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE;
        if (buffer.size() < size)
            return false;
        const QByteArray candidate = buffer.left(size);
        if (!stRadarSearchResonse::isBlockValid(candidate)) {
            // Only the magic is dropped, so a real head inside the rejected bytes is found on the
            // next pass.
            buffer.remove(0, VzFrameCodec::MAGIC_SIZE);
            continue;
        }
        buffer.remove(0, size);
        // The skipped block was already removed, so the search goes on after it.
        if (onlyGetAnswers && candidate.at(4) != CMD_GET_NET_PARAM)
            continue;
        block = candidate;
        return true;
    }
    return false;
}

VzBlockStream::ReadResult VzBlockStream::readNetBlock(QTcpSocket &socket, const NetRead &how, QByteArray &block)
{
    socket.write(VzRadarSearchBase::searchRequest(how.extended));
    socket.flush();
    socket.waitForBytesWritten(how.waits.writeMs);

    // Frames before the block (a switch acknowledgement, answers to other
    // requests, blocks that fail their checksum) are skipped; the first valid
    // network block counts.
    const QDeadlineTimer deadline(how.waits.deadlineMs);
    QByteArray buffer;
    bool answered = false;
    for (;;) {
        const WaitResult wait = waitForData(socket, how.waits.arrivalMs, deadline, how.stop);
        if (wait == WAIT_STOPPED)
            return READ_STOPPED;
        // answered tells a device that sent bytes but no valid block from one that sent nothing.
        if (wait != WAIT_DATA)
            return answered ? READ_NO_BLOCK : READ_SILENT;
        answered = true;
        while (socket.bytesAvailable() > 0) {
            readInto(socket, buffer);
            if (takeValidBlock(buffer, block, how.onlyGetAnswers))
                return READ_BLOCK;
        }
    }
}
