#ifndef VZBLOCKSTREAM_H
#define VZBLOCKSTREAM_H

#include <QByteArray>
#include <QDeadlineTimer>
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
    // Overall time a device has to deliver what a worker reads from it,
    // however the bytes trickle in: a whole block arrives in milliseconds on
    // any LAN, so this only ends a peer that streams junk or drips bytes.
    static constexpr int READ_DEADLINE_MS = 10000;
    // How often a worker that waits for data looks at its stop flag.
    static constexpr int STOP_POLL_MS = 100;

    // The waits of a worker's exchange with one device; each worker has its own.
    struct Waits {
        int connectAttempts;
        int connectMs;  // for each connection attempt
        int writeMs;    // for a request to be written
        int arrivalMs;  // for each arrival of data
        int deadlineMs; // for each whole answer, however it trickles in
    };

    enum WaitResult { WAIT_DATA, WAIT_TIMEOUT, WAIT_STOPPED };
    // Waits up to `arrivalMs` for more data, never past `deadline`; `stop`,
    // when set, is asked every STOP_POLL_MS. A closed connection counts as a
    // time-out.
    static WaitResult waitForData(QTcpSocket &socket, int arrivalMs, const QDeadlineTimer &deadline,
                                  const std::function<bool()> &stop = {});

    // Up to `attempts` tries of `waitMs` each; `giveUp`, when set, is asked
    // after each failed try and ends the retries when it answers true.
    static bool connectWithRetries(QTcpSocket &socket, const QString &ip, quint16 port, int attempts, int waitMs,
                                   const std::function<bool()> &giveUp = {});
    static bool connectWithRetries(QTcpSocket &socket, const QString &ip, quint16 port, const Waits &waits,
                                   const std::function<bool()> &giveUp = {})
    {
        return connectWithRetries(socket, ip, port, waits.connectAttempts, waits.connectMs, giveUp);
    }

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

    // How a worker reads a device's network block: the waits are the
    // worker's own.
    struct NetRead {
        explicit NetRead(const Waits &waits)
            : waits(waits)
        {
        }
        Waits waits;
        int extended = 0;            // asks for the extended block when not 0
        bool onlyGetAnswers = false; // see takeValidBlock
        std::function<bool()> stop;  // asked while waiting, when set
    };
    enum ReadResult {
        READ_BLOCK,    // `block` holds the first valid network block
        READ_SILENT,   // nothing arrived
        READ_NO_BLOCK, // bytes arrived, but no valid block among them
        READ_STOPPED   // `stop` answered true
    };
    // The one reader of a device's network block, on a connected socket:
    // sends the search request and takes the first valid block of the answer.
    static ReadResult readNetBlock(QTcpSocket &socket, const NetRead &how, QByteArray &block);
};

#endif // VZBLOCKSTREAM_H
