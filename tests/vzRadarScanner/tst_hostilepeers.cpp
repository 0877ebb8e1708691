// Receive paths against peers that misbehave over real sockets: a flood of
// search answers, a stream of frame heads, endless junk, a slow drip, a board
// answer without a frame head. Each case must end within its stated bound
// with its memory bounded and the event loop answering. Peers use
// 127.0.0.120 to 127.0.0.129; the flood runs in a network namespace of the
// test's own.
#include "fakeblocks.h"
#include "fakedevice.h"
#include "hostilepeer.h"
#include "netnslab.h"
#include "vzRadarScanner/stradarboardparam.h"
#include "vzRadarScanner/vzconfigradar.h"
#include "vzRadarScanner/vzgetradarnewconfig.h"
#include "vzRadarScanner/vzparamclient.h"
#include "vzRadarScanner/vzradarscanner.h"
#include "vzRadarScanner/vzradarsearchertcp.h"
#include "vzRadarScanner/vzradartcpsearcher.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QtTest>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Longest pause of the event loop while `busy` holds, measured with a 10 ms timer.
class LoopWatch : public QObject
{
public:
    LoopWatch()
    {
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = qMax(m_longest, m_clock.restart());
        });
        m_timer.start(10);
    }
    qint64 longestGapMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Sends datagrams from `from` to 127.0.0.1:`port` as fast as it can, on a
// thread of its own, until stopped. Each datagram is produced by `make(n)`.
class UdpFlooder
{
public:
    UdpFlooder(const char *from, quint16 port, std::function<QByteArray(quint32)> make)
    {
        m_fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from, &local.sin_addr);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof(local));
        m_thread = std::thread([this, port, make] {
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_port = htons(port);
            ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
            for (quint32 n = 0; !m_stop; ++n) {
                const QByteArray d = make(n);
                if (::sendto(m_fd, d.constData(), size_t(d.size()), 0, reinterpret_cast<sockaddr *>(&to),
                             sizeof(to)) > 0)
                    ++m_sent;
            }
        });
    }
    ~UdpFlooder()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    quint64 sent() const { return m_sent; }

private:
    int m_fd = -1;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<quint64> m_sent{0};
};

// Starts a blocking worker and waits for its end; the elapsed time in ms, or
// -1 when it did not end within `limitMs`.
qint64 runWorker(QThread &worker, int limitMs)
{
    bool done = false;
    QObject context;
    QObject::connect(&worker, &QThread::finished, &context, [&done] { done = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    worker.start();
    while (!done && clock.elapsed() < limitMs)
        QTest::qWait(10);
    const qint64 elapsed = done ? clock.elapsed() : -1;
    if (!done && QByteArray(worker.metaObject()->className()) == "vzConfigRadar")
        static_cast<vzConfigRadar &>(worker).sltStop();
    worker.wait();
    return elapsed;
}

} // namespace

class tst_hostilepeers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void boardAnswerNeedsFrame_data();
    void boardAnswerNeedsFrame();
    void tcpSearcherStreamOfHeads();
    void workersEndOnHostileStreams_data();
    void workersEndOnHostileStreams();
    void rebootStopsWhileReading();
    void searchFlood_data();
    void searchFlood();

private:
    bool m_isolated = false;
    QString m_whyNotIsolated;
};

void tst_hostilepeers::initTestCase()
{
    registerVzMetaTypes();
    // The flood goes to a fixed UDP port: only inside a namespace of our own.
    m_isolated = NetnsLab::isolate(&m_whyNotIsolated);
}

void tst_hostilepeers::boardAnswerNeedsFrame_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");

    const QByteArray block = FakeBlocks::radarBoardBlock(5);
    QTest::newRow("the block") << block << true;
    QTest::newRow("bytes before the block") << QByteArray::fromHex("0000") + block << true;

    // A text reply padded to the block's size, its byte 91 made to match its
    // own sum over 0..87: it has no frame head.
    QByteArray text = QByteArray("HTTP/1.0 400 Bad Request\r\n\r\n").leftJustified(92, ' ');
    text[91] = char(FakeBlocks::byteSum(text, 0, 88));
    QTest::newRow("text without a frame head") << text << false;

    // Checksums that hold over the changed bytes, so that only the frame tells.
    QByteArray otherCmd = FakeBlocks::withCmd(block, CMD_MODIFY_BOARD);
    FakeBlocks::sealBoardBlock(otherCmd);
    QTest::newRow("another command") << otherCmd << false;
    QByteArray otherLength = block;
    otherLength[8] = char(81);
    FakeBlocks::sealBoardBlock(otherLength);
    QTest::newRow("another length") << otherLength << false;
    QByteArray badSum = block;
    badSum[91] = char(badSum.at(91) + 1);
    QTest::newRow("checksum fails") << badSum << false;
}

void tst_hostilepeers::boardAnswerNeedsFrame()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);

    FakeDevice device(QStringLiteral("127.0.0.120"), DEVICE_PORT);
    QVERIFY(device.start());
    device.setReply(CMD_GET_BOARD_PARAM, answer);
    VzParamClient client(device.ip(), DEVICE_PORT);
    client.setTimeout(600);
    stRadarBoardParam out;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(client.getRadarBoardParam(out), accepted);
    QVERIFY2(clock.elapsed() < 500 + 600 + 500, qPrintable(QString::number(clock.elapsed())));
}

void tst_hostilepeers::tcpSearcherStreamOfHeads()
{
    // 4 MiB of switch acknowledgements in one write, then the block.
    const QByteArray block = FakeBlocks::netBlock();
    QByteArray ack = FakeBlocks::header(CMD_SWITCH_ACK, 8) + QByteArray(8, '\0');
    QByteArray heads;
    heads.reserve(4 * 1024 * 1024 + block.size());
    while (heads.size() < 4 * 1024 * 1024)
        heads += ack;
    heads += block;

    HostilePeer peer(QStringLiteral("127.0.0.121"), DEVICE_PORT);
    peer.onData = [&heads](QTcpSocket *socket, const QByteArray &) { socket->write(heads); };
    QVERIFY(peer.start());

    VzRadarTcpSearcher searcher;
    searcher.setWindowInterval(1500);
    searcher.setTarget(QHostAddress(peer.ip()), DEVICE_PORT);
    QSignalSpy finished(&searcher, &VzRadarSearchBase::sigSeachFinished);
    LoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(searcher.search(0), 0);
    // The window counts from the connection: 1500 ms, and a little for the connection.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 4000);
    QVERIFY2(clock.elapsed() < 1500 + 1000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(watch.longestGapMs() < 500, qPrintable(QString::number(watch.longestGapMs())));
    const auto records = finished.at(0).at(0).value<QVector<stRadarSearchResonse>>();
    QCOMPARE(records.size(), 1);
    QVERIFY(searcher.bufferedBytes() <= 4);
}

void tst_hostilepeers::workersEndOnHostileStreams_data()
{
    QTest::addColumn<int>("worker");   // 0 probe, 1 block reader, 2 reboot
    QTest::addColumn<int>("behaviour"); // 0 endless junk, 1 one byte every 300 ms, 2 endless heads

    const char *workers[] = {"probe", "block reader", "reboot"};
    const char *behaviours[] = {"endless junk", "slow drip", "endless heads"};
    for (int w = 0; w < 3; ++w)
        for (int b = 0; b < 3; ++b)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(workers[w], behaviours[b]))) << w << b;
}

void tst_hostilepeers::workersEndOnHostileStreams()
{
    QFETCH(int, worker);
    QFETCH(int, behaviour);

    // Each arrival comes well inside the per-arrival wait; only the overall
    // deadline can end the read.
    constexpr int ARRIVAL_MS = 1000;
    constexpr int DEADLINE_MS = 1500;
    const QString ip = QStringLiteral("127.0.0.%1").arg(122 + worker);
    HostilePeer peer(ip, DEVICE_PORT);
    QByteArray chunk;
    int interval = 0;
    if (behaviour == 0) {
        chunk = QByteArray(4096, '\x5a');
    } else if (behaviour == 1) {
        chunk = QByteArray(1, 'x');
        interval = 300;
    } else {
        // Heads whose blocks never check out.
        chunk = FakeBlocks::header(0x00, 104) + QByteArray(104, '\x01');
        while (chunk.size() < 4096)
            chunk += chunk;
    }
    peer.onConnection = [&](QTcpSocket *socket) { peer.stream(socket, chunk, interval); };
    QVERIFY(peer.start());

    QScopedPointer<QThread> thread;
    int records = 0;
    QStringList texts;
    QObject context;
    if (worker == 0) {
        // The probe deletes itself when it ends.
        auto *probe = new vzRadarSearcherTcp(ip, DEVICE_PORT, 0);
        probe->setDataWait(ARRIVAL_MS);
        probe->setReadDeadline(DEADLINE_MS);
        QObject::connect(probe, &vzRadarSearcherTcp::sigSeachFinished, &context, [&records] { ++records; });
        QPointer<QThread> guard(probe);
        bool done = false;
        QObject::connect(probe, &QThread::finished, &context, [&done] { done = true; });
        QElapsedTimer clock;
        clock.start();
        probe->start();
        QTRY_VERIFY_WITH_TIMEOUT(done, DEADLINE_MS + ARRIVAL_MS + 2000);
        QVERIFY2(clock.elapsed() < DEADLINE_MS + ARRIVAL_MS + 1000, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY(guard.isNull());
    } else if (worker == 1) {
        thread.reset(new vzGetRadarNewConfig(ip, DEVICE_PORT));
        auto *reader = static_cast<vzGetRadarNewConfig *>(thread.data());
        reader->setDataWait(ARRIVAL_MS);
        reader->setReadDeadline(DEADLINE_MS);
        int result = -1;
        QObject::connect(reader, &vzGetRadarNewConfig::sglGetFinish, &context,
                         [&result](int r, const RespondPacket &) { result = r; });
        const qint64 elapsed = runWorker(*reader, DEADLINE_MS + ARRIVAL_MS + 3000);
        QVERIFY2(elapsed >= 0 && elapsed < DEADLINE_MS + ARRIVAL_MS + 1000, qPrintable(QString::number(elapsed)));
        QCOMPARE(result, int(vzGetRadarNewConfig::RESULT_NO_ANSWER));
    } else {
        thread.reset(new vzConfigRadar(ip, DEVICE_PORT, vzConfigRadar::MODE_REBOOT));
        auto *reboot = static_cast<vzConfigRadar *>(thread.data());
        reboot->setAnswerWait(ARRIVAL_MS);
        reboot->setReadDeadline(DEADLINE_MS);
        QObject::connect(reboot, &vzConfigRadar::sglGetFinish, &context, [&texts](const QString &t) { texts << t; },
                         Qt::QueuedConnection);
        const qint64 elapsed = runWorker(*reboot, DEADLINE_MS + ARRIVAL_MS + 3000);
        QVERIFY2(elapsed >= 0 && elapsed < DEADLINE_MS + ARRIVAL_MS + 1000, qPrintable(QString::number(elapsed)));
        QCOMPARE(texts.value(texts.size() - 1), QStringLiteral("获取的参数无效"));
        QVERIFY(!texts.contains(QStringLiteral("写入参数完成")));
    }
    QCOMPARE(records, 0);
}

void tst_hostilepeers::rebootStopsWhileReading()
{
    // The device accepts the connection and sends nothing: the stop flag ends the wait.
    HostilePeer peer(QStringLiteral("127.0.0.125"), DEVICE_PORT);
    QVERIFY(peer.start());
    vzConfigRadar worker(peer.ip(), DEVICE_PORT, vzConfigRadar::MODE_REBOOT);
    worker.setAnswerWait(5000);
    QStringList texts;
    QObject context;
    QObject::connect(&worker, &vzConfigRadar::sglGetFinish, &context, [&texts](const QString &t) { texts << t; },
                     Qt::QueuedConnection);
    QObject::connect(&worker, &vzConfigRadar::sglGetFinish, &worker, [&worker](const QString &t) {
        if (t == QStringLiteral("连接成功"))
            QTimer::singleShot(300, &worker, [&worker] { worker.sltStop(); });
    }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    const qint64 elapsed = runWorker(worker, 4000);
    QVERIFY2(elapsed >= 0 && elapsed < 300 + 700, qPrintable(QString::number(elapsed)));
    QCOMPARE(texts, QStringList({QStringLiteral("开始处理"), QStringLiteral("连接成功"), QStringLiteral("停止操作")}));
}

void tst_hostilepeers::searchFlood_data()
{
    QTest::addColumn<bool>("identical");
    QTest::newRow("one answer repeated") << true;
    QTest::newRow("answers of ever new devices") << false;
}

void tst_hostilepeers::searchFlood()
{
    QFETCH(bool, identical);
    if (!m_isolated)
        QSKIP(qPrintable(QStringLiteral("network namespaces unavailable: ") + m_whyNotIsolated));

    constexpr int WINDOW_MS = 1500;
    VzRadarScanner scanner;
    scanner.setWindowInterval(WINDOW_MS);
    // A unicast target on loopback: the channel's read loop is the same.
    scanner.setTarget(QHostAddress(QStringLiteral("127.0.0.1")), MULTICAST_PORT);
    QSignalSpy finished(&scanner, &VzRadarSearchBase::sigSeachFinished);

    LoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(scanner.search(0), 0);
    const QByteArray block = FakeBlocks::netBlock();
    UdpFlooder flood("127.0.0.126", MULTICAST_PORT, [&](quint32 n) {
        if (identical)
            return block;
        FakeBlocks::NetIdentity id;
        id.serial = n;
        return FakeBlocks::netBlock(id);
    });
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, WINDOW_MS + 3000);
    const qint64 elapsed = clock.elapsed();
    const qint64 gap = watch.longestGapMs();
    const auto records = finished.at(0).at(0).value<QVector<stRadarSearchResonse>>();
    QVERIFY2(elapsed < WINDOW_MS + 1000, qPrintable(QString::number(elapsed)));
    // A stall of the whole window was the fault; a loaded machine (the
    // flooder takes a core of its own) may still delay a turn now and then.
    QVERIFY2(gap < 1000, qPrintable(QString::number(gap)));
    if (identical)
        QCOMPARE(records.size(), 1);
    else
        QVERIFY2(records.size() >= 1 && records.size() <= MAX_WINDOW_RECORDS, qPrintable(QString::number(records.size())));
    QVERIFY(flood.sent() > quint64(records.size()));
}

QTEST_MAIN(tst_hostilepeers)
#include "tst_hostilepeers.moc"
