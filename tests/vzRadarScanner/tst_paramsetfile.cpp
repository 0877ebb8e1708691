// Parameter files: the checks in the order of their boxes, the merge of a
// file's blocks into a device's blocks byte by byte, and the scrambling key
// from the settings.
#include "fakeblocks.h"
#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzgeneralcfg.h"
#include "vzBaseTool/vzgeneralcfgitem.h"
#include "vzRadarScanner/vzparamsetfile.h"

#include <QJsonObject>
#include <QtTest>
#include <cstring>

namespace {

// Type and sub-type of the first model of a board kind.
FakeBlocks::NetIdentity identityOf(BoardKind kind)
{
    // Walks the registry of device types and returns the type and sub-type of the first entry of
    // the given board kind whose vendor and variant bit are both zero. If none matches, qFatal
    // ends the run, so the final return is never reached.
    FakeBlocks::NetIdentity id;
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->boardKind == quint32(kind) && entry->vendor == 0 && entry->variantBit == 0) {
            id.type = entry->type;
            id.subType = entry->subType;
            return id;
        }
    }
    qFatal("no model of kind %d", int(kind));
    return id;
}

QByteArray boardFor(BoardKind kind, quint8 seed)
{
    // Control units use their own 324-byte block; radar and maintenance boards share the
    // radar-format block.
    return kind == BOARD_VORTA ? FakeBlocks::vortaBoardBlock(seed) : FakeBlocks::radarBoardBlock(seed);
}

template <typename T>
QByteArray raw(const T &block)
{
    // Copies the object's bytes as they lie in memory, so a parsed or merged block can be compared
    // with the raw blocks from FakeBlocks.
    return QByteArray(reinterpret_cast<const char *>(&block), sizeof(block));
}

template <typename T>
T fromRaw(const QByteArray &bytes)
{
    T block;
    // Zeroing first means a short input leaves the rest of the block at zero, and qMin keeps a
    // long input from writing past it. For example, fromRaw<RespondPacket> of an extended block
    // takes only its first sizeof(RespondPacket) bytes.
    std::memset(&block, 0, sizeof(block));
    std::memcpy(&block, bytes.constData(), qMin(sizeof(block), size_t(bytes.size())));
    return block;
}

// Each byte of `merged` comes from the file where `taken` lists it, from the
// device elsewhere, except the bytes named in `set`.
void checkMerge(const QByteArray &merged, const QByteArray &device, const QByteArray &file,
                const QList<QPair<int, int>> &taken, const QList<int> &set)
{
    // Both ends of each range count, so {52, 73} covers 22 bytes. Bytes listed in set are skipped
    // because the caller checks their recomputed values itself, and a mismatch names the byte.
    for (int i = 0; i < merged.size(); ++i) {
        if (set.contains(i))
            continue;
        bool fromFile = false;
        for (const auto &range : taken)
            fromFile = fromFile || (i >= range.first && i <= range.second);
        const char expected = fromFile ? file.at(i) : device.at(i);
        QVERIFY2(merged.at(i) == expected, qPrintable(QStringLiteral("byte %1").arg(i)));
    }
}

} // namespace

class tst_paramsetfile : public QObject
{
    Q_OBJECT

private slots:
    void scrambleTwiceGivesTheBytesBack();
    void parse_data();
    void parse();
    void mergeKeepsTheDeviceAndTakesTheSettings();
    void networkMergeWritesTheStandardFormat();
    void keyComesFromTheSettings();
};

void tst_paramsetfile::scrambleTwiceGivesTheBytesBack()
{
    // Every byte value from 0 to 255 appears once, so the scramble is checked against each
    // possible input byte.
    QByteArray data;
    for (int i = 0; i < 256; ++i)
        data.append(char(i));
    const QByteArray once = VzParamSetFile::scramble(data, PARAM_FILE_KEY);
    QVERIFY(once != data);
    // The first input byte is zero, and it comes out as the key itself.
    QCOMPARE(quint8(once.at(0)), quint8(PARAM_FILE_KEY));
    // Scrambling is its own inverse: applying it again with the same key restores the input.
    QCOMPARE(VzParamSetFile::scramble(once, PARAM_FILE_KEY), data);
}

void tst_paramsetfile::parse_data()
{
    // plain is the file's unscrambled content, status is the first check that fails, and kind is
    // the board kind read from the network block.
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("kind");

    // The three network blocks differ only in type and sub-type, which decide the board kind and
    // so the board length the file must carry.
    const QByteArray radarNet = FakeBlocks::netBlock(identityOf(BOARD_RADAR));
    const QByteArray vortaNet = FakeBlocks::netBlock(identityOf(BOARD_VORTA));
    const QByteArray maintenanceNet = FakeBlocks::netBlock(identityOf(BOARD_MAINTENANCE));
    const QByteArray radarBoard = boardFor(BOARD_RADAR, 3);
    const QByteArray vortaBoard = boardFor(BOARD_VORTA, 3);
    QByteArray badNet = radarNet;
    // Byte 112 is the network block's sum; bytes 91 and 320 are the sums of the two board formats.
    badNet[112] = char(badNet.at(112) + 1);
    QByteArray badBoard = radarBoard;
    badBoard[91] = char(badBoard.at(91) + 1);
    QByteArray badVorta = vortaBoard;
    badVorta[320] = char(badVorta.at(320) + 1);
    // Bytes 88..90 and 321..323 lie outside the sums.
    QByteArray outsideSum = radarBoard;
    outsideSum[89] = char(0x77);

    using F = VzParamSetFile;
    // Checks run in this order: length of the network part, its sum, the board length for the
    // kind, then the board sum. A failing network sum leaves kind at BOARD_NONE, while the later
    // failures already report the kind.
    QTest::newRow("empty") << QByteArray() << int(F::FILE_TOO_SHORT) << int(BOARD_NONE);
    // 115 bytes is one short of the 116-byte network block.
    QTest::newRow("115 bytes") << radarNet.left(115) << int(F::FILE_TOO_SHORT) << int(BOARD_NONE);
    QTest::newRow("network checksum") << badNet + radarBoard << int(F::FILE_NET_CHECKSUM) << int(BOARD_NONE);
    QTest::newRow("radar without board") << radarNet << int(F::FILE_BOARD_LENGTH) << int(BOARD_RADAR);
    // 116 plus 91 board bytes is one short of the 92-byte radar block.
    QTest::newRow("radar 207 bytes") << radarNet + radarBoard.left(91) << int(F::FILE_BOARD_LENGTH) << int(BOARD_RADAR);
    QTest::newRow("radar board checksum") << radarNet + badBoard << int(F::FILE_BOARD_CHECKSUM) << int(BOARD_RADAR);
    QTest::newRow("radar") << radarNet + outsideSum << int(F::FILE_OK) << int(BOARD_RADAR);
    // Bytes after the board block are ignored.
    QTest::newRow("radar, longer file") << radarNet + radarBoard + QByteArray(300, 'x') << int(F::FILE_OK)
                                        << int(BOARD_RADAR);
    // A control unit needs 324 board bytes, so a 92-byte radar block after its network block fails
    // the length check.
    QTest::newRow("control unit in 208 bytes") << vortaNet + radarBoard << int(F::FILE_BOARD_LENGTH)
                                               << int(BOARD_VORTA);
    QTest::newRow("control unit checksum") << vortaNet + badVorta << int(F::FILE_BOARD_CHECKSUM) << int(BOARD_VORTA);
    QTest::newRow("control unit") << vortaNet + vortaBoard << int(F::FILE_OK) << int(BOARD_VORTA);
    // The maintenance board is read from a radar-format block.
    QTest::newRow("maintenance board") << maintenanceNet + radarBoard << int(F::FILE_OK) << int(BOARD_MAINTENANCE);
}

void tst_paramsetfile::parse()
{
    QFETCH(QByteArray, plain);
    QFETCH(int, status);
    QFETCH(int, kind);
    const VzParamSetFile::Content content = VzParamSetFile::parse(plain);
    QCOMPARE(int(content.status), status);
    QCOMPARE(int(content.kind), kind);
    // hasBoard is set exactly when every check passed.
    QCOMPARE(content.hasBoard, status == VzParamSetFile::FILE_OK);
    if (status == VzParamSetFile::FILE_OK) {
        QCOMPARE(raw(content.net), plain.left(116));
        const QByteArray board = kind == BOARD_RADAR ? raw(content.radar)
            : kind == BOARD_VORTA                    ? raw(content.vorta)
                                                     : raw(content.maintenance);
        // The board is taken from the bytes right after the network block, over the size of the
        // struct for the kind.
        QCOMPARE(board, plain.mid(116, board.size()));
    }
}

void tst_paramsetfile::mergeKeepsTheDeviceAndTakesTheSettings()
{
    // Radar: thresholds to antenna, sensitivity to time mode, power to cycle.
    {
        const QByteArray device = FakeBlocks::radarBoardBlock(1);
        const QByteArray file = FakeBlocks::radarBoardBlock(90);
        auto block = fromRaw<stRadarBoardParam>(device);
        VzParamSetFile::mergeRadar(block, fromRaw<stRadarBoardParam>(file));
        const QByteArray merged = raw(block);
        // Bytes 52 to 73, 80 to 83 and 88 to 90 come from the file, and the rest stays as the
        // device sent it. The exceptions are byte 4, which becomes the write command, and byte 91,
        // the sum over bytes 0 to 87, recomputed after the merge.
        checkMerge(merged, device, file, {{52, 73}, {80, 83}, {88, 90}}, {4, 91});
        QCOMPARE(quint8(merged.at(4)), quint8(CMD_MODIFY_BOARD));
        QCOMPARE(quint8(merged.at(91)), FakeBlocks::byteSum(merged, 0, 88));
    }
    // Maintenance board: bytes 12..27.
    {
        const QByteArray device = FakeBlocks::radarBoardBlock(2);
        const QByteArray file = FakeBlocks::radarBoardBlock(70);
        auto block = fromRaw<stMaintenanceBoardParam>(device);
        VzParamSetFile::mergeMaintenance(block, fromRaw<stMaintenanceBoardParam>(file));
        const QByteArray merged = raw(block);
        // Only bytes 12 to 27 come from the file. Byte 4 is left out of the comparison, but its
        // value is not checked in this case; the sum at byte 91 is recomputed.
        checkMerge(merged, device, file, {{12, 27}}, {4, 91});
        QCOMPARE(quint8(merged.at(91)), FakeBlocks::byteSum(merged, 0, 88));
    }
    // Control unit: addresses and ports, servers, switches and password, fault actions.
    {
        const QByteArray device = FakeBlocks::vortaBoardBlock(3);
        const QByteArray file = FakeBlocks::vortaBoardBlock(50);
        auto block = fromRaw<stVortaBoardParam>(device);
        VzParamSetFile::mergeVorta(block, fromRaw<stVortaBoardParam>(file));
        const QByteArray merged = raw(block);
        // Byte 320 is the control unit's sum over bytes 0 to 319, so bytes 321 to 323 are compared
        // like any other device byte.
        checkMerge(merged, device, file, {{12, 111}, {120, 175}, {188, 203}, {212, 217}}, {4, 320});
        QCOMPARE(quint8(merged.at(4)), quint8(CMD_MODIFY_BOARD));
        QCOMPARE(quint8(merged.at(320)), FakeBlocks::byteSum(merged, 0, 320));
    }
}

void tst_paramsetfile::networkMergeWritesTheStandardFormat()
{
    // The device sends an extended block, and the file holds a standard one with a different
    // address, serial, flags, vendor and name. The merge must pick among them field by field.
    FakeBlocks::NetIdentity deviceId;
    deviceId.extended = true;
    deviceId.status = 0;
    deviceId.idFlags = 0x02;
    FakeBlocks::NetIdentity fileId;
    fileId.ip = QStringLiteral("127.0.0.99");
    fileId.serial = 0x0BADF00D;
    fileId.idFlags = 0x11;
    fileId.vendor = 0x56;
    fileId.name = QByteArrayLiteral("from the file");
    QByteArray fileNet = FakeBlocks::netBlock(fileId);
    // Bytes 50 and 51 get values of their own before resealing, since they are among the bytes
    // taken from the file.
    fileNet[50] = 2;
    fileNet[51] = 5;
    FakeBlocks::sealNetBlock(fileNet);

    const QByteArray device = FakeBlocks::netBlock(deviceId);
    auto block = fromRaw<RespondPacketEx>(device);
    // The file's standard block is merged in place into the device's extended block.
    VzParamSetFile::mergeNet(block, fromRaw<RespondPacket>(fileNet));
    const QByteArray merged = raw(block);
    // Flags, vendor, protocol, format and name from the file; everything else kept.
    checkMerge(merged.left(116), device.left(116), fileNet, {{16, 17}, {50, 51}, {68, 107}}, {4, 8, 9, 10, 11, 112});
    // The merged block carries the network write command in byte 4.
    QCOMPARE(quint8(merged.at(4)), quint8(CMD_MODIFY_NET));
    // Standard marker and the length that goes with it, not the extended 320.
    QCOMPARE(merged.mid(8, 4), QByteArray::fromHex("6800e803"));
    // The sum at byte 112 covers bytes 0 to 111 and is recomputed over the merged bytes.
    QCOMPARE(quint8(merged.at(112)), FakeBlocks::byteSum(merged, 0, 112));
    QCOMPARE(merged.mid(116, 212), device.mid(116, 212)); // the extended tail is not touched
}

void tst_paramsetfile::keyComesFromTheSettings()
{
    VzGeneralCfgItem item;
    // A default item starts with PARAM_FILE_KEY.
    QCOMPARE(item.ParamFileKey, PARAM_FILE_KEY);

    // A settings file of the nine keys keeps them nine and the default key.
    QJsonObject object;
    item.writeJson(object);
    QCOMPARE(object.size(), 9);
    item.readJson(object);
    QCOMPARE(item.ParamFileKey, PARAM_FILE_KEY);

    item.ParamFileKey = 0x33;
    object = QJsonObject();
    item.writeJson(object);
    // The key is written as a JSON number.
    QCOMPARE(object.value(QStringLiteral("ParamFileKey")).toInt(), 0x33);
    // The copy constructor carries the key over.
    VzGeneralCfgItem copy(item);
    QCOMPARE(copy.ParamFileKey, 0x33);
    // A value that is not a number resets the key to PARAM_FILE_KEY rather than keeping 0x33.
    item.readJson(QJsonObject{{QStringLiteral("ParamFileKey"), QStringLiteral("x")}});
    QCOMPARE(item.ParamFileKey, PARAM_FILE_KEY);
    item.readJson(QJsonObject{{QStringLiteral("ParamFileKey"), 0x1A5}});
    // Only the low byte of a number is kept: 0x1A5 (421) becomes 0xA5.
    QCOMPARE(item.ParamFileKey, 0xA5);

    // The files use the record's key.
    VzGeneralCfgItem *record = VzGeneralCfg::instance()->item();
    // key() reads the shared record each time, so a change to its ParamFileKey shows at the next
    // call.
    QCOMPARE(VzParamSetFile::key(), quint8(PARAM_FILE_KEY));
    record->ParamFileKey = 0x21;
    QCOMPARE(VzParamSetFile::key(), quint8(0x21));
    // Restoring the default keeps the changed key from reaching later tests that use the shared
    // record.
    record->ParamFileKey = PARAM_FILE_KEY;
}

QTEST_MAIN(tst_paramsetfile)
#include "tst_paramsetfile.moc"
