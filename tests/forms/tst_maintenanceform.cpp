/*
 * Loads board parameter blocks into the maintenance form with setParam, then calls getParam on a
 * copy of the block that was read, and compares the result byte for byte as hex. Blocks come from
 * saneBlock, whose values all fit their widgets, from unshowableBlock, whose values do not, or
 * from FakeBlocks. toParam and toBytes move between QByteArray and stMaintenanceBoardParam. Each
 * expected block is the block read with byte 4 set to the write command, plus only the bytes of
 * widgets changed after setParam. clearParam is checked for the values it shows and for leaving
 * nothing behind for the next block.
 */
#include "forms/vzmaintenanceboardsingleparamform.h"
#include "fakeblocks.h"
#include "widgets/txipaddressedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>
#include <cstring>

// The maintenance board form: what it shows of a block, and that a write puts
// back exactly the user's edits and every other byte as it was read.
class tst_maintenanceform : public QObject
{
    Q_OBJECT
private slots:
    void roundTripChangesOnlyCommand_data();
    void roundTripChangesOnlyCommand();
    void oneWidgetChangesOnlyItsBytes_data();
    void oneWidgetChangesOnlyItsBytes();
    void editedToTheSameValueCounts();
    void showsTheBlock();
    void clearParamAndEarlierDevice();
};

namespace {

template <typename T>
void put(QByteArray &block, int offset, T value)
{
    // Copies the value in host byte order; expectations such as 34 12 for 0x1234 assume a
    // little-endian host.
    std::memcpy(block.data() + offset, &value, sizeof(T));
}

stMaintenanceBoardParam toParam(const QByteArray &bytes)
{
    stMaintenanceBoardParam param;
    // The block must be exactly the struct's size; the assert is active only in debug builds.
    Q_ASSERT(bytes.size() == int(sizeof(param)));
    std::memcpy(&param, bytes.constData(), sizeof(param));
    return param;
}

QByteArray toBytes(const stMaintenanceBoardParam &param)
{
    return QByteArray(reinterpret_cast<const char *>(&param), sizeof(param));
}

// Every value inside its widget's range.
QByteArray saneBlock()
{
    QByteArray b(MAINTENANCEBOARDPARAM_SIZE, '\0');
    // A 12-byte header comes first, built for CMD_GET_BOARD_PARAM with the length of the rest of
    // the block.
    b.replace(0, 12, FakeBlocks::header(CMD_GET_BOARD_PARAM, MAINTENANCEBOARDPARAM_SIZE - 12));
    b[12] = 3;                  // 9600
    b[13] = 9;                  // 115200
    b[14] = 0;                  // 1200
    b[15] = 11;                 // 256000
    put(b, 16, quint16(4321));  // roadId
    put(b, 18, quint16(30));    // heartbeat
    b.replace(20, 4, QByteArray::fromHex("c0a80164")); // 192.168.1.100
    put(b, 24, quint16(9000));  // serverPort
    b[26] = 0;                  // relay 1 on
    b[27] = 1;                  // relay 2 off
    b.replace(28, 20, "89860012345678901234");
    b.replace(49, 5, "\xAA\xBB\xCC\xDD\xEE"); // after the SIM text's NUL
    // Bytes 49 to 53 and 88 to 90 belong to no widget, so the round trip checks that they come
    // back as read.
    b.replace(88, 3, "\x11\x22\x33");
    // Sealing comes after every field is in place, so it covers the final bytes.
    FakeBlocks::sealBoardBlock(b);
    return b;
}

// Values the widgets cannot show.
QByteArray unshowableBlock()
{
    QByteArray b = saneBlock();
    // The serial lists hold 12 items, so index 12 is past their end.
    b[12] = 12;                 // past the list
    b[15] = char(0xFE);
    put(b, 24, quint16(0));     // port 0: the spin box shows 1
    b[26] = 2;                  // neither on nor off
    b[27] = char(0x80);
    // Bytes 28 to 90 all become 'S', overwriting the unshown bytes saneBlock put at 49 and 88.
    b.replace(28, 63, QByteArray(63, 'S')); // SIM text of 63 bytes, no NUL
    FakeBlocks::sealBoardBlock(b);
    return b;
}

} // namespace

// Needs a local named form in scope; a missing widget ends the run through qFatal instead of
// returning null.
#define WIDGET(Class, name) \
    ([&]() { \
        auto *w = form.findChild<Class *>(QStringLiteral(name)); \
        if (!w) \
            qFatal("no widget %s", name); \
        return w; \
    }())

void tst_maintenanceform::roundTripChangesOnlyCommand_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::newRow("sane") << saneBlock();
    QTest::newRow("unshowable values") << unshowableBlock();
    QTest::newRow("byte pattern") << FakeBlocks::radarBoardBlock(5);
}

void tst_maintenanceform::roundTripChangesOnlyCommand()
{
    QFETCH(QByteArray, block);
    vzMaintenanceBoardSingleParamForm form;
    // An earlier device's block is loaded first, so nothing it left in the widgets may reach the
    // write of the next block.
    form.setParam(toParam(FakeBlocks::radarBoardBlock(77))); // an earlier device's block
    form.setParam(toParam(block));
    // Both write commands must change byte 4 alone; the expectation is not resealed, so no other
    // byte may move.
    for (quint8 cmd : {quint8(CMD_MODIFY_BOARD), quint8(CMD_SOLIDIFY_BOARD)}) {
        stMaintenanceBoardParam written = toParam(block);
        form.getParam(&written, cmd);
        QByteArray expected = block;
        expected[4] = char(cmd);
        QCOMPARE(toBytes(written).toHex(' '), expected.toHex(' '));
    }
}

void tst_maintenanceform::oneWidgetChangesOnlyItsBytes_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes"); // empty: nothing but the command changes

    auto row = [](const char *tag, const QByteArray &block, const char *widget, const QVariant &value, int offset,
                  const QByteArray &bytes) {
        // The widget name as QString and the value as QVariant let one row shape serve combo
        // boxes, spin boxes, check boxes and line edits.
        QTest::newRow(tag) << block << QString::fromLatin1(widget) << value << offset << bytes;
    };
    const QByteArray sane = saneBlock();
    const QByteArray odd = unshowableBlock();
    row("serial 1", sane, "cb_Serial1Bits", 5, 12, QByteArray::fromHex("05"));
    row("serial 2", sane, "cb_Serial2Bits", 0, 13, QByteArray::fromHex("00"));
    row("serial 3", sane, "cb_Serial3Bits", 9, 14, QByteArray::fromHex("09"));
    row("serial 4, was past the list", odd, "cb_Serial4Bits", 2, 15, QByteArray::fromHex("02"));
    // 0x1234 is written low byte first, as 34 12.
    row("road id", sane, "sb_RoadID", 0x1234, 16, QByteArray::fromHex("3412"));
    row("heartbeat", sane, "sb_HeartbeatFrequency", 65535, 18, QByteArray::fromHex("ffff"));
    row("server ip", sane, "le_ServerIP", "10.1.2.3", 20, QByteArray::fromHex("0a010203"));
    // An emptied address edit writes nothing, so bytes 20 to 23 keep the address that was read.
    row("server ip emptied", sane, "le_ServerIP", "", 20, QByteArray());
    row("server port", odd, "sb_ServerPort", 4660, 24, QByteArray::fromHex("3412"));
    // Relay bytes are 1 for unchecked and 0 for checked; the row of value 2 shows a check also
    // writes 0.
    row("relay 1 off", sane, "cb_Relay1", false, 26, QByteArray::fromHex("01"));
    row("relay 2 on", sane, "cb_Relay2", true, 27, QByteArray::fromHex("00"));
    row("relay 1 of value 2 switched on", odd, "cb_Relay1", true, 26, QByteArray::fromHex("00"));
}

void tst_maintenanceform::oneWidgetChangesOnlyItsBytes()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, widget);
    QFETCH(QVariant, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);

    vzMaintenanceBoardSingleParamForm form;
    form.setParam(toParam(block));
    QWidget *target = form.findChild<QWidget *>(widget);
    QVERIFY(target);
    // Setters are used instead of user input, and the form must still count each one as an edit.
    if (auto *box = qobject_cast<QComboBox *>(target))
        box->setCurrentIndex(value.toInt());
    else if (auto *box = qobject_cast<QSpinBox *>(target))
        box->setValue(value.toInt());
    else if (auto *box = qobject_cast<QCheckBox *>(target))
        box->setChecked(value.toBool());
    else if (auto *edit = qobject_cast<QLineEdit *>(target))
        edit->setText(value.toString());

    stMaintenanceBoardParam written = toParam(block);
    form.getParam(&written, CMD_MODIFY_BOARD);
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    // Equal-length replace overwrites in place; an empty bytes value leaves expected as read apart
    // from the command byte.
    expected.replace(offset, bytes.size(), bytes);
    QCOMPARE(toBytes(written).toHex(' '), expected.toHex(' '));
}

void tst_maintenanceform::editedToTheSameValueCounts()
{
    // The user's edits end on the value shown, which is not the value read:
    // the field takes the shown value.
    const QByteArray block = unshowableBlock();
    vzMaintenanceBoardSingleParamForm form;
    form.show();
    form.setParam(toParam(block));

    auto *port = WIDGET(QSpinBox, "sb_ServerPort");
    // The port read as 0 shows as 1.
    QCOMPARE(port->value(), 1);
    port->selectAll();
    // Typing over the selection needs the form shown, which happened before setParam.
    QTest::keyClicks(port, QStringLiteral("1")); // typed over the same number
    QCOMPARE(port->value(), 1);

    auto *relay = WIDGET(QCheckBox, "cb_Relay2");
    QVERIFY(!relay->isChecked());
    relay->click(); // on
    relay->click(); // off again
    QVERIFY(!relay->isChecked());

    stMaintenanceBoardParam written = toParam(block);
    form.getParam(&written, CMD_MODIFY_BOARD);
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    expected[24] = 1;
    expected[25] = 0;
    // The port bytes become 01 00 and relay 2 becomes 01 for unchecked, replacing the 0 and 0x80
    // that were read.
    expected[27] = 1;
    QCOMPARE(toBytes(written).toHex(' '), expected.toHex(' '));
}

void tst_maintenanceform::showsTheBlock()
{
    vzMaintenanceBoardSingleParamForm form;
    form.setParam(toParam(saneBlock()));
    QCOMPARE(WIDGET(QComboBox, "cb_Serial1Bits")->currentText(), QStringLiteral("9600"));
    QCOMPARE(WIDGET(QComboBox, "cb_Serial2Bits")->currentText(), QStringLiteral("115200"));
    QCOMPARE(WIDGET(QComboBox, "cb_Serial3Bits")->currentText(), QStringLiteral("1200"));
    QCOMPARE(WIDGET(QComboBox, "cb_Serial4Bits")->currentText(), QStringLiteral("256000"));
    // Twelve items means indexes 0 to 11, so the unshowable block's 12 and 0xFE leave no
    // selection.
    QCOMPARE(WIDGET(QComboBox, "cb_Serial1Bits")->count(), 12);
    QCOMPARE(WIDGET(QSpinBox, "sb_RoadID")->value(), 4321);
    QCOMPARE(WIDGET(QSpinBox, "sb_HeartbeatFrequency")->value(), 30);
    QCOMPARE(WIDGET(txIpAddressEdit, "le_ServerIP")->text(), QStringLiteral("192.168.1.100"));
    QCOMPARE(WIDGET(QSpinBox, "sb_ServerPort")->value(), 9000);
    QVERIFY(WIDGET(QCheckBox, "cb_Relay1")->isChecked());
    QVERIFY(!WIDGET(QCheckBox, "cb_Relay2")->isChecked());
    QCOMPARE(WIDGET(QLineEdit, "le_SIMSn")->text(), QStringLiteral("89860012345678901234"));
    QVERIFY(WIDGET(QLineEdit, "le_SIMSn")->isReadOnly());

    form.setParam(toParam(unshowableBlock()));
    QCOMPARE(WIDGET(QComboBox, "cb_Serial1Bits")->currentIndex(), -1);
    QCOMPARE(WIDGET(QComboBox, "cb_Serial4Bits")->currentIndex(), -1);
    QCOMPARE(WIDGET(QSpinBox, "sb_ServerPort")->value(), 1);
    QVERIFY(!WIDGET(QCheckBox, "cb_Relay1")->isChecked());
    QCOMPARE(WIDGET(QLineEdit, "le_SIMSn")->text(), QString(20, 'S')); // its first 20 characters
}

void tst_maintenanceform::clearParamAndEarlierDevice()
{
    vzMaintenanceBoardSingleParamForm form;
    form.setParam(toParam(saneBlock()));
    // The edit is made before clearParam, and the next block's write must not carry it.
    WIDGET(QSpinBox, "sb_RoadID")->setValue(7); // an edit for the earlier device
    form.clearParam();
    for (const char *name : {"cb_Serial1Bits", "cb_Serial2Bits", "cb_Serial3Bits", "cb_Serial4Bits"})
        QCOMPARE(form.findChild<QComboBox *>(name)->currentIndex(), 0);
    QCOMPARE(WIDGET(QSpinBox, "sb_RoadID")->value(), 0);
    QCOMPARE(WIDGET(QSpinBox, "sb_HeartbeatFrequency")->value(), 0);
    QCOMPARE(WIDGET(txIpAddressEdit, "le_ServerIP")->text(), QStringLiteral("0.0.0.0"));
    // The port shows 1 after clearing, not 0.
    QCOMPARE(WIDGET(QSpinBox, "sb_ServerPort")->value(), 1);
    QVERIFY(!WIDGET(QCheckBox, "cb_Relay1")->isChecked());
    QVERIFY(!WIDGET(QCheckBox, "cb_Relay2")->isChecked());
    QVERIFY(WIDGET(QLineEdit, "le_SIMSn")->text().isEmpty());

    // The next device's block goes back with nothing of the earlier edit or
    // of the cleared widgets.
    const QByteArray next = FakeBlocks::radarBoardBlock(21);
    form.setParam(toParam(next));
    stMaintenanceBoardParam written = toParam(next);
    form.getParam(&written, CMD_MODIFY_BOARD);
    // The expectation is FakeBlocks::withCmd applied to next and CMD_MODIFY_BOARD, compared as raw
    // bytes.
    QCOMPARE(toBytes(written), FakeBlocks::withCmd(next, CMD_MODIFY_BOARD));
}

QTEST_MAIN(tst_maintenanceform)
#include "tst_maintenanceform.moc"
