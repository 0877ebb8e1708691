/*
 * Tests VzByteTool's byte-level helpers with Qt Test. It covers finding a 55aa5aa5 frame head,
 * byte sums over ranges, IPv4 and MAC text at an offset, MSB-first bit fields, little- and
 * big-endian reads and writes, and GBK device text in fixed-size fields. Each data-driven slot
 * pairs with a *_data table whose rows it fetches one at a time. Several cases pin shared bounds
 * rules: reads that do not fit give 0, and writes that do not fit or whose index overflows leave
 * the array untouched. A failed readValue keeps both the value and the position.
 */
#include "vzBaseTool/stframeheader.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzRadarScanner/stradarboardparam.h"
#include "fakeblocks.h"

#include <QtTest>
#include <climits>
#include <cstring>

class tst_bytetool : public QObject
{
    Q_OBJECT
private slots:
    void findHead_data();
    void findHead();
    void checksums();
    void radarBlockChecksumSkipsBytes88To90();
    void addressTexts_data();
    void addressTexts();
    void bitFields_data();
    void bitFields();
    void byteOrder();
    void readsOutsideTheArray();
    void deviceText();
    void unstorableDeviceText_data();
    void unstorableDeviceText();
    void indicesNearTheEndOfInt();
    void findHeadFromAnOffset();
};

void tst_bytetool::findHead_data()
{
    // Each row gives the bytes, whether a head is reported and where. A magic counts only when at
    // least one byte follows it, so the magic alone and a trailing magic are both rejected.
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("index");
    QTest::newRow("empty") << QByteArray() << false << -1;
    QTest::newRow("magic alone") << QByteArray::fromHex("55aa5aa5") << false << -1;
    QTest::newRow("magic and one byte") << QByteArray::fromHex("55aa5aa500") << true << 0;
    QTest::newRow("magic ends the data") << QByteArray::fromHex("0055aa5aa5") << false << -1;
    QTest::newRow("after two bytes") << QByteArray::fromHex("000055aa5aa501") << true << 2;
    QTest::newRow("two heads: first wins") << QByteArray::fromHex("0155aa5aa50055aa5aa500") << true << 1;
    // The broken prefix 55aa5a ends at 00 and is skipped, and the full magic is found at index 4.
    QTest::newRow("partial magic") << QByteArray::fromHex("55aa5a0055aa5aa5ff") << true << 4;
    QTest::newRow("no magic") << QByteArray::fromHex("a55aaa55a55aaa55") << false << -1;
}

void tst_bytetool::findHead()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, found);
    QFETCH(int, index);
    int at = -1;
    QCOMPARE(VzByteTool::findHead(data, at), found);
    QCOMPARE(at, index); // unchanged (-1) when nothing is found
}

void tst_bytetool::checksums()
{
    const QByteArray data = QByteArray::fromHex("ff01ff02");
    // With ff 01 ff 02, a zero or negative length sums nothing, and all four bytes give
    // 0xff+0x01+0xff+0x02 = 0x201.
    QCOMPARE(VzByteTool::checkSum(data.constData(), 0), 0);
    QCOMPARE(VzByteTool::checkSum(data.constData(), -3), 0);
    QCOMPARE(VzByteTool::checkSum(data.constData(), 4), 0x201);
    // The range forms take a start and an excluded end: bytes 1 and 2 give 0x01+0xff = 0x100, and
    // start 3, end 3 is empty.
    QCOMPARE(VzByteTool::checkSum(reinterpret_cast<const uchar *>(data.constData()), 1, 3), 0x100);
    QCOMPARE(VzByteTool::checkSum(reinterpret_cast<const uchar *>(data.constData()), 3, 3), 0);
    // Bytes 2 and 3 give 0xff+0x02 = 0x101. An end before the start yields 0.
    QCOMPARE(VzByteTool::checkSum(data, 2, 4), 0x101);
    QCOMPARE(VzByteTool::checkSum(data, 3, 1), 0);
    QCOMPARE(VzByteTool::sumRange(data.constData(), 0, 2), 0x100);
    QCOMPARE(VzByteTool::sumBytes(data, 0, 100), 0x201); // clipped to the array

    // Only the low 8 bits are stored: a sum of 0x1234 is kept as 0x34.
    const QByteArray block = QByteArray(18, char(0xFF)) + char(0x46); // 18 * 0xFF + 0x46 = 0x1234
    // 18 * 0xFF is 0x11EE, and adding 0x46 gives 0x1234. The full sum is returned and only the
    // stored byte is narrowed.
    QCOMPARE(VzByteTool::checkSum(block.constData(), block.size()), 0x1234);
    QCOMPARE(quint8(VzByteTool::checkSum(block.constData(), block.size())), quint8(0x34));
}

void tst_bytetool::radarBlockChecksumSkipsBytes88To90()
{
    // The fake block is copied over the struct so fields can be edited by name and the sum taken
    // over its bytes from 0 up to RADARBOARDPARAM_SUM_END.
    QByteArray block = FakeBlocks::radarBoardBlock(3);
    stRadarBoardParam param;
    std::memcpy(&param, block.constData(), sizeof(param));
    const quint8 before = quint8(VzByteTool::sumRange(reinterpret_cast<const char *>(&param), 0, RADARBOARDPARAM_SUM_END));
    QCOMPARE(before, param.checkSum);
    // Flipping bytes inside reserved88 must leave the sum unchanged, since the summed range leaves
    // them out.
    param.reserved88[0] ^= 0x5A;
    param.reserved88[2] ^= 0xFF;
    QCOMPARE(quint8(VzByteTool::sumRange(reinterpret_cast<const char *>(&param), 0, RADARBOARDPARAM_SUM_END)), before);
    param.data[75] ^= 0x01; // byte 87 is covered
    QVERIFY(quint8(VzByteTool::sumRange(reinterpret_cast<const char *>(&param), 0, RADARBOARDPARAM_SUM_END)) != before);
}

void tst_bytetool::addressTexts_data()
{
    // Each row writes at offset 2 of a 2-byte array, so a success grows it to 6 bytes for an IP or
    // 8 for a MAC.
    QTest::addColumn<bool>("isMac");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ip") << false << "192.168.1.254" << true << QByteArray::fromHex("c0a801fe");
    QTest::newRow("ip zeros") << false << "0.0.0.0" << true << QByteArray::fromHex("00000000");
    QTest::newRow("ip three parts") << false << "1.2.3" << false << QByteArray();
    QTest::newRow("ip 256") << false << "1.2.3.256" << false << QByteArray();
    QTest::newRow("ip text") << false << "1.2.x.4" << false << QByteArray();
    QTest::newRow("ip five parts") << false << "1.2.3.4.5" << false << QByteArray();
    QTest::newRow("mac") << true << "00:1a:2B:3c:4d:ff" << true << QByteArray::fromHex("001a2b3c4dff");
    // Each MAC part must be two hex digits, so one-digit parts, five parts and non-hex digits are
    // rejected, while mixed case is accepted.
    QTest::newRow("mac one digit") << true << "1:2:3:4:5:6" << false << QByteArray();
    QTest::newRow("mac five parts") << true << "00:11:22:33:44" << false << QByteArray();
    QTest::newRow("mac bad digit") << true << "00:11:22:33:44:gg" << false << QByteArray();
}

void tst_bytetool::addressTexts()
{
    QFETCH(bool, isMac);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QByteArray, bytes);
    // The two filler bytes check that the write starts at the index and that what lies before it
    // is untouched.
    QByteArray data(2, 'x');
    const bool result = isMac ? VzByteTool::stringToMac(data, 2, text) : VzByteTool::stringToIp(data, 2, text);
    QCOMPARE(result, ok);
    if (!ok)
        return;
    QCOMPARE(data.mid(2), bytes);
    QCOMPARE(data.left(2), QByteArray("xx"));
    // Only the MAC round trip lowercases the text, as macToString prints lowercase hex.
    if (isMac)
        QCOMPARE(VzByteTool::macToString(data, 2), text.toLower());
    else
        QCOMPARE(VzByteTool::ipToString(data, 2), text);
}

void tst_bytetool::bitFields_data()
{
    // Start is counted from the most significant bit: for 0x5A = 01011010, start 2 and count 4
    // take 0110 = 6.
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("field");
    QTest::newRow("high nibble") << 0xF0 << 0 << 4 << 0x0F;
    QTest::newRow("low nibble") << 0xF0 << 4 << 4 << 0x00;
    QTest::newRow("bit 7") << 0x80 << 0 << 1 << 1;
    QTest::newRow("bit 0") << 0x01 << 7 << 1 << 1;
    // Start 6 with count 4 runs past the byte, so only the two remaining bits are read, and 0xFF
    // gives 3.
    QTest::newRow("clipped width") << 0xFF << 6 << 4 << 0x03;
    QTest::newRow("middle") << 0x5A << 2 << 4 << 0x06;
}

void tst_bytetool::bitFields()
{
    QFETCH(int, byte);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(int, field);
    const uchar b = uchar(byte);
    QCOMPARE(int(VzByteTool::getBits(b, start, count)), field);

    // Writing the field back leaves the other bits alone.
    uchar c = uchar(~b);
    VzByteTool::setBits(c, start, count, uchar(field));
    QCOMPARE(int(VzByteTool::getBits(c, start, count)), field);
    // For start 2 and count 4 the mask is ((1 << 4) - 1) << (8 - 2 - 4) = 0x3C. Every bit outside
    // it must still match the complement.
    const int width = qMin(count, 8 - start);
    const uchar mask = uchar(((1u << width) - 1u) << (8 - start - width));
    QCOMPARE(int(c & ~mask), int(uchar(~b) & ~mask));

    // setBits with start 6 and count 4 writes only the two low bits.
    uchar d = 0xA0;
    // 0xA0 is 10100000. The value 0xFF is cut to the two-bit width, giving 10100011 = 0xA3.
    VzByteTool::setBits(d, 6, 4, 0xFF);
    QCOMPARE(int(d), 0xA3);
}

void tst_bytetool::byteOrder()
{
    QByteArray data;
    // Without the flag values are little-endian, with it big-endian: 0x1234 becomes 34 12, then 12
    // 34.
    VzByteTool::appendUInt16(data, 0x1234);
    VzByteTool::appendUInt16(data, 0x1234, true);
    VzByteTool::appendUInt32(data, 0xA1B2C3D4);
    VzByteTool::appendUInt32(data, 0xA1B2C3D4, true);
    VzByteTool::appendUInt8(data, 0x7F);
    QCOMPARE(data.toHex(), QByteArray("34121234d4c3b2a1a1b2c3d47f"));
    QCOMPARE(VzByteTool::toUInt16(data, 0), quint16(0x1234));
    QCOMPARE(VzByteTool::toUInt16(data, 2, true), quint16(0x1234));
    QCOMPARE(VzByteTool::toUInt32(data, 4), quint32(0xA1B2C3D4));
    // Read big-endian from index 8, a1 b2 c3 d4 is negative as a signed value.
    QCOMPARE(VzByteTool::toInt32(data, 8, true), qint32(0xA1B2C3D4));
    // fe ff read little-endian is 0xfffe, which is -2 as a signed 16-bit value.
    QCOMPARE(VzByteTool::toInt16(QByteArray::fromHex("feff"), 0), qint16(-2));

    QByteArray f;
    // The big-endian float takes 4 bytes and the little-endian double 8, so the double starts at 4
    // and readValue leaves pos at 12.
    VzByteTool::appendValue(f, 1.5f, true);
    VzByteTool::appendValue(f, -2.25, false);
    QCOMPARE(VzByteTool::toFloat(f, 0, true), 1.5f);
    QCOMPARE(VzByteTool::toDouble(f, 4), -2.25);
    int pos = 0;
    float fv = 0;
    double dv = 0;
    QVERIFY(VzByteTool::readValue(f, fv, pos, true));
    QVERIFY(VzByteTool::readValue(f, dv, pos));
    QCOMPARE(pos, 12);
    QCOMPARE(fv, 1.5f);
    QCOMPARE(dv, -2.25);

    QByteArray grow("ab");
    // Writing at index 4 of a 2-byte array zero-fills bytes 2 and 3 before the big-endian value.
    VzByteTool::setUInt32(grow, 4, 0x01020304, true);
    QCOMPARE(grow.toHex(), QByteArray("6162000001020304"));

    QByteArray s = QByteArray::fromHex("0102030405060708");
    // swap64 reverses each 8-byte group, then swap32 reverses each 4-byte group: 08070605 04030201
    // becomes 05060708 01020304.
    VzByteTool::swap64(s.data(), s.size());
    QCOMPARE(s.toHex(), QByteArray("0807060504030201"));
    VzByteTool::swap32(s.data(), s.size());
    QCOMPARE(s.toHex(), QByteArray("0506070801020304"));
    // With size 3 only the complete pair 05 06 is swapped, and the odd last byte stays.
    VzByteTool::swap16(s.data(), 3); // one pair only
    QCOMPARE(s.toHex(), QByteArray("0605070801020304"));

    QCOMPARE(VzByteTool::toHexString(QByteArray::fromHex("00ff1a")), QStringLiteral("00 ff 1a"));
    // Each byte prints as 8 binary digits, most significant first, so 0x05 is 00000101 and 0x81 is
    // 10000001.
    QCOMPARE(VzByteTool::toBinString(QByteArray::fromHex("0581")), QStringLiteral("00000101 10000001"));
}

void tst_bytetool::readsOutsideTheArray()
{
    const QByteArray data = QByteArray::fromHex("010203");
    // Four bytes from index 0 or two from index 2 do not fit in 3 bytes, and a negative index is
    // out too, so each read gives 0.
    QCOMPARE(VzByteTool::toUInt32(data, 0), 0u);
    QCOMPARE(VzByteTool::toUInt16(data, 2), quint16(0));
    QCOMPARE(VzByteTool::toUInt8(data, -1), quint8(0));
    int pos = 2;
    ushort v = 7;
    // A 2-byte value at position 2 needs byte 3 of a 3-byte array, so the read fails and neither
    // pos nor v may change.
    QVERIFY(!VzByteTool::readValue(data, v, pos));
    QCOMPARE(pos, 2);
    QCOMPARE(v, ushort(7));
}

void tst_bytetool::deviceText()
{
    // GBK: two bytes a character. A 5-byte field holds 4 bytes of text: two characters.
    char field[5];
    std::memset(field, 'x', sizeof(field));
    VzByteTool::toDeviceText(field, 5, QStringLiteral("雷达测试"));
    // The fifth byte is the NUL toDeviceText writes, replacing the 'x' filler.
    QCOMPARE(QByteArray(field, 5), QByteArray::fromHex("c0d7b4ef00"));
    QCOMPARE(VzByteTool::fromDeviceText(field, 5), QStringLiteral("雷达"));

    // An odd room never splits a character: 3 bytes of room hold "a" and one character.
    char odd[4];
    VzByteTool::toDeviceText(odd, 4, QStringLiteral("a雷达"));
    QCOMPARE(QByteArray(odd, 4), QByteArray::fromHex("61c0d700"));
    // After "ab" only 1 byte of text room is left, too little for a two-byte character, so it is
    // dropped and the rest is zero.
    VzByteTool::toDeviceText(odd, 4, QStringLiteral("ab雷"));
    QCOMPARE(QByteArray(odd, 4), QByteArray::fromHex("61620000"));

    // A reader never goes past the field, even without a NUL.
    const char full[4] = {'a', 'b', 'c', 'd'};
    QCOMPARE(VzByteTool::fromDeviceText(full, 3), QStringLiteral("abc"));
}

void tst_bytetool::unstorableDeviceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unstorable"); // each once, in order

    // ñ appears twice in one row but is reported once, at its first place.
    QTest::newRow("Chinese and ASCII") << QStringLiteral("南山隧道 K12+300") << QString();
    QTest::newRow("pinyin and the middle dot GBK holds") << QStringLiteral("lǜ·é") << QString();
    QTest::newRow("Latin letters GBK lacks, then a character beyond the basic plane")
        << QStringLiteral("南山隧道测试ñø😀ñ") << QStringLiteral("ñø😀");
    // U+FFFD, an embedded NUL and a lone high surrogate are reported. The private-use rows show
    // that a code point is reported only when GBK does not map it.
    QTest::newRow("a device's undecodable bytes as shown") << QStringLiteral("ab\uFFFD") << QStringLiteral("\uFFFD");
    QTest::newRow("NUL would end the text") << QStringLiteral("a") + QChar(0) + QStringLiteral("b") << QString(QChar(0));
    QTest::newRow("a lone surrogate") << QString(QChar(0xD83D)) << QString(QChar(0xD83D));
    QTest::newRow("private use GBK maps") << QString(QChar(0xE000)) << QString();
    QTest::newRow("private use GBK does not map") << QString(QChar(0xF8F0)) << QString(QChar(0xF8F0));
}

void tst_bytetool::unstorableDeviceText()
{
    QFETCH(QString, text);
    QFETCH(QString, unstorable);
    QCOMPARE(VzByteTool::deviceTextUnstorable(text), unstorable);
    // What is called storable is stored as itself.
    if (unstorable.isEmpty()) {
        // 40 bytes hold every storable row with its NUL; the longest, 4 two-byte characters and 8
        // ASCII bytes, takes 17.
        char field[40];
        VzByteTool::toDeviceText(field, int(sizeof(field)), text);
        QCOMPARE(VzByteTool::fromDeviceText(field, int(sizeof(field))), text);
    }
}

void tst_bytetool::indicesNearTheEndOfInt()
{
    // index + size would overflow: nothing is read past the array, nothing written.
    const QByteArray original = QByteArray::fromHex("0102030405060708");
    QByteArray d = original;
    // INT_MAX and its neighbours make index plus size overflow int, and INT_MIN is negative, so
    // every call must treat them as out of range.
    for (int index : {INT_MAX, INT_MAX - 1, INT_MAX - 3, INT_MIN}) {
        VzByteTool::setUInt32(d, index, 0xDEADBEEF);
        VzByteTool::setUInt16(d, index, 0xBEEF, true);
        VzByteTool::setUInt8(d, index, 0xEF);
        QVERIFY(!VzByteTool::stringToIp(d, index, QStringLiteral("1.2.3.4")));
        QVERIFY(!VzByteTool::stringToMac(d, index, QStringLiteral("00:11:22:33:44:55")));
        QCOMPARE(d, original);
        QCOMPARE(VzByteTool::ipToString(d, index), QStringLiteral("0.0.0.0"));
        QCOMPARE(VzByteTool::macToString(d, index), QStringLiteral("00:00:00:00:00:00"));
        QCOMPARE(VzByteTool::toUInt32(d, index), 0u);
    }
    // Partly inside: the bytes that exist, 0 for the rest.
    QCOMPARE(VzByteTool::ipToString(d, 6), QStringLiteral("7.8.0.0"));
}

void tst_bytetool::findHeadFromAnOffset()
{
    // fromHex skips the spaces, leaving 14 bytes with a magic at 0, 5 and 10.
    const QByteArray d = QByteArray::fromHex("55aa5aa5 00 55aa5aa5 01 55aa5aa5");
    int at = -1;
    // A head at the offset itself counts, so offsets 1 and 5 both find index 5.
    QVERIFY(VzByteTool::findHead(d, 1, at));
    QCOMPARE(at, 5);
    QVERIFY(VzByteTool::findHead(d, 5, at));
    QCOMPARE(at, 5);
    // The magic at the very end is not reported, as without an offset.
    at = -1;
    // From offset 6 only the magic at 10 remains, and it ends the data.
    QVERIFY(!VzByteTool::findHead(d, 6, at));
    QCOMPARE(at, -1);
    QVERIFY(!VzByteTool::findHead(d, -1, at));
    QVERIFY(!VzByteTool::findHead(d, d.size(), at));
}

QTEST_MAIN(tst_bytetool)
#include "tst_bytetool.moc"
