/*
 * Drives VzParamClient against a FakeDevice that listens on a loopback address and answers each
 * request frame in a shaped way: whole, split into pieces, with junk before or after, cut short,
 * resealed with another command byte, or not at all. Each test builds its own device and client,
 * so no state crosses rows. The device records every frame it receives, so the tests can check
 * that exactly one request went out and what it held. Reads are judged by the return value, the
 * bytes copied into the output block and the time taken; writes by whether the device's echo is
 * accepted.
 */
#include "vzRadarScanner/vzparamclient.h"
#include "vzBaseTool/vzbytetool.h"
#include "fakeblocks.h"
#include "fakedevice.h"

#include <QElapsedTimer>
#include <QtTest>
#include <cstring>

// Reads and writes of parameter blocks against the fake device on 127.0.0.2:4001.
class tst_paramclient : public QObject
{
    Q_OBJECT
private slots:
    void requestFrames();
    void radarRead_data();
    void radarRead();
    void otherReads();
    void netRead_data();
    void netRead();
    void boardWrite_data();
    void boardWrite();
    void nothingListening();
    void windowStaysResponsive();
};

using Answer = FakeDevice::Answer;

void tst_paramclient::requestFrames()
{
    // The two frames differ only in byte 4, the command byte; the other eleven bytes are the same
    // for both requests.
    QCOMPARE(VzParamClient::requestFrame(CMD_GET_NET_PARAM), QByteArray::fromHex("55aa5aa500010101" "0000e803"));
    QCOMPARE(VzParamClient::requestFrame(CMD_GET_BOARD_PARAM), QByteArray::fromHex("55aa5aa501010101" "0000e803"));
}

void tst_paramclient::radarRead_data()
{
    // answer shapes the fake device's reply and ok is the expected return value. minMs is the
    // least time the call may take: 450 ms for every row that gets a complete frame, and 2200 ms
    // for the truncated and silent rows, which wait out the whole timeout.
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("minMs");

    const QByteArray block = FakeBlocks::radarBoardBlock(5);
    Answer a;
    a.bytes = block;
    QTest::newRow("good answer") << a << true << 450;

    a = Answer();
    a.bytes = block;
    // Two zero bytes ahead of the frame must be skipped while the client searches for the head.
    a.junkBefore = QByteArray(2, '\0');
    QTest::newRow("junk before the head") << a << true << 450;

    a = Answer();
    a.bytes = block;
    // The junk repeats the first three bytes of the request head, so a false start of the head has
    // to be dropped and the search resumed. The chunk sizes then spread the reply over several
    // writes, so the client must gather it across reads.
    a.junkBefore = QByteArray::fromHex("55aa5a");
    a.chunks = {30, 40};
    QTest::newRow("split across writes") << a << true << 450;

    a = Answer();
    a.bytes = block;
    // Only the first 60 bytes are sent, so the frame never completes. The call fails only after
    // its full wait and leaves the output untouched.
    a.truncateTo = 60;
    QTest::newRow("truncated answer") << a << false << 2200;

    QByteArray bad = block;
    // Byte 91 holds the block's sum, so raising it by one makes the frame fail its check while
    // every other byte stays intact.
    bad[91] = char(bad.at(91) + 1);
    a = Answer();
    a.bytes = bad;
    QTest::newRow("wrong checksum") << a << false << 450;

    bad = block;
    // Bytes 88 to 90 lie outside the sum at byte 91, which covers bytes 0 to 87. Changing them
    // still gives a valid read, and the output carries the changed bytes.
    bad[88] = char(0x11);
    bad[89] = char(0x22);
    bad[90] = char(0x33);
    a = Answer();
    a.bytes = bad;
    QTest::newRow("bytes 88 to 90 not covered") << a << true << 450;

    a = Answer();
    a.bytes = block;
    // Bytes after a complete frame are ignored on a read.
    a.trailing = QByteArray::fromHex("0102030405");
    QTest::newRow("trailing bytes") << a << true << 450;

    // The block is resealed after its command byte changes, so the command byte alone, not the
    // sum, makes this reply wrong for a board request.
    bad = FakeBlocks::withCmd(block, 0x33);
    FakeBlocks::sealBoardBlock(bad);
    a = Answer();
    a.bytes = bad;
    QTest::newRow("answer with another command byte") << a << false << 450;

    a = Answer();
    // The device takes the request but never replies.
    a.silent = true;
    QTest::newRow("silence") << a << false << 2200;
}

void tst_paramclient::radarRead()
{
    QFETCH(Answer, answer);
    QFETCH(bool, ok);
    QFETCH(int, minMs);

    FakeDevice device(QStringLiteral("127.0.0.2"), DEVICE_PORT);
    QVERIFY(device.start());
    device.setAnswer(CMD_GET_BOARD_PARAM, answer);

    stRadarBoardParam param;
    // Filling the output with 0xAB lets the failing rows prove that nothing was written into it.
    std::memset(&param, 0xAB, sizeof(param));
    QElapsedTimer clock;
    clock.start();
    // The clock starts before the client exists, so the measured time covers connecting as well as
    // waiting for the reply.
    VzParamClient client(device.ip(), device.port());
    QCOMPARE(client.getRadarBoardParam(param), ok);
    const qint64 elapsed = clock.elapsed();
    // The upper bound of 3500 ms keeps a hung wait from passing; the elapsed time is printed when
    // the check fails.
    QVERIFY2(elapsed >= minMs && elapsed < 3500, qPrintable(QString::number(elapsed)));

    // One frame per call: the client sends its request once, even when the reply times out.
    QCOMPARE(device.receivedFrames().size(), 1);
    QCOMPARE(device.receivedFrames().first(), VzParamClient::requestFrame(CMD_GET_BOARD_PARAM));
    const QByteArray got(reinterpret_cast<const char *>(&param), sizeof(param));
    // Only the truncated and silent rows check that the output is untouched; for the
    // wrong-checksum and wrong-command rows its contents are not compared.
    if (ok) {
        QByteArray expected = answer.bytes;
        // On success the output holds the first RADARBOARDPARAM_SIZE bytes of the reply, with any
        // trailing bytes dropped.
        QCOMPARE(got, expected.left(RADARBOARDPARAM_SIZE));
    } else if (answer.truncateTo >= 0 || answer.silent) {
        QCOMPARE(got, QByteArray(RADARBOARDPARAM_SIZE, char(0xAB))); // out untouched
    }
}

void tst_paramclient::otherReads()
{
    // One device and one client serve four reads in turn; setReply swaps the device's answer
    // between the calls.
    FakeDevice device(QStringLiteral("127.0.0.3"), DEVICE_PORT);
    QVERIFY(device.start());
    VzParamClient client(device.ip(), device.port());

    const QByteArray vorta = FakeBlocks::vortaBoardBlock(9);
    device.setReply(CMD_GET_BOARD_PARAM, vorta);
    stVortaBoardParam v;
    QVERIFY(client.getVortaBoardParam(v));
    // The whole 324-byte control unit block comes back byte for byte.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&v), sizeof(v)), vorta);

    // The maintenance read takes a radar-format block and compares it over sizeof(m), so
    // stMaintenanceBoardParam has the size of that block.
    QByteArray maint = FakeBlocks::radarBoardBlock(2);
    device.setReply(CMD_GET_BOARD_PARAM, maint);
    stMaintenanceBoardParam m;
    QVERIFY(client.getMaintenanceBoardParam(m));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&m), sizeof(m)), maint);

    const QByteArray net = FakeBlocks::netBlock();
    device.setReply(CMD_GET_NET_PARAM, net);
    RespondPacket p;
    QVERIFY(client.getNetParam(p));
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&p), sizeof(p)), net);
    // receivedFrames keeps every frame the device got, so last() is the request of the network
    // read just made.
    QCOMPARE(device.receivedFrames().last(), VzParamClient::requestFrame(CMD_GET_NET_PARAM));

    // A 92-byte answer is too short for the 324-byte block.
    device.setReply(CMD_GET_BOARD_PARAM, maint);
    QVERIFY(!client.getVortaBoardParam(v));
}

void tst_paramclient::netRead_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("ok");

    // A default NetIdentity gives the standard block; setting extended and a camera count gives
    // the longer extended block.
    FakeBlocks::NetIdentity id;
    const QByteArray standard = FakeBlocks::netBlock(id);
    id.extended = true;
    id.cameraCount = 2;
    const QByteArray extended = FakeBlocks::netBlock(id);
    QTest::newRow("standard block") << standard << true;
    QTest::newRow("extended block") << extended << true;

    QByteArray b = extended;
    // Byte 112 is the standard block's sum. After changing it and resealing only byte 328 the read
    // still passes, so an extended block is judged by the sum at byte 328 over bytes 0 to 327 and
    // not by byte 112.
    b[112] = char(b.at(112) + 1);
    b[328] = char(FakeBlocks::byteSum(b, 0, 328));
    QTest::newRow("extended, judged by byte 328 alone") << b << true;
    b = extended;
    b[328] = char(b.at(328) + 1);
    QTest::newRow("extended, wrong checksum at 328") << b << false;
    b = extended.left(116);
    // The block is cut to 116 bytes and bytes 8 and 9 are set to 104, the length the row name
    // calls standard, while bytes 10 and 11 keep the extended marker. The mismatch is refused even
    // though the block is sealed.
    b[8] = char(104);
    b[9] = 0;
    FakeBlocks::sealNetBlock(b);
    QTest::newRow("extended marker with the standard length") << b << false;
    b = standard + extended.mid(116);
    // The reverse case: a standard head that carries the extended length 320 (0x40, 0x01,
    // little-endian) over an extended-sized block is refused.
    b[8] = char(0x40);
    b[9] = char(0x01);
    FakeBlocks::sealNetBlock(b);
    QTest::newRow("extended length without the marker") << b << false;
    // With CMD_MODIFY_NET in byte 4 and a fresh sum, an otherwise valid extended block is refused
    // because its command byte does not match the read.
    b = FakeBlocks::withCmd(extended, CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(b);
    QTest::newRow("extended, another command") << b << false;
}

void tst_paramclient::netRead()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, ok);

    FakeDevice device(QStringLiteral("127.0.0.2"), DEVICE_PORT);
    QVERIFY(device.start());
    device.setReply(CMD_GET_NET_PARAM, answer);
    VzParamClient client(device.ip(), device.port());
    RespondPacket p;
    std::memset(&p, 0, sizeof(p));
    QCOMPARE(client.getNetParam(p), ok);
    // isNetAnswer, called on the bare bytes with no socket, gives the same verdict as the full
    // read on every row.
    QCOMPARE(VzParamClient::isNetAnswer(answer), ok);
    if (ok) // the first 116 bytes of either format
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&p), sizeof(p)), answer.left(116));
}

void tst_paramclient::boardWrite_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("ok");
    // A write succeeds only on an exact echo. Unlike on reads, a trailing byte or a second copy of
    // the frame makes it fail, while junk before the head is still skipped.
    Answer a;
    a.echo = true;
    QTest::newRow("echo") << a << true;
    // a still has echo set, so this row sends the same echo spread over pieces of 10 and 50 bytes.
    a.chunks = {10, 50};
    QTest::newRow("echo split") << a << true;
    a = Answer();
    a.echo = true;
    // The echo comes back with the read command in byte 4 instead of the write command.
    a.echoCmd = CMD_GET_BOARD_PARAM;
    QTest::newRow("echo with another command byte") << a << false;
    a = Answer();
    a.echo = true;
    a.trailing = QByteArray(1, '\0');
    QTest::newRow("trailing byte") << a << false;
    a = Answer();
    a.echo = true;
    a.repeat = 2;
    QTest::newRow("two frames") << a << false;
    a = Answer();
    a.echo = true;
    a.junkBefore = QByteArray::fromHex("0000");
    QTest::newRow("junk before the head") << a << true;
    a = Answer();
    a.silent = true;
    QTest::newRow("silence") << a << false;
}

void tst_paramclient::boardWrite()
{
    QFETCH(Answer, answer);
    QFETCH(bool, ok);
    FakeDevice device(QStringLiteral("127.0.0.4"), DEVICE_PORT);
    QVERIFY(device.start());
    device.setAnswer(CMD_MODIFY_BOARD, answer);

    // The block carries the write command and a fresh sum, as it is to be sent; param is a plain
    // copy of those bytes.
    QByteArray block = FakeBlocks::withCmd(FakeBlocks::radarBoardBlock(7), CMD_MODIFY_BOARD);
    FakeBlocks::sealBoardBlock(block);
    stRadarBoardParam param;
    std::memcpy(&param, block.constData(), sizeof(param));
    VzParamClient client(device.ip(), device.port());
    QCOMPARE(client.setRadarBoardParam(param), ok);
    // Exactly one frame goes out, also in the rows whose echo is refused.
    QCOMPARE(device.receivedFrames().size(), 1);
    QCOMPARE(device.receivedFrames().first(), block); // sent unchanged
}

void tst_paramclient::nothingListening()
{
    // No FakeDevice is started for this address, so nothing answers; the read still lasts its
    // whole wait rather than failing at once.
    VzParamClient client(QStringLiteral("127.0.0.5"), DEVICE_PORT);
    stRadarBoardParam param;
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!client.getRadarBoardParam(param));
    QVERIFY(clock.elapsed() >= 2200); // timers may fire up to 5% early
    QVERIFY(clock.elapsed() < 3500);
    // The write fails too; its time is not measured.
    QVERIFY(!client.setRadarBoardParam(param));
}

void tst_paramclient::windowStaysResponsive()
{
    // The wait is a nested event loop: timers of the caller's thread keep firing.
    FakeDevice device(QStringLiteral("127.0.0.6"), DEVICE_PORT);
    QVERIFY(device.start());
    Answer a;
    a.bytes = FakeBlocks::radarBoardBlock();
    // The reply is split after 20 bytes with a 300 ms pause between pieces, so the call stays
    // inside its wait for a while.
    a.chunks = {20};
    a.chunkDelayMs = 300;
    device.setAnswer(CMD_GET_BOARD_PARAM, a);
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(50);
    stRadarBoardParam param;
    VzParamClient client(device.ip(), device.port());
    QVERIFY(client.getRadarBoardParam(param));
    // At 50 ms per tick, ten ticks mean the ticker kept firing for about half a second before
    // getRadarBoardParam returned.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
}

QTEST_MAIN(tst_paramclient)
#include "tst_paramclient.moc"
