// Firmware upgrade throughput over loopback against the fake upgrade server.
//
// 1. A 16 MiB image with each protocol and packet size, timed from the first
//    data packet at the device to the end, beside a bare exchange of the same
//    packets with the same replies and the same 1 ms pause after each reply:
//    the protocol's own limit. Prints MB/s and the ratio (target: 0.8 or better).
// 2. 32 upgrades at once against 32 fake devices: the total time over the
//    time of one, and the peak memory of the process.
#include "transfer/stupgradehead.h"
#include "transfer/vzupgradethread.h"
#include "vzBaseTool/stframeheader.h"
#include "fakeupgradeserver.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Protocol = FakeUpgradeServer::Protocol;

// One measured row; packetSize also sets the server's queryPacketSize and, when it equals
// UPGRADE_CHUNK_FAST, the fast flag passed to VzUpgradeThread::setParams.
struct Case {
    const char *name;
    Protocol protocol;
    int packetSize;
};

quint16 portOf(Protocol protocol) { return protocol == FakeUpgradeServer::NewProtocol ? UPGRADE_PORT : 4001; }

QString ipOf(int i) { return QStringLiteral("127.0.0.%1").arg(40 + i); }

// Waits in the event loop until `done` holds or the time runs out.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // With no events pending, processEvents sleeps up to 50 ms, so the deadline is checked at
    // least that often and can be overrun by about one wait.
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

std::unique_ptr<FakeUpgradeServer> makeServer(int i, Protocol protocol, int packetSize)
{
    auto server = std::make_unique<FakeUpgradeServer>(ipOf(i), portOf(protocol), protocol);
    server->setRecordFrames(false);
    server->script().queryPacketSize = packetSize;
    // A server that cannot listen ends the whole benchmark with exit code 1, so callers never get
    // a server that is not running.
    if (!server->start()) {
        std::printf("cannot listen on %s\n", qPrintable(ipOf(i)));
        std::exit(1);
    }
    return server;
}

// One upgrade through VzUpgradeThread, as the owners run it. Returns the
// milliseconds from the first data packet at the device to the end, and in
// `totalMs` those from start() to the end.
struct UpgradeRun {
    VzUpgradeThread thread;
    bool ended = false;
    bool ok = false;
    qint64 endAt = 0;

    UpgradeRun(const QString &ip, Protocol protocol, int packetSize, const QString &path, QElapsedTimer *clock)
    {
        const bool newProtocol = protocol == FakeUpgradeServer::NewProtocol;
        thread.setParams(ip, portOf(protocol), newProtocol, packetSize == UPGRADE_CHUNK_FAST);
        thread.setFile(path);
        // Records the result and the time on the caller's clock, then stops the thread with
        // sglStop, quit and wait, the order the camera page uses; the caller polls ended.
        QObject::connect(&thread, &VzUpgradeThread::sglDSPChanged, [this, clock](bool result) {
            ended = true;
            ok = result;
            endAt = clock->elapsed();
            emit thread.sglStop();
            thread.quit();
            thread.wait();
        });
    }
};

// The same packets, written by a plain socket in a thread of its own: each
// packet after the reply to the one before and a 1 ms pause, as the engines do.
class BareExchange
{
public:
    // packets and replySizes run in step: after packets[k] is written, replySizes[k] reply bytes
    // must arrive before the next packet goes out.
    BareExchange(const QString &ip, quint16 port, QList<QByteArray> packets, QList<int> replySizes)
        : m_ip(ip), m_port(port), m_packets(std::move(packets)), m_replySizes(std::move(replySizes))
    {
    }

    bool run(int timeoutMs)
    {
        // The socket is made, used and deleted inside the worker, so it lives and dies in that
        // thread.
        std::unique_ptr<QThread> worker(QThread::create([this] {
            QEventLoop loop;
            begin(&loop);
            loop.exec();
            delete m_socket;
            m_socket = nullptr;
        }));
        worker->start();
        // m_done is the state the threads share: 0 while running, 1 after the last reply, -1 once
        // this thread gave up; the worker's watch timer sees -1 within about 100 ms and quits its
        // loop, so wait() returns.
        const bool done = waitFor([this] { return m_done.loadAcquire() != 0; }, timeoutMs);
        if (!done)
            m_done.storeRelease(-1);
        worker->wait();
        return done;
    }

private:
    void begin(QEventLoop *loop)
    {
        m_socket = new QTcpSocket;
        // Both timers are children of the socket and go with it; the precise timer keeps the 1 ms
        // pause close to 1 ms.
        m_pause = new QTimer(m_socket);
        m_pause->setSingleShot(true);
        m_pause->setTimerType(Qt::PreciseTimer);
        QObject::connect(m_pause, &QTimer::timeout, loop, [this] { sendNext(); });
        // The first packet goes out 100 ms after connecting; each later one after the previous
        // reply and a 1 ms pause.
        QObject::connect(m_socket, &QTcpSocket::connected, loop, [this] { m_pause->start(100); });
        QObject::connect(m_socket, &QTcpSocket::readyRead, loop, [this, loop] {
            m_buffer += m_socket->readAll();
            // m_next - 1 is the packet just written, so need is its reply size; a partial reply
            // waits in m_buffer for more data, and bytes beyond need stay there.
            const int need = m_replySizes.at(m_next - 1);
            if (m_buffer.size() < need)
                return;
            m_buffer.remove(0, need);
            if (m_next == m_packets.size()) {
                m_done.storeRelease(1);
                loop->quit();
            } else {
                m_pause->start(1);
            }
        });
        // Ends the loop when the main thread gives up waiting.
        auto watch = new QTimer(m_socket);
        QObject::connect(watch, &QTimer::timeout, loop, [this, loop] {
            if (m_done.loadAcquire() < 0)
                loop->quit();
        });
        watch->start(100);
        m_socket->connectToHost(m_ip, m_port);
    }

    void sendNext()
    {
        // Incrementing m_next here is what lets the readyRead handler find this packet's reply
        // size.
        m_socket->write(m_packets.at(m_next++));
        m_socket->flush();
    }

    QString m_ip;
    quint16 m_port;
    QList<QByteArray> m_packets;
    QList<int> m_replySizes;
    QTcpSocket *m_socket = nullptr;
    QTimer *m_pause = nullptr;
    QByteArray m_buffer;
    int m_next = 0;
    QAtomicInt m_done;
};

// MiB per second: 16 MiB in 2000 ms gives 8.0; a zero or negative time gives 0 instead of dividing
// by zero.
double mbPerSecond(qint64 bytes, qint64 ms) { return ms > 0 ? double(bytes) / (1024.0 * 1024.0) / (double(ms) / 1000.0) : 0.0; }

long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "VmHWM:    123456 kB" loses its six-character key, is trimmed and gives its
    // first word, 123456; no file or no such line gives -1.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Engine transfer time in ms (first data packet to end), or -1 on failure.
qint64 timeEngine(const Case &c, const QString &path, const QByteArray &image)
{
    auto server = makeServer(0, c.protocol, c.packetSize);
    QElapsedTimer clock;
    clock.start();
    qint64 firstAt = -1;
    QObject::connect(server.get(), &FakeUpgradeServer::packetReceived, [&](int type, int) {
        // Only the first packet of type 2 sets firstAt.
        if (type == 2 && firstAt < 0)
            firstAt = clock.elapsed();
    });
    UpgradeRun run(server->ip(), c.protocol, c.packetSize, path, &clock);
    run.thread.start();
    // A 10-minute timeout, a false result, an image on the server that differs from the file, or
    // any server error counts as failure.
    if (!waitFor([&] { return run.ended; }, 600000) || !run.ok || server->image() != image
        || !server->errors().isEmpty()) {
        std::printf("  %s: engine upgrade failed: %s\n", c.name, qPrintable(server->errors().join("; ")));
        return -1;
    }
    return run.endAt - firstAt;
}

// Bare exchange time in ms (first data packet to the last reply), or -1 on failure.
qint64 timeBare(const Case &c, const QByteArray &image)
{
    auto server = makeServer(0, c.protocol, c.packetSize);
    QList<QByteArray> packets;
    QList<int> replies;
    if (c.protocol == FakeUpgradeServer::OldProtocol) {
        packets = FakeUpgradeServer::oldPackets(image, c.packetSize, 1234);
        for (int i = 0; i < packets.size(); ++i)
            replies << 12;
    } else {
        // The new protocol starts with a query and a confirm, answered by 44 and 24 bytes, then
        // data packets built with the image's MD5, each answered by 20 bytes.
        packets << FakeUpgradeServer::newQuery(image) << FakeUpgradeServer::newConfirm(image, c.packetSize);
        replies << 44 << 24;
        // Rounds up: 16777216 bytes at 2560 per packet is 6553.6, so 6554 data packets, 6556 with
        // the query and confirm.
        const int count = (image.size() + c.packetSize - 1) / c.packetSize;
        const QByteArray md5 = QCryptographicHash::hash(image, QCryptographicHash::Md5);
        for (int i = 0; i < count; ++i) {
            packets << FakeUpgradeServer::newData(image, c.packetSize, i, md5);
            replies << 20;
        }
    }
    QElapsedTimer clock;
    clock.start();
    qint64 firstAt = -1;
    qint64 completeAt = -1;
    QObject::connect(server.get(), &FakeUpgradeServer::packetReceived, [&](int type, int) {
        if (type == 2 && firstAt < 0)
            firstAt = clock.elapsed();
    });
    BareExchange bare(server->ip(), portOf(c.protocol), packets, replies);
    if (!bare.run(600000) || !server->complete() || !server->errors().isEmpty()) {
        std::printf("  %s: bare exchange failed: %s\n", c.name, qPrintable(server->errors().join("; ")));
        return -1;
    }
    // Read once run() returns, so it includes the wait until waitFor in the main thread notices
    // m_done.
    completeAt = clock.elapsed();
    return completeAt - firstAt;
}

// Whole upgrades (start() to end) of `count` devices at once; ms, or -1.
qint64 timeParallel(int count, Protocol protocol, int packetSize, const QString &path, const QByteArray &image)
{
    // servers is declared before runs, so every run and its thread are destroyed before the
    // servers they talk to.
    std::vector<std::unique_ptr<FakeUpgradeServer>> servers;
    std::vector<std::unique_ptr<UpgradeRun>> runs;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        servers.push_back(makeServer(i, protocol, packetSize));
        runs.push_back(std::make_unique<UpgradeRun>(servers.back()->ip(), protocol, packetSize, path, &clock));
    }
    // Setup is left out of the measurement; each endAt counts from just before the first thread
    // starts.
    clock.restart();
    for (auto &run : runs)
        run->thread.start();
    const bool done = waitFor([&] {
        for (auto &run : runs) {
            if (!run->ended)
                return false;
        }
        return true;
    }, 600000);
    // The result is the latest end among all runs; a timeout reports the first device as failed.
    qint64 last = 0;
    for (int i = 0; i < count; ++i) {
        if (!done || !runs[size_t(i)]->ok || servers[size_t(i)]->image() != image) {
            std::printf("  upgrade %d of %d failed\n", i + 1, count);
            return -1;
        }
        last = qMax(last, runs[size_t(i)]->endAt);
    }
    return last;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // Written to a file because VzUpgradeThread reads its image from a path, while the server's
    // image is compared with these bytes in memory.
    const QByteArray image = FakeUpgradeServer::makeImage(16 * 1024 * 1024, 16);
    const QString path = dir.filePath(QStringLiteral("image16.bin"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
            return 1;
    }

    const Case cases[] = {
        {"old protocol, fast (2560 B)", FakeUpgradeServer::OldProtocol, UPGRADE_CHUNK_FAST},
        {"old protocol, normal (980 B)", FakeUpgradeServer::OldProtocol, UPGRADE_CHUNK_NORMAL},
        {"new protocol, 2560 B packets", FakeUpgradeServer::NewProtocol, 2560},
        {"new protocol, 65395 B packets", FakeUpgradeServer::NewProtocol, 65395},
    };
    std::printf("16 MiB image over loopback, first data packet to end (limit: bare exchange, same packets, "
                "replies and 1 ms pauses)\n");
    std::printf("%-32s %12s %12s %8s\n", "case", "engine MB/s", "limit MB/s", "ratio");
    bool allMet = true;
    for (const Case &c : cases) {
        const qint64 engineMs = timeEngine(c, path, image);
        const qint64 bareMs = timeBare(c, image);
        // A failed half marks the target as missed and prints no row.
        if (engineMs < 0 || bareMs < 0) {
            allMet = false;
            continue;
        }
        const double engine = mbPerSecond(image.size(), engineMs);
        const double limit = mbPerSecond(image.size(), bareMs);
        // Equals bare time over engine time: 1250 ms bare against 1500 ms engine gives 0.83, which
        // meets the 0.8 target.
        const double ratio = limit > 0 ? engine / limit : 0.0;
        allMet &= ratio >= 0.8;
        std::printf("%-32s %12.2f %12.2f %8.2f   (%lld ms, %lld ms)\n", c.name, engine, limit, ratio,
                    static_cast<long long>(engineMs), static_cast<long long>(bareMs));
        std::fflush(stdout);
    }

    const QByteArray small = FakeUpgradeServer::makeImage(1024 * 1024, 1);
    const QString smallPath = dir.filePath(QStringLiteral("image1.bin"));
    {
        QFile file(smallPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(small) != small.size())
            return 1;
    }
    std::printf("\n32 upgrades at once of a 1 MiB image, whole runs (start to end, 2 s connect wait included)\n");
    std::printf("%-32s %10s %10s %8s\n", "case", "one ms", "32 ms", "32/one");
    for (const Case &c : {cases[0], cases[2]}) {
        const qint64 one = timeParallel(1, c.protocol, c.packetSize, smallPath, small);
        const qint64 many = timeParallel(32, c.protocol, c.packetSize, smallPath, small);
        // A single run of 0 ms counts as failure, which also keeps the division below from
        // dividing by zero.
        if (one <= 0 || many < 0) {
            allMet = false;
            continue;
        }
        std::printf("%-32s %10lld %10lld %8.2f\n", c.name, static_cast<long long>(one),
                    static_cast<long long>(many), double(many) / double(one));
        std::fflush(stdout);
    }
    std::printf("\npeak memory (VmHWM): %ld KiB\n", peakMemoryKiB());
    std::printf("throughput target (0.8 of the limit) %s\n", allMet ? "met" : "NOT met");
    return 0;
}
