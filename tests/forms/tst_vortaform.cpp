/*
 * Builds control-unit blocks as raw bytes at fixed offsets, copies them into stVortaBoardParam
 * with memcpy, and loads them into the form with setParam. getParam then writes into a fresh copy
 * of the same block. Each test compares the written bytes in hex against the block as read, with
 * byte 4 set to the command and only the edited field replaced. Widgets are changed either through
 * their setters or by clicks and key presses, and advanced rows are switched with
 * showAdvancedParam before or after loading. In the data-driven tests, the _data slot supplies the
 * block, the widget and the expected bytes.
 */
#include "forms/vzvortasingleparamform.h"
#include "fakeblocks.h"
#include "widgets/txipaddressedit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextCodec>
#include <QtTest>
#include <cstring>

// The control-unit form: what it shows of a block, that a write puts back
// exactly the user's edits and every other byte as read, the password rule
// and the advanced rows.
class tst_vortaform : public QObject
{
    Q_OBJECT
private slots:
    void roundTripChangesOnlyCommand_data();
    void roundTripChangesOnlyCommand();
    void oneWidgetChangesOnlyItsBytes_data();
    void oneWidgetChangesOnlyItsBytes();
    void editedToTheSameValueCounts();
    void showsTheBlock();
    void password_data();
    void password();
    void passwordIsMasked();
    void advancedRows();
    void clearParamAndEarlierDevice();
    void clockFollowsPc();
};

namespace {

// Copies value in host byte order. On a little-endian host, quint32(8000) at offset 64 becomes 40
// 1f 00 00. The bytes written must fit inside the block.
template <typename T>
void put(QByteArray &block, int offset, T value)
{
    std::memcpy(block.data() + offset, &value, sizeof(T));
}

// Uses the same byte layout as put. This builds the expected bytes of a numeric field written by
// getParam.
template <typename T>
QByteArray bytesOf(T value)
{
    return QByteArray(reinterpret_cast<const char *>(&value), sizeof(T));
}

// The block must be exactly the size of the struct. The assert checks this only in debug builds.
stVortaBoardParam toParam(const QByteArray &bytes)
{
    stVortaBoardParam param;
    Q_ASSERT(bytes.size() == int(sizeof(param)));
    std::memcpy(&param, bytes.constData(), sizeof(param));
    return param;
}

// Gives the struct back as raw bytes so that whole blocks can be compared in hex.
QByteArray toBytes(const stVortaBoardParam &param)
{
    return QByteArray(reinterpret_cast<const char *>(&param), sizeof(param));
}

// The platform address fields hold GBK bytes. The expected bytes for Chinese text are built with
// this encoding.
QByteArray gbk(const QString &text)
{
    return QTextCodec::codecForName("GBK")->fromUnicode(text);
}

// Every value inside its widget's range; reserved bytes and the tails of the
// texts carry a pattern.
QByteArray saneBlock()
{
    // Starts from the generated block for 3, then replaces each field a widget shows. Bytes not
    // set below keep the generated pattern.
    QByteArray b = FakeBlocks::vortaBoardBlock(3);
    b.replace(12, 12, QByteArray::fromHex("c0a80a02ffffff00c0a80a01")); // inner ip, mask, gateway
    // The text ends in a NUL, so the form shows only the text, and the bytes after it keep the
    // pattern.
    const QByteArray platform = gbk(QStringLiteral("平台.cn")) + '\0';
    b.replace(24, platform.size(), platform);
    put(b, 64, quint32(8000));
    // The second platform address, nine bytes including its NUL.
    b.replace(68, 9, QByteArray("10.0.0.9\0", 9));
    put(b, 108, quint32(8001));
    b.replace(112, 8, QByteArray::fromHex("2420031505134559")); // 2024-03-15 13:45:59
    b.replace(120, 4, QByteArray::fromHex("0a000001"));
    put(b, 124, quint32(9000));
    b.replace(128, 4, QByteArray::fromHex("0a000002"));
    put(b, 132, quint32(9001));
    b.replace(136, 16, QByteArray("ntp.example.org\0", 16));
    b.replace(180, 4, QByteArray::fromHex("0a000003"));
    put(b, 184, quint32(7000));
    b[188] = 1;                     // ntp on
    b[189] = 2;                     // current detection
    put(b, 190, quint16(500));
    b.replace(192, 4, QByteArray::fromHex("03010203")); // password 3 1 2 3
    b[196] = 1;
    b[197] = 20;
    b[198] = 2;
    b[199] = 30;
    b[200] = 0;
    b[201] = 1;
    b[202] = 1;
    b[203] = 0;
    // The read-only version field, shown as 1.2.3.4.5.6.7.8.
    b.replace(204, 8, QByteArray::fromHex("0102030405060708"));
    b.replace(212, 6, QByteArray::fromHex("000101000100"));
    b[218] = 2;                     // serial port
    b[219] = 'E';
    b.replace(220, 4, QByteArray::fromHex("0a000004"));
    put(b, 224, quint32(6000));
    put(b, 228, quint32(9600));
    b[232] = 8;
    b[233] = 1;
    b[234] = 60;
    b[235] = 20;
    // Called only after the last change to the block. withPassword calls it again after its own
    // edit.
    FakeBlocks::sealBoardBlock(b);
    return b;
}

// Values the widgets cannot show.
QByteArray unshowableBlock()
{
    QByteArray b = saneBlock();
    // Forty bytes with no terminator are shown as all 40 characters.
    b.replace(24, 40, QByteArray(40, 'p'));  // a text of 40 bytes, no NUL
    // A spin box clamps these values: 0 is shown as 1, and both 70000 and 0xFFFFFFFF are shown as
    // 65535. The original bytes must still go back unchanged.
    put(b, 64, quint32(0));                  // ports outside 1..65535
    put(b, 108, quint32(70000));
    put(b, 124, quint32(0xFFFFFFFF));
    // An invalid month leaves the time widget showing the time it already had.
    b.replace(112, 8, QByteArray::fromHex("24201a1505134559")); // month nibble 0x1A
    b[188] = 7;                              // non-zero: on
    b[189] = 0;                              // no selection
    put(b, 190, quint16(0));                 // threshold below 1
    b.replace(192, 4, QByteArray::fromHex("05020201")); // a digit above 3
    b[196] = 2;                              // shown off
    b[197] = 0;                              // shown as 1
    b[198] = 9;
    b[199] = 0;
    b[200] = char(0xFF);
    b[212] = 7;                              // no selection
    b[217] = char(0x80);
    b[218] = 0;
    b[219] = 0x58;                           // shown as odd parity
    // With a baud rate that is not in the list, the combo keeps its earlier selection.
    put(b, 228, quint32(4800));              // not in the list
    b[232] = 5;
    b[233] = 0;
    b[234] = 0;
    FakeBlocks::sealBoardBlock(b);
    return b;
}

// Takes the block by value, puts the four password bytes at 192 and reseals it.
QByteArray withPassword(QByteArray block, const QByteArray &digits)
{
    block.replace(192, 4, digits);
    FakeBlocks::sealBoardBlock(block);
    return block;
}

// Sets a value the way a program would; the form counts it as the user's.
void setWidget(QWidget *widget, const QVariant &value)
{
    if (auto box = qobject_cast<QSpinBox *>(widget))
        box->setValue(value.toInt());
    else if (auto box = qobject_cast<QComboBox *>(widget))
        box->setCurrentIndex(value.toInt());
    else if (auto box = qobject_cast<QCheckBox *>(widget))
        box->setChecked(value.toBool());
    else if (auto edit = qobject_cast<QLineEdit *>(widget))
        edit->setText(value.toString());
    else
        QFAIL("unexpected widget class");
}

// These widgets must be hidden exactly when the advanced rows are hidden. The list is built once,
// on first use.
const QStringList &advancedWidgetNames()
{
    static const QStringList names = {
        "cb_VortaNtp", "cb_ErrorCheck", "cb_RedClose", "cb_YellowMode", "cb_GreenClase", "cb_GreenRedClash",
        "labelSingle_dateTimeEdit_5", "cb_ErrorCheckMode", "cb_SetPassWord", "sb_VORTAPassWord_1",
        "sb_VORTAPassWord_2", "sb_VORTAPassWord_3", "sb_VORTAPassWord_4", "labelSingle_dateTimeEdit_6",
        "sb_ElectThread", "labelSingle_dateTimeEdit_7", "sb_ChannelErrorNum", "labelSingle_dateTimeEdit_9",
        "sb_HitchCount", "labelSingle_dateTimeEdit_8", "cb_HitchMode", "labelSingle_dateTimeEdit_10",
        "le_lightBroadVersion", "labelSingle_dateTimeEdit_12", "cb_redGreenClashCheckDo",
        "labelSingle_dateTimeEdit_11", "cb_greenClashCheckDo", "labelSingle_dateTimeEdit_14",
        "cb_greenErrorCheckDo", "labelSingle_dateTimeEdit_13", "cb_redLightCloseDo",
        "labelSingle_dateTimeEdit_16", "cb_redErrorCheckDo", "labelSingle_dateTimeEdit_15",
        "cb_yellowErrorCheckDo", "labelSingle_dateTimeEdit_18", "cb_busCheck", "labelSingle_dateTimeEdit_17",
        "cb_busCommunicationMode", "label_32", "sb_busPort", "labelNet_IP_3", "le_busIP", "label_36",
        "cb_busDataBit", "label_35", "cb_busBaudRate", "label_38", "sb_busMaxTime", "label_37", "cb_busStopBit",
        "labelSingle_dateTimeEdit_19", "sb_ConfigDelay",
    };
    return names;
}

// These widgets must stay visible whichever way showAdvancedParam is set.
const QStringList &basicWidgetNames()
{
    static const QStringList names = {
        "label_11", "lineEdit_IPInside", "lineEdit_SUBNETMASKInSide", "lineEdit_GATEWAYInside",
        "lineEdit_Platfom_Main_Address", "spinBox__platform_Main_Port", "lineEdit_Platfom_Second_Address",
        "spinBox__platform_Second_Port", "lineEdit_Platfom_configServer_Address",
        "spinBox__platform_configServer_Port", "lineEdit_Trafficlight_ALgo_Main_Address",
        "spinBox__Trafficlight_Algo_Main_Port", "lineEdit_Trafficlight_Algo_Second_Address",
        "spinBox__Trafficlight_Algo_Second_Port", "dte_VortaTime", "chb_SynchronizeSystem_Time",
        "lineEdit_ntp_sever_addr", "label_22",
    };
    return names;
}

} // namespace

// Looks up a child of the local form. When the name is missing it stops the whole run with qFatal,
// so the result can be used without a null check.
#define WIDGET(Class, name) \
    ([&]() { \
        auto *w = form.findChild<Class *>(QStringLiteral(name)); \
        if (!w) \
            qFatal("no widget %s", name); \
        return w; \
    }())

void tst_vortaform::roundTripChangesOnlyCommand_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("advanced");
    // Each row's block goes back unchanged except for the command byte. The false row does this
    // with the advanced rows hidden.
    QTest::newRow("sane") << saneBlock() << true;
    QTest::newRow("unshowable values") << unshowableBlock() << true;
    QTest::newRow("unshowable values, advanced rows hidden") << unshowableBlock() << false;
    // An unedited generated block, with none of the fields fitted to its widget.
    QTest::newRow("byte pattern") << FakeBlocks::vortaBoardBlock(5) << true;
}

void tst_vortaform::roundTripChangesOnlyCommand()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, advanced);
    vzVORTASingleParamForm form;
    form.showAdvancedParam(advanced);
    // Loading another device's block first makes sure nothing from an earlier setParam reaches the
    // write.
    form.setParam(toParam(FakeBlocks::vortaBoardBlock(77))); // an earlier device's block
    form.setParam(toParam(block));
    for (quint8 cmd : {quint8(CMD_MODIFY_BOARD), quint8(CMD_SOLIDIFY_BOARD)}) {
        // The output starts as a copy of the block that was read. Any byte the form changes, or
        // fails to put back, shows up in the comparison.
        stVortaBoardParam written = toParam(block);
        form.getParam(&written, cmd);
        QByteArray expected = block;
        // Byte 4 carries the command. Both the modify and the solidify command must change only
        // that byte.
        expected[4] = char(cmd);
        QCOMPARE(toBytes(written).toHex(' '), expected.toHex(' '));
    }
}

void tst_vortaform::oneWidgetChangesOnlyItsBytes_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("offset");
    // A replace of zero bytes at the offset leaves the expected block unchanged.
    QTest::addColumn<QByteArray>("bytes"); // empty: nothing but the command changes

    const QByteArray sane = saneBlock();
    const QByteArray odd = unshowableBlock();
    // By default the row uses the sane block and takes the widget name as its tag. Rows that
    // repeat a widget supply their own tag to keep tags unique.
    auto row = [&](const char *widget, const QVariant &value, int offset, const QByteArray &bytes,
                   const QByteArray &block = QByteArray(), const char *tag = nullptr) {
        QTest::newRow(tag ? tag : widget) << (block.isEmpty() ? sane : block) << QString::fromLatin1(widget)
                                          << value << offset << bytes;
    };
    row("lineEdit_IPInside", "10.1.2.3", 12, QByteArray::fromHex("0a010203"));
    row("lineEdit_SUBNETMASKInSide", "255.255.0.0", 16, QByteArray::fromHex("ffff0000"));
    row("lineEdit_GATEWAYInside", "10.1.2.254", 20, QByteArray::fromHex("0a0102fe"));
    // Emptying an address leaves the four bytes as they were read.
    row("lineEdit_IPInside", "", 12, QByteArray(), sane, "address emptied");
    row("lineEdit_Platfom_Main_Address", "abc", 24, QByteArray("abc\0", 4));
    // Only "abc" and its NUL are written. The rest of the 40-byte text stays as it was read.
    row("lineEdit_Platfom_Main_Address", "abc", 24, QByteArray("abc\0", 4), odd, "text of 40 bytes replaced");
    row("spinBox__platform_Main_Port", 65535, 64, bytesOf(quint32(65535)));
    row("lineEdit_Platfom_Second_Address", QStringLiteral("备用平台"), 68, gbk(QStringLiteral("备用平台")) + '\0');
    row("spinBox__platform_Second_Port", 1, 108, bytesOf(quint32(1)));
    row("lineEdit_Trafficlight_ALgo_Main_Address", "172.16.0.1", 120, QByteArray::fromHex("ac100001"));
    row("spinBox__Trafficlight_Algo_Main_Port", 1234, 124, bytesOf(quint32(1234)));
    row("lineEdit_Trafficlight_Algo_Second_Address", "172.16.0.2", 128, QByteArray::fromHex("ac100002"));
    row("spinBox__Trafficlight_Algo_Second_Port", 4321, 132, bytesOf(quint32(4321)));
    row("lineEdit_ntp_sever_addr", "pool.ntp.org", 136, QByteArray("pool.ntp.org\0", 13));
    row("lineEdit_Platfom_configServer_Address", "192.168.9.9", 180, QByteArray::fromHex("c0a80909"));
    row("spinBox__platform_configServer_Port", 80, 184, bytesOf(quint32(80)));
    row("cb_VortaNtp", false, 188, QByteArray::fromHex("00"));
    // This combo shows a value as index value minus one, so index 0 writes 1. In the sane block, 2
    // is shown as index 1.
    row("cb_ErrorCheckMode", 0, 189, QByteArray::fromHex("01"));
    // 0x1234 is written in host byte order, as 34 12 on a little-endian host.
    row("sb_ElectThread", 0x1234, 190, QByteArray::fromHex("3412"));
    row("cb_ErrorCheck", false, 196, QByteArray::fromHex("00"));
    row("sb_ChannelErrorNum", 255, 197, QByteArray::fromHex("ff"));
    row("cb_HitchMode", 0, 198, QByteArray::fromHex("01"));
    row("sb_HitchCount", 1, 199, QByteArray::fromHex("01"));
    row("cb_GreenClase", true, 200, QByteArray::fromHex("01"));
    row("cb_GreenRedClash", false, 201, QByteArray::fromHex("00"));
    row("cb_RedClose", false, 202, QByteArray::fromHex("00"));
    row("cb_YellowMode", true, 203, QByteArray::fromHex("01"));
    // These action combos write the index itself, with no offset.
    row("cb_greenClashCheckDo", 1, 212, QByteArray::fromHex("01"));
    row("cb_redGreenClashCheckDo", 0, 213, QByteArray::fromHex("00"));
    row("cb_redLightCloseDo", 0, 214, QByteArray::fromHex("00"));
    row("cb_greenErrorCheckDo", 1, 215, QByteArray::fromHex("01"));
    row("cb_yellowErrorCheckDo", 0, 216, QByteArray::fromHex("00"));
    row("cb_redErrorCheckDo", 1, 217, QByteArray::fromHex("01"));
    // The mode combo writes index plus one, so index 2 writes 3. A value of 2 is shown as index 1.
    row("cb_busCommunicationMode", 2, 218, QByteArray::fromHex("03"));
    // The parity combo maps indices to letters: index 0 is 'O', index 1 is 'E' and index 2 is 'N'.
    row("cb_busCheck", 2, 219, QByteArray("N"));
    row("sb_busPort", 502, 224, bytesOf(quint32(502)));
    // Indices map to rates from a list: index 1 writes 7800 and index 3 writes 115200.
    row("cb_busBaudRate", 1, 228, bytesOf(quint32(7800)));
    // Data bits: index 0 writes 7, and a value of 8 is shown as "8". For stop bits, index 1 writes
    // 2.
    row("cb_busDataBit", 0, 232, QByteArray::fromHex("07"));
    row("cb_busStopBit", 1, 233, QByteArray::fromHex("02"));
    row("sb_busMaxTime", 255, 234, QByteArray::fromHex("ff"));
    row("sb_ConfigDelay", 0, 235, QByteArray::fromHex("00"));
    row("cb_busBaudRate", 3, 228, bytesOf(quint32(115200)), odd, "baud rate 4800 replaced");
}

void tst_vortaform::oneWidgetChangesOnlyItsBytes()
{
    QFETCH(QByteArray, block);
    QFETCH(QString, widget);
    QFETCH(QVariant, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);

    vzVORTASingleParamForm form;
    form.showAdvancedParam(true);
    form.setParam(toParam(block));
    QWidget *target = form.findChild<QWidget *>(widget);
    QVERIFY(target);
    // The setter counts as a user edit, so the field takes the widget's value.
    setWidget(target, value);

    stVortaBoardParam written = toParam(block);
    form.getParam(&written, CMD_MODIFY_BOARD);
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    // The expected block is the read block, with the command byte set and only the widget's bytes
    // replaced.
    expected.replace(offset, bytes.size(), bytes);
    QCOMPARE(toBytes(written).toHex(' '), expected.toHex(' '));
}

void tst_vortaform::editedToTheSameValueCounts()
{
    // The user's edits end on the value shown, which is not the value read:
    // the field takes the shown value.
    const QByteArray block = unshowableBlock();
    vzVORTASingleParamForm form;
    form.showAdvancedParam(true);
    form.show();
    form.setParam(toParam(block));

    auto *errors = WIDGET(QSpinBox, "sb_ChannelErrorNum"); // 0 shown as 1
    QCOMPARE(errors->value(), 1);
    // Typing "1" over a shown 1 leaves the value unchanged, yet the field is written as 1 instead
    // of the 0 that was read.
    errors->selectAll();
    QTest::keyClicks(errors, QStringLiteral("1"));

    auto *parity = WIDGET(QComboBox, "cb_busCheck"); // 0x58 shown as odd parity
    QCOMPARE(parity->currentIndex(), 0);
    // Emitting activated stands in for the user choosing the shown item again. The field is then
    // written as 'O' instead of 0x58.
    emit parity->activated(0); // the shown item chosen again

    auto *ntp = WIDGET(QCheckBox, "cb_VortaNtp"); // 7 shown as on
    // Two clicks return the box to checked, so the field is written as 1 instead of the 7 that was
    // read.
    ntp->click();
    ntp->click();
    QVERIFY(ntp->isChecked());

    stVortaBoardParam written = toParam(block);
    form.getParam(&written, CMD_MODIFY_BOARD);
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    expected[197] = 1;
    expected[219] = 'O';
    expected[188] = 1;
    QCOMPARE(toBytes(written).toHex(' '), expected.toHex(' '));
}

void tst_vortaform::showsTheBlock()
{
    vzVORTASingleParamForm form;
    form.setParam(toParam(saneBlock()));
    // The address, mask and gateway come from the twelve bytes that saneBlock sets at offset 12.
    QCOMPARE(WIDGET(txIpAddressEdit, "lineEdit_IPInside")->text(), QStringLiteral("192.168.10.2"));
    QCOMPARE(WIDGET(txIpAddressEdit, "lineEdit_SUBNETMASKInSide")->text(), QStringLiteral("255.255.255.0"));
    QCOMPARE(WIDGET(QLineEdit, "lineEdit_Platfom_Main_Address")->text(), QStringLiteral("平台.cn"));
    QCOMPARE(WIDGET(QLineEdit, "lineEdit_Platfom_Second_Address")->text(), QStringLiteral("10.0.0.9"));
    QCOMPARE(WIDGET(QSpinBox, "spinBox__platform_Main_Port")->value(), 8000);
    QCOMPARE(WIDGET(txIpAddressEdit, "lineEdit_Platfom_configServer_Address")->text(), QStringLiteral("10.0.0.3"));
    QCOMPARE(WIDGET(QLineEdit, "lineEdit_ntp_sever_addr")->text(), QStringLiteral("ntp.example.org"));
    QCOMPARE(WIDGET(QDateTimeEdit, "dte_VortaTime")->dateTime(), QDateTime(QDate(2024, 3, 15), QTime(13, 45, 59)));
    QCOMPARE(WIDGET(QDateTimeEdit, "dte_VortaTime")->displayFormat(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    QVERIFY(WIDGET(QCheckBox, "cb_VortaNtp")->isChecked());
    QCOMPARE(WIDGET(QComboBox, "cb_ErrorCheckMode")->currentIndex(), 1);
    QCOMPARE(WIDGET(QSpinBox, "sb_ElectThread")->value(), 500);
    QCOMPARE(WIDGET(QComboBox, "cb_HitchMode")->currentIndex(), 1);
    QCOMPARE(WIDGET(QLineEdit, "le_lightBroadVersion")->text(), QStringLiteral("1.2.3.4.5.6.7.8"));
    // The version and the bus address are read-only, so no byte test edits them.
    QVERIFY(WIDGET(QLineEdit, "le_lightBroadVersion")->isReadOnly());
    QCOMPARE(WIDGET(QComboBox, "cb_redGreenClashCheckDo")->currentIndex(), 1);
    QCOMPARE(WIDGET(QComboBox, "cb_busCommunicationMode")->currentIndex(), 1);
    QCOMPARE(WIDGET(QComboBox, "cb_busCheck")->currentIndex(), 1);
    QCOMPARE(WIDGET(txIpAddressEdit, "le_busIP")->text(), QStringLiteral("10.0.0.4"));
    QVERIFY(WIDGET(txIpAddressEdit, "le_busIP")->isReadOnly());
    QCOMPARE(WIDGET(QComboBox, "cb_busBaudRate")->currentText(), QStringLiteral("9600"));
    QCOMPARE(WIDGET(QComboBox, "cb_busDataBit")->currentText(), QStringLiteral("8"));
    QCOMPARE(WIDGET(QComboBox, "cb_busStopBit")->currentText(), QStringLiteral("1"));
    QCOMPARE(WIDGET(QSpinBox, "sb_busMaxTime")->value(), 60);

    // Values it cannot show: clamped, without a selection, or the earlier
    // selection kept.
    form.setParam(toParam(unshowableBlock()));
    QCOMPARE(WIDGET(QLineEdit, "lineEdit_Platfom_Main_Address")->text(), QString(40, 'p'));
    QCOMPARE(WIDGET(QSpinBox, "spinBox__platform_Main_Port")->value(), 1);
    QCOMPARE(WIDGET(QSpinBox, "spinBox__platform_Second_Port")->value(), 65535);
    QCOMPARE(WIDGET(QSpinBox, "spinBox__Trafficlight_Algo_Main_Port")->value(), 65535);
    // The unshowable block holds an invalid month, so the time shown by the earlier block stays.
    QCOMPARE(WIDGET(QDateTimeEdit, "dte_VortaTime")->dateTime(), QDateTime(QDate(2024, 3, 15), QTime(13, 45, 59)));
    QCOMPARE(WIDGET(QComboBox, "cb_ErrorCheckMode")->currentIndex(), -1);
    QCOMPARE(WIDGET(QComboBox, "cb_greenClashCheckDo")->currentIndex(), -1);
    // The parity 0x58 selects index 0, the baud rate 4800 keeps 9600, and a zero error count shows
    // as 1.
    QCOMPARE(WIDGET(QComboBox, "cb_busCheck")->currentIndex(), 0);
    QCOMPARE(WIDGET(QComboBox, "cb_busBaudRate")->currentText(), QStringLiteral("9600"));
    QCOMPARE(WIDGET(QSpinBox, "sb_ChannelErrorNum")->value(), 1);
    QVERIFY(!WIDGET(QCheckBox, "cb_ErrorCheck")->isChecked());
    QVERIFY(WIDGET(QCheckBox, "cb_VortaNtp")->isChecked());
}

void tst_vortaform::password_data()
{
    // Every row reseals the sane block with these four bytes in place of its password.
    QTest::addColumn<QByteArray>("read");    // bytes 192..195 as read
    // Steps are separated by commas. "toggle" clicks the box, and "digitN=V" selects spin box N
    // and types V.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("checked");       // the box after setParam
    QTest::addColumn<QByteArray>("written"); // bytes 192..195 written

    const QByteArray set = QByteArray::fromHex("03010203");
    QTest::newRow("set, kept") << set << "" << true << set;
    QTest::newRow("digit above 3, kept") << QByteArray::fromHex("05020201") << "" << true
                                         << QByteArray::fromHex("05020201");
    // Any zero byte means no password: the box is unchecked, the digits show 1, and the four bytes
    // go back as read.
    QTest::newRow("one zero byte: none, kept as read") << QByteArray::fromHex("01000203") << "" << false
                                                       << QByteArray::fromHex("01000203");
    QTest::newRow("second digit entered") << set << "digit2=2" << true << QByteArray::fromHex("03020203");
    // Switching the password off writes four zero bytes.
    QTest::newRow("switched off") << set << "toggle" << true << QByteArray::fromHex("00000000");
    // Switching it on writes the digits as shown, which are all 1 after an unchecked load. Digits
    // typed afterwards replace them one at a time.
    QTest::newRow("switched on") << QByteArray::fromHex("00000000") << "toggle" << false
                                 << QByteArray::fromHex("01010101");
    QTest::newRow("switched on, digits entered") << QByteArray::fromHex("00000000") << "toggle,digit1=3,digit4=2"
                                                 << false << QByteArray::fromHex("03010102");
}

void tst_vortaform::password()
{
    QFETCH(QByteArray, read);
    QFETCH(QString, action);
    QFETCH(bool, checked);
    QFETCH(QByteArray, written);

    const QByteArray block = withPassword(saneBlock(), read);
    vzVORTASingleParamForm form;
    form.showAdvancedParam(true);
    form.show();
    form.setParam(toParam(block));
    auto *box = WIDGET(QCheckBox, "cb_SetPassWord");
    QCOMPARE(box->isChecked(), checked);
    for (int i = 1; i <= 4; ++i) {
        auto *digit = form.findChild<QSpinBox *>(QStringLiteral("sb_VORTAPassWord_%1").arg(i));
        // The digits can be edited only while the box is checked.
        QCOMPARE(digit->isEnabled(), checked);
        if (!checked)
            QCOMPARE(digit->value(), 1);
    }

    for (const QString &step : action.split(',', Qt::SkipEmptyParts)) {
        if (step == QLatin1String("toggle")) {
            box->click();
            continue;
        }
        // Takes the digit number from position 5 and the value after '='. For example, "digit4=2"
        // gives index 4 and the text "2". Only single-digit numbers fit this parse.
        const int index = step.mid(5, 1).toInt();
        auto *digit = form.findChild<QSpinBox *>(QStringLiteral("sb_VORTAPassWord_%1").arg(index));
        QVERIFY(digit->isEnabled());
        digit->selectAll();
        QTest::keyClicks(digit, step.mid(7));
    }

    stVortaBoardParam out = toParam(block);
    form.getParam(&out, CMD_MODIFY_BOARD);
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_BOARD);
    expected.replace(192, 4, written);
    QCOMPARE(toBytes(out).toHex(' '), expected.toHex(' '));
}

void tst_vortaform::passwordIsMasked()
{
    vzVORTASingleParamForm form;
    form.setParam(toParam(withPassword(saneBlock(), QByteArray::fromHex("03010203"))));
    for (int i = 1; i <= 4; ++i) {
        auto *digit = form.findChild<QSpinBox *>(QStringLiteral("sb_VORTAPassWord_%1").arg(i));
        auto *edit = digit->findChild<QLineEdit *>();
        QVERIFY(edit);
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        // Each digit shows a mask character that is not empty and contains no digit.
        QVERIFY(!edit->displayText().isEmpty());
        QVERIFY2(!edit->displayText().contains(QRegularExpression(QStringLiteral("[0-9]"))),
                 qPrintable(edit->displayText()));
    }
}

void tst_vortaform::advancedRows()
{
    vzVORTASingleParamForm form;
    form.show();
    // isVisible is true only once the form itself has been shown. Waiting for exposure makes the
    // visibility checks meaningful.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Hiding, showing and hiding again checks that both switches work, including hiding after the
    // rows were shown.
    for (bool show : {false, true, false}) {
        form.showAdvancedParam(show);
        for (const QString &name : advancedWidgetNames()) {
            QWidget *widget = form.findChild<QWidget *>(name);
            QVERIFY2(widget, qPrintable(name));
            QVERIFY2(widget->isVisible() == show, qPrintable(name));
        }
        for (const QString &name : basicWidgetNames())
            QVERIFY2(form.findChild<QWidget *>(name)->isVisible(), qPrintable(name));
    }

    // A hidden row goes back as read even if its widget changed.
    const QByteArray block = unshowableBlock();
    form.setParam(toParam(block));
    WIDGET(QSpinBox, "sb_busMaxTime")->setValue(9);
    WIDGET(QCheckBox, "cb_ErrorCheck")->setChecked(true);
    stVortaBoardParam written = toParam(block);
    form.getParam(&written, CMD_MODIFY_BOARD);
    // withCmd gives the block with its command byte set, so the widget edits above leave no trace
    // in the write.
    QCOMPARE(toBytes(written), FakeBlocks::withCmd(block, CMD_MODIFY_BOARD));
}

void tst_vortaform::clearParamAndEarlierDevice()
{
    vzVORTASingleParamForm form;
    form.showAdvancedParam(true);
    form.setParam(toParam(saneBlock()));
    WIDGET(QSpinBox, "sb_busPort")->setValue(7);          // edits for the earlier device
    WIDGET(QLineEdit, "lineEdit_ntp_sever_addr")->setText("old");
    // Clearing must drop the edits made for the earlier device.
    form.clearParam();
    for (const char *name : {"lineEdit_IPInside", "lineEdit_SUBNETMASKInSide", "lineEdit_GATEWAYInside",
                             "lineEdit_Platfom_Main_Address", "lineEdit_Platfom_Second_Address",
                             "lineEdit_ntp_sever_addr", "lineEdit_Trafficlight_ALgo_Main_Address",
                             "lineEdit_Trafficlight_Algo_Second_Address", "lineEdit_Platfom_configServer_Address"})
        QVERIFY2(form.findChild<QLineEdit *>(name)->text().isEmpty(), name);
    // The cleared port boxes fall back to 1, and the time to the current PC time.
    for (const char *name : {"spinBox__platform_Main_Port", "spinBox__platform_Second_Port",
                             "spinBox__platform_configServer_Port", "spinBox__Trafficlight_Algo_Main_Port",
                             "spinBox__Trafficlight_Algo_Second_Port"})
        QCOMPARE(form.findChild<QSpinBox *>(name)->value(), 1);
    QVERIFY(qAbs(WIDGET(QDateTimeEdit, "dte_VortaTime")->dateTime().secsTo(QDateTime::currentDateTime())) < 5);

    // The next device's block goes back with nothing of the earlier edits or
    // of the cleared widgets.
    const QByteArray next = FakeBlocks::vortaBoardBlock(21);
    // A new block loaded after clearing must go back unchanged apart from the command, with
    // nothing from the edits or the cleared widgets.
    form.setParam(toParam(next));
    stVortaBoardParam written = toParam(next);
    form.getParam(&written, CMD_MODIFY_BOARD);
    QCOMPARE(toBytes(written), FakeBlocks::withCmd(next, CMD_MODIFY_BOARD));
}

void tst_vortaform::clockFollowsPc()
{
    vzVORTASingleParamForm form;
    form.show();
    form.setParam(toParam(saneBlock()));
    auto *time = WIDGET(QDateTimeEdit, "dte_VortaTime");
    auto *sync = WIDGET(QCheckBox, "chb_SynchronizeSystem_Time");
    // Checking the box makes the time widget follow the PC clock within 2.5 s.
    sync->click();
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(time->dateTime().secsTo(QDateTime::currentDateTime())) < 3, 2500);
    // A block shown meanwhile does not stop the clock.
    form.setParam(toParam(saneBlock()));
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(time->dateTime().secsTo(QDateTime::currentDateTime())) < 3, 2500);
    // Unchecking the box stops the clock. 1300 ms is long enough for an update to have moved the
    // time set below.
    sync->click();
    const QDateTime old(QDate(2020, 1, 1), QTime(0, 0));
    time->setDateTime(old);
    QTest::qWait(1300);
    QCOMPARE(time->dateTime(), old);

    // Nothing of the clock is ever written.
    const QByteArray block = saneBlock();
    stVortaBoardParam written = toParam(block);
    form.getParam(&written, CMD_MODIFY_BOARD);
    // Bytes 112 to 119 hold the time, and they go back exactly as they were read.
    QCOMPARE(toBytes(written).mid(112, 8), block.mid(112, 8));
}

QTEST_MAIN(tst_vortaform)
#include "tst_vortaform.moc"
