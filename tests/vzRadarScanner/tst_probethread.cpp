/*
 * Runs vzRadarSearcherTcp, the probe of one address, against a FakeDevice and checks what it
 * reports through sigSeachFinished. Each row shapes the device's reply, or starts no device at
 * all. The probe sends one network request, sifts the reply stream for a network block with the
 * right command and a valid sum, emits at most one record and then deletes itself. The test waits
 * for that deletion through a QPointer before it inspects the frames and records.
 */
#include "vzRadarScanner/vzradarsearchertcp.h"
#include "fakeblocks.h"
#include "fakedevice.h"

#include <QPointer>
#include <QtTest>

// The single-address probe against the fake device on 127.0.0.20:4001;
// 127.0.0.21 has nothing listening.
class tst_probethread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void probe_data();
    void probe();
};

using Answer = FakeDevice::Answer;

static const QString DEVICE_IP = QStringLiteral("127.0.0.20");
static const QString SILENT_IP = QStringLiteral("127.0.0.21");

void tst_probethread::initTestCase()
{
    // Called once before any row, since the queued connection in probe() passes
    // stRadarSearchResonse by value.
    registerVzMetaTypes();
}

void tst_probethread::probe_data()
{
    QTest::addColumn<bool>("listen");
    QTest::addColumn<int>("extended");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QByteArray>("expected"); // block of the record; empty: no record
    QTest::addColumn<bool>("isExtend");

    const QByteArray block = FakeBlocks::netBlock();
    FakeBlocks::NetIdentity extId;
    extId.extended = true;
    extId.cameraCount = 2;
    const QByteArray extBlock = FakeBlocks::netBlock(extId);
    QByteArray badSum = block;
    badSum[112] = char(badSum.at(112) + 1);
    QByteArray otherCmd = FakeBlocks::withCmd(block, CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(otherCmd);
    // A head for CMD_SWITCH_ACK followed by eight zero bytes.
    const QByteArray switchAck = FakeBlocks::header(CMD_SWITCH_ACK, 8) + QByteArray(8, '\0');

    Answer a;
    a.bytes = block;
    QTest::newRow("one piece") << true << 0 << a << block << false;

    a = Answer();
    a.bytes = block;
    a.chunks = {100};
    QTest::newRow("split 100 + 16") << true << 0 << a << block << false;

    a = Answer();
    a.bytes = block;
    // The junk ends with the first three bytes of the head, and a first piece of 7 bytes makes it
    // arrive in a write of its own.
    a.junkBefore = QByteArray::fromHex("0011223355aa5a");
    a.chunks = {7};
    QTest::newRow("junk first, then the block") << true << 0 << a << block << false;

    a = Answer();
    a.bytes = switchAck + block;
    // Frames ahead of the block that are not a valid network answer are skipped: an
    // acknowledgement here, then another command and a bad sum in the next rows.
    QTest::newRow("switch acknowledgement before the block") << true << 0 << a << block << false;

    a = Answer();
    a.bytes = otherCmd + block;
    QTest::newRow("another command before the block") << true << 0 << a << block << false;

    a = Answer();
    a.bytes = badSum + block;
    QTest::newRow("wrong checksum, then a good block") << true << 0 << a << block << false;

    a = Answer();
    a.bytes = extBlock;
    a.chunks = {116, 100};
    // With extended set to 1 the probe sends the extended request and accepts the longer block,
    // reporting isExtend.
    QTest::newRow("extended block in three pieces") << true << 1 << a << extBlock << true;

    a = Answer();
    a.bytes = badSum;
    QTest::newRow("wrong checksum") << true << 0 << a << QByteArray() << false;

    a = Answer();
    a.bytes = otherCmd;
    QTest::newRow("only another command") << true << 0 << a << QByteArray() << false;

    a = Answer();
    a.bytes = block;
    a.truncateTo = 72;
    // 72 bytes are the 12-byte head and 60 bytes of body, so the block never completes within the
    // data wait.
    QTest::newRow("head and 60 bytes only") << true << 0 << a << QByteArray() << false;

    a = Answer();
    a.silent = true;
    QTest::newRow("silence") << true << 0 << a << QByteArray() << false;

    QTest::newRow("nothing listening") << false << 0 << Answer() << QByteArray() << false;
}

void tst_probethread::probe()
{
    QFETCH(bool, listen);
    QFETCH(int, extended);
    QFETCH(Answer, answer);
    QFETCH(QByteArray, expected);
    QFETCH(bool, isExtend);

    FakeDevice device(listen ? DEVICE_IP : SILENT_IP, DEVICE_PORT);
    if (listen) {
        QVERIFY(device.start());
        device.setAnswer(CMD_GET_NET_PARAM, answer);
    }

    QList<stRadarSearchResonse> records;
    QPointer<vzRadarSearcherTcp> probe = new vzRadarSearcherTcp(device.ip(), DEVICE_PORT, extended);
    // Waits of 300 ms to connect and 500 ms for data keep the failing rows short.
    probe->setConnectWait(300);
    probe->setDataWait(500);
    // Queued delivery puts each record into the test thread's event loop, which QTRY_VERIFY keeps
    // running.
    connect(probe, &vzRadarSearcherTcp::sigSeachFinished, this,
            [&records](const stRadarSearchResonse &r) { records << r; }, Qt::QueuedConnection);
    probe->start();

    // A finished probe releases itself.
    QTRY_VERIFY_WITH_TIMEOUT(probe.isNull(), 10000);
    // Delivers any queued record posted just before the probe deleted itself.
    QCoreApplication::processEvents();

    if (listen) {
        QVERIFY(!device.receivedFrames().isEmpty());
        // The extended request differs from the standard one only in bytes 10 and 11.
        QCOMPARE(device.receivedFrames().first(),
                 QByteArray::fromHex(extended ? "55aa5aa500010101 0000a100" : "55aa5aa500010101 0000e803"));
    }
    if (expected.isEmpty()) {
        QCOMPARE(records.size(), 0);
        return;
    }
    QCOMPARE(records.size(), 1);
    const stRadarSearchResonse &r = records.first();
    QCOMPARE(r.searchType, int(SEARCH_TCP));
    QCOMPARE(r.ip, DEVICE_IP);
    QCOMPARE(r.port, DEVICE_PORT);
    QCOMPARE(r.isExtend, isExtend);
    // The record's packet is extended-sized; a standard block fills its front, and the rest must
    // be zero.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&r.packet), sizeof(r.packet)),
             expected.leftJustified(RESPOND_PACKET_EX_SIZE, '\0'));
}

QTEST_MAIN(tst_probethread)
#include "tst_probethread.moc"
