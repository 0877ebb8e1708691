/*
 * Checks stRadarSearchResonse and its packet structs byte by byte against blocks built by
 * FakeBlocks. It covers default construction and copying, building a record from a received block,
 * and block validity. It also covers device identity and its hash key, sealing a packet before a
 * write, the bounded name field, and passing both types through queued connections across threads.
 * The offsets used come from the block layout: command at 4, protocol at 50, name at 68, the byte
 * checked for standard blocks at 112, and the one checked for extended blocks at 328.
 */
#include "vzRadarScanner/stradarsearchresonse.h"
#include "vzBaseTool/vzbytetool.h"
#include "fakeblocks.h"

#include <QtTest>
#include <cstring>
#include <new>

class tst_respondpacket : public QObject
{
    Q_OBJECT
private slots:
    void defaultRecordIsDefined();
    void recordFromBlock_data();
    void recordFromBlock();
    void validity_data();
    void validity();
    void sameDevice();
    void sealForWrite();
    void nameField();
    void metaTypesCrossThreads();
};

// The struct's raw bytes, padding included, so the comparisons see every byte it holds.
static QByteArray bytesOf(const RespondPacketEx &p)
{
    return QByteArray(reinterpret_cast<const char *>(&p), sizeof(p));
}

void tst_respondpacket::defaultRecordIsDefined()
{
    // Heap memory full of garbage first, so an uninitialised byte would show.
    alignas(stRadarSearchResonse) static char storage[sizeof(stRadarSearchResonse)];
    std::memset(storage, 0xCD, sizeof(storage));
    auto *placed = new (storage) stRadarSearchResonse;
    const stRadarSearchResonse &record = *placed;
    // The whole packet, RESPOND_PACKET_EX_SIZE bytes, must be zero after default construction.
    QCOMPARE(bytesOf(record.packet), QByteArray(RESPOND_PACKET_EX_SIZE, '\0'));
    QCOMPARE(record.reserved, -1);
    QVERIFY(record.ip.isEmpty());
    QVERIFY(record.reservedText.isEmpty());
    QCOMPARE(record.isExtend, false);
    QCOMPARE(record.port, DEVICE_PORT);

    // Copy assignment and copy construction must both carry the packet bytes and the text fields.
    stRadarSearchResonse copy = record;
    copy.packet.name[0] = 'x';
    copy.reservedText = QStringLiteral("t");
    stRadarSearchResonse second(copy);
    QCOMPARE(bytesOf(second.packet), bytesOf(copy.packet));
    QCOMPARE(second.reservedText, QStringLiteral("t"));
    // Placement new needs an explicit destructor call so the record's QStrings are released.
    placed->~stRadarSearchResonse();
}

void tst_respondpacket::recordFromBlock_data()
{
    QTest::addColumn<bool>("extended");
    // The status goes into the block's status field; the rows show that an extended block counts
    // as extended with status 0 or 1 and not with 2.
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("isExtend");
    QTest::newRow("standard over broadcast") << false << 0 << int(SEARCH_BROADCAST) << false;
    QTest::newRow("extended over multicast") << true << 0 << int(SEARCH_MULTICAST) << true;
    QTest::newRow("extended fields not valid") << true << 2 << int(SEARCH_BROADCAST) << false;
    QTest::newRow("extended over tcp") << true << 1 << int(SEARCH_TCP) << true;
}

void tst_respondpacket::recordFromBlock()
{
    QFETCH(bool, extended);
    QFETCH(int, status);
    QFETCH(int, channel);
    QFETCH(bool, isExtend);
    FakeBlocks::NetIdentity id;
    id.extended = extended;
    id.status = quint8(status);
    id.ip = QStringLiteral("10.20.30.40");
    const QByteArray block = FakeBlocks::netBlock(id);

    stRadarSearchResonse record;
    // The last two arguments are the peer address and port, which only a TCP record takes.
    QVERIFY(stRadarSearchResonse::fromBlock(block, channel, record, QStringLiteral("127.0.0.9"), 4555));
    QCOMPARE(record.searchType, channel);
    QCOMPARE(record.isExtend, isExtend);
    // The block fills the front of packet, and every byte past it stays zero.
    QCOMPARE(bytesOf(record.packet).left(block.size()), block);
    QCOMPARE(bytesOf(record.packet).mid(block.size()), QByteArray(RESPOND_PACKET_EX_SIZE - block.size(), '\0'));
    if (channel == SEARCH_TCP) {
        QCOMPARE(record.ip, QStringLiteral("127.0.0.9"));
        QCOMPARE(record.port, quint16(4555));
    } else {
        QCOMPARE(record.ip, QStringLiteral("10.20.30.40"));
        QCOMPARE(record.port, DEVICE_PORT);
    }
    QCOMPARE(record.reserved, -1);

    // Any other size is refused and leaves the record as it was.
    stRadarSearchResonse untouched;
    // A 100-byte block is refused, and the record keeps its default empty ip.
    QVERIFY(!stRadarSearchResonse::fromBlock(block.left(100), channel, untouched));
    QVERIFY(untouched.ip.isEmpty());
}

void tst_respondpacket::validity_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("valid");
    FakeBlocks::NetIdentity id;
    const QByteArray standard = FakeBlocks::netBlock(id);
    id.extended = true;
    const QByteArray extended = FakeBlocks::netBlock(id);

    QTest::newRow("standard") << standard << true;
    QTest::newRow("extended") << extended << true;
    // For a standard block byte 112 is checked; changing it makes the block invalid.
    QByteArray bad = standard;
    bad[112] = char(bad.at(112) + 1);
    QTest::newRow("standard, wrong byte 112") << bad << false;
    bad = extended;
    bad[328] = char(bad.at(328) + 1);
    QTest::newRow("extended, wrong 328, right 112") << bad << false;
    // With the extended marker, byte 328 must equal the sum of bytes 0 to 327; recomputing it
    // after changing byte 112 makes the block valid, because 112 alone no longer decides.
    bad = extended;
    bad[112] = char(bad.at(112) + 1);
    bad[328] = char(FakeBlocks::byteSum(bad, 0, 328));
    QTest::newRow("extended, wrong 112, right 328") << bad << true;
    // A block with the extended marker but cut to 116 bytes has no byte 328 and is invalid.
    QTest::newRow("extended marker, short block") << extended.left(116) << false;
    QTest::newRow("short") << standard.left(100) << false;
}

void tst_respondpacket::validity()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, valid);
    QCOMPARE(stRadarSearchResonse::isBlockValid(block), valid);
}

void tst_respondpacket::sameDevice()
{
    FakeBlocks::NetIdentity id;
    stRadarSearchResonse a;
    QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, a));

    stRadarSearchResonse b = a;
    // The table's hash key gives the same answer as the test itself.
    const auto keysAgree = [&] { return (a.identityKey() == b.identityKey()) == (a == b); };
    // Channel, port, name and firmware version are left out of a device's identity, so changing
    // all four keeps the records equal.
    b.searchType = SEARCH_TCP;
    b.port = 4999;
    b.packet.name[0] = 'Z';
    b.packet.firmwareVersion = 0x9999;
    QVERIFY(a == b);
    QVERIFY(keysAgree());

    b = a;
    b.ip = QStringLiteral("10.0.0.1");
    QVERIFY(!(a == b)); // same serial and MAC at another address
    QVERIFY(keysAgree());

    b = a;
    b.packet.serial ^= 1;
    QVERIFY(!(a == b));
    QVERIFY(keysAgree());

    b = a;
    b.packet.reserved46[1] ^= 1; // the two bytes after the MAC count
    QVERIFY(!(a == b));
    QVERIFY(keysAgree());

    b = a;
    b.packet.mac[5] ^= 1;
    QVERIFY(!(a == b));
    QVERIFY(keysAgree());
}

void tst_respondpacket::sealForWrite()
{
    FakeBlocks::NetIdentity id;
    id.extended = true;
    QByteArray block = FakeBlocks::netBlock(id);
    RespondPacketEx packet;
    std::memcpy(&packet, block.constData(), sizeof(packet));
    // dataLen is zeroed and protocol changed, so sealBlock must restore the length and fold the
    // command and protocol into the checksums.
    packet.header.dataLen = 0;
    packet.protocol = 2;
    stRadarSearchResonse::sealBlock(packet, CMD_MODIFY_NET);

    // The expected bytes are the same block with the command at byte 4 and the protocol at byte
    // 50, then resealed.
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_NET);
    expected[50] = 2;
    FakeBlocks::sealNetBlock(expected);
    QCOMPARE(bytesOf(packet), expected);

    // Standard format: dataLen 104, byte 328 untouched.
    id.extended = false;
    block = FakeBlocks::netBlock(id);
    RespondPacketEx plain{};
    std::memcpy(&plain, block.constData(), size_t(block.size()));
    plain.checkSumEx = 0x77;
    stRadarSearchResonse::sealBlock(plain, CMD_SOLIDIFY_NET);
    QCOMPARE(plain.header.dataLen, quint16(104));
    QCOMPARE(plain.header.cmd, quint8(CMD_SOLIDIFY_NET));
    QCOMPARE(plain.checkSumEx, quint8(0x77));
    // The sealed standard packet's first 116 bytes pass the standard check.
    QVERIFY(stRadarSearchResonse::isBlockValid(bytesOf(plain).left(116)));
}

void tst_respondpacket::nameField()
{
    RespondPacket packet;
    // The 0xEE fill shows exactly which bytes toDeviceText writes.
    std::memset(&packet, 0xEE, sizeof(packet));
    // A 45-character name is cut to 39 characters at offsets 68 to 106, and byte 107 gets the
    // terminator, so the field from 68 to 107 always ends in one.
    VzByteTool::toDeviceText(packet.name, DEVICE_NAME_SIZE, QString(45, QLatin1Char('n')));
    const QByteArray bytes(reinterpret_cast<const char *>(&packet), sizeof(packet));
    QCOMPARE(bytes.mid(68, 39), QByteArray(39, 'n'));
    QCOMPARE(bytes.at(107), '\0');
    QCOMPARE(uchar(bytes.at(108)), uchar(0xEE)); // nothing beyond the field
    // Reading back stops at the terminator and gives the 39 kept characters.
    QCOMPARE(VzByteTool::fromDeviceText(packet.name, DEVICE_NAME_SIZE), QString(39, QLatin1Char('n')));
}

// Its signals carry each type by value, so a queued connection has to copy them through the
// meta-type system.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void record(stRadarSearchResonse r);
    void block(int code, RespondPacket p);
};

void tst_respondpacket::metaTypesCrossThreads()
{
    // Queued connections can only copy arguments of registered types; both type names must be
    // known after this call.
    registerVzMetaTypes();
    QVERIFY(QMetaType::type("stRadarSearchResonse") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("RespondPacket") != QMetaType::UnknownType);

    Emitter emitter;
    stRadarSearchResonse got;
    RespondPacket gotPacket{};
    QObject receiver;
    connect(&emitter, &Emitter::record, &receiver, [&](stRadarSearchResonse r) { got = r; }, Qt::QueuedConnection);
    connect(&emitter, &Emitter::block, &receiver, [&](int, RespondPacket p) { gotPacket = p; }, Qt::QueuedConnection);

    stRadarSearchResonse sent;
    QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(), SEARCH_TCP, sent, QStringLiteral("127.0.0.5"), 4001));
    RespondPacket p;
    std::memcpy(&p, &sent.packet, sizeof(p));
    QThread thread;
    QObject context;
    // The signals are emitted from code run in this thread while the receiver lives in the test
    // thread, so both connections cross threads.
    context.moveToThread(&thread);
    thread.start();
    QMetaObject::invokeMethod(&context, [&] { emit emitter.record(sent); emit emitter.block(0, p); });
    // QTRY_COMPARE runs the event loop until the queued calls have reached the receiver.
    QTRY_COMPARE(got.ip, QStringLiteral("127.0.0.5"));
    QTRY_COMPARE(gotPacket.serial, sent.packet.serial);
    QVERIFY(got == sent);
    // The thread is stopped before the emitter, receiver and context go out of scope.
    thread.quit();
    thread.wait();
}

QTEST_MAIN(tst_respondpacket)
#include "tst_respondpacket.moc"
