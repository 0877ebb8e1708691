#include "transfer/vzfirmwareupdaternew.h"
#include "fakeupgradeserver.h"

#include <QElapsedTimer>
#include <QtTest>

// The new upgrade protocol against the fake upgrade server on 127.0.0.50-59:4003.
class tst_upgradenew : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void byteExact_data();
    void byteExact();
    void outcomes_data();
    void outcomes();
    void failsCleanly_data();
    void failsCleanly();
    void receiveBufferCapped();
    void errorTexts();
};

using Script = FakeUpgradeServer::Script;
// Lets Script serve as a QTest column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(FakeUpgradeServer::Script)

namespace {

// Used as both the reply and data time-out in runUpgrade; the failsCleanly rows that wait on a
// silent or vanished device allow twice this, 2000 ms.
const int kErrorMs = 1000;

// One upgrade's signals in arrival order; elapsedMs runs from loadData to the first end, or to the
// 10 s cap if no end came.
struct Run {
    QList<int> progress;
    QList<bool> ends;
    QList<int> codes;
    qint64 elapsedMs = 0;
};

// Runs one upgrade until its end and a quiet moment after it.
Run runUpgrade(VzFirmwareUpdaterNew &engine, const QString &ip, const QByteArray &image)
{
    Run run;
    QObject::connect(&engine, &VzFirmwareUpdaterNew::sglDSPSendValue, [&run](int p) { run.progress << p; });
    QObject::connect(&engine, &VzFirmwareUpdaterNew::sglDSPChanged, [&run](bool ok) { run.ends << ok; });
    QObject::connect(&engine, &VzFirmwareUpdaterNew::sglErrorState, [&run](uchar c) {
        // A failed QVERIFY returns from the lambda before the code is stored, so a code that comes
        // before the end also leaves run.codes short and fails the caller's comparison.
        QVERIFY(!run.ends.isEmpty());   // the code always follows the end
        run.codes << c;
    });
    // A 50 ms reconnect keeps the drop-and-resume rows well inside the test time-outs.
    engine.setReconnectInterval(50);
    engine.setReplyTimeout(kErrorMs);
    engine.setDataTimeout(kErrorMs);
    engine.setHost(ip, UPGRADE_PORT);
    QElapsedTimer clock;
    clock.start();
    engine.loadData(image, true);
    // Polls in 5 ms steps; the 10 s cap turns a hung engine into an empty ends list instead of a
    // blocked test.
    while (run.ends.isEmpty() && clock.elapsed() < 10000)
        QTest::qWait(5);
    run.elapsedMs = clock.elapsed();
    QTest::qWait(150);   // a second end or late progress would show here
    return run;
}

// True for an empty or one-element list; {10, 50, 50, 100} passes, {10, 50, 20} fails.
bool nonDecreasing(const QList<int> &values)
{
    for (int i = 1; i < values.size(); ++i) {
        if (values.at(i) < values.at(i - 1))
            return false;
    }
    return true;
}

} // namespace

void tst_upgradenew::init()
{
    // Runs before every test function, so Script is registered with the meta-type system before
    // any row is fetched.
    qRegisterMetaType<FakeUpgradeServer::Script>();
}

void tst_upgradenew::byteExact_data()
{
    QTest::addColumn<int>("packetSize");
    QTest::addColumn<int>("size");
    QTest::addColumn<Script>("script");

    QTest::newRow("one packet") << 2560 << 2560 << Script();
    QTest::newRow("exactly 3 packets") << 2560 << 3 * 2560 << Script();
    // 7681 bytes make four packets, the last one holding a single byte.
    QTest::newRow("3 packets and one byte") << 2560 << 3 * 2560 + 1 << Script();
    // 3001 / 1000 rounds up to four packets, so a packet size that is not the default is covered
    // too.
    QTest::newRow("packet size 1000, 3 packets and one byte") << 1000 << 3001 << Script();
    // A 12-byte image still needs one data packet.
    QTest::newRow("head only") << 2560 << 12 << Script();

    Script s;
    s.junkBefore = QByteArray::fromHex("00" "55aa5a" "55aa5aa5" "06010101" "0000" "55aa5aa5" "05010101" "0000" "0900");
    QTest::newRow("junk, foreign frames and unknown types before each reply") << 2560 << 3 * 2560 + 1 << s;
    // Each row resets s, so only the fields set for that row differ from the server's defaults.
    s = Script();
    s.replyChunks = {13, 3, 7};
    s.chunkDelayMs = 5;
    QTest::newRow("replies in pieces") << 2560 << 3 * 2560 + 1 << s;
    s = Script();
    s.duplicateReplyTo = 2;
    s.replyDelayMs = 20;   // a second packet in flight would arrive before this reply
    QTest::newRow("duplicate reply") << 2560 << 4 * 2560 << s;
    s = Script();
    s.staleReplyBefore = 3;
    QTest::newRow("late reply to the packet before") << 2560 << 4 * 2560 << s;
    s = Script();
    s.staleReplyBefore = 4;
    QTest::newRow("late reply before the last packet's") << 2560 << 4 * 2560 << s;
    s = Script();
    s.duplicateReplyTo = 4;
    QTest::newRow("duplicate reply to the last packet") << 2560 << 4 * 2560 << s;
    s = Script();
    s.lateDuplicateOf = 2;
    s.replyDelayMs = 100;   // packet 3 is out when the repeated reply to packet 2 comes
    QTest::newRow("late duplicate reply while the next packet is out") << 2560 << 4 * 2560 << s;
}

void tst_upgradenew::byteExact()
{
    QFETCH(int, packetSize);
    QFETCH(int, size);
    QFETCH(Script, script);

    FakeUpgradeServer server(QStringLiteral("127.0.0.50"), UPGRADE_PORT, FakeUpgradeServer::NewProtocol);
    // Overrides whatever the script held, so the size the device announces is the row's
    // packetSize, the same value used to build the expected frames.
    script.queryPacketSize = packetSize;
    server.setScript(script);
    QVERIFY(server.start());
    const QByteArray image = FakeUpgradeServer::makeImage(size, quint32(size));

    VzFirmwareUpdaterNew engine;
    const Run run = runUpgrade(engine, server.ip(), image);

    QCOMPARE(run.ends, QList<bool>{true});
    QVERIFY(run.codes.isEmpty());
    QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
    QVERIFY(server.complete());
    QCOMPARE(server.image(), image);

    // The whole exchange exactly as the protocol lays it out, one packet each.
    const int count = (size + packetSize - 1) / packetSize;
    QList<QByteArray> expected{FakeUpgradeServer::newQuery(image), FakeUpgradeServer::newConfirm(image, packetSize)};
    for (int i = 0; i < count; ++i)
        expected << FakeUpgradeServer::newData(image, packetSize, i);
    // Comparing the full frame list means a duplicate, late or stale reply must not trigger any
    // extra or repeated frame.
    QCOMPARE(server.frames(), expected);

    QVERIFY(nonDecreasing(run.progress));
    // Progress must never report 0, and 100 must appear exactly once, as the last value.
    QVERIFY(!run.progress.contains(0));
    QCOMPARE(run.progress.last(), 100);
    QCOMPARE(run.progress.count(100), 1);
}

void tst_upgradenew::outcomes_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("ok");
    // -1 means sglErrorState must not fire at all.
    QTest::addColumn<int>("code");              // -1: no code
    QTest::addColumn<QList<int>>("dataPackets"); // data packet numbers the device saw
    QTest::addColumn<int>("connections");

    // (10247 + 2559) / 2560 = 5 packets, the last holding 7 bytes.
    const int size = 4 * 2560 + 7;   // 5 packets of 2560
    Script s;
    s.queryResults = {70};
    // A successful end can still carry a code: here the upgrade ends true with 70 and no data
    // packets.
    QTest::newRow("already up to date (70)") << s << size << true << 70 << QList<int>{} << 1;
    s.queryResults = {66};
    QTest::newRow("query refused (66)") << s << size << false << 66 << QList<int>{} << 1;
    s = Script();
    s.confirmResult = 36;
    QTest::newRow("confirm refused (36)") << s << size << false << 36 << QList<int>{} << 1;
    s = Script();
    s.dataResults.insert(2, {0x0111});
    // Data packets are numbered from 1; the device sees packets 1 and 2, and the refusal of 2
    // stops the upgrade.
    QTest::newRow("data error 0x0111 reports 17") << s << size << false << 17 << QList<int>{1, 2} << 1;
    s = Script();
    s.dataResults.insert(3, {23});
    QTest::newRow("data error 23") << s << size << false << 23 << QList<int>{1, 2, 3} << 1;
    s = Script();
    s.queryResults = {69};
    QTest::newRow("query answer 69 goes on") << s << size << true << -1 << QList<int>{1, 2, 3, 4, 5} << 1;
    s = Script();
    s.lateDuplicateOf = 4;
    s.replyDelayMs = 100;   // the repeated reply to packet 4 comes while packet 5 is out
    s.dataResults.insert(5, {23});
    QTest::newRow("late duplicate reply, then the last packet refused") << s << size << false << 23
                                                                        << QList<int>{1, 2, 3, 4, 5} << 1;
    s = Script();
    s.confirmPacketSize = 65535;
    QTest::newRow("largest packet size") << s << 2 * 65395 + 5 << true << -1 << QList<int>{1, 2, 3} << 1;
    s = Script();
    s.dataResults.insert(2, {18});
    s.dataResults.insert(4, {17, 20});
    // Each listed result answers one sending of that packet, so packet 4 with two entries is sent
    // three times before it goes through.
    QTest::newRow("resend requests") << s << size << true << -1 << QList<int>{1, 2, 2, 3, 4, 4, 4, 5} << 1;
    s = Script();
    s.dataResults.insert(4, {18});
    s.dataReplyNumbers.insert(4, 2);   // the reply to packet 4 asks for packet 2 again
    QTest::newRow("resend of an earlier packet") << s << size << true << -1 << QList<int>{1, 2, 3, 4, 2, 5} << 1;
    s = Script();
    s.dropAfter = 3;
    // Two connections, yet each packet appears once, so after reconnecting the engine resumes
    // where the device left off.
    QTest::newRow("resumption after a dropped connection") << s << size << true << -1
                                                            << QList<int>{1, 2, 3, 4, 5} << 2;
    s = Script();
    s.dropAfter = 3;
    s.answerBeforeDrop = true;
    s.resendSlots = {2};
    QTest::newRow("resumption with a resend slot") << s << size << true << -1 << QList<int>{1, 2, 3, 2, 4, 5} << 2;
    s = Script();
    s.dropAfter = 5;
    // Even after the drop during the last packet, the run must still end true with code 70, over
    // two connections.
    QTest::newRow("connection lost on the last packet") << s << size << true << 70 << QList<int>{1, 2, 3, 4, 5} << 2;
}

void tst_upgradenew::outcomes()
{
    QFETCH(Script, script);
    QFETCH(int, size);
    QFETCH(bool, ok);
    QFETCH(int, code);
    QFETCH(QList<int>, dataPackets);
    QFETCH(int, connections);

    FakeUpgradeServer server(QStringLiteral("127.0.0.51"), UPGRADE_PORT, FakeUpgradeServer::NewProtocol);
    server.setScript(script);
    QVERIFY(server.start());
    const QByteArray image = FakeUpgradeServer::makeImage(size, 7);

    VzFirmwareUpdaterNew engine;
    const Run run = runUpgrade(engine, server.ip(), image);

    QCOMPARE(run.ends, QList<bool>{ok});
    // Maps the -1 sentinel to an empty list; otherwise exactly one code, equal to the row's.
    QCOMPARE(run.codes, code < 0 ? QList<int>{} : QList<int>{code});
    QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
    QCOMPARE(server.dataPackets(), dataPackets);
    QCOMPARE(server.connectionCount(), connections);
    // Rows that end before any data packet leave no image and no progress to check.
    if (ok && !dataPackets.isEmpty()) {
        QCOMPARE(server.image(), image);
        QCOMPARE(run.progress.last(), 100);
    }
    QVERIFY(nonDecreasing(run.progress) || connections > 1);   // a restart counts from its resume point
    if (dataPackets.isEmpty())
        QVERIFY(run.progress.isEmpty());
}

void tst_upgradenew::failsCleanly_data()
{
    QTest::addColumn<Script>("script");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("maxMs");

    const int size = 4 * 2560;   // 4 packets of 2560
    const int quick = 700;        // well before any error timer
    Script s;
    s.confirmPacketSize = 0;
    QTest::newRow("packet size 0") << s << true << size << quick;
    s = Script();
    s.resumePoint = 6;
    QTest::newRow("resume point past the end") << s << true << size << quick;
    s = Script();
    s.resumePoint = 5;
    QTest::newRow("resume point after the last packet") << s << true << size << quick;
    s = Script();
    s.dataResults.insert(2, {18});
    s.dataReplyNumbers.insert(2, 9);
    QTest::newRow("resend number past the image") << s << true << size << quick;
    s.dataReplyNumbers.insert(2, 0);
    QTest::newRow("resend number 0") << s << true << size << quick;
    s = Script();
    s.queryPacketSize = 1;
    // 65536 one-byte packets; the engine must give up quickly, before any error timer.
    QTest::newRow("packet count does not fit its field") << s << true << 65536 << quick;
    s = Script();
    s.silentQuery = true;
    // Silent rows can only end through the 1000 ms time-out, hence the 2000 ms bound.
    QTest::newRow("no reply to the query") << s << true << size << 2 * kErrorMs;
    s = Script();
    s.silentConfirm = true;
    QTest::newRow("no reply to the confirm") << s << true << size << 2 * kErrorMs;
    s = Script();
    s.silentFrom = 2;
    QTest::newRow("device falls silent after packet 1") << s << true << size << 2 * kErrorMs;
    s = Script();
    s.dropAfter = 2;
    s.answerBeforeDrop = true;
    s.goneAfterDrop = true;
    QTest::newRow("connection lost between packets, device gone") << s << true << size << 2 * kErrorMs;
    s = Script();
    s.dropAfter = 2;
    s.goneAfterDrop = true;
    QTest::newRow("connection lost with a packet out, device gone") << s << true << size << 2 * kErrorMs;
    // The server is never started, so every connect attempt fails.
    QTest::newRow("nothing listening") << Script() << false << size << 2 * kErrorMs;
    // 11 bytes are fewer than the 12-byte head; the 50 ms bound and the zero connection count
    // checked below require a refusal before any socket opens.
    QTest::newRow("image shorter than its head") << Script() << true << 11 << 50;
}

void tst_upgradenew::failsCleanly()
{
    QFETCH(Script, script);
    QFETCH(bool, listening);
    QFETCH(int, size);
    QFETCH(int, maxMs);

    FakeUpgradeServer server(QStringLiteral("127.0.0.52"), UPGRADE_PORT, FakeUpgradeServer::NewProtocol);
    server.setScript(script);
    if (listening)
        QVERIFY(server.start());

    VzFirmwareUpdaterNew engine;
    const Run run = runUpgrade(engine, server.ip(), FakeUpgradeServer::makeImage(size));

    QCOMPARE(run.ends, QList<bool>{false});
    // These failures end false without any code, unlike the refusals in outcomes that report one.
    QVERIFY(run.codes.isEmpty());
    QVERIFY2(run.elapsedMs <= maxMs, qPrintable(QString::number(run.elapsedMs)));
    QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
    QVERIFY(!server.complete());
    // Progress may stop anywhere short of 100, or never start.
    QVERIFY(run.progress.isEmpty() || run.progress.last() < 100);
    if (size < 12)
        QCOMPARE(server.connectionCount(), 0);
}

void tst_upgradenew::receiveBufferCapped()
{
    // 250 000 bytes without a frame start follow every reply.
    FakeUpgradeServer server(QStringLiteral("127.0.0.53"), UPGRADE_PORT, FakeUpgradeServer::NewProtocol);
    // The junk is set on the server's script before start, so it follows every reply, including
    // the last.
    server.script().junkAfter = QByteArray(250000, 'x');
    QVERIFY(server.start());

    VzFirmwareUpdaterNew engine;
    const QByteArray image = FakeUpgradeServer::makeImage(2 * 2560);
    const Run run = runUpgrade(engine, server.ip(), image);
    QCOMPARE(run.ends, QList<bool>{true});
    QCOMPARE(server.image(), image);
    // Lets the junk after the final reply arrive before the buffer size is read.
    QTest::qWait(200);
    QVERIFY2(engine.bufferedBytes() <= VzFirmwareUpdaterNew::RECEIVE_BUFFER_LIMIT,
             qPrintable(QString::number(engine.bufferedBytes())));
}

void tst_upgradenew::errorTexts()
{
    QCOMPARE(VzFirmwareUpdaterNew::errorText(0), QStringLiteral("成功"));
    QCOMPARE(VzFirmwareUpdaterNew::errorText(19), QStringLiteral("升级数据包反馈--MD5不一致"));
    QCOMPARE(VzFirmwareUpdaterNew::errorText(37), QStringLiteral("协议确认反馈--通道个数设置错误"));
    QCOMPARE(VzFirmwareUpdaterNew::errorText(70), QStringLiteral("协议获取反馈--检测到相同文件"));
    // A code outside the table gives an empty string.
    QCOMPARE(VzFirmwareUpdaterNew::errorText(99), QString());
    // Every code of the table has its own text.
    const QList<int> codes{0, 17, 18, 19, 20, 21, 22, 23, 33, 34, 35, 36, 37, 38, 65, 66, 67, 68, 69, 70, 71, 72};
    QSet<QString> texts;
    for (int c : codes)
        texts.insert(VzFirmwareUpdaterNew::errorText(quint8(c)));
    // The set has 22 entries only if all 22 codes map to distinct texts.
    QCOMPARE(texts.size(), codes.size());
    // Together with the size check, no code in the table may map to an empty text.
    QVERIFY(!texts.contains(QString()));
}

QTEST_MAIN(tst_upgradenew)
#include "tst_upgradenew.moc"
