// The import worker on its own thread against fake devices over TCP, with
// shortened timings: the network block first, then board reads until the
// device answers, then the board block; exactly one result per import.
#include "fakeblocks.h"
#include "fakedevice.h"
#include "vzRadarScanner/vzradarimportthread.h"
#include "vzRadarScanner/vzradarinfoimport.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>

namespace {

constexpr int START_MS = 20;
constexpr int POLL_MS = 200;
constexpr int NET_WINDOW_MS = 600;
constexpr int BOARD_TIMEOUT_MS = 300;

stRadarSearchResonse tcpRecord(const QString &ip)
{
    FakeBlocks::NetIdentity id;
    id.ip = ip;
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_TCP, rec, ip, DEVICE_PORT);
    // The block as the main window hands it over: modify command, sealed.
    stRadarSearchResonse::sealBlock(rec.packet, CMD_MODIFY_NET);
    return rec;
}

QByteArray bytesOf(const RespondPacketEx &p, int size)
{
    return QByteArray(reinterpret_cast<const char *>(&p), size);
}

stRadarBoardParam radarBlock(quint8 seed)
{
    QByteArray b = FakeBlocks::withCmd(FakeBlocks::radarBoardBlock(seed), CMD_MODIFY_BOARD);
    FakeBlocks::sealBoardBlock(b);
    stRadarBoardParam block;
    std::memcpy(&block, b.constData(), sizeof(block));
    return block;
}

QList<QByteArray> framesWithCmd(const FakeDevice &device, quint8 cmd)
{
    QList<QByteArray> out;
    for (const QByteArray &f : device.receivedFrames()) {
        if (quint8(f.at(4)) == cmd)
            out << f;
    }
    return out;
}

} // namespace

class tst_radarimport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void writesNetworkThenPollsThenWritesBoard();
    void failures_data();
    void failures();
    void startWhileBusyIsIgnoredAndBoardBlocksAreNotReused();

private:
    // Starts the thread and waits until its importer takes settings.
    void startThread(const stRadarSearchResonse &target, int limitMs);
    vzRadarImportThread *thread = nullptr;
};

void tst_radarimport::initTestCase()
{
    registerVzMetaTypes();
}

void tst_radarimport::cleanup()
{
    if (thread) {
        thread->quit();
        QVERIFY(thread->wait(10000));
        delete thread;
        thread = nullptr;
    }
}

void tst_radarimport::startThread(const stRadarSearchResonse &target, int limitMs)
{
    thread = new vzRadarImportThread;
    thread->setTimings(START_MS, POLL_MS, limitMs, NET_WINDOW_MS, BOARD_TIMEOUT_MS);
    QVERIFY(thread->targetIp().isEmpty());
    thread->start();
    QTRY_VERIFY((thread->setTarget(target), thread->targetIp() == target.ip));
    thread->setBindIp(QString());
}

void tst_radarimport::writesNetworkThenPollsThenWritesBoard()
{
    const QString ip = QStringLiteral("127.0.0.60");
    FakeDevice device(ip);
    device.setEcho(CMD_MODIFY_NET);
    device.setEcho(CMD_MODIFY_BOARD);
    // The device is "restarting": it answers the third board read only.
    int boardReads = 0;
    connect(&device, &FakeDevice::frameReceived, &device, [&](const QByteArray &frame) {
        if (quint8(frame.at(4)) == CMD_GET_BOARD_PARAM && ++boardReads == 3)
            device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(9));
    });
    QVERIFY(device.start());

    const stRadarSearchResonse target = tcpRecord(ip);
    const stRadarBoardParam board = radarBlock(5);
    startThread(target, 10000);
    thread->setRadarBoardParam(board);
    QSignalSpy results(thread, &vzRadarImportThread::sglImportFinish);
    emit thread->sglStartImport();
    QTRY_VERIFY(thread->isImporting());

    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 15000);
    QCOMPARE(results.at(0).at(0).toInt(), 0);
    QVERIFY(!thread->isImporting());
    QCOMPARE(boardReads, 3);

    // The exact bytes: the network block as prepared, then the board block as set.
    const QList<QByteArray> frames = device.receivedFrames();
    QCOMPARE(frames.size(), 5);
    QCOMPARE(frames.first(), bytesOf(target.packet, RESPOND_PACKET_SIZE));
    QCOMPARE(frames.last(), QByteArray(reinterpret_cast<const char *>(&board), sizeof(board)));

    // No second result, no further traffic.
    QTest::qWait(3 * POLL_MS + NET_WINDOW_MS);
    QCOMPARE(results.size(), 1);
    QCOMPARE(device.receivedFrames().size(), 5);
}

void tst_radarimport::failures_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("boardWrites");
    // A different block in answer to the network write: refused.
    QTest::newRow("network block refused") << "127.0.0.61" << "refuse" << 1 << 0;
    // Nothing listens at the address: the network write is never answered.
    QTest::newRow("device never answers") << "127.0.0.62" << "absent" << 1 << 0;
    // The network block is accepted, but no board read is ever answered.
    QTest::newRow("device does not come back") << "127.0.0.63" << "silent" << 2 << 0;
    // The board write comes back different.
    QTest::newRow("board write not echoed") << "127.0.0.64" << "noecho" << 2 << 1;
}

void tst_radarimport::failures()
{
    QFETCH(QString, ip);
    QFETCH(QString, fault);
    QFETCH(int, expected);
    QFETCH(int, boardWrites);

    FakeDevice device(ip);
    if (fault == QLatin1String("refuse")) {
        FakeBlocks::NetIdentity other;
        other.ip = ip;
        other.name = QByteArrayLiteral("someone else");
        QByteArray answer = FakeBlocks::withCmd(FakeBlocks::netBlock(other), CMD_MODIFY_NET);
        FakeBlocks::sealNetBlock(answer);
        device.setReply(CMD_MODIFY_NET, answer);
    } else {
        device.setEcho(CMD_MODIFY_NET);
    }
    if (fault == QLatin1String("noecho")) {
        device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(2));
        device.setReply(CMD_MODIFY_BOARD, FakeBlocks::radarBoardBlock(2));
    }
    if (fault != QLatin1String("absent"))
        QVERIFY(device.start());

    const int limitMs = 1500;
    startThread(tcpRecord(ip), limitMs);
    thread->setRadarBoardParam(radarBlock(6));
    QSignalSpy results(thread, &vzRadarImportThread::sglImportFinish);
    QElapsedTimer clock;
    clock.start();
    emit thread->sglStartImport();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 10000);
    QCOMPARE(results.at(0).at(0).toInt(), expected);
    if (fault == QLatin1String("silent"))
        QVERIFY2(clock.elapsed() >= limitMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!thread->isImporting());

    // Every timer stopped: nothing more arrives and nothing more is sent.
    const int framesAtEnd = device.receivedFrames().size();
    QTest::qWait(limitMs + NET_WINDOW_MS);
    QCOMPARE(results.size(), 1);
    QCOMPARE(device.receivedFrames().size(), framesAtEnd);
    QCOMPARE(framesWithCmd(device, CMD_MODIFY_BOARD).size(), boardWrites);
}

void tst_radarimport::startWhileBusyIsIgnoredAndBoardBlocksAreNotReused()
{
    const QString ip = QStringLiteral("127.0.0.65");
    FakeDevice device(ip);
    device.setEcho(CMD_MODIFY_NET);
    device.setEcho(CMD_MODIFY_BOARD);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(4));
    QVERIFY(device.start());

    startThread(tcpRecord(ip), 10000);
    thread->setRadarBoardParam(radarBlock(7));
    QSignalSpy results(thread, &vzRadarImportThread::sglImportFinish);
    emit thread->sglStartImport();
    emit thread->sglStartImport(); // arrives while the first one runs
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 1, 10000);
    QCOMPARE(results.at(0).at(0).toInt(), 0);
    QTest::qWait(NET_WINDOW_MS + 2 * POLL_MS);
    QCOMPARE(results.size(), 1);
    QCOMPARE(framesWithCmd(device, CMD_MODIFY_NET).size(), 1);
    QCOMPARE(framesWithCmd(device, CMD_MODIFY_BOARD).size(), 1);

    // A second import that sets no board block writes the network block alone.
    emit thread->sglStartImport();
    QTRY_COMPARE_WITH_TIMEOUT(results.size(), 2, 10000);
    QCOMPARE(results.at(1).at(0).toInt(), 0);
    QTest::qWait(NET_WINDOW_MS + 2 * POLL_MS);
    QCOMPARE(results.size(), 2);
    QCOMPARE(framesWithCmd(device, CMD_MODIFY_NET).size(), 2);
    QCOMPARE(framesWithCmd(device, CMD_MODIFY_BOARD).size(), 1);
    QCOMPARE(framesWithCmd(device, CMD_GET_BOARD_PARAM).size(), 1);
}

QTEST_MAIN(tst_radarimport)
#include "tst_radarimport.moc"
