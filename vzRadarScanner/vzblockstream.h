#ifndef VZBLOCKSTREAM_H
#define VZBLOCKSTREAM_H

#include <QByteArray>
#include <QString>
#include <functional>

class QTcpSocket;

// Blocking helpers shared by the worker threads that talk to one device over
// TCP: connecting with retries and taking network blocks from a stream.
class VzBlockStream
{
public:
    // The largest frame a worker waits for is a 332-byte block.
    static constexpr int MAX_BUFFER = 4096;

    // Up to `attempts` tries of `waitMs` each; `giveUp`, when set, is asked
    // after each failed try and ends the retries when it answers true.
    static bool connectWithRetries(QTcpSocket &socket, const QString &ip, quint16 port, int attempts, int waitMs,
                                   const std::function<bool()> &giveUp = {});

    // Reads what the socket holds, never letting the buffer grow past MAX_BUFFER.
    static void readInto(QTcpSocket &socket, QByteArray &buffer);

    // Drops the bytes before the first frame head; without a head only a
    // possible partial head at the end is kept. True when the buffer starts
    // with a head.
    static bool alignToHead(QByteArray &buffer);

    // Takes the first whole network block (116 bytes, or 332 when byte 10 is
    // 0xA1) with a valid checksum from the front of the buffer. Switch
    // acknowledgements are skipped; a head whose block fails its checksum is
    // dropped and the search goes on at the next head; with `onlyGetAnswers`
    // a valid block of another command is skipped too. False when more bytes
    // are needed.
    static bool takeValidBlock(QByteArray &buffer, QByteArray &block, bool onlyGetAnswers);
};

#endif // VZBLOCKSTREAM_H
