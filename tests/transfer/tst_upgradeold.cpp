/*
 * Drives VzFirmwareUpdater through the old upgrade protocol against a FakeUpgradeServer on
 * loopback. It checks the bytes the server received, the progress values and the single end
 * signal. runUpgrade shortens the engine's timers and records every progress value and end result.
 * It then starts the load and pumps the event loop until the first end or 10 s, then waits 150 ms
 * more so that a second end or late progress shows. byteExact covers sizes around packet
 * boundaries and scripted reply quirks; failsCleanly expects one failing end within a time bound;
 * receiveBufferCapped checks the receive buffer after a flood of junk.
 */
#include "transfer/vzfirmwareupdater.h"
#include "fakeupgradeserver.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// The old upgrade protocol against the fake upgrade server on 127.0.0.40-49.
class tst_upgradeold : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void byteExact_data();
    void byteExact();
    void failsCleanly_data();
    void failsCleanly();
    void receiveBufferCapped();
};

using Script = FakeUpgradeServer::Script;
// Lets Script serve as a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(FakeUpgradeServer::Script)

namespace {

// One port for every server; each test function binds its own loopback address, so servers of
// different functions never share address and port.
const quint16 kPort = 4001;
// Every engine timeout is set to this; failsCleanly bounds a timed-out run by twice this, 1200 ms.
const int kErrorMs = 600;

// Results of one run: progress in emission order, every end result (exactly one is expected), and
// the time from loadData to the first end.
struct Run {
    QList<int> progress;
    QList<bool> ends;
    qint64 elapsedMs = 0;
};

// A 50 ms reconnect and 600 ms timeouts keep each failing run far inside runUpgrade's 10 s limit.
void shorten(VzFirmwareUpdater &engine)
{
    engine.setReconnectInterval(50);
    engine.setConnectTimeout(kErrorMs);
    engine.setPacketTimeout(kErrorMs);
    engine.setLastPacketTimeout(kErrorMs);
}

// Runs one upgrade until its end and a quiet moment after it.
Run runUpgrade(VzFirmwareUpdater &engine, const QString &ip, const QByteArray &image)
{
    Run run;
    QObject::connect(&engine, &VzFirmwareUpdater::sglDSPSendValue, [&run](int p) { run.progress << p; });
    QObject::connect(&engine, &VzFirmwareUpdater::sglDSPChanged, [&run](bool ok) { run.ends << ok; });
    shorten(engine);
    engine.setHost(ip, kPort);
    // The clock starts before loadData, so elapsedMs includes connecting as well as every packet.
    QElapsedTimer clock;
    clock.start();
    engine.loadData(image);
    // qWait runs the event loop, so the engine's signals reach the lambdas between the 5 ms steps.
    while (run.ends.isEmpty() && clock.elapsed() < 10000)
        QTest::qWait(5);
    // Taken before the quiet wait, so the time bounds cover only the run itself.
    run.elapsedMs = clock.elapsed();
    QTest::qWait(150);   // a second end or late progress would show here
    return run;
}

} // namespace

void tst_upgradeold::init()
{
    qRegisterMetaType<FakeUpgradeServer::Script>();
}

void tst_upgradeold::byteExact_data()
{
    QTest::addColumn<bool>("fast");
    QTest::addColumn<int>("size");
    QTest::addColumn<Script>("script");

    // Fast mode sends 2560-byte packets and normal mode 980, as chunk in byteExact assumes; one
    // byte over three packets adds a fourth packet of 1 byte.
    QTest::newRow("fast, one packet") << true << 2560 << Script();
    QTest::newRow("fast, exactly 3 packets") << true << 3 * 2560 << Script();
    QTest::newRow("fast, 3 packets and one byte") << true << 3 * 2560 + 1 << Script();
    QTest::newRow("normal, one packet") << false << 980 << Script();
    QTest::newRow("normal, exactly 3 packets") << false << 3 * 980 << Script();
    QTest::newRow("normal, 3 packets and one byte") << false << 3 * 980 + 1 << Script();
    // 12 bytes is the smallest image accepted: failsCleanly expects 11 bytes to fail without any
    // connection.
    QTest::newRow("head only") << true << 12 << Script();

    Script s;
    s.junkBefore = QByteArray::fromHex("0001" "55aa5a" "55aa5aa5" "06010101" "0000e803" "55aa");
    QTest::newRow("junk and foreign frames before each ack") << true << 3 * 2560 + 1 << s;
    s = Script();
    // Each reply comes split into pieces 5 ms apart, so an acknowledgement must be joined across
    // reads.
    s.replyChunks = {3, 5};
    s.chunkDelayMs = 5;
    QTest::newRow("acks in pieces") << false << 3 * 980 + 1 << s;
    s = Script();
    // Success with the exact frame list checked below means the repeated ack caused neither a
    // skipped nor a resent packet.
    s.duplicateReplyTo = 2;
    s.replyDelayMs = 20;   // a second packet in flight would arrive before this reply
    QTest::newRow("duplicate ack") << true << 4 * 2560 << s;
    s = Script();
    // The repeat after the last packet must not produce a second end.
    s.duplicateReplyTo = 3;
    QTest::newRow("duplicate ack of the last packet") << true << 3 * 2560 << s;
}

void tst_upgradeold::byteExact()
{
    QFETCH(bool, fast);
    QFETCH(int, size);
    QFETCH(Script, script);

    FakeUpgradeServer server(QStringLiteral("127.0.0.40"), kPort, FakeUpgradeServer::OldProtocol);
    server.setScript(script);
    QVERIFY(server.start());
    const QByteArray image = FakeUpgradeServer::makeImage(size, quint32(size));

    VzFirmwareUpdater engine(fast);
    const Run run = runUpgrade(engine, server.ip(), image);

    QCOMPARE(run.ends, QList<bool>{true});
    QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
    QVERIFY(server.complete());
    QCOMPARE(server.image(), image);

    // Every packet exactly as the protocol lays it out, one of each.
    const int chunk = fast ? 2560 : 980;
    // A 12-byte image gives one 12-byte packet, hence the smaller of chunk and size.
    QCOMPARE(server.packetSize(), qMin(chunk, size));
    // Comparing with the reference list catches resent, missing or reordered packets as well as
    // wrong bytes.
    QCOMPARE(server.frames(), FakeUpgradeServer::oldPackets(image, chunk, server.transferId()));

    // Progress: (n - 1) * 100 / N for each packet after the first, then 100.
    const int count = (size + chunk - 1) / chunk;
    QList<int> expected;
    for (int n = 2; n <= count; ++n) {
        const int p = (n - 1) * 100 / count;
        // When count exceeds 100, neighbouring packets can round to the same percent, which is
        // expected only once.
        if (expected.isEmpty() || expected.last() != p)
            expected << p;
    }
    expected << 100;
    QCOMPARE(run.progress, expected);
}

void tst_upgradeold::failsCleanly_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("packetsSeen");
    QTest::addColumn<int>("maxMs");

    const int size = 4 * 2560;
    Script s;
    // Packet 2 arrives and nothing is answered from then on, so packet 3 never goes out.
    s.silentFrom = 2;
    QTest::newRow("device falls silent after packet 2") << s << true << size << 2 << 2 * kErrorMs;
    s = Script();
    // With answerBeforeDrop packet 2 is acknowledged before the connection closes; without it the
    // close comes first. Either way the server sees no packet after 2.
    s.dropAfter = 2;
    s.answerBeforeDrop = true;
    QTest::newRow("connection lost between packets") << s << true << size << 2 << 2 * kErrorMs;
    s = Script();
    s.dropAfter = 2;
    QTest::newRow("connection lost with a packet out") << s << true << size << 2 << 2 * kErrorMs;
    s = Script();
    s.silentFrom = 4;
    QTest::newRow("last packet never acknowledged") << s << true << size << 4 << 2 * kErrorMs;
    s = Script();
    s.duplicateReplyTo = 2;
    s.silentFrom = 4;   // an engine that took the repeated ack for packet 3's would end with success
    QTest::newRow("duplicate ack, last packet never acknowledged") << s << true << size << 4 << 2 * kErrorMs;
    // The server is never started, so no packet is seen.
    QTest::newRow("nothing listening") << Script() << false << size << 0 << 2 * kErrorMs;
    // Images shorter than 12 bytes must fail within 100 ms and, as connectionCount shows, without
    // connecting.
    QTest::newRow("image shorter than its head") << Script() << true << 11 << 0 << 100;
    QTest::newRow("empty image") << Script() << true << 0 << 0 << 100;
}

void tst_upgradeold::failsCleanly()
{
    QFETCH(Script, script);
    QFETCH(bool, listening);
    QFETCH(int, size);
    QFETCH(int, packetsSeen);
    QFETCH(int, maxMs);

    FakeUpgradeServer server(QStringLiteral("127.0.0.41"), kPort, FakeUpgradeServer::OldProtocol);
    server.setScript(script);
    if (listening)
        QVERIFY(server.start());

    VzFirmwareUpdater engine(true);
    const Run run = runUpgrade(engine, server.ip(), FakeUpgradeServer::makeImage(size));

    QCOMPARE(run.ends, QList<bool>{false});
    QVERIFY2(run.elapsedMs <= maxMs, qPrintable(QString::number(run.elapsedMs)));
    QCOMPARE(server.dataPackets().size(), packetsSeen);
    QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
    QCOMPARE(server.complete(), packetsSeen == 4);   // the last packet arrived, unacknowledged
    // A failed run may report some progress but never 100.
    QVERIFY(run.progress.isEmpty() || run.progress.last() < 100);
    if (size < 12)
        QCOMPARE(server.connectionCount(), 0);
}

void tst_upgradeold::receiveBufferCapped()
{
    // 250 000 bytes without a frame start follow the last acknowledgement.
    FakeUpgradeServer server(QStringLiteral("127.0.0.42"), kPort, FakeUpgradeServer::OldProtocol);
    // Queued behind the only acknowledgement of this one-packet image.
    server.script().junkAfter = QByteArray(250000, 'x');
    QVERIFY(server.start());

    VzFirmwareUpdater engine(true);
    const QByteArray image = FakeUpgradeServer::makeImage(2560);
    const Run run = runUpgrade(engine, server.ip(), image);
    QCOMPARE(run.ends, QList<bool>{true});
    QCOMPARE(server.image(), image);
    // Gives the junk time to arrive after the end before the buffer is measured.
    QTest::qWait(200);
    QVERIFY2(engine.bufferedBytes() <= VzFirmwareUpdater::RECEIVE_BUFFER_LIMIT,
             qPrintable(QString::number(engine.bufferedBytes())));
}

QTEST_MAIN(tst_upgradeold)
#include "tst_upgradeold.moc"
