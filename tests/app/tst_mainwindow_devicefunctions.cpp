// The main window's device functions against fake devices: the GPS query and
// how its answers are shown, the SSH switch, adding devices by address, the
// CSV export of the table, the change log, and the port choice.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "forms/vzreadmedialog.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/stgpsreply.h"
#include "vzRadarScanner/vzconfigradar.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

using FakeBlocks::GpsFix;
using Identity = FakeBlocks::NetIdentity;

// Each slot builds its own MainWindow, and where a device must answer, a FakeDevice on a loopback
// address no other slot uses. The slots share only the language and the temporary folder prepared
// in initTestCase.
class tst_mainwindow_devicefunctions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gpsAnswersShown();
    void sshFramesAtTheDevice();
    void sshWithoutConnection();
    void sshOnlyToTheShownDevice();
    void newPortChoice();
    void addDevicesProbesValidLinesOnly();
    void addDevicesCancelKeepsTheList();
    void csvExport();
    void csvOfEmptyTable();
    void csvExportFailures();
    void changeLogButton();

private:
    // Turns id into a search result by parsing its fake net block as a broadcast answer from
    // id.ip, so the window lists what a real search would give it.
    static stRadarSearchResonse record(const Identity &id);
    // Serial doubles as the MAC's last byte, so the devices of one slot get distinct MACs as long
    // as their serials differ in the low byte.
    static Identity identity(const QString &ip, quint32 serial, const QByteArray &name = "radar");
    template <typename T>
    static T *child(MainWindow &w, const char *name) { return w.findChild<T *>(QString::fromLatin1(name)); }
    static void showNameColumn(MainWindow &w, BoxRecorder &boxes);
    // Answers the add-device dialog once it is up: text, port, Ok or Cancel.
    static void answerAddDialog(const QString &text, int port, bool ok);

    // Lives as long as the test object, so the English set in initTestCase holds for every slot;
    // all box texts and titles compared below are the English ones.
    VzLangueController m_langue;
    // Holds the CSV files the export slots write; the folder goes away with the test object.
    QTemporaryDir m_dir;
};

void tst_mainwindow_devicefunctions::initTestCase()
{
    // Must come before any window is built, because column titles and box texts are looked up in
    // the current language.
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
    // Every CSV slot writes under this folder, so checking it here fails early instead of in each
    // export.
    QVERIFY(m_dir.isValid());
}

Identity tst_mainwindow_devicefunctions::identity(const QString &ip, quint32 serial, const QByteArray &name)
{
    Identity id;
    id.ip = ip;
    id.serial = serial;
    // Example: serial 0x210 gives a last byte of 0x10 after the five fixed bytes.
    id.mac = QByteArray::fromHex("00CC00DD00") + char(serial & 0xFF);
    id.name = name;
    return id;
}

stRadarSearchResonse tst_mainwindow_devicefunctions::record(const Identity &id)
{
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, rec, id.ip);
    return rec;
}

// Opens the header's context menu with the recorder choosing the unchecked action titled like the
// name column, which turns that column on. If the column is already shown, no action matches,
// nullptr is returned and the menu is left unanswered.
void tst_mainwindow_devicefunctions::showNameColumn(MainWindow &w, BoxRecorder &boxes)
{
    const QString title = MainWindow::columnTitle(COL_NAME);
    boxes.menuChoice = [title](QMenu *menu) -> QAction * {
        for (QAction *a : menu->actions()) {
            if (a->text() == title && !a->isChecked())
                return a;
        }
        return nullptr;
    };
    w.slots_Head_customContexMenuRequested(QPoint());
    // Reset so a later menu in the same slot is not answered by this choice.
    boxes.menuChoice = nullptr;
}

void tst_mainwindow_devicefunctions::answerAddDialog(const QString &text, int port, bool ok)
{
    // Zero-delay timer, because clicking pb_add_radar blocks in the modal dialog's own event loop;
    // the timer fires inside that loop while the dialog is the active modal widget.
    QTimer::singleShot(0, [text, port, ok] {
        QWidget *dialog = QApplication::activeModalWidget();
        // A failed check here leaves only the lambda, but QtTest still records the slot as failed.
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("VzDeviceAdressInputDlg"));
        dialog->findChild<QPlainTextEdit *>("plainTextEdit")->setPlainText(text);
        dialog->findChild<QSpinBox *>("spinBox_port")->setValue(port);
        dialog->findChild<QPushButton *>(ok ? "pushButton_Ok" : "pushButton_Cancel")->click();
    });
}

// Eleven GPS answers go through one window and one device, each checked by status text, lock text
// and time. Then a full fix checks that the angles and the position reach their spin boxes.
void tst_mainwindow_devicefunctions::gpsAnswersShown()
{
    FakeDevice device(QStringLiteral("127.0.0.210"));
    // The board answer lets the row click finish its board read; the GPS button is then enabled.
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(2));
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.210", 0x210))});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(child<QPushButton>(w, "pb_GetCurrentGPS")->isEnabled());

    auto *state = child<QLabel>(w, "label_GPS_STATE");
    auto *lock = child<QLabel>(w, "lb_GPS_LockState");
    auto *time = child<QDateTimeEdit>(w, "dte_GPGTime");
    // What the time edit shows after an answer it cannot use, as the case table expects.
    const QDateTime cleared(QDate(2000, 1, 1), QTime(0, 0));

    struct Case {
        const char *name;
        FakeDevice::Answer answer;
        QString state;
        QString lock;
        QDateTime time;
    };
    auto reply = [](const GpsFix &fix) {
        FakeDevice::Answer a;
        a.bytes = FakeBlocks::gpsReply(fix);
        return a;
    };
    // Every variant copies normal and changes one or two fields, so each case isolates a single
    // difference.
    GpsFix normal;
    normal.bcdTime = QByteArray::fromHex("2420123101235958");
    GpsFix twoBits = normal;
    // Per the table, 0x0006 gives two texts joined by ';', 0x000F gives four, and 0x0010 (a bit
    // above those four) gives an empty text while the lock still reads Locked.
    twoBits.status = 0x0006;
    // With locked cleared, the lock label reads Unlocked.
    twoBits.locked = 0;
    GpsFix allBits = normal;
    allBits.status = 0x000F;
    GpsFix highBit = normal;
    highBit.status = 0x0010;
    // Per the table, a bad month clears the date and time, while a bad hour keeps the date and
    // shows midnight.
    GpsFix month13 = normal;
    month13.bcdTime = QByteArray::fromHex("2420133101235958");
    GpsFix hour25 = normal;
    hour25.bcdTime = QByteArray::fromHex("2420123101255958");
    // A wrong command byte and a nonzero result both give the frame-type error and clear the time.
    GpsFix wrongCmd = normal;
    wrongCmd.cmd = 0x07;
    GpsFix refused = normal;
    refused.result = 3;
    FakeDevice::Answer shortAnswer = reply(normal);
    // Cut to 20 bytes, the answer reads as a failed acquisition, the same as silence.
    shortAnswer.truncateTo = 20;
    FakeDevice::Answer silent;
    silent.silent = true;
    FakeDevice::Answer split = reply(normal);
    // The same answer sent in pieces must be joined before parsing and still show as normal.
    split.chunks = {10, 20};

    const QDateTime shown(QDate(2024, 12, 31), QTime(23, 59, 58));
    const Case cases[] = {
        {"normal", reply(normal), "Normal", "Locked", shown},
        {"two status bits", reply(twoBits), "Not found;Posture  acquisition not supported", "Unlocked", shown},
        {"all status bits", reply(allBits),
         "Location not supported;Not found;Posture  acquisition not supported;Magnetometer not calibrated", "Locked",
         shown},
        {"only a higher bit", reply(highBit), "", "Locked", shown},
        {"month 13", reply(month13), "Normal", "Locked", cleared},
        {"hour 25", reply(hour25), "Normal", "Locked", QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
        {"split answer", split, "Normal", "Locked", shown},
        {"20 bytes", shortAnswer, "Acquisition failed!", "", cleared},
        {"silence", silent, "Acquisition failed!", "", cleared},
        {"command 7", reply(wrongCmd), "Frame type or command type error!", "", cleared},
        {"result 3", reply(refused), "Frame type or command type error!", "", cleared},
    };
    for (const Case &c : cases) {
        // Only the device's answer changes from case to case; the window and its panel carry over.
        device.setFunctionAnswer(FUNC_GPS, c.answer);
        // Set to 9 before each query, so an angle that a failed query clears reads 0 afterwards.
        child<QDoubleSpinBox>(w, "dsb_GPS_NorthAngle")->setValue(9);
        child<QPushButton>(w, "pb_GetCurrentGPS")->click();
        QVERIFY2(state->text() == c.state, qPrintable(QStringLiteral("%1: %2").arg(c.name, state->text())));
        QVERIFY2(lock->text() == c.lock, c.name);
        QVERIFY2(time->dateTime() == c.time, qPrintable(QStringLiteral("%1: %2").arg(c.name, time->dateTime().toString())));
    }
    // No case, failed ones included, raises a box; results show only in the labels.
    QVERIFY(boxes.boxes.isEmpty());
    // One GPS frame per click even for silent or malformed answers, so the count equals the 11
    // cases.
    QCOMPARE(device.functionFrames(FUNC_GPS).size(), int(sizeof(cases) / sizeof(cases[0])));
    QCOMPARE(device.functionFrames(FUNC_GPS).at(0), stGpsQuery::frame());
    QCOMPARE(child<QDoubleSpinBox>(w, "dsb_GPS_NorthAngle")->value(), 0.0); // cleared by the last, failed query

    // Values exact in binary (halves and quarters), so the float fields compare equal to the
    // doubles in the spin boxes.
    GpsFix values = normal;
    values.north = 12.5f;
    values.roll = -1.25f;
    values.pitch = 3.5f;
    values.longitude = 116.25f;
    values.latitude = 39.75f;
    device.setFunctionReply(FUNC_GPS, FakeBlocks::gpsReply(values));
    child<QPushButton>(w, "pb_GetCurrentGPS")->click();
    QCOMPARE(child<QDoubleSpinBox>(w, "dsb_GPS_NorthAngle")->value(), 12.5);
    QCOMPARE(child<QDoubleSpinBox>(w, "dsb_GPS_RollAngle")->value(), -1.25);
    QCOMPARE(child<QDoubleSpinBox>(w, "dsb_GPS_CabrageaAngle")->value(), 3.5);
    QCOMPARE(child<QDoubleSpinBox>(w, "dsb_GPS_Lngitude")->value(), 116.25);
    QCOMPARE(child<QDoubleSpinBox>(w, "dsb_GPS_Latidute")->value(), 39.75);
}

void tst_mainwindow_devicefunctions::sshFramesAtTheDevice()
{
    FakeDevice device(QStringLiteral("127.0.0.211"));
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(2));
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.211", 0x211))});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    // The row click raised no box, so the two boxes counted below come from the buttons alone.
    QVERIFY(boxes.boxes.isEmpty());
    // Old port is the default, so the frames go to a FakeDevice started without a port argument.
    QVERIFY(child<QRadioButton>(w, "rb_OldPort")->isChecked());

    child<QPushButton>(w, "pb_OpenSSH")->click();
    child<QPushButton>(w, "pb_CloseSSH")->click();
    // Both buttons report Send Finish at once; the frames may arrive later, hence QTRY_COMPARE.
    QCOMPARE(boxes.texts(), QStringList({"Send Finish", "Send Finish"}));
    QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Warning);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
    QTRY_COMPARE(device.functionFrames(FUNC_SSH).size(), 2);
    // Opening sends the frame built with true, closing the one built with false, in click order.
    QCOMPARE(device.functionFrames(FUNC_SSH).at(0), stSshCommand::frame(true));
    QCOMPARE(device.functionFrames(FUNC_SSH).at(1), stSshCommand::frame(false));
}

void tst_mainwindow_devicefunctions::sshWithoutConnection()
{
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.212", 0x212))}); // nothing listens there
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    // Drops any box the row click raised, so only the SSH box is counted.
    boxes.boxes.clear();
    child<QPushButton>(w, "pb_OpenSSH")->click();
    // With nothing listening, the switch ends in a timeout box instead of Send Finish.
    QCOMPARE(boxes.texts(), QStringList({"Connected radar timeout"}));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
}

// The switch and the GPS query reach only the device the panel shows:
// nothing while another listed device holds its address (the frame would
// switch that one), and no switch while the panel shows no device.
void tst_mainwindow_devicefunctions::sshOnlyToTheShownDevice()
{
    const QString shared = QStringLiteral("127.0.50.20");
    const QString ownIp = QStringLiteral("127.0.50.21");
    FakeDevice holder(shared); // whichever device answers at the shared address
    QVERIFY(holder.start());
    FakeDevice own(ownIp);
    // Only own answers the board read; holder has no replies and only counts connections.
    own.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(2));
    QVERIFY(own.start());
    BoxRecorder boxes;
    MainWindow w;
    // Two records share one address with different serials; the third has an address of its own.
    w.slt_radarSeachFinish({record(identity(shared, 0x5020)), record(identity(shared, 0x5021)),
                            record(identity(ownIp, 0x5022))});
    // Row 1 is the second device at the shared address (serial 0x5021).
    w.on_tableWidget_RadarInfo_cellClicked(1, 0);
    QCOMPARE(w.selectedDevice().packet.serial, 0x5021u);
    // The warning is read from the label, and each refused button must show exactly that text.
    const QString sharedText = child<QLabel>(w, "lb_SharedAddress")->text();
    QVERIFY(boxes.boxes.isEmpty());
    child<QPushButton>(w, "pb_OpenSSH")->click();
    child<QPushButton>(w, "pb_CloseSSH")->click();
    QCOMPARE(boxes.texts(), QStringList({sharedText, sharedText}));
    // Gives any stray connection time to land before holder's count is read.
    QTest::qWait(100);
    QCOMPARE(holder.connectionCount(), 0);

    // A sort empties the panel: the buttons send nothing until a row is shown.
    w.on_tableWidget_RadarInfo_cellClicked(2, 0);
    QCOMPARE(w.selectedDevice().ip, ownIp);
    // The one connection is the board read made by the row click.
    QCOMPARE(own.connectionCount(), 1); // the board read
    // Clicking the first header sorts the table, which empties the panel.
    w.slots_WidgetHeadClicked(0);
    boxes.boxes.clear();
    child<QPushButton>(w, "pb_OpenSSH")->click();
    child<QPushButton>(w, "pb_CloseSSH")->click();
    QCOMPARE(boxes.texts(), QStringList({"Select a device in the device list first",
                                         "Select a device in the device list first"}));
    QTest::qWait(100);
    QCOMPARE(own.connectionCount(), 1);

    // The sort reordered the rows, so own's row is found again by address.
    int row = -1;
    for (int i = 0; i < w.visibleDevices().size(); ++i) {
        if (w.visibleDevices().at(i).ip == ownIp)
            row = i;
    }
    w.on_tableWidget_RadarInfo_cellClicked(row, 0);
    boxes.boxes.clear();
    child<QPushButton>(w, "pb_OpenSSH")->click();
    QCOMPARE(boxes.texts(), QStringList({"Send Finish"}));
    // Exactly one SSH frame reaches own, and none reaches the shared address.
    QTRY_COMPARE(own.functionFrames(FUNC_SSH).size(), 1);
    QCOMPARE(holder.connectionCount(), 0);

    // Another device answers at the shown device's address after its board
    // was read: neither SSH nor the GPS query goes there any more.
    w.slt_radarSeachFinish({record(identity(ownIp, 0x5023))});
    // The GPS button stays enabled, so the refusals below come from the address check, not from a
    // disabled button.
    QVERIFY(child<QPushButton>(w, "pb_GetCurrentGPS")->isEnabled());
    // Baseline, so that any connection made by the two clicks below would show.
    const int connections = own.connectionCount();
    boxes.boxes.clear();
    child<QPushButton>(w, "pb_OpenSSH")->click();
    child<QPushButton>(w, "pb_GetCurrentGPS")->click();
    QCOMPARE(boxes.texts(), QStringList({sharedText, sharedText}));
    QTest::qWait(100);
    // Neither refused button opened a connection to own.
    QCOMPARE(own.connectionCount(), connections);
}

void tst_mainwindow_devicefunctions::newPortChoice()
{
    // Listens on port 4000, so only a frame sent to that port reaches it.
    FakeDevice device(QStringLiteral("127.0.0.213"), 4000);
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.show();
    auto *reboot = child<QPushButton>(w, "pb_Reboot");
    auto *newPort = child<QRadioButton>(w, "rb_NewPort");
    // With no device selected, both the reboot button and the new-port choice start disabled.
    QVERIFY(!reboot->isEnabled());
    QVERIFY(!newPort->isEnabled());

    // The form never offers the new port; were it chosen, the reboot button
    // would follow it and the SSH frame would go to port 4000.
    newPort->setEnabled(true);
    newPort->click();
    // Choosing the new port enables reboot, which follows the port choice.
    QVERIFY(reboot->isEnabled());
    w.slt_radarSeachFinish({record(identity("127.0.0.213", 0x213))});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    boxes.boxes.clear();
    child<QPushButton>(w, "pb_OpenSSH")->click();
    QCOMPARE(boxes.texts(), QStringList({"Send Finish"}));
    // The SSH frame arriving here shows it went to port 4000.
    QTRY_COMPARE(device.functionFrames(FUNC_SSH).size(), 1);

    // Baseline, so any frame sent by reboot would show.
    const int frames = device.receivedFrames().size();
    reboot->click(); // sends nothing
    QTest::qWait(100);
    QCOMPARE(device.receivedFrames().size(), frames);
    child<QRadioButton>(w, "rb_OldPort")->click();
    // Back on the old port, reboot is disabled again.
    QVERIFY(!reboot->isEnabled());
}

void tst_mainwindow_devicefunctions::addDevicesProbesValidLinesOnly()
{
    // Four valid targets, all on port 4005, the last being the decimal reading of the zero-padded
    // line.
    FakeDevice devices[] = {FakeDevice(QStringLiteral("127.0.0.214"), 4005),
                            FakeDevice(QStringLiteral("127.0.0.215"), 4005),
                            FakeDevice(QStringLiteral("127.0.0.216"), 4005),
                            FakeDevice(QStringLiteral("127.9.0.63"), 4005)};
    for (int i = 0; i < 4; ++i) {
        // Serials 0x214 to 0x217, one per device, so each probe answer is a distinct device.
        devices[i].setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(identity(devices[i].ip(), 0x214 + i)));
        QVERIFY(devices[i].start());
    }
    // The octal reading of "127.9.0.063".
    FakeDevice decoy(QStringLiteral("127.9.0.51"), 4005);
    decoy.setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(identity(decoy.ip(), 0x51)));
    QVERIFY(decoy.start());
    BoxRecorder boxes;
    MainWindow w;
    // Blanks around an address are trimmed, as the batch page's lists are.
    answerAddDialog(QStringLiteral("127.0.0.214\n\nabc\n127.0.0.300\n 127.0.0.215\t\n127.000.000.216 \n127.9.0.063\n"), 4005, true);
    // The dialog this click opens is filled and accepted by the timer queued just above.
    child<QPushButton>(w, "pb_add_radar")->click();

    // Ok stores the port for the next time the dialog opens.
    QCOMPARE(w.addedPort(), quint16(4005));
    // Eight entries, one per line of the text as split at each newline, blank and invalid lines
    // included; entry 4 is the fifth line, untrimmed.
    QCOMPARE(w.addedAddresses().size(), 8);
    QCOMPARE(w.addedAddresses().at(4), QStringLiteral(" 127.0.0.215\t")); // kept as typed for next time
    // Only the four valid addresses become devices; the blank line, "abc" and ".300" are skipped.
    QTRY_COMPARE(w.devices().size(), 4);
    // Waits for any second probe, which the frame counts below would catch.
    QTest::qWait(300);
    // Exactly one probe per device, so no address was probed twice.
    for (FakeDevice &device : devices)
        QCOMPARE(device.receivedFrames().size(), 1);
    QStringList addresses;
    for (const stRadarSearchResonse &d : w.devices()) {
        addresses << d.ip;
        QCOMPARE(d.port, quint16(4005));
        // Devices added by address carry the typed port and the TCP search type.
        QCOMPARE(d.searchType, int(SEARCH_TCP));
    }
    // Sorted because the answers may arrive in any order.
    addresses.sort();
    // Leading zeros are decimal: the probes reach .216 and .63 (never .51,
    // the octal reading of "063"), and their rows say so.
    QCOMPARE(addresses, QStringList({"127.0.0.214", "127.0.0.215", "127.0.0.216", "127.9.0.63"}));
    // The octal reading was never probed.
    QCOMPARE(decoy.connectionCount(), 0);
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_mainwindow_devicefunctions::addDevicesCancelKeepsTheList()
{
    FakeDevice device(QStringLiteral("127.0.0.217"), 4006);
    device.setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(identity(device.ip(), 0x217)));
    QVERIFY(device.start());
    MainWindow w;
    answerAddDialog(QStringLiteral("127.0.0.217"), 4006, true);
    child<QPushButton>(w, "pb_add_radar")->click();
    // The accepted address was probed once before the dialog is opened again.
    QTRY_COMPARE(device.receivedFrames().size(), 1);

    // Offered again next time; Cancel stores neither the text nor the port.
    QTimer::singleShot(0, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        // The dialog opens prefilled with the text and port last accepted.
        QCOMPARE(dialog->findChild<QPlainTextEdit *>("plainTextEdit")->toPlainText(), QStringLiteral("127.0.0.217"));
        QCOMPARE(dialog->findChild<QSpinBox *>("spinBox_port")->value(), 4006);
        dialog->findChild<QPlainTextEdit *>("plainTextEdit")->setPlainText(QStringLiteral("127.0.0.218"));
        dialog->findChild<QSpinBox *>("spinBox_port")->setValue(4007);
        dialog->findChild<QPushButton *>("pushButton_Cancel")->click();
    });
    child<QPushButton>(w, "pb_add_radar")->click();
    // After Cancel the stored list and port are still those of the first, accepted run.
    QCOMPARE(w.addedAddresses(), QStringList({"127.0.0.217"}));
    QCOMPARE(w.addedPort(), quint16(4006));
}

void tst_mainwindow_devicefunctions::csvExport()
{
    // The export is written in GBK, so expected text and names are compared as GBK bytes.
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    BoxRecorder boxes;
    MainWindow w;
    // One name with a comma, one with quotes, one in Chinese held as GBK bytes, and one plain.
    const QByteArray names[] = {QByteArrayLiteral("north,gate"), QByteArrayLiteral("say \"hi\""),
                                gbk->fromUnicode(QStringLiteral("路口一号")), QByteArrayLiteral("plain")};
    QVector<stRadarSearchResonse> found;
    for (int i = 0; i < 4; ++i)
        found << record(identity(QStringLiteral("127.0.0.%1").arg(10 + i), 0x300 + i, names[i]));
    w.slt_radarSeachFinish(found);
    // The name column is hidden by default (csvOfEmptyTable exports four columns); showing it adds
    // the fifth.
    showNameColumn(w, boxes);

    const QString path = m_dir.filePath(QStringLiteral("devices.csv"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(4096, 'x')); // a longer file is replaced, not overwritten in part
    old.close();
    // The recorder answers the save dialog with this path.
    boxes.paths << path;
    child<QPushButton>(w, "pb_ExportDeviceInfo")->click();
    QCOMPARE(boxes.fileRequests.size(), 1);
    QCOMPARE(boxes.fileRequests.at(0).caption, QStringLiteral("Please Select Save File"));
    QCOMPARE(boxes.fileRequests.at(0).filter, QStringLiteral("*.csv"));
    // One Export Finish box, and no other.
    QCOMPARE(boxes.texts(), QStringList({"Export Finish"}));

    // Cells with a comma or a quote are wrapped in quotes, with inner quotes doubled; the others
    // are written as they are.
    const QStringList nameCells = {"\"north,gate\"", "\"say \"\"hi\"\"\"", QStringLiteral("路口一号"), "plain"};
    QString expected = QStringList({MainWindow::columnTitle(COL_IP), MainWindow::columnTitle(COL_MAC),
                                    MainWindow::columnTitle(COL_SERIAL), MainWindow::columnTitle(COL_DEVICE_TYPE),
                                    MainWindow::columnTitle(COL_NAME)})
                           .join(',')
        + '\n';
    // Rows are read in the order the table shows them, and serial minus 0x300 picks each row's
    // name cell.
    for (int i = 0; i < 4; ++i) {
        const stRadarSearchResonse &d = w.visibleDevices().at(i);
        const int n = int(d.packet.serial - 0x300);
        expected += QStringList({MainWindow::cellText(d, COL_IP), MainWindow::cellText(d, COL_MAC),
                                 MainWindow::cellText(d, COL_SERIAL), MainWindow::cellText(d, COL_DEVICE_TYPE),
                                 nameCells.at(n)})
                        .join(',')
            + '\n';
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The whole file equals the expected text, which also proves the longer old content was
    // truncated.
    QCOMPARE(bytes, gbk->fromUnicode(expected));
    QVERIFY(bytes.contains(gbk->fromUnicode(QStringLiteral(",路口一号\n"))));
}

void tst_mainwindow_devicefunctions::csvOfEmptyTable()
{
    BoxRecorder boxes;
    MainWindow w;
    const QString path = m_dir.filePath(QStringLiteral("empty.csv"));
    // The recorder answers the save dialog with this path.
    boxes.paths << path;
    child<QPushButton>(w, "pb_ExportDeviceInfo")->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // An empty table still gets the header of the four default columns, ending in a newline.
    QCOMPARE(QString::fromLatin1(file.readAll()),
             QStringList({MainWindow::columnTitle(COL_IP), MainWindow::columnTitle(COL_MAC),
                          MainWindow::columnTitle(COL_SERIAL), MainWindow::columnTitle(COL_DEVICE_TYPE)})
                     .join(',')
                 + '\n');

    boxes.boxes.clear();
    child<QPushButton>(w, "pb_ExportDeviceInfo")->click(); // no path chosen: nothing happens
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_mainwindow_devicefunctions::csvExportFailures()
{
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.20", 0x400))});

    // The folder does not exist, so the file cannot be opened.
    boxes.paths << m_dir.filePath(QStringLiteral("no/such/folder/devices.csv"));
    child<QPushButton>(w, "pb_ExportDeviceInfo")->click();
    QCOMPARE(boxes.texts(), QStringList({"Open File Failed"}));
    // Titled Error, unlike the Tips boxes of the device buttons.
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Error"));

    // The file opens but takes no bytes: reported, never "Export Finish".
    boxes.boxes.clear();
    // On Linux, /dev/full opens for writing but rejects every byte.
    boxes.paths << QStringLiteral("/dev/full");
    child<QPushButton>(w, "pb_ExportDeviceInfo")->click();
    QCOMPARE(boxes.texts(), QStringList({"Write File Failed"}));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Error"));
}

void tst_mainwindow_devicefunctions::changeLogButton()
{
    MainWindow w;
    w.show();
    QVERIFY(!w.changeLogDialog()->isVisible());
    // The dialog is shown without blocking, so the click returns at once.
    child<QPushButton>(w, "pb_ReadMe")->click(); // returns at once
    QVERIFY(w.changeLogDialog()->isVisible());
    // Non-modal, so the main window stays usable while the dialog is open.
    QVERIFY(!w.changeLogDialog()->isModal());
    w.close();
    // Closing the main window hides the dialog as well.
    QVERIFY(!w.changeLogDialog()->isVisible());
}

// QTEST_MAIN supplies the QApplication that the widgets and modal dialogs need.
QTEST_MAIN(tst_mainwindow_devicefunctions)
#include "tst_mainwindow_devicefunctions.moc"
