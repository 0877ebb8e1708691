/*
 * Tests the radar board parameter form by loading raw board blocks built byte by byte, reading
 * what the widgets show, and checking that getParam writes back only the command byte and the
 * fields the user edited. Helpers place values at fixed offsets, convert between QByteArray and
 * stRadarBoardParam by memcpy, build a device record whose network packet resolves to a chosen
 * model name through VzDeviceTypeManager, and drive widgets as a user would. Tests that load a
 * block call setDevice before setParam, because the device picks the group box (standard or J13
 * layout) and the channel and power lists. getParam always fills a struct that starts as a copy of
 * a block, so any byte it leaves alone compares equal.
 */
#include "forms/vznormalsingleparamform.h"
#include "fakeblocks.h"
#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzdevicetypemanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <cstring>

// The radar board form: what it shows of a block, and that a write puts back
// exactly the user's edits and every other byte as it was read.
class tst_radarform : public QObject
{
    Q_OBJECT
private slots:
    // Each _data slot fills the row table that QTest runs the slot of the same name, without the
    // suffix, against, once per row.
    void roundTripChangesOnlyCommand_data();
    void roundTripChangesOnlyCommand();
    void oneWidgetChangesOnlyItsBytes_data();
    void oneWidgetChangesOnlyItsBytes();
    void editedToTheShownValueIsWritten_data();
    void editedToTheShownValueIsWritten();
    void editsStayInsideTheirLayout_data();
    void editsStayInsideTheirLayout();
    void showsTheBlock();
    void plausibleFakeBlockShowsAsIs_data();
    void plausibleFakeBlockShowsAsIs();
    void channelAndPowerLists_data();
    void channelAndPowerLists();
    void framePresets();
    void clearParam();
    void layoutAndAdvancedRows();
    void clockFollowsPc();
};

namespace {

// ---- block bytes, written by offset so that the struct layout is checked too

template <typename T>
void put(QByteArray &block, int offset, T value)
{
    // Copies the value's raw bytes in host order with no bounds check, so offset plus sizeof(T)
    // must lie inside the block. The sb_DistanceUnit row expects 0x1234 as bytes 34 12, so the
    // expected bytes here match a little-endian host.
    std::memcpy(block.data() + offset, &value, sizeof(T));
}

template <typename T>
QByteArray bytesOf(T value)
{
    // Gives the same host-order bytes as put, so a row's expected field content is built exactly
    // the way the block itself was.
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof(T));
}

stRadarBoardParam toParam(const QByteArray &bytes)
{
    stRadarBoardParam param;
    // Precondition: the block must be exactly the struct's size. Q_ASSERT checks this only in
    // debug builds.
    Q_ASSERT(bytes.size() == int(sizeof(param)));
    // Every byte of the struct, padding and reserved fields included, comes from the block, so
    // round trips can compare the whole block.
    std::memcpy(&param, bytes.constData(), sizeof(param));
    return param;
}

QByteArray toBytes(const stRadarBoardParam &param)
{
    // Copies the whole struct, so QCOMPARE against a block covers every byte and not only the
    // named fields.
    return QByteArray(reinterpret_cast<const char *>(&param), sizeof(param));
}

QByteArray emptyBlock()
{
    // All payload bytes start at zero; the builders below then set only the fields they need.
    QByteArray block(RADARBOARDPARAM_SIZE, '\0');
    // The first 12 bytes are the header. The length argument counts only what follows it, so a
    // block of RADARBOARDPARAM_SIZE bytes announces RADARBOARDPARAM_SIZE - 12. Byte 4 is the
    // command byte that the tests overwrite in their expected blocks.
    block.replace(0, 12, FakeBlocks::header(CMD_GET_BOARD_PARAM, RADARBOARDPARAM_SIZE - 12));
    return block;
}

// Standard layout, every value inside its widget's range.
QByteArray standardBlock()
{
    QByteArray b = emptyBlock();
    put(b, 12, 45.5f);      // northAngle
    put(b, 16, 1.5f);       // rollAngle
    put(b, 20, 3.25f);      // pitchAngle
    put(b, 24, qint32(100)); // longitude
    put(b, 28, qint32(30)); // latitude
    put(b, 32, 6.5f);       // height
    put(b, 36, 10.0f);      // horizontalAngle
    put(b, 40, quint32(7)); // selfCheckState
    // Eight clock bytes at offset 44. showsTheBlock and j13Block use the same bytes and compare
    // both time edits against one QDateTime.
    b.replace(44, 8, QByteArray::fromHex("2420031505134559")); // 2024-03-15 13:45:59
    put(b, 52, 20.0f);      // checkThreshold
    put(b, 56, 15.5f);      // cfarThreshold
    // 33 and 7 differ from both frame-rate presets (80/8 and 40/10 in framePresets), so a preset
    // applied on load would show up as a changed count.
    b[60] = 33;             // clutterUnitNum
    b[61] = 7;              // filteringNum
    b[62] = 12;             // forgetFactor
    b[63] = 2;              // clutterDopplerUnit
    put(b, 64, quint16(300)); // distanceUnit
    put(b, 66, quint16(500)); // crossThreshold
    // The tuning voltages are stored as signed hundredths: -123 is shown as -1.23 and 456 as 4.56
    // in showsTheBlock.
    put(b, 68, qint16(-123)); // vtune1
    put(b, 70, qint16(456));  // vtune2
    // Byte 1 selects the second cb_Frame item. framePresets later switches to index 0 and expects
    // this byte written as 0.
    b[72] = 1;              // frameRate
    b[73] = 1;              // antennaPointing
    b[74] = 1;              // frequency
    b[75] = 0;              // frequencyNum: model default
    b[76] = 1;              // waveType
    b[77] = 30;             // installPitchAngle
    b[78] = 55;             // installHeight
    // No widget owns this byte; roundTripChangesOnlyCommand requires it back unchanged.
    b[79] = char(0xA5);     // reserved
    b[80] = 3;              // sensibility
    b[81] = 1;              // crossEnable
    b[82] = 0;              // nearCrossEnable
    b[83] = 1;              // timeMode
    // Bytes 84 to 87 are in neither writable list of editsStayInsideTheirLayout, so any write to
    // them fails that test.
    b.replace(84, 4, QByteArray::fromHex("deadbeef"));
    b[88] = 4;              // power
    b[89] = 0;              // powerTable
    b[90] = 6;              // cycle
    // Every builder calls this after its last byte change, and tests that patch a built block call
    // it again.
    FakeBlocks::sealBoardBlock(b);
    return b;
}

// Standard layout full of values that the widgets cannot show.
QByteArray unshowableBlock()
{
    // Starting from the standard block keeps every field not overwritten here showable.
    QByteArray b = standardBlock();
    put(b, 12, -5.5f);              // negative angle
    put(b, 16, 400.0f);             // above 360
    // roundTripChangesOnlyCommand compares this block byte for byte, so the write must keep these
    // exact bits and not rebuild the field from what the widget shows.
    b.replace(20, 4, QByteArray::fromHex("0100c07f")); // a NaN with a payload
    put(b, 24, qint32(-120));       // western longitude
    put(b, 28, qint32(-33));        // southern latitude
    put(b, 32, 150.0f);             // height above 100
    put(b, 36, 1.0e-9f);            // below the shown decimals
    put(b, 40, quint32(1000000));   // self-check state above 999999
    b.replace(44, 8, QByteArray::fromHex("24201a1505134559")); // month nibble 0x1A
    put(b, 52, 720.25f);            // above 360
    put(b, 56, 120.0f);             // CFAR threshold above 90
    put(b, 68, qint16(-32768));
    b[72] = 7;                      // frame rate outside the list
    b[73] = 9;                      // antenna pointing outside the list
    b[74] = 9;                      // channel 10 of 4
    // With a count of 4 and channel byte 9, cb_Frequency has no matching item and shows index -1.
    b[75] = 4;
    // Wave type 0 gives le_WaveType a different text than the value 1 in standardBlock (compare
    // the two checks in showsTheBlock).
    b[76] = 0;
    // Any non-zero byte still shows as checked (showsTheBlock checks chb_Cross), but a write must
    // keep 2 and 0x80, not turn them into 1.
    b[81] = 2;                      // non-zero enable values
    b[82] = char(0x80);
    b[83] = 4;                      // time mode outside the list
    b[88] = 20;                     // power outside the list
    b[89] = 3;
    // char(200) stores byte 200 (0xC8); sb_Cycle shows it clamped to 15.
    b[90] = char(200);              // cycle above 15
    FakeBlocks::sealBoardBlock(b);
    return b;
}

// J13 layout; the bytes it does not use carry a pattern.
QByteArray j13Block()
{
    // Starts from a patterned block, so any byte the J13 layout must not touch is non-zero and a
    // stray write shows in the comparisons.
    QByteArray b = FakeBlocks::radarBoardBlock(3);
    b.replace(44, 8, QByteArray::fromHex("2420031505134559"));
    put(b, 52, 1500.5f);   // cfar1Threshold
    put(b, 56, 2.75f);     // cfar2Threshold
    put(b, 60, 0.5f);      // azim
    put(b, 64, 1024.0f);   // dfft
    // sb_MicroWaveVersion shows this value in hex, as "1f".
    b[68] = 0x1F;          // microWaveVersion
    // Channel items are numbered from 1, so byte 2 selects index 2 and cb_Frequency_2 shows "3".
    b[74] = 2;             // frequency
    b[75] = 0;             // frequencyNum
    FakeBlocks::sealBoardBlock(b);
    return b;
}

// ---- devices

// A record whose network block names the given model; an unknown name gives a
// type that is in no table entry.
stRadarSearchResonse deviceOf(const QString &model)
{
    stRadarSearchResonse device;
    // Tests use only the form's handling of the model; the address is fixed.
    device.ip = QStringLiteral("127.0.0.2");
    // Fallback record for a name found in no entry. modelOf turns it into "2_0xBEEF", the name the
    // "unknown model" row of channelAndPowerLists asks for.
    device.packet.type = 0xBEEF;
    device.packet.subType = 2;
    // Picks the table entry by its display name, so the tests name models through DeviceModelNames
    // rather than raw type numbers.
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->name == model) {
            device.packet.type = entry->type;
            device.packet.subType = entry->subType;
            device.packet.vendor = entry->vendor;
            // Packs variantBit into bit 0 and variant into bits 1 to 3, the layout modelOf
            // unpacks. For example, variantBit 1 and variant 5 give 1 | (5 << 1) = 11.
            device.packet.idFlags = quint8((entry->variantBit & 1) | ((entry->variant & 7) << 1));
            // The first entry with the name wins. Tests then check that modelOf maps the record
            // back to the same name before relying on it.
            break;
        }
    }
    return device;
}

QString modelOf(const stRadarSearchResonse &device)
{
    const RespondPacketEx &p = device.packet;
    // Inverse of deviceOf. It asks the manager for the name from the packet fields, unpacking
    // idFlags bit 0 and bits 1 to 3.
    return VzDeviceTypeManager::instance()->deviceName(p.type, p.subType, p.vendor, p.idFlags & 1,
                                                        (p.idFlags >> 1) & 7);
}

// ---- widgets

// Sets a value the way the user would.
void setWidget(QWidget *widget, const QVariant &value)
{
    // The spin box and combo branches go through the widget's own setter, so its range clamps and
    // change signals apply as they would for a user. A combo takes an index, so -1 clears the
    // selection.
    if (auto box = qobject_cast<QDoubleSpinBox *>(widget))
        box->setValue(value.toDouble());
    else if (auto box = qobject_cast<QSpinBox *>(widget))
        box->setValue(value.toInt());
    else if (auto box = qobject_cast<QComboBox *>(widget))
        box->setCurrentIndex(value.toInt());
    else if (auto box = qobject_cast<QCheckBox *>(widget))
        box->setChecked(value.toBool());
    else
        QFAIL("unexpected widget class");
}

// Gives a widget some other value than the one it shows.
void changeWidget(QWidget *widget)
{
    // A value below the maximum steps up, one at the maximum steps down, so the value always
    // changes unless minimum equals maximum. Example: sb_Cycle clamped to 15 goes to 14.
    if (auto box = qobject_cast<QDoubleSpinBox *>(widget))
        box->setValue(box->value() < box->maximum() ? box->value() + 1 : box->value() - 1);
    else if (auto box = qobject_cast<QSpinBox *>(widget))
        box->setValue(box->value() < box->maximum() ? box->value() + 1 : box->value() - 1);
    else if (auto box = qobject_cast<QComboBox *>(widget)) {
        if (box->count() > 0) // the other layout's lists stay empty
            box->setCurrentIndex((box->currentIndex() + 1) % box->count());
    } else if (auto box = qobject_cast<QCheckBox *>(widget)) {
        // Toggling always gives the other state, whatever the byte held.
        box->setChecked(!box->isChecked());
    }
}

const QStringList &editableWidgetNames()
{
    // Lists the editable widgets of both group boxes, so editsStayInsideTheirLayout also edits the
    // hidden layout's widgets and can check that their changes are not written.
    static const QStringList names = {
        "dsb_NorthAngle", "dsb_RollAngle", "dsb_CabrageaAngle", "dsb_Lngitude", "dsb_Latidute", "dsb_Height",
        "dsb_HHorizontalAngle", "dsb_CheckThreshold", "dsb_CfarThreshold", "sb_DistanceUnit",
        "sb_SundryGraphNum", "sb_FilteringNum", "cb_Frame", "sb_ForgetFactor", "cb_AntennaPointing",
        "cb_Power", "sb_Sensibility", "sb_ClutterDopplerUnit", "sb_CrossThreshold", "sb_Cycle", "chb_Cross",
        "chb_NearCross", "cb_TimeFormat", "cb_Frequency", "sb_CabrageaAngleNew", "sb_HeightNew",
        "dsb_CFAR1Threshold", "dsb_CFAR2Threshold", "dsb_AZIM", "dsb_DFFT", "cb_Frequency_2",
    };
    return names;
}

QStringList dbmList(const QString &last)
{
    // Ten fixed dBm entries plus one model-dependent last entry, 11 items in all, the count
    // clearParam expects cb_Power to keep.
    return {"10dBm", "8dBm", "6dBm", "4dBm", "2dBm", "0dBm", "-5dBm", "-10dBm", "-15dBm", "-20dBm", last};
}

QStringList itemsOf(const QComboBox *box)
{
    // Reads item texts in index order, so list comparisons also check the order.
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

} // namespace

// Needs a local named form in the calling test, which the lambda captures by reference. A missing
// widget calls qFatal, which ends the whole test run instead of failing one row.
#define WIDGET(Class, name) \
    ([&]() { \
        auto *w = form.findChild<Class *>(QStringLiteral(name)); \
        if (!w) \
            qFatal("no widget %s", name); \
        return w; \
    }())

void tst_radarform::roundTripChangesOnlyCommand_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("block");
    // When true, hideAdvancedParam runs before the device and block are loaded, so hidden rows
    // must still write back their bytes unchanged.
    QTest::addColumn<bool>("hideAdvanced");
    using namespace DeviceModelNames;
    QTest::newRow("standard") << RDM_J03() << standardBlock() << false;
    QTest::newRow("standard, unshowable values") << RDM_E06() << unshowableBlock() << false;
    QTest::newRow("standard, unshowable values, advanced rows hidden") << RDM_E01() << unshowableBlock() << true;
    // A patterned block in the standard layout: every byte is non-zero, so a field dropped or
    // shifted by getParam shows up.
    QTest::newRow("standard, byte pattern") << RDM_J02() << FakeBlocks::radarBoardBlock(5) << false;
    QTest::newRow("J13") << RDM_J13() << j13Block() << false;
    // J13C with a pattern: bytes only the standard layout uses must come back as read.
    QTest::newRow("J13C, byte pattern") << RDM_J13C() << FakeBlocks::radarBoardBlock(9) << false;
}

void tst_radarform::roundTripChangesOnlyCommand()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, block);
    QFETCH(bool, hideAdvanced);

    const stRadarSearchResonse device = deviceOf(model);
    // Makes sure deviceOf found the model. Otherwise the row would silently test the fallback
    // record.
    QCOMPARE(modelOf(device), model);
    vzNormalSingleParamForm form;
    if (hideAdvanced)
        form.hideAdvancedParam();
    form.setDevice(device);
    // Loading another block first checks that nothing from it leaks into the next write.
    form.setParam(toParam(FakeBlocks::radarBoardBlock(77))); // an earlier device's block
    form.setParam(toParam(block));

    // Both commands must give the same bytes apart from byte 4.
    for (quint8 cmd : {quint8(CMD_MODIFY_BOARD), quint8(CMD_SOLIDIFY_BOARD)}) {
        // Starts from a copy of the block, so fields getParam leaves alone already match. Other
        // tests check that edited fields are really written.
        stRadarBoardParam written = toParam(block);
        form.getParam(&written, cmd);
        QByteArray expected = block;
        expected[4] = char(cmd);
        QCOMPARE(toBytes(written), expected);
    }
}

void tst_radarform::oneWidgetChangesOnlyItsBytes_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");

    const QString standard = DeviceModelNames::RDM_E01();
    // Rows for the standard layout. Each names a widget, the value the user sets, and the bytes
    // expected at the offset.
    auto row = [&](const char *widget, const QVariant &value, int offset, const QByteArray &bytes) {
        QTest::newRow(widget) << standard << QString::fromLatin1(widget) << value << offset << bytes;
    };
    row("dsb_NorthAngle", 12.5, 12, bytesOf(12.5f));
    row("dsb_RollAngle", 1.25, 16, bytesOf(1.25f));
    row("dsb_CabrageaAngle", 2.5, 20, bytesOf(2.5f));
    // The field is a qint32, so only the whole-number part is written: 116.9999999 gives 116, not
    // 117.
    row("dsb_Lngitude", 116.9999999, 24, bytesOf(qint32(116)));
    row("dsb_Latidute", 39.5, 28, bytesOf(qint32(39)));
    row("dsb_Height", 7.75, 32, bytesOf(7.75f));
    row("dsb_HHorizontalAngle", 359.5, 36, bytesOf(359.5f));
    row("dsb_CheckThreshold", 12.0, 52, bytesOf(12.0f));
    row("dsb_CfarThreshold", 89.5, 56, bytesOf(89.5f));
    row("sb_SundryGraphNum", 77, 60, QByteArray::fromHex("4d"));
    row("sb_FilteringNum", 9, 61, QByteArray::fromHex("09"));
    // 200 fits the unsigned byte as c8.
    row("sb_ForgetFactor", 200, 62, QByteArray::fromHex("c8"));
    row("sb_ClutterDopplerUnit", 3, 63, QByteArray::fromHex("03"));
    // Written little-endian: 0x1234 becomes bytes 34 12.
    row("sb_DistanceUnit", 0x1234, 64, QByteArray::fromHex("3412"));
    // 65535 fills the unsigned 16-bit field exactly.
    row("sb_CrossThreshold", 65535, 66, QByteArray::fromHex("ffff"));
    row("cb_AntennaPointing", 3, 73, QByteArray::fromHex("03"));
    row("cb_Frequency", 3, 74, QByteArray::fromHex("03"));
    row("sb_CabrageaAngleNew", 45, 77, QByteArray::fromHex("2d"));
    row("sb_HeightNew", 60, 78, QByteArray::fromHex("3c"));
    row("sb_Sensibility", 5, 80, QByteArray::fromHex("05"));
    // The standard block holds 1 here, so unchecking must write 00.
    row("chb_Cross", false, 81, QByteArray::fromHex("00"));
    row("chb_NearCross", true, 82, QByteArray::fromHex("01"));
    row("cb_TimeFormat", 3, 83, QByteArray::fromHex("03"));
    row("cb_Power", 10, 88, QByteArray::fromHex("0a"));
    row("sb_Cycle", 15, 90, QByteArray::fromHex("0f"));
    // An empty combo (index -1) writes the byte ff, the low byte of -1.
    QTest::newRow("combo emptied by the user") << standard << QStringLiteral("cb_TimeFormat") << QVariant(-1) << 83
                                               << QByteArray::fromHex("ff");

    // J13C rows use j13Block, and their offsets 52 to 67 and 74 overlap fields of the standard
    // layout.
    const QString j13 = DeviceModelNames::RDM_J13C();
    QTest::newRow("dsb_CFAR1Threshold") << j13 << QStringLiteral("dsb_CFAR1Threshold") << QVariant(1234.5) << 52 << bytesOf(1234.5f);
    QTest::newRow("dsb_CFAR2Threshold") << j13 << QStringLiteral("dsb_CFAR2Threshold") << QVariant(0.25) << 56 << bytesOf(0.25f);
    // 100000 is written exactly, so the widget's range must reach it.
    QTest::newRow("dsb_AZIM") << j13 << QStringLiteral("dsb_AZIM") << QVariant(100000.0) << 60 << bytesOf(100000.0f);
    QTest::newRow("dsb_DFFT") << j13 << QStringLiteral("dsb_DFFT") << QVariant(3.0) << 64 << bytesOf(3.0f);
    QTest::newRow("cb_Frequency_2") << j13 << QStringLiteral("cb_Frequency_2") << QVariant(3) << 74 << QByteArray::fromHex("03");
}

void tst_radarform::oneWidgetChangesOnlyItsBytes()
{
    QFETCH(QString, model);
    QFETCH(QString, widget);
    QFETCH(QVariant, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);

    const stRadarSearchResonse device = deviceOf(model);
    QCOMPARE(modelOf(device), model);
    // Picks the block that matches the layout the model selects.
    const bool j13 = model == DeviceModelNames::RDM_J13C();
    const QByteArray block = j13 ? j13Block() : standardBlock();

    vzNormalSingleParamForm form;
    form.setDevice(device);
    form.setParam(toParam(block));
    QWidget *target = form.findChild<QWidget *>(widget);
    QVERIFY(target);
    setWidget(target, value);

    stRadarBoardParam written = toParam(block);
    form.getParam(&written, CMD_MODIFY_BOARD);
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    // Only the widget's bytes and the command byte may differ from the loaded block.
    expected.replace(offset, bytes.size(), bytes);
    // Comparing space-separated hex makes a failing row show which bytes differ.
    QCOMPARE(toBytes(written).toHex(' '), expected.toHex(' '));
}

void tst_radarform::editedToTheShownValueIsWritten_data()
{
    // A value the widget cannot show; the user then enters what it shows.
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("input"); // typed text, or "up-down" for two steps
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("written");
    // The row name's -12.5 is the roll angle the test patches in at offset 16, shown clamped to 0.
    QTest::newRow("roll angle -12.5 shows 0, 0 typed") << "dsb_RollAngle" << "0" << 16 << bytesOf(0.0f);
    QTest::newRow("CFAR 120 shows 90, 90 typed") << "dsb_CfarThreshold" << "90" << 56 << bytesOf(90.0f);
    // One byte of value 15: the shown maximum, replacing the loaded 200.
    QTest::newRow("cycle 200 shows 15, stepped up and down") << "sb_Cycle" << "up-down" << 90 << QByteArray(1, 15);
}

void tst_radarform::editedToTheShownValueIsWritten()
{
    QFETCH(QString, widget);
    QFETCH(QString, input);
    QFETCH(int, offset);
    QFETCH(QByteArray, written);

    QByteArray block = unshowableBlock();
    // Replaces the 400.0 roll angle of the unshowable block, then seals again because the block
    // changed after sealing.
    put(block, 16, -12.5f);
    FakeBlocks::sealBoardBlock(block);
    vzNormalSingleParamForm form;
    form.setDevice(deviceOf(DeviceModelNames::RDM_J03()));
    form.setParam(toParam(block));
    auto *box = form.findChild<QAbstractSpinBox *>(widget);
    QVERIFY(box);
    // Remembers the clamped text so the test can confirm the edit ends on the same display.
    const QString shown = box->text();
    // Down then Up leaves the box on the clamped maximum. The user has still edited it, so the
    // shown value, not the loaded one, must be written.
    if (input == QLatin1String("up-down")) {
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Up); // back at the maximum it showed
    } else {
        // Ctrl+A selects the whole text, so the typed input replaces it instead of being inserted.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, input);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // The display is unchanged although the value came from the user; the write below must still
    // carry it.
    QCOMPARE(box->text(), shown);

    stRadarBoardParam param = toParam(block);
    form.getParam(&param, CMD_MODIFY_BOARD);
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    expected.replace(offset, written.size(), written);
    // Only the edited field changes: the other unshowable fields keep their loaded bytes.
    QCOMPARE(toBytes(param).toHex(), expected.toHex());

    // A new block forgets the edit: written back as read again.
    form.setParam(toParam(block));
    // A fresh copy of the block, because param still holds the previous write.
    param = toParam(block);
    form.getParam(&param, CMD_MODIFY_BOARD);
    expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    QCOMPARE(toBytes(param).toHex(), expected.toHex());
}

void tst_radarform::editsStayInsideTheirLayout_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QList<int>>("writable");

    // Standard layout offsets that may change: command byte 4, 12 to 43, 52 to 74, and single
    // bytes 77, 78, 80 to 83, 88 and 90. The clock at 44 to 51 and bytes 75, 76, 79, 84 to 87 and
    // 89 must stay.
    QList<int> standard = {4, 77, 78, 80, 81, 82, 83, 88, 90};
    for (int i = 12; i <= 43; ++i)
        standard << i;
    for (int i = 52; i <= 74; ++i)
        standard << i;
    // The J13 layout may change only the command byte, offsets 52 to 67 and the channel byte 74.
    QList<int> j13 = {4, 74};
    for (int i = 52; i <= 67; ++i)
        j13 << i;

    QTest::newRow("standard") << DeviceModelNames::RDM_E07() << standardBlock() << standard;
    QTest::newRow("standard, unshowable values") << DeviceModelNames::RDM_J09C() << unshowableBlock() << standard;
    QTest::newRow("J13") << DeviceModelNames::RDM_J13() << j13Block() << j13;
}

void tst_radarform::editsStayInsideTheirLayout()
{
    // Every editable widget of both group boxes changed at once: the write
    // touches only the fields of the layout in force.
    QFETCH(QString, model);
    QFETCH(QByteArray, block);
    QFETCH(QList<int>, writable);

    vzNormalSingleParamForm form;
    form.setDevice(deviceOf(model));
    form.setParam(toParam(block));
    // Widgets of the hidden group box are edited too; their edits must not reach the block.
    for (const QString &name : editableWidgetNames()) {
        QWidget *widget = form.findChild<QWidget *>(name);
        QVERIFY2(widget, qPrintable(name));
        changeWidget(widget);
    }

    stRadarBoardParam written = toParam(block);
    form.getParam(&written, CMD_SOLIDIFY_BOARD);
    const QByteArray got = toBytes(written);
    QCOMPARE(quint8(got.at(4)), quint8(CMD_SOLIDIFY_BOARD));
    // Every byte outside the layout's writable set must match the loaded block.
    for (int i = 0; i < RADARBOARDPARAM_SIZE; ++i) {
        if (!writable.contains(i))
            QVERIFY2(got.at(i) == block.at(i), qPrintable(QStringLiteral("byte %1 changed").arg(i)));
    }
    // Both layouts write here, so these checks make sure the edits did reach the block and the
    // test is not passing on a form that writes nothing.
    QVERIFY(got.mid(52, 16) != block.mid(52, 16));
    QVERIFY(got.at(74) != block.at(74));
}

void tst_radarform::showsTheBlock()
{
    vzNormalSingleParamForm form;
    form.setDevice(deviceOf(DeviceModelNames::RDM_E01()));
    QByteArray block = standardBlock();
    // A whole-number longitude, so the shown text can be compared with its seven decimals.
    put(block, 24, qint32(116));
    form.setParam(toParam(block));

    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_Lngitude")->text(), QStringLiteral("116.0000000"));
    // -123 hundredths shown with seven decimals.
    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_VTUNE1")->text(), QStringLiteral("-1.2300000"));
    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_VTUNE2")->value(), 4.56);
    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_NorthAngle")->value(), 45.5);
    QCOMPARE(WIDGET(QSpinBox, "sb_DistanceUnit")->value(), 300);
    QCOMPARE(WIDGET(QSpinBox, "sb_SelfCheckSatate")->value(), 7);
    QCOMPARE(WIDGET(QComboBox, "cb_Frame")->currentText(), QStringLiteral("高帧率"));
    // On this block the accumulate combo follows the high frame rate, but the unshowable block
    // below leaves it at -1.
    QCOMPARE(WIDGET(QComboBox, "cb_AccumulateCycle")->currentText(), QStringLiteral("1024"));
    QCOMPARE(WIDGET(QComboBox, "cb_AntennaPointing")->currentText(), QStringLiteral("左"));
    QCOMPARE(WIDGET(QComboBox, "cb_TimeFormat")->currentText(), QStringLiteral("NTP对时"));
    QCOMPARE(WIDGET(QComboBox, "cb_Frequency")->currentText(), QStringLiteral("2"));
    QCOMPARE(WIDGET(QComboBox, "cb_Power")->currentText(), QStringLiteral("2dBm"));
    QVERIFY(WIDGET(QCheckBox, "chb_Cross")->isChecked());
    QVERIFY(!WIDGET(QCheckBox, "chb_NearCross")->isChecked());
    QCOMPARE(WIDGET(QLineEdit, "le_WaveType")->text(), QStringLiteral("新波形"));
    // Local time, so the comparison matches how the edit shows the radar clock.
    const QDateTime radarTime(QDate(2024, 3, 15), QTime(13, 45, 59), Qt::LocalTime);
    QCOMPARE(WIDGET(QDateTimeEdit, "dte_radarTime")->dateTime(), radarTime);

    // Values the widgets cannot show are clamped on screen (the write keeps
    // them, see roundTripChangesOnlyCommand); a clock with a bad digit leaves
    // the time edit as it was.
    form.setParam(toParam(unshowableBlock()));
    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_CfarThreshold")->value(), 90.0);
    // -33 lies below the box's minimum and shows as 0.
    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_Latidute")->value(), 0.0);
    // 1000000 is clamped to the box's maximum, 999999.
    QCOMPARE(WIDGET(QSpinBox, "sb_SelfCheckSatate")->value(), 999999);
    QCOMPARE(WIDGET(QSpinBox, "sb_Cycle")->value(), 15);
    QCOMPARE(WIDGET(QComboBox, "cb_Frame")->currentIndex(), -1);
    QCOMPARE(WIDGET(QComboBox, "cb_AccumulateCycle")->currentIndex(), -1); // no frame-rate preset on load
    QCOMPARE(WIDGET(QComboBox, "cb_Frequency")->currentIndex(), -1);
    QCOMPARE(WIDGET(QComboBox, "cb_Power")->currentIndex(), -1);
    QVERIFY(WIDGET(QCheckBox, "chb_Cross")->isChecked());
    QCOMPARE(WIDGET(QLineEdit, "le_WaveType")->text(), QStringLiteral("旧波形"));
    // Still the clock from the block before, since the month nibble of this block is not a valid
    // digit.
    QCOMPARE(WIDGET(QDateTimeEdit, "dte_radarTime")->dateTime(), radarTime);

    // J13 layout.
    form.setDevice(deviceOf(DeviceModelNames::RDM_J13()));
    form.setParam(toParam(j13Block()));
    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_CFAR1Threshold")->value(), 1500.5);
    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_DFFT")->value(), 1024.0);
    // The version spin box displays in hex, so 0x1F reads "1f".
    QCOMPARE(WIDGET(QSpinBox, "sb_MicroWaveVersion")->text(), QStringLiteral("1f"));
    QCOMPARE(WIDGET(QComboBox, "cb_Frequency_2")->currentText(), QStringLiteral("3"));
    QCOMPARE(WIDGET(QDateTimeEdit, "dte_radarTime_2")->dateTime(), radarTime);
}

// The simulated radars that scripts/try.sh shows: every field of their board
// block lies within what the form can show, for every radar model.
void tst_radarform::plausibleFakeBlockShowsAsIs_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("device");
    QStringList seen;
    // Only radar board entries, each name once, since several table entries may share a name.
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->boardKind != BOARD_RADAR || seen.contains(entry->name))
            continue;
        seen << entry->name;
        // Four simulated devices per model, each with its own plausible block.
        for (int device = 0; device < 4; ++device)
            QTest::addRow("%s device %d", qPrintable(entry->name), device) << entry->name << device;
    }
}

void tst_radarform::plausibleFakeBlockShowsAsIs()
{
    QFETCH(QString, model);
    QFETCH(int, device);
    // Both J13 models use the J13 layout and its block builder.
    const bool j13 = model == DeviceModelNames::RDM_J13() || model == DeviceModelNames::RDM_J13C();
    const stRadarBoardParam p = toParam(FakeBlocks::plausibleRadarBoardBlock(device, j13));
    vzNormalSingleParamForm form;
    form.setDevice(deviceOf(model));
    form.setParam(p);

    // The clock must decode to a valid time, or the edit comparisons below would mean nothing.
    const QDateTime clock = p.radarTime.toDateTime();
    QVERIFY(clock.isValid());
    // Widgets hold doubles and the fields are floats, so values are compared within 1e-6 rather
    // than exactly.
    auto near = [](double shown, double value) { return qAbs(shown - value) < 1e-6; };
    if (j13) {
        QVERIFY(near(WIDGET(QDoubleSpinBox, "dsb_CFAR1Threshold")->value(), p.cfar1Threshold));
        QVERIFY(near(WIDGET(QDoubleSpinBox, "dsb_CFAR2Threshold")->value(), p.cfar2Threshold));
        QVERIFY(near(WIDGET(QDoubleSpinBox, "dsb_AZIM")->value(), p.azim));
        QVERIFY(near(WIDGET(QDoubleSpinBox, "dsb_DFFT")->value(), p.dfft));
        QCOMPARE(WIDGET(QSpinBox, "sb_MicroWaveVersion")->value(), int(p.microWaveVersion));
        QCOMPARE(WIDGET(QComboBox, "cb_Frequency_2")->currentIndex(), int(p.frequency));
        QCOMPARE(WIDGET(QDateTimeEdit, "dte_radarTime_2")->dateTime(), clock);
        // The J13 layout has none of the standard widgets checked below.
        return;
    }
    // Each standard double widget with the field value it must show; the tuning voltages are
    // divided by 100.
    const struct {
        const char *name;
        double value;
    } doubles[] = {
        {"dsb_NorthAngle", p.northAngle},         {"dsb_RollAngle", p.rollAngle},
        {"dsb_CabrageaAngle", p.pitchAngle},      {"dsb_Lngitude", double(p.longitude)},
        {"dsb_Latidute", double(p.latitude)},     {"dsb_Height", p.height},
        {"dsb_HHorizontalAngle", p.horizontalAngle}, {"dsb_CheckThreshold", p.checkThreshold},
        {"dsb_CfarThreshold", p.cfarThreshold},   {"dsb_VTUNE1", p.vtune1 / 100.0},
        {"dsb_VTUNE2", p.vtune2 / 100.0},
    };
    for (const auto &d : doubles)
        QVERIFY2(near(form.findChild<QDoubleSpinBox *>(d.name)->value(), d.value), d.name);
    // Spin boxes must show the stored integer exactly, with no clamping.
    const struct {
        const char *name;
        int value;
    } ints[] = {
        {"sb_CabrageaAngleNew", p.installPitchAngle}, {"sb_HeightNew", p.installHeight},
        {"sb_ClutterDopplerUnit", p.clutterDopplerUnit}, {"sb_CrossThreshold", p.crossThreshold},
        {"sb_Cycle", p.cycle},                       {"sb_DistanceUnit", p.distanceUnit},
        {"sb_FilteringNum", p.filteringNum},         {"sb_ForgetFactor", p.forgetFactor},
        {"sb_SelfCheckSatate", int(p.selfCheckState)}, {"sb_Sensibility", p.sensibility},
        {"sb_SundryGraphNum", p.clutterUnitNum},
    };
    for (const auto &i : ints)
        QVERIFY2(form.findChild<QSpinBox *>(i.name)->value() == i.value, i.name);
    // For these combos the item index equals the stored byte.
    const struct {
        const char *name;
        int value;
    } combos[] = {
        {"cb_Frame", p.frameRate},           {"cb_AntennaPointing", p.antennaPointing},
        {"cb_TimeFormat", p.timeMode},       {"cb_Frequency", p.frequency},
        {"cb_Power", p.power},
    };
    for (const auto &c : combos)
        QVERIFY2(form.findChild<QComboBox *>(c.name)->currentIndex() == c.value, c.name);
    QCOMPARE(WIDGET(QDateTimeEdit, "dte_radarTime")->dateTime(), clock);
    // A time mode is shown, not an empty box.
    QVERIFY(!WIDGET(QComboBox, "cb_TimeFormat")->currentText().isEmpty());
}

void tst_radarform::channelAndPowerLists_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("frequencyNum");
    QTest::addColumn<int>("powerTable");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("shownCount");
    QTest::addColumn<QStringList>("powers");

    using namespace DeviceModelNames;
    // The range table: a default entry plus ten others, 11 items like the dBm lists.
    const QStringList range = {"默认", "600米", "500米", "400米", "350米", "300米",
                               "250米", "200米", "150米", "100米", "50米"};
    const QStringList dbmOff = dbmList(QStringLiteral("关闭"));
    const QStringList dbm45 = dbmList(QStringLiteral("-45dBm"));
    // A count of 0 means the model's default channel count: 16 for E06, 8 for E03, 6 for J02 and 4
    // for J03X or E01. The spin box then shows 0.
    QTest::newRow("E06 default count") << RDM_E06() << 0 << 0 << 16 << 0 << dbmOff;
    QTest::newRow("E07 model power table") << RDM_E07() << 0 << 1 << 16 << 0 << dbmOff;
    QTest::newRow("E03 default count") << RDM_E03() << 0 << 0 << 8 << 0 << dbmOff;
    QTest::newRow("E08 default count") << RDM_E08() << 0 << 2 << 6 << 0 << dbm45;
    // For J02 the power table byte chooses the list: 0 gives dBm entries, 1 the range table. E07
    // and E01 show the model's own list despite table byte 1.
    QTest::newRow("J02 dBm table") << RDM_J02() << 0 << 0 << 6 << 0 << dbmOff;
    QTest::newRow("J02 range table") << RDM_J02() << 0 << 1 << 6 << 0 << range;
    QTest::newRow("J09C range table") << RDM_J09C() << 5 << 1 << 5 << 5 << range;
    QTest::newRow("J03X range table") << RDM_J03X() << 0 << 1 << 4 << 0 << range;
    QTest::newRow("E01 model power table") << RDM_E01() << 0 << 1 << 4 << 0 << dbm45;
    // A name in no table entry falls back to 4 channels and the list ending in -45dBm.
    QTest::newRow("unknown model") << QStringLiteral("2_0xBEEF") << 0 << 1 << 4 << 0 << dbm45;
    // A count of 20 gives 20 channel items, but the spin box shows only 16.
    QTest::newRow("20 channels") << RDM_E01() << 20 << 0 << 20 << 16 << dbmOff;
    // J13 power lists are not checked, since that layout has no cb_Power.
    QTest::newRow("J13") << RDM_J13() << 0 << 1 << 4 << 0 << QStringList();
    QTest::newRow("J13C with count") << RDM_J13C() << 12 << 0 << 12 << 12 << QStringList();
}

void tst_radarform::channelAndPowerLists()
{
    QFETCH(QString, model);
    QFETCH(int, frequencyNum);
    QFETCH(int, powerTable);
    QFETCH(int, channels);
    QFETCH(int, shownCount);
    QFETCH(QStringList, powers);

    const stRadarSearchResonse device = deviceOf(model);
    QCOMPARE(modelOf(device), model);
    const bool j13 = model == DeviceModelNames::RDM_J13() || model == DeviceModelNames::RDM_J13C();
    QByteArray block = j13 ? j13Block() : standardBlock();
    // Channel byte 1 must select index 1 in every row, whatever the list length.
    block[74] = 1;
    block[75] = char(frequencyNum);
    // Power byte 2 selects index 2; it is checked only for the standard layout.
    block[88] = 2;
    block[89] = char(powerTable);

    vzNormalSingleParamForm form;
    form.setDevice(device);
    form.setParam(toParam(block));

    QStringList numbers;
    // Expected channel texts run from "1" to the channel count.
    for (int i = 1; i <= channels; ++i)
        numbers << QString::number(i);
    QComboBox *frequency = j13 ? WIDGET(QComboBox, "cb_Frequency_2") : WIDGET(QComboBox, "cb_Frequency");
    QSpinBox *count = j13 ? WIDGET(QSpinBox, "sb_FrequencyNum_2") : WIDGET(QSpinBox, "sb_FrequencyNum");
    QCOMPARE(itemsOf(frequency), numbers);
    QCOMPARE(frequency->currentIndex(), 1);
    QCOMPARE(count->value(), shownCount);
    if (!j13) {
        QCOMPARE(itemsOf(WIDGET(QComboBox, "cb_Power")), powers);
        QCOMPARE(WIDGET(QComboBox, "cb_Power")->currentIndex(), 2);
    }
}

void tst_radarform::framePresets()
{
    vzNormalSingleParamForm form;
    form.setDevice(deviceOf(DeviceModelNames::RDM_E01()));
    const QByteArray block = standardBlock(); // high frame rate, 33 clutter and 7 filtering units
    form.setParam(toParam(block));

    QComboBox *frame = WIDGET(QComboBox, "cb_Frame");
    QComboBox *accumulate = WIDGET(QComboBox, "cb_AccumulateCycle");
    QSpinBox *clutter = WIDGET(QSpinBox, "sb_SundryGraphNum");
    QSpinBox *filtering = WIDGET(QSpinBox, "sb_FilteringNum");
    // Loading does not apply a frame-rate preset.
    QCOMPARE(clutter->value(), 33); // a loaded block keeps its own counts
    QCOMPARE(filtering->value(), 7);

    // Choosing index 0 loads its preset: 80 clutter units, 8 filtering units and an accumulate
    // cycle of 2048.
    frame->setCurrentIndex(0);
    QCOMPARE(clutter->value(), 80);
    QCOMPARE(filtering->value(), 8);
    QCOMPARE(accumulate->currentText(), QStringLiteral("2048"));

    // The preset counts are written like user edits, at offsets 60 and 61, along with frame byte
    // 72 set to 0.
    stRadarBoardParam written = toParam(block);
    form.getParam(&written, CMD_MODIFY_BOARD);
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    expected[60] = 80;
    expected[61] = 8;
    expected[72] = 0;
    QCOMPARE(toBytes(written).toHex(' '), expected.toHex(' '));

    // Index 1 gives the other preset: 40 and 10 with a cycle of 1024.
    frame->setCurrentIndex(1);
    QCOMPARE(clutter->value(), 40);
    QCOMPARE(filtering->value(), 10);
    QCOMPARE(accumulate->currentText(), QStringLiteral("1024"));
}

void tst_radarform::clearParam()
{
    vzNormalSingleParamForm form;
    form.setDevice(deviceOf(DeviceModelNames::RDM_E01()));
    form.setParam(toParam(standardBlock()));
    form.clearParam();

    // Clearing resets the combos to their first item but keeps their items.
    QCOMPARE(WIDGET(QComboBox, "cb_Frame")->currentIndex(), 0);
    QCOMPARE(WIDGET(QComboBox, "cb_Power")->currentIndex(), 0);
    QCOMPARE(WIDGET(QComboBox, "cb_Power")->count(), 11); // items stay
    QCOMPARE(WIDGET(QComboBox, "cb_AccumulateCycle")->currentIndex(), 0);
    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_NorthAngle")->value(), 0.0);
    QCOMPARE(WIDGET(QSpinBox, "sb_SundryGraphNum")->value(), 0); // the low-rate preset is cleared too
    QCOMPARE(WIDGET(QSpinBox, "sb_FilteringNum")->value(), 0);
    QVERIFY(!WIDGET(QCheckBox, "chb_Cross")->isChecked());
    // Some widgets keep the loaded values: the tuning voltage and the install height from byte 78.
    QCOMPARE(WIDGET(QDoubleSpinBox, "dsb_VTUNE1")->value(), -1.23); // untouched
    QCOMPARE(WIDGET(QSpinBox, "sb_HeightNew")->value(), 55);
    // The time edit jumps to the PC clock, within 5 seconds.
    QVERIFY(qAbs(WIDGET(QDateTimeEdit, "dte_radarTime")->dateTime().secsTo(QDateTime::currentDateTime())) < 5);

    // A cleared form shows no block: a write from it puts back nothing but the command.
    const QByteArray block = FakeBlocks::radarBoardBlock(4);
    stRadarBoardParam written = toParam(block);
    form.getParam(&written, CMD_MODIFY_BOARD);
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    QCOMPARE(toBytes(written), expected);
}

void tst_radarform::layoutAndAdvancedRows()
{
    vzNormalSingleParamForm form;
    // A fresh form, before any device, shows the standard group box and hides the J13 one.
    QGroupBox *standard = WIDGET(QGroupBox, "groupBox_Single");
    QGroupBox *j13 = WIDGET(QGroupBox, "groupBox_Single_2");
    QVERIFY(!standard->isHidden());
    QVERIFY(j13->isHidden());

    // Each setDevice shows the box of the model's layout and hides the other, in both directions.
    form.setDevice(deviceOf(DeviceModelNames::RDM_J13C()));
    QVERIFY(standard->isHidden());
    QVERIFY(!j13->isHidden());
    form.setDevice(deviceOf(DeviceModelNames::RDM_J03()));
    QVERIFY(!standard->isHidden());
    QVERIFY(j13->isHidden());

    // Called after setDevice here; roundTripChangesOnlyCommand calls it before.
    form.hideAdvancedParam();
    // Advanced rows hidden by hideAdvancedParam.
    for (const char *name : {"labelSingle_CHECK_THRESHOLD", "dsb_CheckThreshold", "sb_SundryGraphNum",
                             "cb_Power", "dsb_VTUNE1", "chb_Cross", "pb_TestTime", "le_WaveType",
                             "sb_CabrageaAngleNew", "labelSingle_CLUTTER_DOPPLER_UNIT_7", "sb_HeightNew",
                             "labelSingle_CLUTTER_DOPPLER_UNIT_9", "chb_NearCross"})
        QVERIFY2(form.findChild<QWidget *>(name)->isHidden(), name);
    // Basic rows stay visible after hideAdvancedParam.
    for (const char *name : {"dsb_NorthAngle", "dsb_Lngitude", "cb_Frequency", "dte_radarTime",
                             "cb_TimeFormat", "sb_FrequencyNum", "chb_SynchronizeSystem_Time"})
        QVERIFY2(!form.findChild<QWidget *>(name)->isHidden(), name);
}

void tst_radarform::clockFollowsPc()
{
    vzNormalSingleParamForm form;
    form.setDevice(deviceOf(DeviceModelNames::RDM_E01()));
    QByteArray block = standardBlock();
    block.replace(44, 8, QByteArray::fromHex("0120020306040506")); // 2001-02-03 04:05:06
    form.setParam(toParam(block));
    QDateTimeEdit *edit = WIDGET(QDateTimeEdit, "dte_radarTime");
    // The J13 layout's time edit must follow the PC too, though its layout is hidden.
    QDateTimeEdit *edit2 = WIDGET(QDateTimeEdit, "dte_radarTime_2");
    const QDateTime radarTime(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::LocalTime);
    QCOMPARE(edit->dateTime(), radarTime);

    QCheckBox *follow = WIDGET(QCheckBox, "chb_SynchronizeSystem_Time");
    // click toggles the box and emits the signal a user's click would.
    follow->click();
    QVERIFY(follow->isChecked());
    // Polls for up to 3000 ms until the edit shows the PC time.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(edit->dateTime().secsTo(QDateTime::currentDateTime())) < 5, 3000);
    QVERIFY(qAbs(edit2->dateTime().secsTo(QDateTime::currentDateTime())) < 5);

    // A new block shows the radar's clock again and stops following the PC.
    form.setParam(toParam(block));
    QVERIFY(!follow->isChecked());
    QCOMPARE(edit->dateTime(), radarTime);
    // Waits longer than a second, so an update from a running clock would have changed the edit.
    QTest::qWait(1300);
    QCOMPARE(edit->dateTime(), radarTime);

    // The clock is never written.
    stRadarBoardParam written = toParam(block);
    follow->click();
    // Waits until the edit has left the radar time, so the write below happens while it shows
    // another time.
    QTRY_VERIFY_WITH_TIMEOUT(edit->dateTime() != radarTime, 3000);
    form.getParam(&written, CMD_MODIFY_BOARD);
    // The clock bytes still match the block, although the edit showed another time.
    QCOMPARE(toBytes(written).mid(44, 8), block.mid(44, 8));
}

// QTEST_MAIN creates the application object the widgets need and runs each private slot. The moc
// include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_radarform)
#include "tst_radarform.moc"
