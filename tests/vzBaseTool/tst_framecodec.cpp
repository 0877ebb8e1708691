/*
 * Unit tests for the frame codec. One test checks that headers come out byte for byte as expected.
 * It also checks that seal writes a checksum that isSealed accepts, including at an offset inside
 * a larger buffer. The other test drives nextFrame over data-driven rows. The position is passed
 * in and moved either to the head found or to the earliest byte that could still start one.
 */
#include "vzBaseTool/vzframecodec.h"

#include <QtTest>

class tst_framecodec : public QObject
{
    Q_OBJECT
private slots:
    void headerAndSeal();
    void nextFrame_data();
    void nextFrame();
};

void tst_framecodec::headerAndSeal()
{
    QByteArray frame = VzFrameCodec::bytes(VzFrameCodec::header(CMD_FILE_PUT, 6, 0, 3, 2));
    QCOMPARE(frame.toHex(), QByteArray("55aa5aa522010302" "0600" "0000"));
    QCOMPARE(VzFrameCodec::bytes(VzFrameCodec::header(CMD_GET_NET_PARAM, 0)).toHex(),
             QByteArray("55aa5aa500010101" "0000" "e803"));

    // The seal is the low 8 bits of the sum of bytes 12 on; the head is not summed.
    frame.append(QByteArray::fromHex("ff ff ff ff 37 01"));   // sum 0x0434
    VzFrameCodec::seal(frame);
    QCOMPARE(quint8(frame.at(10)), quint8(0x34));
    QCOMPARE(quint8(frame.at(11)), quint8(0));
    QVERIFY(VzFrameCodec::isSealed(frame, 0, frame.size()));
    const QByteArray inBuffer = QByteArray("junk") + frame;
    QVERIFY(VzFrameCodec::isSealed(inBuffer, 4, frame.size()));
    // Byte 17 is the appended 0x01; raising it to 0x02 makes the sum 0x0435, so the stored 0x34 no
    // longer matches.
    frame[17] = 0x02;
    QVERIFY(!VzFrameCodec::isSealed(frame, 0, frame.size()));
}

void tst_framecodec::nextFrame_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("need");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("pos");

    const QByteArray head = QByteArray::fromHex("55aa5aa5");
    // Ten bytes hold no head, so the scan stops at 10 - 3 = 7, where a head split across reads
    // could still begin.
    QTest::newRow("no head: the last three bytes may begin one") << QByteArray(10, 'x') << 0 << 12 << false << 7;
    QTest::newRow("no head, short data") << QByteArray("ab") << 0 << 12 << false << 0;
    QTest::newRow("head that ends the data") << QByteArray(5, 'x') + head << 0 << 4 << true << 5;
    // The head at 5 plus three bytes is 7 bytes, short of the 12 needed, so nothing is reported
    // but the position is kept at the head.
    QTest::newRow("head still arriving") << QByteArray(5, 'x') + head + "abc" << 0 << 12 << false << 5;
    QTest::newRow("whole head") << QByteArray(2, 'x') + head + QByteArray(8, 0) << 0 << 12 << true << 2;
    QTest::newRow("the first of two heads") << head + QByteArray(8, 0) + head + QByteArray(8, 0) << 0 << 12 << true
                                            << 0;
    // Starting at 4 skips the first head, so the second one, at 12, is found.
    QTest::newRow("from an offset") << head + QByteArray(8, 0) + head + QByteArray(8, 0) << 4 << 12 << true << 12;
}

void tst_framecodec::nextFrame()
{
    QFETCH(QByteArray, data);
    QFETCH(int, from);
    QFETCH(int, need);
    QFETCH(bool, found);
    QFETCH(int, pos);
    // nextFrame moves its position argument, so a copy of from is passed and checked afterwards.
    int at = from;
    QCOMPARE(VzFrameCodec::nextFrame(data, at, need), found);
    QCOMPARE(at, pos);
}

QTEST_MAIN(tst_framecodec)
#include "tst_framecodec.moc"
