/*
 * Exercises VzRadarManager over TCP against a FakeDevice that listens on its own loopback address
 * in each test. Each test scripts the device's replies, points the manager at it with
 * setTcpTarget, and starts a search, a config write or a switch. It then waits on sigSeachFinished
 * or sigConfigFinished and checks what was emitted, which message boxes BoxRecorder caught and
 * which frames the device received. The searcher's window interval is set to 500–700 ms, well
 * under the 3000 ms waits.
 */
#include "vzRadarScanner/vzradarmanager.h"
#include "vzRadarScanner/vzradartcpsearcher.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>

// The TCP searcher and the manager's routing of write outcomes, against the
// fake device on loopback.
class tst_radarmanager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerVzMetaTypes(); }
    void tcpSearch_data();
    void tcpSearch();
    void refusedConnection();
    void outcomeRouting();
    void switchAckOnlyWhilePending();
};

using Answer = FakeDevice::Answer;

// Turns a raw block into a RespondPacketEx: the struct is zeroed first and then at most sizeof(p)
// bytes are copied, so a shorter block leaves the tail zero and a longer one is cut at the struct
// size.
static RespondPacketEx packetOf(const QByteArray &block)
{
    RespondPacketEx p;
    std::memset(&p, 0, sizeof(p));
    std::memcpy(&p, block.constData(), size_t(qMin(block.size(), int(sizeof(p)))));
    return p;
}

void tst_radarmanager::tcpSearch_data()
{
    // Each row is the scripted reply to the CMD_GET_NET_PARAM request and the number of records
    // the search must yield from it.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("records");
    const QByteArray block = FakeBlocks::netBlock();
    Answer a;
    a.bytes = block;
    // The block arrives as 100 bytes and then 16 more 100 ms later, so the searcher must hold a
    // partial frame until the rest comes.
    a.chunks = {100, 16};
    a.chunkDelayMs = 100;
    QTest::newRow("split 100 + 16") << a << 1;
    a = Answer();
    a.bytes = block;
    // The same block sent twice in one arrival must still give one record, so repeated answers
    // from one device collapse.
    a.repeat = 2;
    QTest::newRow("two blocks in one arrival") << a << 1;
    a = Answer();
    // A 12-byte header with 8 zero payload bytes arrives ahead of the block as an ack frame; the
    // searcher must step past it and still parse the block.
    a.bytes = FakeBlocks::header(0xAD, 8) + QByteArray(8, '\0') + block;
    QTest::newRow("ack then block") << a << 1;
    a = Answer();
    a.bytes = block;
    // Bytes that start no frame must be skipped to reach the block.
    a.junkBefore = "junk";
    QTest::newRow("junk before") << a << 1;
    a = Answer();
    // One byte short of the 116-byte block (100 + 16 above), which must yield no record.
    a.bytes = block.left(115);
    QTest::newRow("short") << a << 0;
}

void tst_radarmanager::tcpSearch()
{
    QFETCH(Answer, answer);
    QFETCH(int, records);
    FakeDevice device(QStringLiteral("127.0.0.10"), DEVICE_PORT);
    QVERIFY(device.start());
    device.setAnswer(CMD_GET_NET_PARAM, answer);

    VzRadarManager manager;
    manager.searcher(SEARCH_TCP)->setWindowInterval(700);
    manager.setTcpTarget(QHostAddress(device.ip()), DEVICE_PORT);
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    QSignalSpy states(&manager, &VzRadarManager::sigConfigState);
    manager.search(SEARCH_TCP, 1);
    QVERIFY(finished.wait(3000));
    const auto found = finished.first().first().value<QVector<stRadarSearchResonse>>();
    QCOMPARE(found.size(), records);
    QCOMPARE(states.size(), 0); // an ack without a pending switch changes nothing
    // The first frame the device received must equal these fixed request bytes.
    QCOMPARE(device.receivedFrames().value(0), QByteArray::fromHex("55aa5aa5000101010000a100"));
    // Over TCP the record takes its address and port from the connection target rather than from
    // the block.
    if (records) {
        QCOMPARE(found.first().ip, device.ip());
        QCOMPARE(found.first().port, DEVICE_PORT);
        QCOMPARE(found.first().searchType, int(SEARCH_TCP));
    }
}

void tst_radarmanager::refusedConnection()
{
    VzRadarManager manager;
    manager.searcher(SEARCH_TCP)->setWindowInterval(500);
    // Nothing listens on this address, so the connection is refused and the search ends with an
    // empty list.
    manager.setTcpTarget(QHostAddress(QStringLiteral("127.0.0.11")), DEVICE_PORT);
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    QSignalSpy outcome(&manager, &VzRadarManager::sigConfigFinished);
    manager.search(SEARCH_TCP, 0);
    QVERIFY(finished.wait(3000));
    QVERIFY(finished.first().first().value<QVector<stRadarSearchResonse>>().isEmpty());

    // With the flag true the outcome goes out through sigConfigFinished; with no device answering
    // it carries CONFIG_WAITING.
    manager.sendConfig(SEARCH_TCP, packetOf(FakeBlocks::netBlock()), true);
    QVERIFY(outcome.wait(3000));
    QCOMPARE(outcome.first().first().toInt(), int(CONFIG_WAITING));
}

void tst_radarmanager::outcomeRouting()
{
    FakeDevice device(QStringLiteral("127.0.0.12"), DEVICE_PORT);
    QVERIFY(device.start());
    // The device answers the write with the block it received, which the manager takes as an
    // accepted write.
    device.setEcho(CMD_MODIFY_NET);
    // The command byte is set first and then sealed, so the block's checksums cover the new
    // command.
    QByteArray block = FakeBlocks::withCmd(FakeBlocks::netBlock(), CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(block);

    VzRadarManager manager;
    manager.searcher(SEARCH_TCP)->setWindowInterval(500);
    manager.setTcpTarget(QHostAddress(device.ip()), DEVICE_PORT);
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    QSignalSpy outcome(&manager, &VzRadarManager::sigConfigFinished);
    BoxRecorder boxes;

    // For a worker: the signal, no box.
    manager.sendConfig(SEARCH_TCP, packetOf(block), true);
    // One write with the flag true ends with a search-finished signal carrying the device's
    // record, besides exactly one outcome signal.
    QVERIFY(finished.wait(3000));
    QCOMPARE(outcome.size(), 1);
    QCOMPARE(outcome.first().first().toInt(), int(CONFIG_ACCEPTED));
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(device.receivedFrames().last(), block);
    const auto records = finished.first().first().value<QVector<stRadarSearchResonse>>();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().isExtend, false);

    // Back to boxes, twice in a row: one box per outcome, no signal.
    manager.sendConfig(SEARCH_TCP, packetOf(block), false);
    QVERIFY(finished.wait(3000));
    manager.sendConfig(SEARCH_TCP, packetOf(block), false);
    QVERIFY(finished.wait(3000));
    QCOMPARE(outcome.size(), 1);
    QCOMPARE(boxes.texts(), QStringList({QStringLiteral("修改成功"), QStringLiteral("修改成功")}));
    QCOMPARE(boxes.boxes.first().title, QStringLiteral("提示"));

    // A refused write.
    QByteArray differs = block;
    // One content byte changed and the checksums resealed, so the reply is a well-formed block
    // that differs from the write and is reported as a failure.
    differs[110] = char(differs.at(110) + 1);
    FakeBlocks::sealNetBlock(differs);
    device.setReply(CMD_MODIFY_NET, differs);
    manager.sendConfig(SEARCH_TCP, packetOf(block), false);
    QVERIFY(finished.wait(3000));
    QCOMPARE(boxes.texts().last(), QStringLiteral("修改失败"));
    QCOMPARE(boxes.boxes.size(), 3);

    // configStateText maps a state code to its text; code 7 has none and gives an empty string.
    QCOMPARE(VzRadarManager::configStateText(1), QStringLiteral("切换成功"));
    QCOMPARE(VzRadarManager::configStateText(7), QString());
}

void tst_radarmanager::switchAckOnlyWhilePending()
{
    FakeDevice device(QStringLiteral("127.0.0.13"), DEVICE_PORT);
    QVERIFY(device.start());
    // A 20-byte ack made of a 12-byte header and 8 zero bytes, the same frame that changed no
    // state during tcpSearch.
    const QByteArray ack = FakeBlocks::header(0xAD, 8) + QByteArray(8, '\0');
    device.setReply(CMD_SWITCH, ack);

    VzRadarManager manager;
    manager.searcher(SEARCH_TCP)->setWindowInterval(500);
    manager.setTcpTarget(QHostAddress(device.ip()), DEVICE_PORT);
    BoxRecorder boxes;
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    // Here the ack arrives while a switch is pending, so it yields exactly one message box.
    manager.sendSwitch(SEARCH_TCP, 3, 9);
    QVERIFY(finished.wait(3000));
    QCOMPARE(boxes.texts(), QStringList{QStringLiteral("切换成功")});
    const QByteArray sent = device.receivedFrames().value(0);
    QCOMPARE(sent.size(), 20);
    QCOMPARE(sent.left(12), FakeBlocks::header(0xAC, 8));
    // The seven bytes after the header must be the fixed bytes expected for the arguments 3 and 9,
    // and byte 19 the byte sum of bytes 0 to 18.
    QCOMPARE(sent.mid(12, 7), QByteArray::fromHex("03000000090000"));
    QCOMPARE(quint8(sent.at(19)), FakeBlocks::byteSum(sent, 0, 19));
}

QTEST_MAIN(tst_radarmanager)
#include "tst_radarmanager.moc"
