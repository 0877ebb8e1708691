// The table's selection and the detail panel name one device: a row click
// refused while a board read waits leaves the highlight on the panel's
// device, and what was read from one device (its GPS fix) goes when
// another row is clicked; a network write's answer becomes the row's block,
// so the next write starts from what the device holds; the row menu deletes
// the device it was opened on. Real mouse clicks on the table, fake devices
// on their own loopback addresses.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "widgets/txipaddressedit.h"

#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QInputMethodEvent>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

namespace {

QByteArray block(const QString &ip)
{
    Identity id;
    id.ip = ip;
    id.serial = 0x2100 + ip.section('.', 3).toUInt();
    id.mac = QByteArray::fromHex("00AA00DD00") + char(ip.section('.', 3).toInt());
    return FakeBlocks::netBlock(id);
}

stRadarSearchResonse record(const QString &ip, int channel = SEARCH_BROADCAST)
{
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(block(ip), channel, rec, ip);
    return rec;
}

// The last network-block write (116 bytes, modify) a device received.
QByteArray lastNetWrite(const FakeDevice &device)
{
    QByteArray last;
    for (const QByteArray &frame : device.receivedFrames()) {
        if (frame.size() == 116 && quint8(frame.at(4)) == CMD_MODIFY_NET)
            last = frame;
    }
    return last;
}

// Starts a fake radar that answers board reads with board block n.
bool startRadar(FakeDevice &device, int n)
{
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(n));
    return device.start();
}

QStringList addresses(const QVector<stRadarSearchResonse> &devices)
{
    QStringList ips;
    for (const stRadarSearchResonse &dev : devices)
        ips << dev.ip;
    return ips;
}

} // namespace

class tst_mainwindow_selection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedClickKeepsTheSelection();
    void rowClickClearsTheGpsFix();
    void secondNetworkWriteStartsFromTheFirst();
    void rowMenuDeletesTheDeviceItOpenedOn();
    void newerBlockKeepsTheUserEdits();
    void newerRecordBringsItsFormat();
    void highlightStaysOnThePanelsDevice();
    void onlyLeftClicksAndRowKeysShowARow();
    void newerRecordLeavesTheCursorAlone();
    void probedDeviceMovesToItsNewAddress();

private:
    template <typename T>
    static T *child(QObject &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }
    // A real click in the middle of a row's first cell.
    static void clickRow(QTableWidget *table, int row)
    {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static bool showOnScreen(MainWindow &w)
    {
        w.resize(1300, 800);
        w.show();
        return QTest::qWaitForWindowExposed(&w);
    }
    // A right click on a row: the press, then the context menu it opens.
    static void rightClickRow(QTableWidget *table, int row)
    {
        const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
        QTest::mouseClick(table->viewport(), Qt::RightButton, {}, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &event);
    }
    static QList<int> selectedRows(QTableWidget *table)
    {
        QList<int> rows;
        for (const QModelIndex &index : table->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }

    VzLangueController m_langue;
};

void tst_mainwindow_selection::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
}

void tst_mainwindow_selection::refusedClickKeepsTheSelection()
{
    const QString slowIp = QStringLiteral("127.0.21.20");
    FakeDevice slow(slowIp);
    FakeDevice::Answer late;
    late.bytes = FakeBlocks::radarBoardBlock(20);
    late.chunks = {40};
    late.chunkDelayMs = 900;
    slow.setAnswer(CMD_GET_BOARD_PARAM, late);
    QVERIFY(slow.start());
    FakeDevice other(QStringLiteral("127.0.21.21"));
    other.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(21));
    QVERIFY(other.start());

    BoxRecorder boxes;
    MainWindow w;
    QVERIFY(showOnScreen(w));
    w.slt_radarSeachFinish({record(slowIp), record(other.ip())});
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    QCOMPARE(table->rowCount(), 2);

    // While the first row's read waits: a click on the second row (refused),
    // and a device found by a probe, which rebuilds the table.
    QList<int> duringRead;
    int currentDuringRead = -2;
    bool wasBusy = false;
    QTimer::singleShot(400, &w, [&] {
        wasBusy = w.isDeviceCallBusy();
        clickRow(table, 1);
        duringRead = selectedRows(table);
        currentDuringRead = table->currentRow();
        w.slt_radarSeachTcpFinish(record(QStringLiteral("127.0.21.22"), SEARCH_TCP));
    });
    clickRow(table, 0);
    QVERIFY(wasBusy);
    QCOMPARE(currentDuringRead, 0);
    QCOMPARE(duringRead, QList<int>({0}));
    QCOMPARE(other.connectionCount(), 0);

    // The read is over: the panel and the highlight name the first device.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(w.selectedDevice().ip, slowIp);
    QCOMPARE(child<QLineEdit>(w, "le_IPV4")->text(), slowIp);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(selectedRows(table), QList<int>({0}));
    QVERIFY(boxes.boxes.isEmpty());

    // A click that is not refused moves both.
    clickRow(table, 1);
    QCOMPARE(w.selectedDevice().ip, other.ip());
    QCOMPARE(selectedRows(table), QList<int>({1}));

    // A sort empties the panel: nothing stays highlighted.
    w.slots_WidgetHeadClicked(0);
    QVERIFY(selectedRows(table).isEmpty());
}

void tst_mainwindow_selection::rowClickClearsTheGpsFix()
{
    FakeDevice first(QStringLiteral("127.0.21.23"));
    first.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(23));
    FakeBlocks::GpsFix fix;
    fix.north = 12.5f;
    fix.roll = 1.5f;
    fix.pitch = -2.5f;
    fix.longitude = 116.25f;
    fix.latitude = 39.75f;
    first.setFunctionReply(FUNC_GPS, FakeBlocks::gpsReply(fix));
    QVERIFY(first.start());
    FakeDevice second(QStringLiteral("127.0.21.24"));
    second.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(24));
    QVERIFY(second.start());

    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(first.ip()), record(second.ip())});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    child<QPushButton>(w, "pb_GetCurrentGPS")->click();

    const QList<QDoubleSpinBox *> values = {
        child<QDoubleSpinBox>(w, "dsb_GPS_NorthAngle"), child<QDoubleSpinBox>(w, "dsb_GPS_RollAngle"),
        child<QDoubleSpinBox>(w, "dsb_GPS_CabrageaAngle"), child<QDoubleSpinBox>(w, "dsb_GPS_Lngitude"),
        child<QDoubleSpinBox>(w, "dsb_GPS_Latidute")};
    auto *time = child<QDateTimeEdit>(w, "dte_GPGTime");
    auto *lock = child<QLabel>(w, "lb_GPS_LockState");
    auto *state = child<QLabel>(w, "label_GPS_STATE");
    QCOMPARE(values.at(3)->value(), 116.25);
    QCOMPARE(lock->text(), QStringLiteral("Locked"));
    QCOMPARE(state->text(), QStringLiteral("Normal"));
    QVERIFY(time->dateTime() != QDateTime(QDate(2000, 1, 1), QTime(0, 0)));

    w.on_tableWidget_RadarInfo_cellClicked(1, 0);
    QCOMPARE(w.selectedDevice().ip, second.ip());
    for (QDoubleSpinBox *box : values)
        QCOMPARE(box->value(), 0.0);
    QCOMPARE(time->dateTime(), QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    QCOMPARE(lock->text(), QString());
    QCOMPARE(state->text(), QString());
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_mainwindow_selection::secondNetworkWriteStartsFromTheFirst()
{
    const QString otherIp = QStringLiteral("127.0.21.25");
    FakeDevice other(otherIp);
    other.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(25));
    QVERIFY(other.start());
    // The device keeps what is written to it.
    FakeDevice device(QStringLiteral("127.0.21.26"));
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(26));
    device.keepNetBlock(block(device.ip()));
    QVERIFY(device.start());
    const auto lastWrite = [&] { return lastNetWrite(device); };

    BoxRecorder boxes;
    MainWindow w;
    QVERIFY(showOnScreen(w));
    w.slt_radarSeachTcpFinish(record(otherIp, SEARCH_TCP));
    w.slt_radarSeachTcpFinish(record(device.ip(), SEARCH_TCP));
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    QCOMPARE(table->rowCount(), 2);
    clickRow(table, 1);
    QCOMPARE(w.selectedDevice().ip, device.ip());

    // First write: a new name, typed.
    auto *name = child<QLineEdit>(w, "le_Name");
    auto *modify = child<QPushButton>(w, "pb_ModifyNet");
    QCOMPARE(name->text(), QStringLiteral("radar"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("renamed"));
    QSignalSpy answerWindows(w.manager(), &VzRadarManager::sigSeachFinished);
    QTest::mouseClick(modify, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answerWindows.size(), 1, 5000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QCOMPARE(device.keptNetBlock().mid(68, 8), QByteArray("renamed", 8));

    // The row keeps its place, its channel and the highlight; the panel
    // shows what the device holds now.
    QCOMPARE(addresses(w.visibleDevices()), QStringList({otherIp, device.ip()}));
    QCOMPARE(w.visibleDevices().at(1).searchType, int(SEARCH_TCP));
    QCOMPARE(selectedRows(table), QList<int>({1}));
    QCOMPARE(name->text(), QStringLiteral("renamed"));

    // The row clicked again, nothing changed: the second write sends back
    // the block the device holds, with the new name.
    clickRow(table, 1);
    QCOMPARE(name->text(), QStringLiteral("renamed"));
    const QByteArray held = device.keptNetBlock();
    boxes.boxes.clear();
    QTest::mouseClick(modify, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answerWindows.size(), 2, 5000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QByteArray expected = FakeBlocks::withCmd(held, CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(expected);
    QCOMPARE(lastWrite().toHex(' '), expected.toHex(' '));
    QCOMPARE(device.keptNetBlock().mid(68, 8), QByteArray("renamed", 8));
    QCOMPARE(w.devices().size(), 2);
}

void tst_mainwindow_selection::rowMenuDeletesTheDeviceItOpenedOn()
{
    const QString a = QStringLiteral("127.0.21.27");
    const QString b = QStringLiteral("127.0.21.28");
    const QString c = QStringLiteral("127.0.21.29");
    const QString probed = QStringLiteral("127.0.21.30");
    FakeDevice panelDevice(b);
    panelDevice.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(28));
    QVERIFY(panelDevice.start());

    BoxRecorder boxes;
    MainWindow w;
    QVERIFY(showOnScreen(w));
    w.slt_radarSeachFinish({record(a), record(b), record(c)});
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    clickRow(table, 1);
    QCOMPARE(w.selectedDevice().ip, b);

    // The menu opened on A's row; while it is open a probe answer rebuilds
    // the list, which puts the highlight back on the panel's device.
    int currentWhileOpen = -1;
    boxes.menuChoice = [&](QMenu *menu) {
        w.slt_radarSeachTcpFinish(record(probed, SEARCH_TCP));
        currentWhileOpen = table->currentRow();
        return menu->actions().value(0);
    };
    rightClickRow(table, 0);
    QCOMPARE(boxes.menus, QList<QStringList>({{"delete"}}));
    QCOMPARE(currentWhileOpen, 1);
    QCOMPARE(addresses(w.visibleDevices()), QStringList({b, c, probed}));
    QCOMPARE(w.selectedDevice().ip, b);
    QCOMPARE(selectedRows(table), QList<int>({0}));

    // The menu opened on C's row; while it is open a filter hides C: nothing
    // is deleted, and the highlight stays on the panel's device.
    boxes.menuChoice = [&](QMenu *menu) {
        child<QLineEdit>(w, "lineEdit_Filter4")->setText(QStringLiteral("28"));
        return menu->actions().value(0);
    };
    rightClickRow(table, 1);
    QCOMPARE(addresses(w.visibleDevices()), QStringList({b}));
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(selectedRows(table), QList<int>({0}));
    QVERIFY(boxes.boxes.isEmpty());
}

// What the user types after a write's success box, before the write's answer
// window ends, stays; the fields the user did not edit take the newer block.
void tst_mainwindow_selection::newerBlockKeepsTheUserEdits()
{
    FakeDevice device(QStringLiteral("127.0.23.31"));
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(31));
    device.keepNetBlock(block(device.ip()));
    QVERIFY(device.start());
    const auto lastWrite = [&] { return lastNetWrite(device); };

    BoxRecorder boxes;
    MainWindow w;
    QVERIFY(showOnScreen(w));
    w.slt_radarSeachTcpFinish(record(device.ip(), SEARCH_TCP));
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    clickRow(table, 0);
    auto *name = child<QLineEdit>(w, "le_Name");
    auto *gateway = child<QLineEdit>(w, "le_GateWay");
    auto *modify = child<QPushButton>(w, "pb_ModifyNet");
    const auto retype = [](QLineEdit *edit, const QString &text) {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
    };

    retype(name, QStringLiteral("renamed"));
    QSignalSpy answerWindows(w.manager(), &VzRadarManager::sigSeachFinished);
    QTest::mouseClick(modify, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList({"Modification successfully"}), 1500);
    // The next change starts at once, while the write's answer window runs.
    QCOMPARE(answerWindows.size(), 0);
    retype(name, QStringLiteral("second"));
    QTRY_COMPARE_WITH_TIMEOUT(answerWindows.size(), 1, 5000);
    QCOMPARE(device.keptNetBlock().mid(68, 8), QByteArray("renamed", 8));
    QCOMPARE(name->text(), QStringLiteral("second"));

    // A probe brings a block with another gateway: the untouched gateway box
    // shows it, the edited name stays.
    QByteArray newer = device.keptNetBlock();
    newer[39] = char(9);
    FakeBlocks::sealNetBlock(newer);
    device.keepNetBlock(newer);
    stRadarSearchResonse probed;
    QVERIFY(stRadarSearchResonse::fromBlock(newer, SEARCH_TCP, probed, device.ip()));
    w.slt_radarSeachTcpFinish(probed);
    QCOMPARE(gateway->text(), QStringLiteral("127.0.0.9"));
    QCOMPARE(name->text(), QStringLiteral("second"));

    // The write starts from the newest block with the user's name on top.
    boxes.boxes.clear();
    QTest::mouseClick(modify, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList({"Modification successfully"}), 1500);
    QByteArray expected = FakeBlocks::withCmd(newer, CMD_MODIFY_NET);
    expected.replace(68, 7, QByteArray("second", 7));
    FakeBlocks::sealNetBlock(expected);
    QCOMPARE(lastWrite().toHex(' '), expected.toHex(' '));
    QTRY_COMPARE_WITH_TIMEOUT(answerWindows.size(), 2, 5000);
    QCOMPARE(name->text(), QStringLiteral("second"));
    QCOMPARE(table->rowCount(), 1);
}

// A search or probe record tells the format the device answers in; a write's
// answer does not, and keeps the one known.
void tst_mainwindow_selection::newerRecordBringsItsFormat()
{
    Identity id;
    id.ip = QStringLiteral("127.0.23.32");
    id.serial = 0x2132;
    id.mac = QByteArray::fromHex("00AA00DD0032");
    const QByteArray standard = FakeBlocks::netBlock(id);
    id.extended = true;
    const QByteArray extended = FakeBlocks::netBlock(id);
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(32));
    device.keepNetBlock(extended);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    QVERIFY(showOnScreen(w));
    const auto found = [&](const QByteArray &bytes) {
        stRadarSearchResonse rec;
        stRadarSearchResonse::fromBlock(bytes, SEARCH_TCP, rec, id.ip);
        w.slt_radarSeachTcpFinish(rec);
    };
    found(standard);
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    clickRow(table, 0);
    auto *ipv6 = child<QLineEdit>(w, "le_IPV6");
    QVERIFY(!w.selectedDevice().isExtend);
    QVERIFY(!ipv6->isVisible());

    found(extended);
    QVERIFY(w.selectedDevice().isExtend);
    QVERIFY(w.devices().at(0).isExtend);
    QVERIFY(ipv6->isVisible());

    // The write's answer: still the extended format.
    QSignalSpy answerWindows(w.manager(), &VzRadarManager::sigSeachFinished);
    QTest::mouseClick(child<QPushButton>(w, "pb_ModifyNet"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(answerWindows.size(), 1, 5000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QVERIFY(answerWindows.at(0).at(0).value<QVector<stRadarSearchResonse>>().value(0).isWriteAnswer);
    QVERIFY(w.selectedDevice().isExtend);
    QVERIFY(w.devices().at(0).isExtend);
    QVERIFY(ipv6->isVisible());

    // A search in the standard format again: the IPv6 fields go.
    found(standard);
    QVERIFY(!w.selectedDevice().isExtend);
    QVERIFY(!ipv6->isVisible());
}

// The highlighted row is the panel's device: a right click whose menu closes
// without an action leaves it there, and the arrow keys show the device they
// move to as a click does (refused while a read waits).
void tst_mainwindow_selection::highlightStaysOnThePanelsDevice()
{
    const QString a = QStringLiteral("127.0.23.33");
    const QString b = QStringLiteral("127.0.23.34");
    const QString c = QStringLiteral("127.0.23.35");
    FakeDevice first(a);
    first.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(33));
    QVERIFY(first.start());
    FakeDevice second(b);
    FakeDevice::Answer late;
    late.bytes = FakeBlocks::radarBoardBlock(34);
    late.chunks = {40};
    late.chunkDelayMs = 600;
    second.setAnswer(CMD_GET_BOARD_PARAM, late);
    QVERIFY(second.start());
    FakeDevice third(c);
    third.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(35));
    QVERIFY(third.start());

    BoxRecorder boxes;
    MainWindow w;
    QVERIFY(showOnScreen(w));
    w.slt_radarSeachFinish({record(a), record(b), record(c)});
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    clickRow(table, 0);
    QCOMPARE(w.selectedDevice().ip, a);

    // A menu on C's row, closed without choosing.
    boxes.menuChoice = [](QMenu *) { return nullptr; };
    rightClickRow(table, 2);
    QCOMPARE(boxes.menus.size(), 1);
    QCOMPARE(w.selectedDevice().ip, a);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(selectedRows(table), QList<int>({0}));
    QCOMPARE(w.visibleDevices().size(), 3);

    // Down: B is shown and read; a key while its read waits is refused.
    table->setFocus();
    int rowDuringRead = -1;
    QTimer::singleShot(300, &w, [&] {
        QTest::keyClick(table, Qt::Key_Down);
        QTest::qWait(50);
        rowDuringRead = table->currentRow();
    });
    QTest::keyClick(table, Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(w.selectedDevice().ip, b, 2000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.isDeviceCallBusy(), 3000);
    QCOMPARE(rowDuringRead, 1);
    QCOMPARE(second.connectionCount(), 1);
    QCOMPARE(third.connectionCount(), 0);
    QCOMPARE(child<QLineEdit>(w, "le_IPV4")->text(), b);
    QCOMPARE(selectedRows(table), QList<int>({1}));

    // Down again, nothing waits: C.
    QTest::keyClick(table, Qt::Key_Down);
    QTRY_COMPARE_WITH_TIMEOUT(w.selectedDevice().ip, c, 2000);
    QTRY_COMPARE(third.connectionCount(), 1);
    QCOMPARE(selectedRows(table), QList<int>({2}));
    QVERIFY(boxes.boxes.isEmpty());
}

// A middle click, Tab or a letter in the table leave the highlight on the
// panel's device and show nothing again, also while the panel shows none.
void tst_mainwindow_selection::onlyLeftClicksAndRowKeysShowARow()
{
    const QString a = QStringLiteral("127.0.50.10");
    const QString b = QStringLiteral("127.0.50.11");
    FakeDevice first(a);
    QVERIFY(startRadar(first, 10));
    FakeDevice second(b);
    QVERIFY(startRadar(second, 11));

    BoxRecorder boxes;
    MainWindow w;
    QVERIFY(showOnScreen(w));
    w.slt_radarSeachFinish({record(a), record(b)});
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    clickRow(table, 0);
    QCOMPARE(w.selectedDevice().ip, a);

    const QPoint onB = table->visualRect(table->model()->index(1, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::MiddleButton, {}, onB);
    QTRY_COMPARE(selectedRows(table), QList<int>({0}));
    // Text that an input method commits (any Chinese input) searches the
    // table as typed letters do, and leaves the highlight where they do.
    QInputMethodEvent commit;
    commit.setCommitString(b);
    QApplication::sendEvent(table, &commit);
    QTest::qWait(50);
    QCOMPARE(selectedRows(table), QList<int>({0}));
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(w.selectedDevice().ip, a);
    table->setFocus();
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_1), int(Qt::Key_B)}) {
        QTest::keyClick(table, Qt::Key(key));
        QTest::qWait(50);
        QCOMPARE(selectedRows(table), QList<int>({0}));
    }
    QCOMPARE(w.selectedDevice().ip, a);
    QCOMPARE(first.connectionCount(), 1);
    QCOMPARE(second.connectionCount(), 0);

    // A sort leaves the panel empty and nothing highlighted: Tab and a
    // letter show no row.
    auto *header = table->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
    QVERIFY(!child<QWidget>(w, "groupBox_Net")->isEnabled());
    table->setFocus();
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_1)}) {
        QTest::keyClick(table, Qt::Key(key));
        QTest::qWait(50);
        QVERIFY(selectedRows(table).isEmpty());
    }
    // Nor does committed text, once the search's typing pause has passed.
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QApplication::sendEvent(table, &commit);
    QTest::qWait(50);
    QVERIFY(selectedRows(table).isEmpty());
    QVERIFY(!child<QWidget>(w, "groupBox_Net")->isEnabled());
    QCOMPARE(first.connectionCount() + second.connectionCount(), 1);
    QVERIFY(boxes.boxes.isEmpty());
}

// A newer record of the panel's device while the user types: the field being
// typed in keeps its cursor and undo history, an untouched field whose text
// stays keeps its cursor, and only what changed is shown anew.
void tst_mainwindow_selection::newerRecordLeavesTheCursorAlone()
{
    FakeDevice device(QStringLiteral("127.0.50.5"));
    QVERIFY(startRadar(device, 5));
    BoxRecorder boxes;
    MainWindow w;
    QVERIFY(showOnScreen(w));
    w.slt_radarSeachTcpFinish(record(device.ip(), SEARCH_TCP));
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    clickRow(table, 0);
    auto *name = child<QLineEdit>(w, "le_Name");
    auto *gateway = child<QLineEdit>(w, "le_GateWay");
    gateway->setCursorPosition(3);
    name->setFocus();
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("gate-north"));
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(name, Qt::Key_Left);
    QCOMPARE(name->cursorPosition(), 4);

    QByteArray newer = block(device.ip());
    newer[20] = char(0x77); // another firmware version
    FakeBlocks::sealNetBlock(newer);
    stRadarSearchResonse probed;
    QVERIFY(stRadarSearchResonse::fromBlock(newer, SEARCH_TCP, probed, device.ip()));
    w.slt_radarSeachTcpFinish(probed);
    QCOMPARE(child<QLineEdit>(w, "le_Firmware_Version")->text(), QStringLiteral("177"));
    QCOMPARE(name->cursorPosition(), 4);
    QCOMPARE(gateway->cursorPosition(), 3);
    QTest::keyClick(name, Qt::Key_X);
    QCOMPARE(name->text(), QStringLiteral("gatex-north"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("gate-north"));
    QVERIFY(boxes.boxes.isEmpty());
}

// A device found by a typed address answers a write that gives it another
// address over its old connection: its row, the panel's device and the next
// board read move to the new address.
void tst_mainwindow_selection::probedDeviceMovesToItsNewAddress()
{
    const QString oldIp = QStringLiteral("127.0.50.1");
    const QString newIp = QStringLiteral("127.0.50.2");
    FakeDevice before(oldIp);
    before.keepNetBlock(block(oldIp));
    QVERIFY(startRadar(before, 1));
    FakeDevice after(newIp);
    QVERIFY(startRadar(after, 2));

    BoxRecorder boxes;
    MainWindow w;
    QVERIFY(showOnScreen(w));
    w.slt_radarSeachTcpFinish(record(oldIp, SEARCH_TCP));
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    clickRow(table, 0);
    QCOMPARE(before.connectionCount(), 1);

    child<txIpAddressEdit>(w, "le_IPV4")->setIpAddress(newIp);
    QSignalSpy windows(w.manager(), &VzRadarManager::sigSeachFinished);
    QTest::mouseClick(child<QPushButton>(w, "pb_ModifyNet"), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(windows.size(), 1, 5000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QCOMPARE(quint8(lastNetWrite(before).at(31)), quint8(2));
    QCOMPARE(addresses(w.devices()), QStringList({newIp}));
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), newIp);
    QCOMPARE(w.selectedDevice().ip, newIp);
    QCOMPARE(selectedRows(table), QList<int>({0}));
    QCOMPARE(child<QLineEdit>(w, "le_IPV4")->text(), newIp);

    const int beforeConnections = before.connectionCount();
    clickRow(table, 0);
    QTRY_COMPARE(after.connectionCount(), 1);
    QCOMPARE(before.connectionCount(), beforeConnections);
}

QTEST_MAIN(tst_mainwindow_selection)
#include "tst_mainwindow_selection.moc"
