// Control units and maintenance boards from the main window: the row click
// reads the board block from a fake device on its own loopback address into
// the kind's form, and the modify button writes it back. Exact bytes are
// checked on the fake device's side. Every accepted write ends its window, so
// that no search follows on the shared loopback.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "forms/vzmaintenanceboardsingleparamform.h"
#include "forms/vznormalsingleparamform.h"
#include "forms/vzvortasingleparamform.h"
#include "vzRadarScanner/vzparamclient.h"
#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <cstring>

using Identity = FakeBlocks::NetIdentity;

// Each slot builds its own fake devices on distinct 127.0.0.x addresses and its own MainWindow,
// then checks the exact frames those devices received.
class tst_mainwindow_boardforms : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void controlUnit_data();
    void controlUnit();
    void maintenanceBoard();
    void nothingLeftFromAnEarlierDevice();
    void failedReadLeavesTheFormEmpty();

private:
    static Identity identity(const QString &ip, const QString &model);
    // Turns the identity into the record the window takes, by parsing the net block FakeBlocks
    // builds for it as if a broadcast search had answered.
    static stRadarSearchResonse record(const Identity &id);
    // Calls the row-click slot directly on column 0 rather than sending mouse events to the table.
    static void click(MainWindow &w, int row) { w.on_tableWidget_RadarInfo_cellClicked(row, 0); }
    template <typename T>
    static T *child(QWidget &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }
    // Forms are found by type among the window's children; the tests expect a form of each kind to
    // exist whether it is shown or not.
    static QWidget *vortaForm(MainWindow &w) { return w.findChild<vzVORTASingleParamForm *>(); }
    static QWidget *maintenanceForm(MainWindow &w) { return w.findChild<vzMaintenanceBoardSingleParamForm *>(); }
    // Takes the block by value and returns it with byte 4 set to the command and the checksum
    // recomputed, which is how a read block looks when it is written back unchanged.
    static QByteArray sealed(QByteArray block, quint8 cmd);

    // Kept for the whole run so the window's texts stay English, which every message-box
    // comparison relies on.
    VzLangueController m_langue;
};

void tst_mainwindow_boardforms::initTestCase()
{
    // English is set before any window is built, since each expected box text below is compared in
    // English.
    m_langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
}

Identity tst_mainwindow_boardforms::identity(const QString &ip, const QString &model)
{
    Identity id;
    id.ip = ip;
    id.serial = 0xC000 + ip.section('.', 3).toUInt();
    id.mac = QByteArray::fromHex("00CC00DD00") + char(ip.section('.', 3).toInt());
    bool found = false;
    // The model is matched by exact name against the registered types, and its type and subtype
    // fill the identity.
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->name == model) {
            id.type = entry->type;
            id.subType = entry->subType;
            found = true;
            break;
        }
    }
    // An unknown model name stops the test here in debug builds; Q_ASSERT is compiled out
    // otherwise, and the type fields keep their defaults.
    Q_ASSERT(found);
    return id;
}

stRadarSearchResonse tst_mainwindow_boardforms::record(const Identity &id)
{
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, rec, id.ip);
    return rec;
}

QByteArray tst_mainwindow_boardforms::sealed(QByteArray block, quint8 cmd)
{
    // The command must be set before the seal so that the checksum covers it; the
    // maintenance-board diff below shows byte 4 changing with the command.
    block[4] = char(cmd);
    FakeBlocks::sealBoardBlock(block);
    return block;
}

void tst_mainwindow_boardforms::controlUnit_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<quint16>("type");
    QTest::addColumn<bool>("advanced");
    QTest::addColumn<QString>("ip");
    // Each row ties a model name to the type the registry must map it to, says whether the form
    // shows its advanced rows, and has its own loopback address so that devices from different
    // rows never collide.
    QTest::newRow("SGC type 0x0700") << DeviceModelNames::SGC_M7() << quint16(0x0700) << true << "127.0.0.160";
    QTest::newRow("SGC type 0x2700") << DeviceModelNames::SGC_M9() << quint16(0x2700) << true << "127.0.0.161";
    QTest::newRow("type 0xD200") << DeviceModelNames::VORTA_H6() << quint16(0xD200) << false << "127.0.0.162";
}

void tst_mainwindow_boardforms::controlUnit()
{
    QFETCH(QString, model);
    QFETCH(quint16, type);
    QFETCH(bool, advanced);
    QFETCH(QString, ip);
    const Identity id = identity(ip, model);
    // Guards the data table: if the registry mapped the model to another type, the rest of the row
    // would test the wrong form layout.
    QCOMPARE(id.type, type);

    QByteArray board = FakeBlocks::vortaBoardBlock(11);
    // The eight bytes at offset 24 hold the platform address, seven characters plus a NUL, which
    // the form must show as "plat.cn".
    board.replace(24, 8, QByteArray("plat.cn\0", 8));
    board.replace(192, 4, QByteArray::fromHex("03020301")); // a password
    // Sealed after both edits so that the checksum covers them.
    FakeBlocks::sealBoardBlock(board);
    FakeDevice device(ip);
    // Reads are answered with this block, and setEcho(CMD_MODIFY_BOARD) is what lets the later
    // write end with the success box.
    device.setReply(CMD_GET_BOARD_PARAM, board);
    device.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(device.start());

    // Read, one field changed, written.
    {
        // Each block has its own window and recorder, destroyed at the closing brace, so no window
        // state carries into the next read.
        BoxRecorder boxes;
        MainWindow w;
        w.show();
        // Hands the window a finished search result directly, so no real search runs on the shared
        // loopback.
        w.slt_radarSeachFinish({record(id)});
        click(w, 0);
        QVERIFY(boxes.boxes.isEmpty());
        // One busy box means the read ran once under a single progress indication and raised no
        // error box.
        QCOMPARE(boxes.busyBoxes.size(), 1);
        QCOMPARE(device.receivedFrames().size(), 1);
        // The only frame the device has seen so far is the plain read request.
        QCOMPARE(device.receivedFrames().at(0), VzParamClient::requestFrame(CMD_GET_BOARD_PARAM));

        QWidget *form = vortaForm(w);
        QVERIFY(form->isVisible());
        QVERIFY(form->isEnabled());
        QVERIFY(!maintenanceForm(w)->isVisible());
        // Only the control-unit form shows: the maintenance and radar forms stay hidden, and the
        // GPS button stays disabled for this kind.
        QVERIFY(!w.radarParamForm()->isVisible());
        QVERIFY(child<QGroupBox>(w, "groupBox")->isVisible());
        QVERIFY(child<QGroupBox>(w, "groupBox")->isEnabled());
        QVERIFY(child<QGroupBox>(w, "groupBox_UpData")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "pb_GetCurrentGPS")->isEnabled());
        QCOMPARE(child<QLineEdit>(*form, "lineEdit_Platfom_Main_Address")->text(), QStringLiteral("plat.cn"));
        // The advanced rows follow the type.
        for (const char *name : {"cb_VortaNtp", "cb_SetPassWord", "sb_VORTAPassWord_1", "sb_busMaxTime",
                                 "labelSingle_dateTimeEdit_19"})
            QVERIFY2(child<QWidget>(*form, name)->isVisible() == advanced, name);
        // lineEdit_IPInside shows for every type, unlike the advanced rows above.
        QVERIFY(child<QWidget>(*form, "lineEdit_IPInside")->isVisible());
        // The password is masked.
        auto *digit = child<QSpinBox>(*form, "sb_VORTAPassWord_1");
        // The spin box's inner line edit carries the echo mode, so masking is checked there.
        QCOMPARE(digit->findChild<QLineEdit *>()->echoMode(), QLineEdit::Password);

        child<QLineEdit>(*form, "lineEdit_Platfom_Main_Address")->setText(QStringLiteral("platform.example"));
        // Only advanced types have the bus time row; when they do, its value 99 is expected at
        // byte 234.
        if (advanced)
            child<QSpinBox>(*form, "sb_busMaxTime")->setValue(99);
        // The modify button writes the whole block back, not only the fields that changed.
        child<QPushButton>(w, "pb_ModifySingleBoardParameter")->click();
        QCOMPARE(boxes.texts(), QStringList({"Modified board parameters successfully!"}));
        QByteArray expected = board;
        // "platform.example" has 16 characters, so with its NUL it changes 17 bytes from offset 24
        // and overwrites the old text and its terminator.
        expected.replace(24, 17, QByteArray("platform.example\0", 17));
        if (advanced)
            expected[234] = 99;
        // Compared as spaced hex so that a mismatch is reported byte by byte.
        QCOMPARE(device.receivedFrames().last().toHex(' '), sealed(expected, CMD_MODIFY_BOARD).toHex(' '));
    }

    // Read again and written unchanged: only the command byte and the
    // checksum differ, the password goes back as read.
    {
        // A fresh window reads the same device again; its earlier frames stay recorded, so last()
        // is this window's write.
        BoxRecorder boxes;
        MainWindow w;
        w.show();
        w.slt_radarSeachFinish({record(id)});
        click(w, 0);
        QVERIFY(boxes.boxes.isEmpty());
        child<QPushButton>(w, "pb_ModifySingleBoardParameter")->click();
        QCOMPARE(boxes.texts(), QStringList({"Modified board parameters successfully!"}));
        QCOMPARE(device.receivedFrames().last().toHex(' '), sealed(board, CMD_MODIFY_BOARD).toHex(' '));
    }
}

void tst_mainwindow_boardforms::maintenanceBoard()
{
    const Identity id = identity(QStringLiteral("127.0.0.163"), DeviceModelNames::OMB_Q_RA());
    QByteArray board = FakeBlocks::radarBoardBlock(13);
    board[26] = 0; // relay 1 on
    board[27] = 1; // relay 2 off
    // Resealed after the relay edits so that the read block's checksum is valid.
    FakeBlocks::sealBoardBlock(board);
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, board);
    device.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(id)});
    click(w, 0);
    QVERIFY(boxes.boxes.isEmpty());
    QWidget *form = maintenanceForm(w);
    QVERIFY(form->isVisible());
    QVERIFY(form->isEnabled());
    QVERIFY(!vortaForm(w)->isVisible());
    QVERIFY(!w.radarParamForm()->isVisible());
    QVERIFY(child<QGroupBox>(w, "groupBox")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "pb_GetCurrentGPS")->isEnabled());
    // The form shows relay 1 checked and relay 2 unchecked, so byte value 0 maps to a checked box.
    auto *relay = child<QCheckBox>(*form, "cb_Relay2");
    QVERIFY(!relay->isChecked());
    QVERIFY(child<QCheckBox>(*form, "cb_Relay1")->isChecked());

    // Relay 2 switched on: bytes 4, 27 and 91 change, nothing else.
    relay->click();
    child<QPushButton>(w, "pb_ModifySingleBoardParameter")->click();
    QCOMPARE(boxes.texts(), QStringList({"Modified board parameters successfully!"}));
    const QByteArray written = device.receivedFrames().last();
    // The write is 92 bytes, the same length the byte-by-byte comparison with the read block
    // assumes.
    QCOMPARE(written.size(), 92);
    QList<int> changed;
    // Collects each index where the write differs from the read block, which still carries the
    // read command at byte 4.
    for (int i = 0; i < written.size(); ++i) {
        if (written.at(i) != board.at(i))
            changed << i;
    }
    // Byte 4 is the command, byte 27 is relay 2, and byte 91, the last one, is the byte the reseal
    // changes.
    QCOMPARE(changed, QList<int>({4, 27, 91}));
    QByteArray expected = board;
    // Relay 2 on is stored as 0, the same encoding as relay 1 above.
    expected[27] = 0;
    QCOMPARE(written.toHex(' '), sealed(expected, CMD_MODIFY_BOARD).toHex(' '));
}

void tst_mainwindow_boardforms::nothingLeftFromAnEarlierDevice()
{
    // A control unit edited but not written, a maintenance board, then a
    // second control unit: its write is its own block, unchanged.
    const Identity first = identity(QStringLiteral("127.0.0.164"), DeviceModelNames::SGC_M7());
    const Identity board = identity(QStringLiteral("127.0.0.165"), DeviceModelNames::OMB_Q_RB());
    const Identity second = identity(QStringLiteral("127.0.0.166"), DeviceModelNames::SGC_M9());
    FakeDevice firstDevice(first.ip);
    firstDevice.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::vortaBoardBlock(21));
    firstDevice.setEcho(CMD_MODIFY_BOARD);
    FakeDevice boardDevice(board.ip);
    boardDevice.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(22));
    boardDevice.setEcho(CMD_MODIFY_BOARD);
    // The second unit's four password bytes are zeroed, so any password state carried over from
    // the first unit's switched checkbox would show up in its write.
    QByteArray secondBlock = FakeBlocks::vortaBoardBlock(23);
    secondBlock.replace(192, 4, QByteArray(4, '\0')); // no password
    FakeBlocks::sealBoardBlock(secondBlock);
    FakeDevice secondDevice(second.ip);
    secondDevice.setReply(CMD_GET_BOARD_PARAM, secondBlock);
    secondDevice.setEcho(CMD_MODIFY_BOARD);
    for (FakeDevice *d : {&firstDevice, &boardDevice, &secondDevice})
        QVERIFY(d->start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    // Rows in this order: 0 is the first unit, 1 the maintenance board, 2 the second unit.
    w.slt_radarSeachFinish({record(first), record(board), record(second)});
    click(w, 0);
    QWidget *form = vortaForm(w);
    child<QLineEdit>(*form, "lineEdit_ntp_sever_addr")->setText(QStringLiteral("first.ntp"));
    child<QCheckBox>(*form, "cb_SetPassWord")->click(); // the first unit's password switched
    child<QSpinBox>(*form, "sb_busPort")->setValue(1234);
    // A click on another row swaps forms: the control-unit form hides and the maintenance form
    // shows.
    click(w, 1);
    QVERIFY(maintenanceForm(w)->isVisible());
    QVERIFY(!form->isVisible());
    child<QSpinBox>(*maintenanceForm(w), "sb_RoadID")->setValue(77);
    // The same control-unit form instance shows again, now for the second unit, so its fields must
    // have been refilled from the second read.
    click(w, 2);
    QVERIFY(form->isVisible());
    QVERIFY(boxes.boxes.isEmpty());
    child<QPushButton>(w, "pb_ModifySingleBoardParameter")->click();
    QCOMPARE(boxes.texts(), QStringList({"Modified board parameters successfully!"}));
    // The write must be the second unit's own block with only the command and the checksum
    // changed.
    QCOMPARE(secondDevice.receivedFrames().last().toHex(' '), sealed(secondBlock, CMD_MODIFY_BOARD).toHex(' '));
    // The first unit and the board saw only their reads, so none of their unwritten edits reached
    // them.
    QCOMPARE(firstDevice.receivedFrames().size(), 1);   // the read only
    QCOMPARE(boardDevice.receivedFrames().size(), 1);
}

void tst_mainwindow_boardforms::failedReadLeavesTheFormEmpty()
{
    const Identity id = identity(QStringLiteral("127.0.0.167"), DeviceModelNames::VORTA_H6());
    BoxRecorder boxes; // nothing listens
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(id)});
    // The row click's read fails, and the window must report it in exactly one box titled Error.
    click(w, 0);
    QCOMPARE(boxes.texts(), QStringList({"Failed to read board parameters!"}));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Error"));
    QWidget *form = vortaForm(w);
    QVERIFY(form->isVisible());
    // The form stays visible but disabled with empty fields, and modify is disabled, so nothing
    // can be written from a failed read.
    QVERIFY(!form->isEnabled());
    QVERIFY(child<QLineEdit>(*form, "lineEdit_IPInside")->text().isEmpty());
    QVERIFY(child<QGroupBox>(w, "groupBox")->isVisible());
    QVERIFY(!child<QGroupBox>(w, "groupBox")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "pb_ModifySingleBoardParameter")->isEnabled());
}

// QTEST_MAIN creates the application object the windows need and runs each private slot in order.
QTEST_MAIN(tst_mainwindow_boardforms)
#include "tst_mainwindow_boardforms.moc"
