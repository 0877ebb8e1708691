/*
 * Tests the batch page's workers against FakeDevice instances on loopback addresses. vzConfigRadar
 * either sends one SSH switch frame or, in reboot mode, reads the network block, writes it back as
 * a modify command and judges the device's answer. Each step of it is checked through the texts it
 * emits, in order. vzGetRadarNewConfig reads the network block and reports a result code and the
 * packet once. Each worker runs on its own thread through runToEnd, which waits for finished() to
 * be delivered here, so all signals emitted before it have been collected; the fake device records
 * the frames it received so the exact bytes sent can be compared.
 */
#include "vzRadarScanner/vzconfigradar.h"
#include "vzRadarScanner/vzgetradarnewconfig.h"
#include "vzRadarScanner/stradarsearchresonse.h"
#include "fakeblocks.h"
#include "fakedevice.h"

#include <QElapsedTimer>
#include <QtTest>

// The reboot and SSH worker and the network-block reader of the batch page,
// against fake devices on 127.0.0.22 to 127.0.0.25; 127.0.0.26 has nothing
// listening. Texts are compared as their sources (no translator installed).
class tst_batchworkers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void sshFrames();
    void sshSwitch_data();
    void sshSwitch();
    void noConnection_data();
    void noConnection();
    void reboot_data();
    void reboot();
    void readBlock_data();
    void readBlock();
};

using Answer = FakeDevice::Answer;

// Nothing listens on this address, so connecting fails.
static const QString SILENT_IP = QStringLiteral("127.0.0.26");
// The same bytes that tst_framecodec expects of the header built for CMD_GET_NET_PARAM.
static const QByteArray READ_REQUEST = QByteArray::fromHex("55aa5aa500010101 0000e803");

// The two SSH frames, byte for byte.
static const QByteArray SSH_ON = QByteArray::fromHex(
    "55aa5aa506010101 24000000 0e000000 01000000"
    "000000000000000000000000000000000000000000000000000000 3a");
static const QByteArray SSH_OFF = QByteArray::fromHex(
    "55aa5aa506010101 24000000 0e000000 00000000"
    "000000000000000000000000000000000000000000000000000000 39");

// Starts the worker and waits until its finished() has been delivered to this
// thread, so every queued signal it sent before has arrived too.
static bool runToEnd(QThread &worker, int timeoutMs = 15000)
{
    bool done = false;
    QObject context;
    // Queued to a context in this thread, so the lambda runs from qWait's event loop after every
    // earlier queued signal from the worker; the context disconnects it on return, before done
    // goes out of scope.
    QObject::connect(&worker, &QThread::finished, &context, [&done] { done = true; }, Qt::QueuedConnection);
    worker.start();
    QElapsedTimer clock;
    clock.start();
    // Polls with qWait so queued signals are delivered, giving up after timeoutMs and returning
    // false.
    while (!done && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    worker.wait();
    return done;
}

static QStringList runConfig(vzConfigRadar &worker)
{
    QStringList texts;
    QObject context;
    QObject::connect(&worker, &vzConfigRadar::sglGetFinish, &context,
                     [&texts](const QString &t) { texts << t; }, Qt::QueuedConnection);
    // Short waits keep the failing cases fast; they are set on the worker before its thread
    // starts.
    worker.setConnectWait(300);
    worker.setAnswerWait(400);
    if (!runToEnd(worker))
        texts << QStringLiteral("(worker did not end)");
    return texts;
}

// Lowercase hex with spaces, the form in which the partial and timeout texts carry bytes, as the
// reboot rows expect.
static QString hexText(const QByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ')); }

void tst_batchworkers::initTestCase()
{
    // Registers the project's metatypes before any queued signal carrying them is delivered.
    registerVzMetaTypes();
}

void tst_batchworkers::sshFrames()
{
    QCOMPARE(stSshCommand::frame(true), SSH_ON);
    QCOMPARE(stSshCommand::frame(false), SSH_OFF);
    // The display texts must be the same frames as uppercase hex with spaces.
    QCOMPARE(QString::fromLatin1(stSshCommand::ON_TEXT), QString::fromLatin1(SSH_ON.toHex(' ').toUpper()));
    QCOMPARE(QString::fromLatin1(stSshCommand::OFF_TEXT), QString::fromLatin1(SSH_OFF.toHex(' ').toUpper()));
}

void tst_batchworkers::sshSwitch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("on") << int(vzConfigRadar::MODE_SSH_ON) << SSH_ON;
    QTest::newRow("off") << int(vzConfigRadar::MODE_SSH_OFF) << SSH_OFF;
}

void tst_batchworkers::sshSwitch()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, frame);

    FakeDevice device(QStringLiteral("127.0.0.22"), DEVICE_PORT);
    QVERIFY(device.start());
    vzConfigRadar worker(device.ip(), DEVICE_PORT, mode);
    const QStringList texts = runConfig(worker);
    // Start, connected, sent: three texts and nothing more.
    QCOMPARE(texts, QStringList({QStringLiteral("开始处理"), QStringLiteral("连接成功"), QStringLiteral("发送成功")}));
    // The device receives on its own schedule, so QTRY waits for the frame.
    QTRY_COMPARE(device.receivedFrames().size(), 1);
    QCOMPARE(device.receivedFrames().first(), frame);
}

void tst_batchworkers::noConnection_data()
{
    QTest::addColumn<bool>("stop");
    QTest::addColumn<QString>("last");
    QTest::newRow("eleven attempts") << false << QStringLiteral("连接雷达超时");
    QTest::newRow("stopped") << true << QStringLiteral("停止操作");
}

void tst_batchworkers::noConnection()
{
    QFETCH(bool, stop);
    QFETCH(QString, last);

    vzConfigRadar worker(SILENT_IP, DEVICE_PORT, vzConfigRadar::MODE_REBOOT);
    // Stopping before the thread starts must end the worker with the stop text instead of a
    // connection timeout.
    if (stop)
        worker.sltStop();
    QCOMPARE(runConfig(worker), QStringList({QStringLiteral("开始处理"), last}));
}

void tst_batchworkers::reboot_data()
{
    QTest::addColumn<Answer>("readAnswer");
    QTest::addColumn<Answer>("writeAnswer");
    QTest::addColumn<QByteArray>("sent");   // the write; empty when nothing is written
    QTest::addColumn<QStringList>("texts"); // after "开始处理", "连接成功"

    const QByteArray block = FakeBlocks::netBlock();
    // The expected write is the block as read, with its command replaced by CMD_MODIFY_NET and its
    // checksums recomputed.
    QByteArray write = FakeBlocks::withCmd(block, CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(write);
    // Returns the write with one byte flipped by xorMask and resealed, so the answer is well
    // formed but not identical.
    auto changed = [&write](int index, quint8 xorMask) {
        QByteArray b = write;
        b[index] = char(b.at(index) ^ xorMask);
        FakeBlocks::sealNetBlock(b);
        return b;
    };
    QByteArray badWrite = write;
    // Byte 112 is changed without resealing, so the frame no longer checks out.
    badWrite[112] = char(badWrite.at(112) + 1);
    QByteArray badRead = block;
    badRead[112] = char(badRead.at(112) + 1);
    QByteArray cmdRead = FakeBlocks::withCmd(block, CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(cmdRead);

    const QString got = QStringLiteral("获取参数成功");
    const QString done = QStringLiteral("写入参数完成");
    const QString ok = QStringLiteral("配置参数成功");
    const QString refused = QStringLiteral("配置参数失败");
    const QString invalid = QStringLiteral("获取的参数无效");
    const QString partial = QStringLiteral("接收配置参数返回:%1");
    const QString timeout = QStringLiteral("接收配置参数返回超时:%1");

    Answer read;
    read.bytes = block;
    Answer echo;
    echo.echo = true;

    QTest::newRow("echo accepted") << read << echo << write << QStringList({got, done, ok});

    Answer splitRead = read;
    splitRead.chunks = {60};
    Answer a = echo;
    a.chunks = {50};
    // The answer arrives as 50 bytes and then the rest; the worker reports the first piece with
    // the partial text before it accepts the whole.
    QTest::newRow("read and answer in pieces") << splitRead << a << write
                                               << QStringList({got, done, partial.arg(hexText(write.left(50))), ok});

    a = echo;
    a.junkBefore = QByteArray::fromHex("00aa55");
    QTest::newRow("junk before the echo") << read << a << write << QStringList({got, done, ok});

    a = Answer();
    a.bytes = changed(16, 0x40);
    // A flip of bit 6 in byte 16 is still accepted, while a change in byte 110 is refused.
    QTest::newRow("bit 6 of byte 16 differs") << read << a << write << QStringList({got, done, ok});

    a = Answer();
    a.bytes = changed(110, 0x01);
    QTest::newRow("byte 110 differs") << read << a << write << QStringList({got, done, refused});

    a = Answer();
    a.bytes = badWrite;
    // A badly sealed answer is reported first as partial and then, when the wait runs out, as a
    // timeout, both times with its bytes.
    QTest::newRow("answer with a wrong checksum")
        << read << a << write << QStringList({got, done, partial.arg(hexText(badWrite)), timeout.arg(hexText(badWrite))});

    a = Answer();
    a.silent = true;
    // Silence gives the timeout text with no bytes after it.
    QTest::newRow("no answer to the write") << read << a << write << QStringList({got, done, timeout.arg(QString())});

    Answer r;
    r.silent = true;
    // With no block to write, only the read request goes out, and a single failure text replaces
    // the read success.
    QTest::newRow("no answer to the read") << r << echo << QByteArray() << QStringList({QStringLiteral("设置重启成功失败")});

    r = Answer();
    r.bytes = badRead;
    // A bad checksum or the wrong command in the read block gives the invalid text, and nothing is
    // written.
    QTest::newRow("read block with a wrong checksum") << r << echo << QByteArray() << QStringList({invalid});

    r = Answer();
    r.bytes = cmdRead;
    QTest::newRow("read block with command 0x10") << r << echo << QByteArray() << QStringList({invalid});

    // Frames the worker does not want come first: skipped, the block after them counts.
    QByteArray ack = FakeBlocks::header(CMD_SWITCH_ACK, 8) + QByteArray(8, '\0');
    // The last byte is filled from FakeBlocks::byteSum, so the acknowledgement is a well-formed
    // frame of another command.
    ack[19] = char(FakeBlocks::byteSum(ack, 0, 19));
    r = Answer();
    r.bytes = ack + block;
    QTest::newRow("acknowledgement before the block") << r << echo << write << QStringList({got, done, ok});
    // An acknowledgement, a block with the wrong command and 40 bytes of a damaged block all come
    // first; only the full good block counts.
    r.bytes = ack + cmdRead + badRead.left(40) + block;
    QTest::newRow("other frames before the block") << r << echo << write << QStringList({got, done, ok});

    // A radar with cameras answers with the extended block: it goes back
    // whole, 332 bytes with length 320 and both checksums, every other byte
    // as read; the device's status byte (11) in its answer decides.
    FakeBlocks::NetIdentity id;
    id.extended = true;
    id.cameraCount = 2;
    const QByteArray extended = FakeBlocks::netBlock(id);
    QByteArray extendedWrite = FakeBlocks::withCmd(extended, CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(extendedWrite);
    r = Answer();
    r.bytes = extended;
    QTest::newRow("extended block, echo accepted") << r << echo << extendedWrite << QStringList({got, done, ok});
    a = echo;
    a.chunks = {200};
    QTest::newRow("extended block, answer in pieces")
        << r << a << extendedWrite << QStringList({got, done, partial.arg(hexText(extendedWrite.left(200))), ok});
    a = Answer();
    a.bytes = extendedWrite;
    // Status byte 11 set to 1 and resealed makes the device refuse the extended write.
    a.bytes[11] = 1;
    FakeBlocks::sealNetBlock(a.bytes);
    QTest::newRow("extended block, refused by its status") << r << a << extendedWrite << QStringList({got, done, refused});
    a = Answer();
    // A standard-size answer does not match the extended write, so the write is refused.
    a.bytes = write;
    QTest::newRow("extended block, standard answer") << r << a << extendedWrite << QStringList({got, done, refused});
    QByteArray stale = extended;
    stale[112] = char(stale.at(112) + 1); // byte 112 as the device left it; the block judged by byte 328
    // Byte 328 is recomputed over the changed data, so the block is valid even though byte 112 is
    // off; the write carries it back with only the command and checksums changed.
    stale[328] = char(FakeBlocks::byteSum(stale, 0, 328));
    QByteArray staleWrite = FakeBlocks::withCmd(stale, CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(staleWrite);
    r.bytes = stale;
    QTest::newRow("extended block, byte 112 resealed") << r << echo << staleWrite << QStringList({got, done, ok});
}

void tst_batchworkers::reboot()
{
    QFETCH(Answer, readAnswer);
    QFETCH(Answer, writeAnswer);
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, texts);

    FakeDevice device(QStringLiteral("127.0.0.24"), DEVICE_PORT);
    QVERIFY(device.start());
    device.setAnswer(CMD_GET_NET_PARAM, readAnswer);
    device.setAnswer(CMD_MODIFY_NET, writeAnswer);

    vzConfigRadar worker(device.ip(), DEVICE_PORT, vzConfigRadar::MODE_REBOOT);
    // Every case starts with the start and connected texts; the row lists the rest.
    QCOMPARE(runConfig(worker), QStringList({QStringLiteral("开始处理"), QStringLiteral("连接成功")}) + texts);

    // The write is the block as read with command 0x10 and recomputed checksums.
    const QList<QByteArray> frames = device.receivedFrames();
    // value(0) yields an empty array when nothing arrived, so the check fails instead of crashing.
    QCOMPARE(frames.value(0), READ_REQUEST);
    if (!sent.isEmpty()) {
        QCOMPARE(frames.size(), 2);
        // Compared as hex so that a mismatch prints readable bytes.
        QCOMPARE(frames.at(1).toHex(), sent.toHex());
    } else {
        QCOMPARE(frames.size(), 1);
    }
}

void tst_batchworkers::readBlock_data()
{
    QTest::addColumn<bool>("listen");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("block"); // the 116 bytes reported
    QTest::addColumn<int>("minMs");

    // What a failed read reports: RESPOND_PACKET_SIZE zero bytes.
    const QByteArray zero(RESPOND_PACKET_SIZE, '\0');
    const QByteArray block = FakeBlocks::netBlock();
    FakeBlocks::NetIdentity extId;
    extId.extended = true;
    const QByteArray extBlock = FakeBlocks::netBlock(extId);
    QByteArray badSum = block;
    badSum[112] = char(badSum.at(112) + 1);
    QByteArray badExt = extBlock; // byte 112 still right, byte 328 wrong
    badExt[328] = char(badExt.at(328) + 1);

    Answer a;
    a.bytes = block;
    QTest::newRow("standard block") << true << a << 0 << block << 0;

    a = Answer();
    a.bytes = block;
    // Junk that ends like the start of a head must not hide the real head that follows.
    a.junkBefore = QByteArray::fromHex("010255aa");
    a.chunks = {30};
    QTest::newRow("junk, then the block in pieces") << true << a << 0 << block << 0;

    a = Answer();
    a.bytes = extBlock;
    a.chunks = {116};
    a.chunkDelayMs = 300;
    // The extended block comes as 116 bytes, then the rest 300 ms later; a report no earlier than
    // 250 ms shows the worker waited for all 332 bytes, and only the first 116 are reported.
    QTest::newRow("extended block waits for 332 bytes") << true << a << 0 << extBlock.left(116) << 250;

    a = Answer();
    a.bytes = badSum + block;
    // After a badly sealed block the worker keeps reading and takes the good one.
    QTest::newRow("wrong checksum, then a good block") << true << a << 0 << block << 0;

    a = Answer();
    a.bytes = badSum;
    QTest::newRow("wrong checksum") << true << a << 1 << zero << 0;

    a = Answer();
    a.bytes = badExt;
    QTest::newRow("extended block with a wrong checksum") << true << a << 1 << zero << 0;

    a = Answer();
    a.silent = true;
    QTest::newRow("silence") << true << a << 1 << zero << 0;

    // With no device the result is code 2 and a zeroed packet, while silence and bad checksums
    // give 1.
    QTest::newRow("nothing listening") << false << Answer() << 2 << zero << 0;
}

void tst_batchworkers::readBlock()
{
    QFETCH(bool, listen);
    QFETCH(Answer, answer);
    QFETCH(int, result);
    QFETCH(QByteArray, block);
    QFETCH(int, minMs);

    // When not listening, the device is never started, so its address only names a port where
    // nothing answers.
    FakeDevice device(listen ? QStringLiteral("127.0.0.25") : SILENT_IP, DEVICE_PORT);
    if (listen) {
        QVERIFY(device.start());
        device.setAnswer(CMD_GET_NET_PARAM, answer);
    }

    vzGetRadarNewConfig worker(device.ip(), DEVICE_PORT);
    worker.setConnectWait(300);
    worker.setDataWait(600);
    QList<QPair<int, QByteArray>> results;
    qint64 reportedAt = -1;
    QElapsedTimer clock;
    clock.start();
    connect(&worker, &vzGetRadarNewConfig::sglGetFinish, this,
            [&](int code, const RespondPacket &p) {
                // The packet's raw bytes are copied so they can be compared with the expected
                // block.
                results << qMakePair(code, QByteArray(reinterpret_cast<const char *>(&p), sizeof(p)));
                // Taken on delivery here, so the time is at least as late as the worker's report.
                reportedAt = clock.elapsed();
            },
            Qt::QueuedConnection);
    QVERIFY(runToEnd(worker));

    // Exactly one report per run, whatever the outcome.
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().first, result);
    QCOMPARE(results.first().second, block);
    QVERIFY2(reportedAt >= minMs, qPrintable(QString::number(reportedAt)));
    if (listen)
        QCOMPARE(device.receivedFrames().value(0), READ_REQUEST);
}

QTEST_MAIN(tst_batchworkers)
#include "tst_batchworkers.moc"
