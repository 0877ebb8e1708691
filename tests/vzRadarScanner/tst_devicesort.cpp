/*
 * Checks the ascending and descending column comparators of vzDeviceSort on search records parsed
 * from fake network blocks. PAIRS lists each column's two comparators, and the PairIndex enum
 * gives their positions, so a data row can name its pair by index. orderOfTwo parses two blocks
 * into records, a maybe under a TCP address text, and checks all four one-way comparisons against
 * an expected -1, 0 or 1. strictWeakOrderingWithManyEqualKeys builds 30 records whose fields take
 * only a few values, checks strict weak ordering for every comparator, and then checks that
 * std::sort yields a sorted permutation.
 */
#include "vzRadarScanner/vzdevicesort.h"
#include "fakeblocks.h"

#include <QTextCodec>
#include <QtTest>
#include <algorithm>

using Comparator = bool (*)(const stRadarSearchResonse &, const stRadarSearchResonse &);

namespace {

// One sortable column: its name, used as the failure message in QVERIFY2, and its two comparators.
struct ComparatorPair {
    const char *column;
    Comparator asc;
    Comparator desc;
};

// The order must match PairIndex, since data rows store only the index and orderOfTwo reads
// PAIRS[pair].
const ComparatorPair PAIRS[] = {
    {"ip", vzDeviceSort::sortByIpAsc, vzDeviceSort::sortByIpDesc},
    {"mask", vzDeviceSort::sortByMaskAsc, vzDeviceSort::sortByMaskDesc},
    {"gateway", vzDeviceSort::sortByGatewayAsc, vzDeviceSort::sortByGatewayDesc},
    {"mac", vzDeviceSort::sortByMacAsc, vzDeviceSort::sortByMacDesc},
    {"serial", vzDeviceSort::sortBySerialAsc, vzDeviceSort::sortBySerialDesc},
    {"device type", vzDeviceSort::sortByDeviceTypeAsc, vzDeviceSort::sortByDeviceTypeDesc},
    {"protocol", vzDeviceSort::sortByProtocolAsc, vzDeviceSort::sortByProtocolDesc},
    {"target format", vzDeviceSort::sortByTargetFormatAsc, vzDeviceSort::sortByTargetFormatDesc},
    {"firmware", vzDeviceSort::sortByFirmwareAsc, vzDeviceSort::sortByFirmwareDesc},
    {"software", vzDeviceSort::sortBySoftwareAsc, vzDeviceSort::sortBySoftwareDesc},
    {"name", vzDeviceSort::sortByNameAsc, vzDeviceSort::sortByNameDesc},
};
// Positions in PAIRS, from IP = 0 to NAME = 10. Adding or moving a pair means changing both lists
// together.
enum PairIndex { IP, MASK, GATEWAY, MAC, SERIAL, DEVICE_TYPE, PROTOCOL, TARGET_FORMAT, FIRMWARE, SOFTWARE, NAME };

// Name fields are filled with GBK bytes, so that the decoded text and the raw bytes can sort
// differently.
QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

// A standard block of the identity with single bytes patched in.
QByteArray block(FakeBlocks::NetIdentity id, const QList<QPair<int, int>> &patches = {})
{
    // Each patch is (offset, value). The value is cut to a char, so 0x80 or 0xF0 lands as that
    // byte. Patches go on after netBlock builds the block and overwrite what it put there.
    QByteArray b = FakeBlocks::netBlock(id);
    for (const auto &p : patches)
        b[p.first] = char(p.second);
    return b;
}

// Only the address is set; every other field keeps NetIdentity's default, so two such blocks
// differ only in the IP.
FakeBlocks::NetIdentity withIp(const char *ip)
{
    FakeBlocks::NetIdentity id;
    id.ip = QString::fromLatin1(ip);
    return id;
}

// Sets the four fields that the device type rows vary; vendor and idFlags default to 0.
FakeBlocks::NetIdentity withModel(quint16 type, quint16 subType, quint8 vendor = 0, quint8 idFlags = 0)
{
    FakeBlocks::NetIdentity id;
    id.type = type;
    id.subType = subType;
    id.vendor = vendor;
    id.idFlags = idFlags;
    return id;
}

// An empty tcpText parses the block as a broadcast find; otherwise it parses as a TCP find under
// that address text. The assert stops the run if a fixture block fails to parse.
stRadarSearchResonse record(const QByteArray &b, const QString &tcpText = QString())
{
    stRadarSearchResonse r;
    const bool ok = tcpText.isEmpty() ? stRadarSearchResonse::fromBlock(b, SEARCH_BROADCAST, r)
                                      : stRadarSearchResonse::fromBlock(b, SEARCH_TCP, r, tcpText);
    Q_ASSERT(ok);
    return r;
}

} // namespace

class tst_devicesort : public QObject
{
    Q_OBJECT
private slots:
    void orderOfTwo_data();
    void orderOfTwo();
    void strictWeakOrderingWithManyEqualKeys();
};

// Each row names a column by PairIndex, gives two blocks and says where a falls against b in
// ascending order.
void tst_devicesort::orderOfTwo_data()
{
    using FakeBlocks::NetIdentity;
    QTest::addColumn<int>("pair");
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<QString>("aTcpText"); // a found by a TCP probe under this address text
    QTest::addColumn<int>("order");        // -1: a before b ascending, 0: equal keys, 1: a after b

    // An empty text makes record parse a as a broadcast find, like b.
    const QString none;
    // As text, "20" sorts before "3". The expected -1 shows that the last byte is compared as a
    // number, 3 < 20.
    QTest::newRow("ip: numeric per byte, not text") << int(IP) << block(withIp("192.168.1.3"))
                                                    << block(withIp("192.168.1.20")) << none << -1;
    QTest::newRow("ip: first byte decides") << int(IP) << block(withIp("10.0.0.1")) << block(withIp("192.168.1.3"))
                                            << none << -1;
    // As a signed char, 200 would be negative and sort first. The expected 1 shows the bytes are
    // unsigned.
    QTest::newRow("ip: high byte unsigned") << int(IP) << block(withIp("200.0.0.1")) << block(withIp("100.0.0.1"))
                                            << none << 1;
    QTest::newRow("ip: block address, not row text") << int(IP) << block(withIp("10.0.0.9"))
                                                     << block(withIp("10.0.0.5")) << QStringLiteral("10.0.0.1") << 1;
    QTest::newRow("ip: equal") << int(IP) << block(withIp("10.0.0.1")) << block(withIp("10.0.0.1")) << none << 0;

    NetIdentity m16, m24;
    m16.mask = QStringLiteral("255.255.0.0");
    m24.mask = QStringLiteral("255.255.255.0");
    // The third bytes are 255 and 0, so the /24 mask sorts after the /16 mask.
    QTest::newRow("mask: 255 above 0") << int(MASK) << block(m24) << block(m16) << none << 1;
    NetIdentity g1, g254;
    g1.gateway = QStringLiteral("192.168.1.1");
    g254.gateway = QStringLiteral("192.168.1.254");
    QTest::newRow("gateway") << int(GATEWAY) << block(g1) << block(g254) << none << -1;
    QTest::newRow("gateway: equal") << int(GATEWAY) << block(g1) << block(g1) << none << 0;

    NetIdentity macLow, macHigh;
    macLow.mac = QByteArray::fromHex("00112233447F");
    macHigh.mac = QByteArray::fromHex("001122334480");
    // 0x7F against 0x80: a signed compare would put 0x80 (-128) first. The expected -1 means
    // unsigned.
    QTest::newRow("mac: last byte unsigned") << int(MAC) << block(macLow) << block(macHigh) << none << -1;
    // The MACs are equal and only byte 46 differs, so the expected 0 shows the comparison stops at
    // the MAC.
    QTest::newRow("mac: bytes after it play no part")
        << int(MAC) << block(macLow, {{46, 0x01}}) << block(macLow, {{46, 0x02}}) << none << 0;

    NetIdentity s7f, s80, s100, sff;
    s7f.serial = 0x7FFFFFFF;
    s80.serial = 0x80000000;
    s100.serial = 0x00000100;
    sff.serial = 0x000000FF;
    // As signed 32-bit, 0x80000000 would be negative. The expected 1 means it is compared
    // unsigned.
    QTest::newRow("serial: top bit set sorts last") << int(SERIAL) << block(s80) << block(s7f) << none << 1;
    // 0x100 = 256 against 0xFF = 255. A byte-wise compare could see 00 < FF in one byte; the
    // expected 1 means the value is compared as a whole number.
    QTest::newRow("serial: a number, not its bytes") << int(SERIAL) << block(s100) << block(sff) << none << 1;
    // Bytes 50 and 68, which other rows use for the protocol and the name, differ, and the serial
    // alone still decides equality.
    QTest::newRow("serial: equal, other fields differ")
        << int(SERIAL) << block(s100) << block(s100, {{50, 1}, {68, 'x'}}) << none << 0;

    // 0xE000 is the higher code but "OMB-K" the lower name.
    QTest::newRow("device type: by name, not code") << int(DEVICE_TYPE) << block(withModel(0xE000, 2))
                                                    << block(withModel(0x1302, 2)) << none << -1;
    // Type, sub-type and vendor are the same, and only bit 0 of idFlags differs (0x03 against
    // 0x02). a sorting first means the two get different names.
    QTest::newRow("device type: variant bit picks the name")
        << int(DEVICE_TYPE) << block(withModel(0x1606, 2, 0x56, 0x03)) << block(withModel(0x1606, 2, 0x56, 0x02))
        << none << -1;
    // An unmapped type and sub-type still get a name, and it sorts before that of 0x1302/2.
    QTest::newRow("device type: unknown model") << int(DEVICE_TYPE) << block(withModel(0x1234, 5))
                                                << block(withModel(0x1302, 2)) << none << -1;
    // Different type and sub-type codes compare equal because both map to the same name.
    QTest::newRow("device type: same name, other codes")
        << int(DEVICE_TYPE) << block(withModel(0xE000, 2)) << block(withModel(0xE0FF, 9)) << none << 0;

    // Byte 50 is the protocol here: 2 against 1, so a sorts after.
    QTest::newRow("protocol") << int(PROTOCOL) << block({}, {{50, 2}}) << block({}, {{50, 1}}) << none << 1;
    // 0x80 against 0x7F with a expected after b shows an unsigned byte.
    QTest::newRow("protocol: unsigned") << int(PROTOCOL) << block({}, {{50, 0x80}}) << block({}, {{50, 0x7F}})
                                        << none << 1;
    // Only byte 51 differs, so the protocol compare reads byte 50 alone.
    QTest::newRow("protocol: equal") << int(PROTOCOL) << block({}, {{50, 1}, {51, 0}}) << block({}, {{50, 1}, {51, 7}})
                                     << none << 0;
    // Byte 51: 0 against 0xF0. The expected -1 also shows that 0xF0 is not read as negative.
    QTest::newRow("target format") << int(TARGET_FORMAT) << block({}, {{51, 0}}) << block({}, {{51, 0xF0}})
                                   << none << -1;
    QTest::newRow("target format: equal") << int(TARGET_FORMAT) << block({}, {{51, 3}}) << block({}, {{51, 3}})
                                          << none << 0;

    NetIdentity f100, fff, f8000;
    f100.firmwareVersion = 0x0100;
    fff.firmwareVersion = 0x00FF;
    f8000.firmwareVersion = 0x8000;
    // 0x0100 = 256 against 0x00FF = 255, so a sorts after.
    QTest::newRow("firmware: a number, not its bytes") << int(FIRMWARE) << block(f100) << block(fff) << none << 1;
    // 0x8000 would be negative as signed 16-bit. The expected 1 shows unsigned.
    QTest::newRow("firmware: unsigned") << int(FIRMWARE) << block(f8000) << block(f100) << none << 1;
    QTest::newRow("firmware: equal") << int(FIRMWARE) << block(f100) << block(f100) << none << 0;

    // Bytes 24..27 of the block; byte 27 holds the second and third elements.
    auto sw = [](quint16 subType, const char *hex) {
        NetIdentity id;
        id.subType = subType;
        id.softwareVersion = QByteArray::fromHex(hex);
        return block(id);
    };
    // Byte 27 is 0x12 against 0x13. Only the low nibbles differ, 2 < 3.
    QTest::newRow("software: low nibble of byte 27") << int(SOFTWARE) << sw(2, "00000012") << sw(2, "00000013")
                                                     << none << -1;
    // 0x1F against 0x20: the low nibbles F > 0 would put a last, but the high nibbles 1 < 2 decide
    // first.
    QTest::newRow("software: high nibble before low") << int(SOFTWARE) << sw(2, "0000001F") << sw(2, "00000020")
                                                      << none << -1;
    // Byte 24 is 09 against 00, but byte 26 (01 < 02) decides first.
    QTest::newRow("software: byte 26 before byte 24") << int(SOFTWARE) << sw(2, "09000100") << sw(2, "00000200")
                                                      << none << -1;
    // Sub-type 3 against 2 sorts a last, even though every version byte of b is 0xFF.
    QTest::newRow("software: sub-type first") << int(SOFTWARE) << sw(3, "00000000") << sw(2, "FFFFFFFF")
                                              << none << 1;
    QTest::newRow("software: equal") << int(SOFTWARE) << sw(2, "04030201") << sw(2, "04030201") << none << 0;

    auto named = [](const QByteArray &name) {
        NetIdentity id;
        id.name = name;
        return block(id);
    };
    // 'Z' is 0x5A and 'a' is 0x61, so a case-sensitive compare puts "Zulu" first.
    QTest::newRow("name: case-sensitive") << int(NAME) << named("Zulu") << named("alpha") << none << -1;
    // U+4E00 is below U+5317, but its GBK bytes (D2 BB) are above (B1 B1).
    QTest::newRow("name: decoded text, not bytes") << int(NAME) << named(gbk(QStringLiteral("一")))
                                                   << named(gbk(QStringLiteral("北"))) << none << -1;
    // The name starts at byte 68. The NUL at byte 69 ends both names at "a", so the differing byte
    // 70 plays no part.
    QTest::newRow("name: ends at the first NUL") << int(NAME) << block({}, {{68, 'a'}, {69, 0}, {70, 'z'}})
                                                 << block({}, {{68, 'a'}, {69, 0}, {70, 'b'}}) << none << 0;
    // A name field without any NUL: its 40th byte is not part of the name.
    NetIdentity n39;
    // 39 bytes from offset 68 leave byte 107 as the field's 40th byte. Patching it to 'a' or 'z'
    // still gives equal names.
    n39.name = QByteArray(39, 'n');
    QTest::newRow("name: at most 39 bytes") << int(NAME) << block(n39, {{107, 'a'}}) << block(n39, {{107, 'z'}})
                                                << none << 0;
}

// For order -1, only asc(a, b) and desc(b, a) may be true; for 1, only asc(b, a) and desc(a, b);
// for 0, none. Comparing a record with itself must give false in both directions.
void tst_devicesort::orderOfTwo()
{
    QFETCH(int, pair);
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(QString, aTcpText);
    QFETCH(int, order);
    const ComparatorPair &p = PAIRS[pair];
    // Only a gets the TCP address text; b is always a broadcast find.
    const stRadarSearchResonse ra = record(a, aTcpText);
    const stRadarSearchResonse rb = record(b);

    QCOMPARE(p.asc(ra, rb), order < 0);
    QCOMPARE(p.asc(rb, ra), order > 0);
    QCOMPARE(p.desc(ra, rb), order > 0);
    QCOMPARE(p.desc(rb, ra), order < 0);
    QVERIFY(!p.asc(ra, ra));
    QVERIFY(!p.desc(ra, ra));
}

// Irreflexivity, asymmetry and both kinds of transitivity are checked on a full comparison table.
// std::sort is only run after these have held.
void tst_devicesort::strictWeakOrderingWithManyEqualKeys()
{
    // 30 devices whose fields take only two or three values each, so every
    // column has large groups of equal keys; standard and extended blocks mixed.
    const QByteArray names[] = {gbk(QStringLiteral("北门")), QByteArrayLiteral("north"), QByteArray()};
    // Fields cycle with i % 2 or i % 3. For example, devices 0, 6, 12, 18 and 24 share every
    // field, and every fourth device is an extended block.
    QVector<stRadarSearchResonse> devices;
    for (int i = 0; i < 30; ++i) {
        FakeBlocks::NetIdentity id;
        id.extended = i % 4 == 0;
        id.ip = QStringLiteral("%1.0.0.%2").arg(i % 2 ? 200 : 10).arg(i % 3);
        id.mask = i % 3 ? QStringLiteral("255.255.255.0") : QStringLiteral("255.0.0.0");
        id.gateway = QStringLiteral("10.0.0.%1").arg(i % 2 ? 254 : 1);
        id.mac = QByteArray::fromHex(i % 3 ? "0011223344FF" : "001122334401");
        id.serial = i % 2 ? 0x80000001u : 0x00000002u;
        id.type = i % 3 ? 0x1302 : 0xE000;
        id.firmwareVersion = i % 2 ? 0x0100 : 0x00FF;
        id.subType = 2;
        id.softwareVersion = QByteArray::fromHex(i % 3 ? "000000F1" : "0000001F");
        id.name = names[i % 3];
        // Byte 50 is 0x81 on odd devices, so the top bit is set, and byte 51 cycles 0, 1, 2.
        devices << record(block(id, {{50, i % 2 ? 0x81 : 0}, {51, i % 3}}));
    }

    const int n = devices.size();
    for (const ComparatorPair &p : PAIRS) {
        for (Comparator less : {p.asc, p.desc}) {
            // All n × n results are stored once, so every check below reads the same answers. That
            // is 900 calls per comparator, and the triple loop then does 27000 steps.
            QVector<QVector<bool>> lt(n, QVector<bool>(n));
            for (int i = 0; i < n; ++i)
                for (int j = 0; j < n; ++j)
                    lt[i][j] = less(devices[i], devices[j]);
            // Counts ordered pairs i ≠ j where neither is less than the other.
            int equalPairs = 0;
            for (int i = 0; i < n; ++i) {
                QVERIFY2(!lt[i][i], p.column);
                for (int j = 0; j < n; ++j) {
                    // Asymmetry: i < j and j < i must never both hold.
                    QVERIFY2(!(lt[i][j] && lt[j][i]), p.column);
                    const bool eqIJ = !lt[i][j] && !lt[j][i];
                    equalPairs += (i != j && eqIJ) ? 1 : 0;
                    for (int k = 0; k < n; ++k) {
                        // Transitivity: i < j and j < k imply i < k.
                        if (lt[i][j] && lt[j][k])
                            QVERIFY2(lt[i][k], p.column);
                        // Equivalence must be transitive too: i ~ j and j ~ k imply i ~ k.
                        const bool eqJK = !lt[j][k] && !lt[k][j];
                        if (eqIJ && eqJK)
                            QVERIFY2(!lt[i][k] && !lt[k][i], p.column);
                    }
                }
            }
            // With a field that has two values over 30 devices, two groups of 15 give 2 × 15 × 14
            // = 420 equal pairs. Requiring more than n makes sure each column really has ties to
            // test.
            QVERIFY2(equalPairs > n, p.column);

            QVector<stRadarSearchResonse> sorted = devices;
            // std::sort needs a strict weak ordering, which is why it only runs after the checks
            // above.
            std::sort(sorted.begin(), sorted.end(), less);
            QVERIFY2(std::is_sorted(sorted.begin(), sorted.end(), less), p.column);
            // Each device must occur as often in sorted as in devices, so sorting neither drops
            // nor duplicates records.
            for (const stRadarSearchResonse &d : devices)
                QCOMPARE(std::count(sorted.begin(), sorted.end(), d), std::count(devices.begin(), devices.end(), d));
        }
    }
}

QTEST_MAIN(tst_devicesort)
#include "tst_devicesort.moc"
