// Function frames of the device protocol: the GPS query and its answer, the
// time-synchronisation request and the cutting of its answers from a read,
// and the SSH switch's write check against a real peer.
#include "fakeblocks.h"
#include "fakedevice.h"
#include "vzRadarScanner/stgpsreply.h"
#include "vzRadarScanner/sttimetestreply.h"
#include "vzRadarScanner/vzconfigradar.h"
#include "vzRadarScanner/vzsshswitch.h"

#include <QTcpSocket>
#include <QtTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using FakeBlocks::GpsFix;
using FakeBlocks::TimeAnswer;

// Qt Test runs these private slots in the order declared, and each slot ending in _data supplies
// the rows for the slot of the same name without that suffix.
class tst_functionframes : public QObject
{
    Q_OBJECT
private slots:
    void gpsQueryBytes();
    void gpsDecode_data();
    void gpsDecode();
    void gpsValues();
    void timeRequestBytes_data();
    void timeRequestBytes();
    void timeReadCutting();
    void timeAnswerFields();
    void sshSwitchAtTheDevice();
    void sshWriteToResetPeerFails();
};

void tst_functionframes::gpsQueryBytes()
{
    // The query takes no arguments, so its whole frame is a constant and is compared byte for
    // byte.
    QCOMPARE(stGpsQuery::frame(), QByteArray::fromHex("55AA5AA5060101010400E80300000000"));
}

void tst_functionframes::gpsDecode_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("verdict");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");

    // One GpsFix is reused across rows, and only bcdTime changes between them; every other field
    // keeps its default, so each row isolates the time bytes.
    GpsFix fix;
    fix.bcdTime = QByteArray::fromHex("2420123101235958");
    QTest::newRow("whole") << FakeBlocks::gpsReply(fix) << int(GPS_OK) << QDate(2024, 12, 31)
                           << QTime(23, 59, 58);
    // The decoder reads a fixed length, so bytes after a whole reply change neither the verdict
    // nor the decoded values.
    QTest::newRow("trailing bytes ignored") << FakeBlocks::gpsReply(fix) + "xyz" << int(GPS_OK)
                                            << QDate(2024, 12, 31) << QTime(23, 59, 58);
    fix.bcdTime = QByteArray::fromHex("2420133101235958");
    // Month 13 leaves only the date invalid, and hour 25 on the next row leaves only the time
    // invalid, so the date and the time are decoded and validated independently while the verdict
    // stays GPS_OK.
    QTest::newRow("month 13") << FakeBlocks::gpsReply(fix) << int(GPS_OK) << QDate() << QTime(23, 59, 58);
    fix.bcdTime = QByteArray::fromHex("2420123101255958");
    QTest::newRow("hour 25") << FakeBlocks::gpsReply(fix) << int(GPS_OK) << QDate(2024, 12, 31) << QTime();
    fix.bcdTime = QByteArray::fromHex("2A20123101235958");
    QTest::newRow("digit above 9 is 0") << FakeBlocks::gpsReply(fix) << int(GPS_OK) << QDate()
                                        << QTime(23, 59, 58);

    // A reply of 47 bytes still counts as short, so the decoder needs more than 47 bytes before it
    // checks the command, the result or the frame head.
    QTest::newRow("empty") << QByteArray() << int(GPS_SHORT) << QDate() << QTime();
    QTest::newRow("20 bytes") << FakeBlocks::gpsReply().left(20) << int(GPS_SHORT) << QDate() << QTime();
    QTest::newRow("47 bytes") << FakeBlocks::gpsReply().left(47) << int(GPS_SHORT) << QDate() << QTime();
    GpsFix wrong;
    wrong.cmd = 0x07;
    QTest::newRow("command 7") << FakeBlocks::gpsReply(wrong) << int(GPS_WRONG_FRAME) << QDate() << QTime();
    // Resetting to a default GpsFix means each wrong-frame row differs from a good reply in
    // exactly one field.
    wrong = GpsFix();
    wrong.result = 1;
    QTest::newRow("result 1") << FakeBlocks::gpsReply(wrong) << int(GPS_WRONG_FRAME) << QDate() << QTime();
    QByteArray noHead = FakeBlocks::gpsReply();
    noHead[0] = 0;
    QTest::newRow("no frame head") << noHead << int(GPS_WRONG_FRAME) << QDate() << QTime();
}

void tst_functionframes::gpsDecode()
{
    QFETCH(QByteArray, answer);
    QFETCH(int, verdict);
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    const stGpsReply::Decoded gps = stGpsReply::decode(answer);
    QCOMPARE(int(gps.verdict), verdict);
    // Date and time are compared only for GPS_OK, because a failed decode's fields carry no
    // meaning here.
    if (verdict == GPS_OK) {
        QCOMPARE(gps.date, date);
        QCOMPARE(gps.time, time);
    }
}

void tst_functionframes::gpsValues()
{
    // Every float is a sum of powers of two, so encoding and decoding it must give it back
    // exactly.
    GpsFix fix;
    fix.status = 0x000A;
    fix.north = 12.5f;
    fix.roll = -1.25f;
    fix.pitch = 3.75f;
    fix.longitude = 116.375f;
    fix.latitude = 39.875f;
    fix.locked = 0;
    const stGpsReply::Decoded gps = stGpsReply::decode(FakeBlocks::gpsReply(fix));
    QCOMPARE(gps.status, quint16(0x000A));
    QCOMPARE(gps.northAngle, 12.5f);
    QCOMPARE(gps.rollAngle, -1.25f);
    QCOMPARE(gps.pitchAngle, 3.75f);
    QCOMPARE(gps.longitude, 116.375f);
    QCOMPARE(gps.latitude, 39.875f);
    QVERIFY(!gps.locked);
    // A locked byte of 0 decodes as false and 0x80 as true.
    fix.locked = 0x80;
    QVERIFY(stGpsReply::decode(FakeBlocks::gpsReply(fix)).locked);
}

void tst_functionframes::timeRequestBytes_data()
{
    QTest::addColumn<int>("oper");
    QTest::addColumn<QByteArray>("ntp");
    QTest::addColumn<QByteArray>("expected");

    // All three expected frames share the same leading bytes and the same trailing eight BCD
    // bytes. They differ in the operation word, and in the four server bytes, which are zero
    // whenever no server is given.
    QTest::newRow("ntp 10.0.0.5") << int(TIME_OP_NTP) << QByteArray::fromHex("0A000005")
                                  << QByteArray::fromHex("55AA5AA5060101011400E803" "16000000" "02000000"
                                                         "0A000005" "2420030502140709");
    QTest::newRow("ptp") << int(TIME_OP_PTP) << QByteArray()
                         << QByteArray::fromHex("55AA5AA5060101011400E803" "16000000" "00000000"
                                                "00000000" "2420030502140709");
    QTest::newRow("set system time") << int(TIME_OP_SET_SYSTEM_TIME) << QByteArray()
                                     << QByteArray::fromHex("55AA5AA5060101011400E803" "16000000" "04000000"
                                                            "00000000" "2420030502140709");
}

void tst_functionframes::timeRequestBytes()
{
    QFETCH(int, oper);
    QFETCH(QByteArray, ntp);
    QFETCH(QByteArray, expected);
    // Its BCD form is the last eight bytes of every expected frame above.
    const QDateTime tuesday(QDate(2024, 3, 5), QTime(14, 7, 9));
    // An empty ntp column becomes a null server pointer, and the rows expect zero bytes in its
    // place.
    const quint8 *server = ntp.isEmpty() ? nullptr : reinterpret_cast<const quint8 *>(ntp.constData());
    // Both sides are hex with spaces, so a failure shows which byte differs.
    QCOMPARE(stTimeTestRequest::frame(quint16(oper), server, tuesday).toHex(' '), expected.toHex(' '));
}

void tst_functionframes::timeReadCutting()
{
    TimeAnswer first;
    first.operType = TIME_OP_GPS;
    TimeAnswer second;
    second.operType = TIME_OP_NTP;
    TimeAnswer wrongCmd;
    wrongCmd.cmd = 0x07;
    TimeAnswer wrongFunction;
    wrongFunction.function = 21;
    const QByteArray a = FakeBlocks::timeTestReply(first);
    const QByteArray b = FakeBlocks::timeTestReply(second);

    // Each case feeds its reads in order into one buffer. It lists the operTypes of the answers
    // cut out, with -1 for an invalid one, and the bytes still held at the end.
    struct Case {
        const char *name;
        QList<QByteArray> reads;
        QList<int> operTypes; // -1 for an answer that is not valid
        int left;             // bytes kept for the next read
    };
    // For example, a followed by 39 bytes of b yields one answer and keeps those 39 bytes. Two
    // hundred bytes of 0x55 keep just one byte, since that last byte could start a head. An empty
    // read yields nothing and keeps nothing.
    const Case cases[] = {
        {"one", {a}, {1}, 0},
        {"two in one read", {a + b}, {1, 2}, 0},
        {"junk before and between", {"junk" + a + "\x55\xAA" + b}, {1, 2}, 0},
        {"second one still arriving", {a + b.left(39)}, {1}, 39},
        {"split across three reads", {a.left(10), a.mid(10, 25), a.mid(35)}, {1}, 0},
        {"head split across reads", {"xx" + a.left(3), a.mid(3) + b}, {1, 2}, 0},
        {"only a piece", {a.left(30)}, {}, 30},
        {"wrong command, then a good one", {FakeBlocks::timeTestReply(wrongCmd) + b}, {-1, 2}, 0},
        {"wrong function code", {FakeBlocks::timeTestReply(wrongFunction)}, {-1}, 0},
        {"no head", {QByteArray(200, '\x55')}, {}, 1},
        {"empty", {QByteArray()}, {}, 0},
    };
    for (const Case &c : cases) {
        // The buffer is fresh for each case, so bytes left over by one case cannot reach the next.
        QByteArray buffer;
        QList<int> got;
        for (const QByteArray &read : c.reads) {
            // An invalid answer is still returned, and the reads after it are still cut, so a bad
            // frame does not stop the good one that follows.
            for (const auto &answer : stTimeTestReply::receive(buffer, read))
                got << (answer.valid ? int(answer.operType) : -1);
        }
        QVERIFY2(got == c.operTypes, c.name);
        QVERIFY2(buffer.size() == c.left, c.name);
    }
}

void tst_functionframes::timeAnswerFields()
{
    TimeAnswer t;
    t.errorCode = 5;
    // A gpsState of 1 is expected to decode as gpsValid false.
    t.gpsState = 1;
    // The zone fills all eight bytes with no terminating zero and must come back whole.
    t.timeZone = QByteArrayLiteral("GMT+0800");
    t.bcdTime = QByteArray::fromHex("2420030502140709");
    QByteArray buffer;
    // value(0) yields a default Answer when nothing was cut, so the valid check catches an empty
    // result.
    stTimeTestReply::Answer answer = stTimeTestReply::receive(buffer, FakeBlocks::timeTestReply(t)).value(0);
    QVERIFY(answer.valid);
    QCOMPARE(answer.errorCode, quint16(5));
    QVERIFY(!answer.gpsValid);
    QCOMPARE(answer.timeZone, QByteArrayLiteral("GMT+0800")); // eight bytes, no zero
    QCOMPARE(answer.radarTime, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));

    t.timeZone = QByteArrayLiteral("UTC");
    // The buffer is reused, which relies on the first answer having been consumed whole. A BCD
    // date of 30 February gives an invalid radarTime while the zone is still read.
    t.bcdTime = QByteArray::fromHex("2420023002140709"); // 30 February
    answer = stTimeTestReply::receive(buffer, FakeBlocks::timeTestReply(t)).value(0);
    QCOMPARE(answer.timeZone, QByteArrayLiteral("UTC"));
    QVERIFY(!answer.radarTime.isValid());
}

void tst_functionframes::sshSwitchAtTheDevice()
{
    FakeDevice device(QStringLiteral("127.0.0.200"));
    QVERIFY(device.start());
    // The device runs on this thread: the blocking call's frame waits in the
    // kernel until the event loop runs again.
    QCOMPARE(VzSshSwitch::switchSsh(device.ip(), 4001, true), VzSshSwitch::SSH_SENT);
    QCOMPARE(VzSshSwitch::switchSsh(device.ip(), 4001, false), VzSshSwitch::SSH_SENT);
    // The frames reach the device only once the event loop runs, so the count is polled.
    QTRY_COMPARE(device.functionFrames(FUNC_SSH).size(), 2);
    // The device records frames in arrival order, so on comes first and off second.
    QCOMPARE(device.functionFrames(FUNC_SSH).at(0), stSshCommand::frame(true));
    QCOMPARE(device.functionFrames(FUNC_SSH).at(1), stSshCommand::frame(false));

    device.stop();
    // With the device stopped, the short timeout argument of 100 ms yields SSH_NOT_CONNECTED.
    QCOMPARE(VzSshSwitch::switchSsh(device.ip(), 4001, true, 100), VzSshSwitch::SSH_NOT_CONNECTED);
}

void tst_functionframes::sshWriteToResetPeerFails()
{
    // A plain listening socket, so that the accepted connection can be reset.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    QVERIFY(listener >= 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(4001);
    address.sin_addr.s_addr = htonl(0x7F0000C9); // 127.0.0.201
    // Raw sockets are used on a fixed loopback address and port 4001, which the client below
    // connects to.
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    QCOMPARE(::listen(listener, 1), 0);

    QTcpSocket client;
    client.connectToHost(QStringLiteral("127.0.0.201"), 4001);
    QVERIFY(client.waitForConnected(1000));
    // The kernel completes the handshake on the backlog, so accept runs after the client is
    // connected.
    const int peer = ::accept(listener, nullptr, nullptr);
    QVERIFY(peer >= 0);
    // Lingering on with a zero timeout makes close reset the connection instead of ending it in
    // order.
    const linger reset = {1, 0};
    QCOMPARE(::setsockopt(peer, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset)), 0);
    ::close(peer);
    ::close(listener);

    // Writing to the reset connection has to report failure within the 1000 ms limit.
    QVERIFY(!VzSshSwitch::writeAll(client, stSshCommand::frame(true), 1000));
}

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(tst_functionframes)
#include "tst_functionframes.moc"
