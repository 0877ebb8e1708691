// The main window's shell and device table, driven offscreen with records
// handed to its slots as the searchers would deliver them.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;
// Registers the identity type with Qt's metatype system so cellTexts_data can use it as a QTest
// data column.
Q_DECLARE_METATYPE(Identity)

class tst_mainwindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startState();
    void languageChangeResetsTitle();
    void closingEndsTheEventLoopWithZero();
    void cellTexts_data();
    void cellTexts();
    void filters_data();
    void filters();
    void duplicates();
    void refreshDropsEveryDevice();
    void refreshWithoutBindAddress();
    void rowMenuRemovesUntilRebuild();
    void columnMenu();
    void sortEveryColumn_data();
    void sortEveryColumn();
    void sortKeepsFiltersAndOwnDirection();

private:
    static stRadarSearchResonse record(const Identity &id, int channel = SEARCH_BROADCAST);
    static Identity device(int n);
    static QStringList column(MainWindow &w, int c);
    static QTableWidget *table(MainWindow &w) { return w.findChild<QTableWidget *>("tableWidget_RadarInfo"); }
    static QStringList headers(MainWindow &w);
    static void showAllColumns(MainWindow &w, BoxRecorder &boxes);

    // Kept for the whole run; initTestCase switches it to English so the titles and headers
    // compared below are the English texts.
    VzLangueController m_langue;
};

void tst_mainwindow::initTestCase()
{
    // English is set first so every window text matches. The version set next appears in the title
    // as Config Tool 5.57_UserVersion.
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
}

// Turns an identity into the record the window receives. The fake block is parsed by fromBlock in
// the same way as a received one, and the parse must succeed.
stRadarSearchResonse tst_mainwindow::record(const Identity &id, int channel)
{
    QByteArray block = FakeBlocks::netBlock(id);
    // A name that fills the whole field is written back over DEVICE_NAME_SIZE bytes at offset 68,
    // and the changed block goes through sealNetBlock again; this is how the 40-byte name row is
    // built.
    if (id.name.size() >= DEVICE_NAME_SIZE) { // a name field without a NUL
        block.replace(68, DEVICE_NAME_SIZE, id.name.left(DEVICE_NAME_SIZE));
        FakeBlocks::sealNetBlock(block);
    }
    stRadarSearchResonse rec;
    const bool ok = stRadarSearchResonse::fromBlock(block, channel, rec, id.ip);
    Q_ASSERT(ok);
    return rec;
}

Identity tst_mainwindow::device(int n)
{
    Identity id;
    id.serial = 0x1000 + quint32(n);
    id.ip = QStringLiteral("192.168.1.%1").arg(n);
    id.mac = QByteArray::fromHex("0011223344") + char(n);
    id.name = QByteArray("dev") + QByteArray::number(n);
    return id;
}

// Reads column c top to bottom as displayed. A missing cell yields an empty string, so the list
// length still equals the row count.
QStringList tst_mainwindow::column(MainWindow &w, int c)
{
    QStringList texts;
    QTableWidget *t = table(w);
    for (int row = 0; row < t->rowCount(); ++row)
        texts << (t->item(row, c) ? t->item(row, c)->text() : QString());
    return texts;
}

// Header texts of the columns currently in the table; a column that has been unticked is no longer
// among them.
QStringList tst_mainwindow::headers(MainWindow &w)
{
    QStringList texts;
    QTableWidget *t = table(w);
    for (int c = 0; c < t->columnCount(); ++c)
        texts << t->horizontalHeaderItem(c)->text();
    return texts;
}

// Ticks every unticked column in the header menu, one menu at a time.
void tst_mainwindow::showAllColumns(MainWindow &w, BoxRecorder &boxes)
{
    // For each column the chooser returns the action with that column's title only while it is
    // unticked; otherwise it returns nullptr, so visible columns are left alone. Each opened menu
    // picks at most one action.
    for (int c = 0; c < COL_COUNT; ++c) {
        const QString title = MainWindow::columnTitle(DeviceColumn(c));
        boxes.menuChoice = [title](QMenu *menu) -> QAction * {
            for (QAction *a : menu->actions()) {
                if (a->text() == title && !a->isChecked())
                    return a;
            }
            return nullptr;
        };
        w.slots_Head_customContexMenuRequested(QPoint());
    }
    // Cleared so later menus in the same test are not answered by the last chooser.
    boxes.menuChoice = nullptr;
}

void tst_mainwindow::startState()
{
    MainWindow w;
    w.show();
    QCOMPARE(w.windowTitle(), QStringLiteral("Config Tool 5.57_UserVersion"));

    // Each name must exist as well as be hidden, so a renamed widget fails here instead of passing
    // unnoticed.
    const char *hidden[] = {"label_6", "le_IPV6", "label_8", "le_GateWayIPV6", "label_7", "le_SubNetMaskIPV6",
                            "cb_CameraNum", "labelNet_TARGET_DATA_FORMAT_3", "groupBox", "pb_SolidifyNet",
                            "pb_SolidifySingleBoardParameter", "pb_Export", "pb_Import"};
    for (const char *name : hidden) {
        QWidget *widget = w.findChild<QWidget *>(name);
        QVERIFY2(widget, name);
        QVERIFY2(!widget->isVisible(), name);
    }
    // These start disabled while the refresh button pb_Dec stays usable.
    for (const char *name : {"groupBox_Net", "groupBox_UpData", "pb_Export", "pb_Import", "cb_CameraNum"})
        QVERIFY2(!w.findChild<QWidget *>(name)->isEnabled(), name);
    QVERIFY(w.findChild<QWidget *>("pb_Dec")->isEnabled());
    for (const char *name : {"sb_Mac1", "sb_Mac2", "sb_Mac3", "sb_Mac4", "sb_Mac5", "sb_Mac6"})
        QVERIFY2(w.findChild<QAbstractSpinBox *>(name)->isReadOnly(), name);

    auto *protocol = w.findChild<QComboBox *>("cb_protocolType");
    // The combo starts on its second entry, New protocol.
    QCOMPARE(protocol->currentIndex(), 1);
    QCOMPARE(protocol->currentText(), QStringLiteral("New protocol"));

    // The test runs in a namespace with only the loopback interface.
    auto *bind = w.findChild<QComboBox *>("comboBox_IP");
    QCOMPARE(bind->count(), 1);
    QCOMPARE(bind->itemText(0), QStringLiteral("127.0.0.1"));

    QTableWidget *t = table(w);
    QCOMPARE(headers(w), QStringList({"Device IP", "MAC address", "Serial number", "Device type"}));
    // Cells cannot be edited in place.
    QCOMPARE(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(t->rowCount(), 0);
    QVERIFY(w.devices().isEmpty());
    QVERIFY(w.selectedDevice().ip.isEmpty());
}

void tst_mainwindow::languageChangeResetsTitle()
{
    MainWindow w;
    // The camera-editing switch adds and removes its own suffix only.
    w.sltModifyCameraChanged(false);
    // Switching the camera-editing mode off and then on appends and removes only its own suffix.
    QCOMPARE(w.windowTitle(), QStringLiteral("Config Tool 5.57_UserVersion"));
    w.sltModifyCameraChanged(true);
    QCOMPARE(w.windowTitle(), QStringLiteral("Config Tool 5.57_UserVersion_Modify Camera Parameter Version"));
    QWidget *panel = w.findChild<QWidget *>("groupBox_Net");
    // isEnabledTo is measured against the net panel because the panel itself starts disabled.
    // cb_CameraNum follows the switch within that panel.
    QVERIFY(w.findChild<QWidget *>("cb_CameraNum")->isEnabledTo(panel));
    w.sltModifyCameraChanged(false);
    QCOMPARE(w.windowTitle(), QStringLiteral("Config Tool 5.57_UserVersion"));
    QVERIFY(!w.findChild<QWidget *>("cb_CameraNum")->isEnabledTo(panel));

    // A language change rebuilds the title from the translated text alone, so the version part is
    // gone afterwards.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&w, &change);
    QCOMPARE(w.windowTitle(), QStringLiteral("Config Tool"));
}

void tst_mainwindow::closingEndsTheEventLoopWithZero()
{
    // The window is built on the heap and shown so the close lands inside a running event loop.
    // With Qt's default quit on last window closed, exec must then return 0.
    auto *w = new MainWindow;
    w->show();
    // The 50 ms delay lets exec start before the timer fires.
    QTimer::singleShot(50, w, &QWidget::close);
    const int code = QApplication::exec();
    QCOMPARE(code, 0);
    delete w;
}

void tst_mainwindow::cellTexts_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<Identity>("id");
    QTest::addColumn<QString>("text");

    // One identity with every field set to a distinct value; each row reads one column of it.
    Identity id = device(7);
    id.mask = QStringLiteral("255.255.254.0");
    id.gateway = QStringLiteral("192.168.1.254");
    id.mac = QByteArray::fromHex("0A1B2C3D4E5F");
    // Shown as ABCDEF: hex, upper case, no leading zeros.
    id.serial = 0x00ABCDEF;
    id.firmwareVersion = 0x1A2B;
    id.subType = 0x2C;
    id.softwareVersion = QByteArray::fromHex("0102A3F4"); // bytes 24..27
    QTest::newRow("ip") << int(COL_IP) << id << "192.168.1.7";
    QTest::newRow("mask") << int(COL_MASK) << id << "255.255.254.0";
    QTest::newRow("gateway") << int(COL_GATEWAY) << id << "192.168.1.254";
    // Each MAC byte is shown as two upper-case hex digits, joined by dashes.
    QTest::newRow("mac") << int(COL_MAC) << id << "0A-1B-2C-3D-4E-5F";
    QTest::newRow("serial") << int(COL_SERIAL) << id << "ABCDEF";
    QTest::newRow("firmware") << int(COL_FIRMWARE) << id << "1A2B";
    // The software text is subType in hex, then the last byte split into its two nibbles, then the
    // other three bytes in reverse order. Here 0x2C, then F4 gives F.4, then A3, 02 and 01 give
    // 2C.F.4.A3.2.1.
    QTest::newRow("software") << int(COL_SOFTWARE) << id << "2C.F.4.A3.2.1";
    QTest::newRow("name") << int(COL_NAME) << id << "dev7";
    Identity full = id;
    full.name = QByteArray(40, 'x'); // no NUL in the field: all 40 bytes
    QTest::newRow("name without NUL") << int(COL_NAME) << full << QString(40, 'x');
}

void tst_mainwindow::cellTexts()
{
    QFETCH(int, col);
    QFETCH(Identity, id);
    QFETCH(QString, text);
    // cellText is static, so each row checks one column without building a window.
    QCOMPARE(MainWindow::cellText(record(id), DeviceColumn(col)), text);
}

void tst_mainwindow::filters_data()
{
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QStringList>("shown");
    // Each filter box is matched by containment against one dotted part of the address. With 192,
    // 168 and 1, third parts 1, 10 and 21 contain 1 and pass, while 2 fails. An empty box passes
    // everything, and a letter or a dot matches no part.
    const QStringList all = {"192.168.1.5", "192.168.10.6", "192.168.21.7", "192.168.2.8", "10.0.0.1"};
    QTest::newRow("none") << QStringList({"", "", "", ""}) << all;
    QTest::newRow("192.168.1") << QStringList({"192", "168", "1", ""})
                               << QStringList({"192.168.1.5", "192.168.10.6", "192.168.21.7"});
    QTest::newRow("fourth only") << QStringList({"", "", "", "8"}) << QStringList({"192.168.2.8"});
    QTest::newRow("letter") << QStringList({"a", "", "", ""}) << QStringList();
    QTest::newRow("dot") << QStringList({"", ".", "", ""}) << QStringList();
}

void tst_mainwindow::filters()
{
    QFETCH(QStringList, filters);
    QFETCH(QStringList, shown);
    MainWindow w;
    QVector<stRadarSearchResonse> found;
    int n = 5;
    for (const QString &ip : {"192.168.1.5", "192.168.10.6", "192.168.21.7", "192.168.2.8", "10.0.0.1"}) {
        Identity id = device(n++);
        id.ip = ip;
        found << record(id);
    }
    // The filters are typed after the results arrive, so the table must rebuild on a text change
    // alone.
    w.slt_radarSeachFinish(found);
    for (int k = 0; k < 4; ++k)
        w.findChild<QLineEdit *>(QStringLiteral("lineEdit_Filter%1").arg(k + 1))->setText(filters.at(k));
    QCOMPARE(column(w, 0), shown);
    // Filtering narrows what is shown, but all five devices stay held.
    QCOMPARE(w.visibleDevices().size(), shown.size());
    QCOMPARE(w.devices().size(), 5);
}

void tst_mainwindow::duplicates()
{
    MainWindow w;
    const Identity a = device(1);
    Identity aMoved = a; // same device, another address: same MAC
    aMoved.ip = QStringLiteral("192.168.1.50");
    Identity clash = device(2); // another device on a's address
    clash.ip = a.ip;
    const Identity plain = device(3);

    // The same device twice in one batch gives one row.
    w.slt_radarSeachFinish({record(a), record(plain), record(a)});
    QCOMPARE(column(w, 0), QStringList({"192.168.1.1", "192.168.1.3"})); // seen twice, one row
    w.slt_radarSeachFinish({record(aMoved), record(clash)});
    // The second batch is appended after the earlier rows. The moved device gets a new row instead
    // of replacing its old one, and the clash shows a's address again.
    QCOMPARE(column(w, 0), QStringList({"192.168.1.1", "192.168.1.3", "192.168.1.50", "192.168.1.1"}));

    QTableWidget *t = table(w);
    // A red address cell marks rows that share an address (rows 0 and 3). A yellow MAC cell marks
    // rows that share a MAC (rows 0 and 2). Row 0 carries both marks, and unmarked cells have no
    // brush.
    const QColor red(255, 0, 0), yellow(255, 255, 0);
    const auto bg = [t](int row, int col) { return t->item(row, col)->background(); };
    QCOMPARE(bg(0, 0).color(), red);
    QCOMPARE(bg(3, 0).color(), red);
    QCOMPARE(bg(1, 0).style(), Qt::NoBrush);
    QCOMPARE(bg(2, 0).style(), Qt::NoBrush);
    QCOMPARE(bg(0, 1).color(), yellow);
    QCOMPARE(bg(0, 1).style(), Qt::SolidPattern);
    QCOMPARE(bg(2, 1).color(), yellow);
    QCOMPARE(bg(1, 1).style(), Qt::NoBrush);
    QCOMPARE(bg(3, 1).style(), Qt::NoBrush);
}

void tst_mainwindow::refreshDropsEveryDevice()
{
    MainWindow w;
    w.slt_radarSeachFinish({record(device(1))});
    // TCP results arrive one at a time on their own slot and go into the same table.
    w.slt_radarSeachTcpFinish(record(device(2), SEARCH_TCP));
    QCOMPARE(table(w)->rowCount(), 2);
    // A TCP device survives rebuilds ...
    w.findChild<QLineEdit *>("lineEdit_Filter1")->setText("19");
    QCOMPARE(table(w)->rowCount(), 2);
    w.findChild<QLineEdit *>("lineEdit_Filter1")->clear();
    // ... but not a refresh.
    w.on_pb_Dec_clicked();
    QCOMPARE(table(w)->rowCount(), 0);
    QVERIFY(w.devices().isEmpty());
    QVERIFY(!w.findChild<QWidget *>("groupBox_Net")->isEnabled());
}

void tst_mainwindow::refreshWithoutBindAddress()
{
    BoxRecorder boxes;
    MainWindow w;
    // With the bind list emptied the search has no local address to use, yet clicking refresh must
    // still clear the table.
    w.findChild<QComboBox *>("comboBox_IP")->clear();
    w.slt_radarSeachFinish({record(device(1))});
    w.findChild<QPushButton *>("pb_Dec")->click();
    QCOMPARE(table(w)->rowCount(), 0);
    QTest::qWait(100); // the search found no address to leave from: nothing breaks
}

void tst_mainwindow::rowMenuRemovesUntilRebuild()
{
    // boxes records the action texts of each menu the window opens and answers it with menuChoice.
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(device(1)), record(device(2))});
    // No current row: no menu.
    w.on_tableWidget_RadarInfo_customContextMenuRequested(QPoint());
    QVERIFY(boxes.menus.isEmpty());

    table(w)->setCurrentCell(0, 0);
    // Choosing the first action, delete, removes row 0 from the view only: visibleDevices drops to
    // one while devices keeps both. The next rebuild, set off here by a filter edit, brings the
    // row back.
    boxes.menuChoice = [](QMenu *menu) { return menu->actions().value(0); };
    w.on_tableWidget_RadarInfo_customContextMenuRequested(QPoint());
    QCOMPARE(boxes.menus, QList<QStringList>({{"delete"}}));
    QCOMPARE(column(w, 0), QStringList({"192.168.1.2"}));
    QCOMPARE(w.visibleDevices().size(), 1);
    QCOMPARE(w.devices().size(), 2);

    w.findChild<QLineEdit *>("lineEdit_Filter1")->setText("1");
    QCOMPARE(column(w, 0), QStringList({"192.168.1.1", "192.168.1.2"}));
}

void tst_mainwindow::columnMenu()
{
    BoxRecorder boxes;
    MainWindow w;
    Identity clash = device(2);
    clash.ip = device(1).ip;
    w.slt_radarSeachFinish({record(device(1)), record(clash)});

    // With no chooser set the menu is only recorded. It has one action per column, indexed by
    // DeviceColumn.
    w.slots_Head_customContexMenuRequested(QPoint());
    QCOMPARE(boxes.menus.size(), 1);
    QCOMPARE(boxes.menus.at(0).size(), int(COL_COUNT));
    QCOMPARE(boxes.menus.at(0).at(COL_GATEWAY), QStringLiteral("Gataway"));

    // Untick the address column: the red marks go with it.
    boxes.menuChoice = [](QMenu *menu) { return menu->actions().value(COL_IP); };
    w.slots_Head_customContexMenuRequested(QPoint());
    QCOMPARE(headers(w), QStringList({"MAC address", "Serial number", "Device type"}));
    for (int c = 0; c < 3; ++c)
        QCOMPARE(table(w)->item(0, c)->background().style(), Qt::NoBrush);
    // Tick it again: it comes back first, with its marks.
    w.slots_Head_customContexMenuRequested(QPoint());
    QCOMPARE(headers(w).value(0), QStringLiteral("Device IP"));
    QCOMPARE(table(w)->item(1, 0)->background().color(), QColor(255, 0, 0));

    // A newly shown column takes its own place, not the end.
    boxes.menuChoice = [](QMenu *menu) { return menu->actions().value(COL_NAME); };
    w.slots_Head_customContexMenuRequested(QPoint());
    boxes.menuChoice = [](QMenu *menu) { return menu->actions().value(COL_MASK); };
    w.slots_Head_customContexMenuRequested(QPoint());
    QCOMPARE(headers(w), QStringList({"Device IP", "Subnet mask", "MAC address", "Serial number", "Device type",
                                      "Name"}));
    QCOMPARE(column(w, 5), QStringList({"dev1", "dev2"}));

    // Every column can go; the rows stay.
    for (int i = 0; i < 6; ++i) {
        boxes.menuChoice = [](QMenu *menu) -> QAction * {
            for (QAction *a : menu->actions()) {
                if (a->isChecked())
                    return a;
            }
            return nullptr;
        };
        w.slots_Head_customContexMenuRequested(QPoint());
    }
    QCOMPARE(table(w)->columnCount(), 0);
    QCOMPARE(table(w)->rowCount(), 2);
}

void tst_mainwindow::sortEveryColumn_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<QStringList>("ascending");

    QTest::newRow("ip") << int(COL_IP) << QStringList({"10.0.0.1", "192.168.1.3", "192.168.1.20"});
    QTest::newRow("mask") << int(COL_MASK) << QStringList({"9.0.0.0", "10.0.0.0", "255.0.0.0"});
    QTest::newRow("gateway") << int(COL_GATEWAY) << QStringList({"1.1.1.1", "1.1.1.2", "1.1.1.10"});
    QTest::newRow("mac") << int(COL_MAC) << QStringList({"00-00-00-00-00-09", "00-00-00-00-00-10",
                                                         "A0-00-00-00-00-00"});
    // Serials compare as unsigned numbers, so 80000000 sorts after 7FFFFFFF.
    QTest::newRow("serial") << int(COL_SERIAL) << QStringList({"2", "7FFFFFFF", "80000000"});
    QTest::newRow("protocol") << int(COL_PROTOCOL) << QStringList({"New protocol", "Tessaro NXK Protocol",
                                                                   "UNKNOWN: 2"});
    QTest::newRow("format") << int(COL_TARGET_FORMAT) << QStringList({"Target data packet0", "Target data packet2",
                                                                      "Target data packet9"});
    QTest::newRow("firmware") << int(COL_FIRMWARE) << QStringList({"9", "10", "A0"});
    QTest::newRow("software") << int(COL_SOFTWARE) << QStringList({"2.1.2.0.0.0", "2.1.3.0.0.0", "2.2.0.0.0.0"});
    // Names sort case-sensitively with upper case first, so alpha follows Zulu.
    QTest::newRow("name") << int(COL_NAME) << QStringList({"Alpha", "Zulu", "alpha"});
}

void tst_mainwindow::sortEveryColumn()
{
    QFETCH(int, col);
    QFETCH(QStringList, ascending);
    BoxRecorder boxes;
    MainWindow w;
    // Every column is shown first so that col is both the DeviceColumn and the table column index.
    showAllColumns(w, boxes);
    QCOMPARE(table(w)->columnCount(), int(COL_COUNT));

    // Three devices whose values in the column are the ascending texts in a
    // scrambled order; every other field is the same.
    const int arrival[3] = {1, 2, 0};
    QVector<stRadarSearchResonse> found;
    for (int i : arrival) {
        Identity id = device(1);
        id.mac = QByteArray::fromHex("AABBCCDDEEFF");
        // The serial differs by i so the three rows are distinct devices; for the serial column
        // the text overwrites it.
        id.serial = 0x55 + quint32(i); // tells the three devices apart
        QByteArray block;
        const QString text = ascending.at(i);
        switch (col) {
        case COL_IP: id.ip = text; break;
        case COL_MASK: id.mask = text; break;
        case COL_GATEWAY: id.gateway = text; break;
        // The dashes are stripped so the hex text turns back into the six MAC bytes.
        case COL_MAC: id.mac = QByteArray::fromHex(text.toLatin1().replace('-', "")); break;
        case COL_SERIAL: id.serial = text.toUInt(nullptr, 16); break;
        case COL_FIRMWARE: id.firmwareVersion = quint16(text.toUInt(nullptr, 16)); break;
        case COL_SOFTWARE: {
            const QStringList v = text.split('.');
            id.subType = quint16(v.at(0).toUInt());
            // This inverts the software text: part 0 becomes subType, and parts 1 and 2 become the
            // high and low nibble of the last of four bytes, after three zero bytes. For example,
            // 2.1.3.0.0.0 gives subType 2 and byte 0x13.
            id.softwareVersion = QByteArray(3, 0) + char(v.at(1).toUInt() << 4 | v.at(2).toUInt());
            break;
        }
        case COL_NAME: id.name = text.toLatin1(); break;
        default: break;
        }
        block = FakeBlocks::netBlock(id);
        // Protocol and target format are not identity fields, so bytes 50 and 51 are set directly
        // before sealing. The format takes the digits 0, 2 and 9 by i.
        if (col == COL_PROTOCOL)
            block[50] = char(i);
        if (col == COL_TARGET_FORMAT)
            block[51] = char(QStringLiteral("029").at(i).digitValue());
        FakeBlocks::sealNetBlock(block);
        stRadarSearchResonse rec;
        QVERIFY(stRadarSearchResonse::fromBlock(block, SEARCH_BROADCAST, rec));
        if (col == COL_IP)
            rec.ip = text; // the address text shown follows the block here
        found << rec;
    }
    w.slt_radarSeachFinish(found);
    QCOMPARE(table(w)->rowCount(), 3);

    // Three clicks on one header sort it ascending, then descending, then ascending again.
    w.slots_WidgetHeadClicked(col);
    QCOMPARE(column(w, col), ascending);
    w.slots_WidgetHeadClicked(col);
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    QCOMPARE(column(w, col), descending);
    w.slots_WidgetHeadClicked(col);
    QCOMPARE(column(w, col), ascending);
}

void tst_mainwindow::sortKeepsFiltersAndOwnDirection()
{
    MainWindow w;
    QVector<stRadarSearchResonse> found;
    for (int n : {3, 20, 1, 7}) {
        Identity id = device(n);
        // Devices 3, 20, 1 and 7 get serials 97, 80, 99 and 93, shown in hex as 61, 50, 63 and 5D.
        id.serial = quint32(100 - n);
        found << record(id);
    }
    Identity other = device(9);
    other.ip = QStringLiteral("10.0.0.9");
    found << record(other);
    w.slt_radarSeachFinish(found);
    // Only the four 192 addresses stay visible through every sort, while devices still holds all
    // five.
    w.findChild<QLineEdit *>("lineEdit_Filter1")->setText("192");

    w.slots_WidgetHeadClicked(0); // address, ascending
    QCOMPARE(column(w, 0), QStringList({"192.168.1.1", "192.168.1.3", "192.168.1.7", "192.168.1.20"}));
    w.slots_WidgetHeadClicked(0); // address, descending
    QCOMPARE(column(w, 0), QStringList({"192.168.1.20", "192.168.1.7", "192.168.1.3", "192.168.1.1"}));
    w.slots_WidgetHeadClicked(2); // serial: its own first click sorts ascending
    QCOMPARE(column(w, 2), QStringList({"50", "5D", "61", "63"}));
    // Each column keeps its own direction, so the address column's next click after descending
    // sorts ascending.
    w.slots_WidgetHeadClicked(0); // back to the address: continues with ascending
    QCOMPARE(column(w, 0), QStringList({"192.168.1.1", "192.168.1.3", "192.168.1.7", "192.168.1.20"}));
    QCOMPARE(w.devices().size(), 5);

    MainWindow empty;
    // Clicking a header on an empty table sorts nothing and adds no rows.
    empty.slots_WidgetHeadClicked(0);
    QCOMPARE(table(empty)->rowCount(), 0);
}

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
