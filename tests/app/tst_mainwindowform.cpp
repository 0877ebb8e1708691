/*
 * Checks the main window form that the generated Ui::MainWindow builds onto a bare QMainWindow
 * with setupUi. init builds a fresh window and form before each test row, and cleanup deletes
 * both, so no row sees another's selection, shown state or translator changes. Data-driven tests
 * use the data tag as the object name and resolve it through object(), which ignores the batch
 * page's own widgets. describe and textOf turn layouts and texts into strings that the _data rows
 * spell out. The other tests drive the real widgets: translation through a marking translator,
 * mouse and key input on the table, and the focus chain.
 */
#include "ui_mainwindow.h"

#include <QMainWindow>
#include <algorithm>
#include <QTranslator>
#include <QtTest>

// The main window form built onto a plain QMainWindow: its widget tree, the
// layouts, the state that setupUi leaves, its texts and the focus order.
class tst_mainwindowform : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void objectsAndClasses_data();
    void objectsAndClasses();
    void layouts_data();
    void layouts();
    void startState_data();
    void startState();
    void texts_data();
    void texts();
    void everyTextIsTranslatable();
    void windowAndPages();
    void tableIsReadOnlyWithSingleRowSelection();
    void focusOrder();

private:
    // Resolves a name to exactly one form object and returns null when no object or several
    // objects match outside the batch page.
    QObject *object(const QString &name) const;

    // The test owns this window and init recreates it for every row; cleanup deletes it.
    QMainWindow *m_window = nullptr;
    // Holds only pointers into m_window's widgets, so it is valid only while m_window lives.
    Ui::MainWindow *m_ui = nullptr;
};

void tst_mainwindowform::init()
{
    m_window = new QMainWindow;
    m_ui = new Ui::MainWindow;
    // setupUi creates every widget and layout as a descendant of m_window, so deleting the window
    // frees them all.
    m_ui->setupUi(m_window);
}

void tst_mainwindowform::cleanup()
{
    // m_ui goes first so that no object outlives the window while still holding pointers into it.
    // The widgets themselves are freed with the window.
    delete m_ui;
    m_ui = nullptr;
    delete m_window;
    m_window = nullptr;
}

// True for the objects of the batch page's own form, which reuses names.
static bool inBatchPage(const QObject *obj)
{
    // Walks the whole parent chain, not just the direct parent, so widgets nested deep inside the
    // batch page's own groups are caught too. The batch page itself, whose parents are tab_2 and
    // above, gives false.
    for (const QObject *p = obj->parent(); p; p = p->parent()) {
        if (qobject_cast<const vzBatchProcess *>(p))
            return true;
    }
    return false;
}

// The one object of the form with this name (the window itself for "MainWindow").
QObject *tst_mainwindowform::object(const QString &name) const
{
    // A window is not among its own children, so findChildren could never return it. Checking its
    // name first lets rows use "MainWindow" as an owner or text target.
    if (name == m_window->objectName())
        return m_window;
    // findChildren searches recursively, so a name used both by this form and by the batch page's
    // form returns several hits until the filter below drops the batch page's.
    QList<QObject *> found = m_window->findChildren<QObject *>(name);
    found.erase(std::remove_if(found.begin(), found.end(), inBatchPage), found.end());
    // Null for zero or for two or more survivors makes callers fail instead of testing the wrong
    // object. A name found once in the form and once inside the batch page leaves one survivor and
    // resolves.
    return found.size() == 1 ? found.first() : nullptr;
}

void tst_mainwindowform::objectsAndClasses_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("owner"); // parent widget; for a layout, the widget it lays out

    // Each row's name becomes the data tag, which objectsAndClasses reads back as the object name.
    struct Row { const char *name, *className, *owner; };
    const Row rows[] = {
        {"centralWidget", "QWidget", "MainWindow"},
        {"gridLayout_5", "QGridLayout", "centralWidget"},
        {"tabWidget", "QTabWidget", "centralWidget"},
        {"tab", "QWidget", "tabWidget"},
        {"gridLayout_4", "QGridLayout", "tab"},
        {"tab_2", "QWidget", "tabWidget"},
        {"gridLayout_7", "QGridLayout", "tab_2"},
        {"widget", "vzBatchProcess", "tab_2"},
        // device list
        {"groupBox_3", "QGroupBox", "tab"},
        {"gridLayout_11", "QGridLayout", "groupBox_3"},
        {"horizontalLayout_2", "QHBoxLayout", "groupBox_3"},
        {"label", "QLabel", "groupBox_3"},
        {"comboBox_IP", "QComboBox", "groupBox_3"},
        {"cb_protocolType", "QComboBox", "groupBox_3"},
        {"label_24", "QLabel", "groupBox_3"},
        {"label_2", "QLabel", "groupBox_3"},
        {"lineEdit_Filter1", "QLineEdit", "groupBox_3"},
        {"label_3", "QLabel", "groupBox_3"},
        {"lineEdit_Filter2", "QLineEdit", "groupBox_3"},
        {"label_4", "QLabel", "groupBox_3"},
        {"lineEdit_Filter3", "QLineEdit", "groupBox_3"},
        {"label_5", "QLabel", "groupBox_3"},
        {"lineEdit_Filter4", "QLineEdit", "groupBox_3"},
        {"tableWidget_RadarInfo", "QTableWidget", "groupBox_3"},
        {"horizontalLayout", "QHBoxLayout", "groupBox_3"},
        {"pb_Dec", "QPushButton", "groupBox_3"},
        {"pb_add_radar", "QPushButton", "groupBox_3"},
        {"pb_Export", "QPushButton", "groupBox_3"},
        {"pb_Import", "QPushButton", "groupBox_3"},
        {"pb_ImportShow", "QPushButton", "groupBox_3"},
        {"pb_ExportDeviceInfo", "QPushButton", "groupBox_3"},
        {"pb_ReadMe", "QPushButton", "groupBox_3"},
        // detail panel
        {"groupBox_4", "QGroupBox", "tab"},
        {"gridLayout_9", "QGridLayout", "groupBox_4"},
        {"verticalLayout_SingleBroad", "QVBoxLayout", "groupBox_4"},
        {"groupBox_Net", "QGroupBox", "groupBox_4"},
        {"gridLayout_2", "QGridLayout", "groupBox_Net"},
        {"labelNet_IP", "QLabel", "groupBox_Net"},
        {"le_IPV4", "txIpAddressEdit", "groupBox_Net"},
        {"labelNet_GATEWAY", "QLabel", "groupBox_Net"},
        {"le_GateWay", "txIpAddressEdit", "groupBox_Net"},
        {"labelNet_SUBNETMASK", "QLabel", "groupBox_Net"},
        {"le_SubNetMask", "txIpAddressEdit", "groupBox_Net"},
        {"labelNet_NAME", "QLabel", "groupBox_Net"},
        {"le_Name", "QLineEdit", "groupBox_Net"},
        {"labelNet_FIRMWARE_VERSION", "QLabel", "groupBox_Net"},
        {"le_Firmware_Version", "QLineEdit", "groupBox_Net"},
        {"labelNet_SOFTWARE_MAIN_VERSION", "QLabel", "groupBox_Net"},
        {"le_Software_Version", "QLineEdit", "groupBox_Net"},
        {"labelNet_DEVICE_IDENTIFY", "QLabel", "groupBox_Net"},
        {"le_DeviceIdentify", "QLineEdit", "groupBox_Net"},
        {"labelNet_Mac", "QLabel", "groupBox_Net"},
        {"gridLayout", "QGridLayout", "groupBox_Net"},
        {"sb_Mac1", "QSpinBox", "groupBox_Net"},
        {"sb_Mac2", "QSpinBox", "groupBox_Net"},
        {"sb_Mac3", "QSpinBox", "groupBox_Net"},
        {"sb_Mac4", "QSpinBox", "groupBox_Net"},
        {"sb_Mac5", "QSpinBox", "groupBox_Net"},
        {"sb_Mac6", "QSpinBox", "groupBox_Net"},
        {"labelNet_SN", "QLabel", "groupBox_Net"},
        {"le_SN", "QLineEdit", "groupBox_Net"},
        {"labelNet_TARGET_DATA_FORMAT", "QLabel", "groupBox_Net"},
        {"cb_TargetDataFormat", "QComboBox", "groupBox_Net"},
        {"labelNet_TARGET_DATA_PROTOCOL_TYPE", "QLabel", "groupBox_Net"},
        {"cb_TargetDataProtocolType", "QComboBox", "groupBox_Net"},
        {"label_6", "QLabel", "groupBox_Net"},
        {"le_IPV6", "QLineEdit", "groupBox_Net"},
        {"label_7", "QLabel", "groupBox_Net"},
        {"le_SubNetMaskIPV6", "QLineEdit", "groupBox_Net"},
        {"label_8", "QLabel", "groupBox_Net"},
        {"le_GateWayIPV6", "QLineEdit", "groupBox_Net"},
        {"labelNet_TARGET_DATA_FORMAT_3", "QLabel", "groupBox_Net"},
        {"cb_CameraNum", "QComboBox", "groupBox_Net"},
        {"horizontalLayout_7", "QHBoxLayout", "groupBox_Net"},
        {"pb_ModifyNet", "QPushButton", "groupBox_Net"},
        {"pb_SolidifyNet", "QPushButton", "groupBox_Net"},
        {"labelNet_TARGET_DATA_FORMAT_2", "QLabel", "groupBox_Net"},
        {"le_produce", "QLineEdit", "groupBox_Net"},
        // board group
        {"groupBox", "QGroupBox", "groupBox_4"},
        {"gridLayout_6", "QGridLayout", "groupBox"},
        {"horizontalLayout_4", "QHBoxLayout", "groupBox"},
        {"pb_ModifySingleBoardParameter", "QPushButton", "groupBox"},
        {"pb_SolidifySingleBoardParameter", "QPushButton", "groupBox"},
        {"pb_CameraParam", "QPushButton", "groupBox"},
        // upgrade
        {"groupBox_UpData", "QGroupBox", "groupBox_4"},
        {"gridLayout_8", "QGridLayout", "groupBox_UpData"},
        {"horizontalLayout_5", "QHBoxLayout", "groupBox_UpData"},
        {"le_File_Path", "QLineEdit", "groupBox_UpData"},
        {"pb_SelectFile", "QPushButton", "groupBox_UpData"},
        {"horizontalLayout_6", "QHBoxLayout", "groupBox_UpData"},
        {"cb_NewUpdataProtocol", "QCheckBox", "groupBox_UpData"},
        {"cb_FastUpdata", "QCheckBox", "groupBox_UpData"},
        {"pb_Upgrade", "QPushButton", "groupBox_UpData"},
        {"pg_Upgrade", "QProgressBar", "groupBox_UpData"},
        {"lb_State", "QLabel", "groupBox_UpData"},
        // operations
        {"groupBox_Do", "QGroupBox", "groupBox_4"},
        {"gridLayout_3", "QGridLayout", "groupBox_Do"},
        {"label_GPSNORTH_ANGLE", "QLabel", "groupBox_Do"},
        {"dsb_GPS_NorthAngle", "QDoubleSpinBox", "groupBox_Do"},
        {"label_GPSROLL_ANGLE", "QLabel", "groupBox_Do"},
        {"dsb_GPS_RollAngle", "QDoubleSpinBox", "groupBox_Do"},
        {"label_GPSCABRAGE_ANGLE", "QLabel", "groupBox_Do"},
        {"dsb_GPS_CabrageaAngle", "QDoubleSpinBox", "groupBox_Do"},
        {"label_GPSLONGITUDE", "QLabel", "groupBox_Do"},
        {"dsb_GPS_Lngitude", "QDoubleSpinBox", "groupBox_Do"},
        {"label_GPSLATITUDE", "QLabel", "groupBox_Do"},
        {"dsb_GPS_Latidute", "QDoubleSpinBox", "groupBox_Do"},
        {"label_GPS_STATE", "QLabel", "groupBox_Do"},
        {"labelSingle_dateTimeEdit_2", "QLabel", "groupBox_Do"},
        {"dte_GPGTime", "QDateTimeEdit", "groupBox_Do"},
        {"labelSingle_dateTimeEdit_3", "QLabel", "groupBox_Do"},
        {"lb_GPS_LockState", "QLabel", "groupBox_Do"},
        {"pb_GetCurrentGPS", "QPushButton", "groupBox_Do"},
        {"horizontalLayout_9", "QHBoxLayout", "groupBox_Do"},
        {"rb_OldPort", "QRadioButton", "groupBox_Do"},
        {"rb_NewPort", "QRadioButton", "groupBox_Do"},
        {"pb_OpenSSH", "QPushButton", "groupBox_Do"},
        {"pb_CloseSSH", "QPushButton", "groupBox_Do"},
        {"pb_Reboot", "QPushButton", "groupBox_Do"},
    };
    // Only class and owner travel as columns; the tag doubles as the object name.
    for (const Row &row : rows)
        QTest::newRow(row.name) << QString::fromLatin1(row.className) << QString::fromLatin1(row.owner);
}

void tst_mainwindowform::objectsAndClasses()
{
    QFETCH(QString, className);
    QFETCH(QString, owner);
    // currentDataTag returns the string given to newRow, so the lookup key and the tag in a
    // failure message are the same.
    const QString name = QString::fromLatin1(QTest::currentDataTag());

    QObject *obj = object(name);
    QVERIFY2(obj, "missing or not unique");
    // metaObject()->className() is the most-derived class, so this is an exact class match: a
    // subclass does not pass a row that names its base.
    QCOMPARE(QString::fromLatin1(obj->metaObject()->className()), className);

    // The owner must itself resolve uniquely and must be a widget; a name that resolves to a
    // layout fails here.
    auto *ownerWidget = qobject_cast<QWidget *>(object(owner));
    QVERIFY(ownerWidget);
    // A layout's parentWidget is the widget it is installed on, even for a nested layout. That is
    // why horizontalLayout_2, which sits inside gridLayout_11, has groupBox_3 as its owner.
    if (auto *layout = qobject_cast<QLayout *>(obj)) {
        QCOMPARE(layout->parentWidget(), ownerWidget);
    } else if (auto *tabs = qobject_cast<QTabWidget *>(ownerWidget)) {
        QVERIFY(tabs->indexOf(qobject_cast<QWidget *>(obj)) >= 0);
    } else {
        // Layouts never become widget parents, so a widget in a nested layout still has the group
        // as its parent. For example, sb_Mac1 in gridLayout has groupBox_Net as its parent.
        QCOMPARE(qobject_cast<QWidget *>(obj)->parentWidget(), ownerWidget);
    }
}

// One word per layout item: the widget's or layout's name, "hspace" or
// "vspace" for a spacer; in a grid followed by "@row,column" and, when the
// item spans, "+rows,columns". Grid items are compared as a set, box items in
// their order.
static QStringList describe(QLayout *layout)
{
    QStringList words;
    auto *grid = qobject_cast<QGridLayout *>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        QString word;
        // A widget item is checked first, then a sub-layout. A spacer has neither, so it falls to
        // the last branch. Any other item gives an empty word.
        if (item->widget())
            word = item->widget()->objectName();
        else if (item->layout())
            word = item->layout()->objectName();
        else if (item->spacerItem())
            word = (item->spacerItem()->expandingDirections() & Qt::Horizontal) ? QStringLiteral("hspace")
                                                                                 : QStringLiteral("vspace");
        if (grid) {
            int row, column, rowSpan, columnSpan;
            // getItemPosition takes the same index as itemAt, so each position stays paired with
            // its item.
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            word += QStringLiteral("@%1,%2").arg(row).arg(column);
            // For example, groupBox_Net at row 0, column 0, spanning one row and two columns,
            // gives "groupBox_Net@0,0+1,2". A 1x1 item gets no suffix.
            if (rowSpan != 1 || columnSpan != 1)
                word += QStringLiteral("+%1,%2").arg(rowSpan).arg(columnSpan);
        }
        words << word;
    }
    // A grid's item index order is not what the user sees, so sorting makes the comparison ignore
    // it. Box layouts keep their order because it is their visible order.
    if (grid)
        words.sort();
    return words;
}

void tst_mainwindowform::layouts_data()
{
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("margin");
    QTest::addColumn<QString>("items");

    // The tag names the layout. Spacing is one value, and the margin is one value applied to all
    // four sides, e.g. 1 for the central grid.
    QTest::newRow("gridLayout_5") << 6 << 1 << "tabWidget@0,0";
    QTest::newRow("gridLayout_4") << 6 << 11 << "groupBox_3@0,0 groupBox_4@0,1";
    QTest::newRow("gridLayout_7") << 6 << 0 << "widget@0,0";
    QTest::newRow("gridLayout_11") << 6 << 11
                                   << "horizontalLayout_2@0,0 tableWidget_RadarInfo@1,0 horizontalLayout@2,0";
    QTest::newRow("horizontalLayout_2")
        << 6 << 0
        << "label comboBox_IP cb_protocolType label_24 label_2 lineEdit_Filter1 label_3 lineEdit_Filter2 "
           "label_4 lineEdit_Filter3 label_5 lineEdit_Filter4 hspace";
    QTest::newRow("horizontalLayout")
        << 6 << 0 << "pb_Dec pb_add_radar pb_Export pb_Import pb_ImportShow hspace pb_ExportDeviceInfo pb_ReadMe";
    QTest::newRow("gridLayout_9") << 6 << 11
                                  << "groupBox_Net@0,0+1,2 verticalLayout_SingleBroad@2,0 groupBox@3,0 "
                                     "groupBox_UpData@4,0 groupBox_Do@5,0+1,2 vspace@6,0+1,2";
    // An empty string splits to no items, so this row asserts that the layout holds nothing.
    QTest::newRow("verticalLayout_SingleBroad") << 6 << 0 << "";
    // No item starts in columns 1, 4 or 7, or in rows 2, 6 or 8. Later labels at column 0 span two
    // columns, and le_IPV6 spans four columns, 2 through 5.
    QTest::newRow("gridLayout_2")
        << 6 << 11
        << "labelNet_IP@0,0 le_IPV4@0,2 labelNet_GATEWAY@0,3 le_GateWay@0,5 labelNet_SUBNETMASK@0,6 "
           "le_SubNetMask@0,8 "
           "labelNet_NAME@1,0 le_Name@1,2 labelNet_FIRMWARE_VERSION@1,3 le_Firmware_Version@1,5 "
           "labelNet_SOFTWARE_MAIN_VERSION@1,6 le_Software_Version@1,8 "
           "labelNet_DEVICE_IDENTIFY@3,0+1,2 le_DeviceIdentify@3,2 labelNet_Mac@3,3 gridLayout@3,5 "
           "labelNet_SN@3,6 le_SN@3,8 "
           "labelNet_TARGET_DATA_FORMAT@4,3 cb_TargetDataFormat@4,5 labelNet_TARGET_DATA_PROTOCOL_TYPE@4,6 "
           "cb_TargetDataProtocolType@4,8 "
           "label_6@5,0+1,2 le_IPV6@5,2+1,4 label_7@5,6 le_SubNetMaskIPV6@5,8 "
           "label_8@7,0+1,2 le_GateWayIPV6@7,2+1,4 labelNet_TARGET_DATA_FORMAT_3@7,6 cb_CameraNum@7,8 "
           "horizontalLayout_7@9,0+1,6 labelNet_TARGET_DATA_FORMAT_2@9,6 le_produce@9,8";
    QTest::newRow("gridLayout") << 6 << 0 << "sb_Mac1@0,0 sb_Mac2@0,1 sb_Mac3@0,2 sb_Mac4@0,3 sb_Mac5@0,4 sb_Mac6@0,5";
    QTest::newRow("horizontalLayout_7") << 6 << 0 << "pb_ModifyNet pb_SolidifyNet hspace";
    QTest::newRow("gridLayout_6") << 6 << 11 << "horizontalLayout_4@0,0";
    QTest::newRow("horizontalLayout_4")
        << 6 << 0 << "pb_ModifySingleBoardParameter pb_SolidifySingleBoardParameter pb_CameraParam hspace";
    QTest::newRow("gridLayout_8") << 6 << 11 << "horizontalLayout_5@0,0 horizontalLayout_6@1,0 lb_State@2,0";
    QTest::newRow("horizontalLayout_5") << 6 << 0 << "le_File_Path pb_SelectFile";
    QTest::newRow("horizontalLayout_6") << 6 << 0 << "cb_NewUpdataProtocol cb_FastUpdata pb_Upgrade pg_Upgrade";
    QTest::newRow("gridLayout_3")
        << 6 << 11
        << "label_GPSNORTH_ANGLE@0,0 dsb_GPS_NorthAngle@0,1 label_GPSROLL_ANGLE@0,2 dsb_GPS_RollAngle@0,3 "
           "label_GPSCABRAGE_ANGLE@0,4 dsb_GPS_CabrageaAngle@0,5 "
           "label_GPSLONGITUDE@2,0 dsb_GPS_Lngitude@2,1 label_GPSLATITUDE@2,2 dsb_GPS_Latidute@2,3 "
           "label_GPS_STATE@2,4+1,3 "
           "labelSingle_dateTimeEdit_2@3,0 dte_GPGTime@3,1 labelSingle_dateTimeEdit_3@3,2 lb_GPS_LockState@3,3 "
           "pb_GetCurrentGPS@3,4+1,3 horizontalLayout_9@4,0+1,7";
    QTest::newRow("horizontalLayout_9") << 6 << 0 << "rb_OldPort rb_NewPort pb_OpenSSH pb_CloseSSH pb_Reboot hspace";
}

void tst_mainwindowform::layouts()
{
    QFETCH(int, spacing);
    QFETCH(int, margin);
    QFETCH(QString, items);

    // The data tag is the layout's object name; a name that resolves to a widget fails the cast
    // and the QVERIFY.
    auto *layout = qobject_cast<QLayout *>(object(QString::fromLatin1(QTest::currentDataTag())));
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), spacing);
    // Comparing whole QMargins checks all four sides at once, so a layout with one different side
    // fails.
    QCOMPARE(layout->contentsMargins(), QMargins(margin, margin, margin, margin));

    // SkipEmptyParts turns an empty layout's empty string into an empty list, not a list holding
    // one empty word.
    QStringList expected = items.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Sorted by the same rule describe applies to grids, so both sides end up in the same order.
    if (qobject_cast<QGridLayout *>(layout))
        expected.sort();
    QCOMPARE(describe(layout), expected);
}

void tst_mainwindowform::startState_data()
{
    // "ownEnabled" is the widget's own enabled flag, whatever its group's;
    // every other name is a Qt property.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // Tags join object and property, e.g. "sb_Mac4.singleStep", so one object can appear in many
    // rows.
    auto row = [](const char *name, const char *property, const QVariant &expected) {
        QTest::addRow("%s.%s", name, property) << QString::fromLatin1(name) << QString::fromLatin1(property)
                                                << expected;
    };

    // False means setEnabled(false) was called on this widget itself. A child of a disabled group
    // still counts as enabled on its own.
    for (const char *name : {"groupBox_Net", "groupBox_UpData", "groupBox", "pb_GetCurrentGPS", "rb_NewPort",
                             "pb_Reboot"})
        row(name, "ownEnabled", false);
    // These keep their own flag even under a disabled group: pb_ModifyNet sits in the disabled
    // groupBox_Net, yet is listed here. Meanwhile the enabled groupBox_Do holds the disabled
    // pb_GetCurrentGPS, rb_NewPort and pb_Reboot.
    for (const char *name : {"groupBox_Do", "pb_Dec", "pb_add_radar", "pb_Export", "pb_Import", "pb_ImportShow",
                             "pb_ExportDeviceInfo", "pb_ReadMe", "pb_ModifyNet", "pb_SolidifyNet", "cb_CameraNum",
                             "pb_ModifySingleBoardParameter", "pb_CameraParam", "pb_SelectFile", "pb_Upgrade",
                             "rb_OldPort", "pb_OpenSSH", "pb_CloseSSH"})
        row(name, "ownEnabled", true);

    row("cb_FastUpdata", "checked", true);
    row("cb_NewUpdataProtocol", "checked", false);
    row("rb_OldPort", "checked", true);
    row("rb_NewPort", "checked", false);
    // Only the index is stored here; windowAndPages checks which item text that index selects.
    row("cb_protocolType", "currentIndex", 1);
    row("cb_protocolType", "minimumWidth", 80);
    // Zero items means setupUi adds nothing to these combos.
    row("comboBox_IP", "count", 0);
    row("cb_TargetDataFormat", "count", 0);
    row("cb_TargetDataProtocolType", "count", 0);
    row("cb_CameraNum", "currentIndex", 0);
    row("tabWidget", "currentIndex", 0);
    row("label", "maximumWidth", 100);
    for (const char *name : {"lineEdit_Filter1", "lineEdit_Filter2", "lineEdit_Filter3", "lineEdit_Filter4"}) {
        row(name, "maximumWidth", 30);
        row(name, "text", QString());
    }
    row("le_IPV4", "minimumWidth", 120);

    for (const char *name : {"le_Firmware_Version", "le_Software_Version", "le_DeviceIdentify", "le_SN",
                             "le_produce", "le_File_Path"})
        row(name, "readOnly", true);
    for (const char *name : {"le_IPV4", "le_GateWay", "le_SubNetMask", "le_Name", "le_IPV6", "le_SubNetMaskIPV6",
                             "le_GateWayIPV6"})
        row(name, "readOnly", false);

    // The first three MAC parts are read-only with step 0, so neither typing nor stepping changes
    // them; the last three step by 1. For example, i = 3 (sb_Mac4) gives readOnly false and
    // singleStep 1.
    const char *macs[] = {"sb_Mac1", "sb_Mac2", "sb_Mac3", "sb_Mac4", "sb_Mac5", "sb_Mac6"};
    for (int i = 0; i < 6; ++i) {
        row(macs[i], "readOnly", i < 3);
        row(macs[i], "singleStep", i < 3 ? 0 : 1);
        row(macs[i], "minimum", 0);
        row(macs[i], "maximum", 255);
        // Base 16 shows the 0 to 255 range as hexadecimal byte values.
        row(macs[i], "displayIntegerBase", 16);
        row(macs[i], "value", 0);
        row(macs[i], "maximumWidth", 25);
        // Enum properties are given as int; startState converts the actual enum value to int
        // before comparing.
        row(macs[i], "buttonSymbols", int(QAbstractSpinBox::NoButtons));
    }

    for (const char *name : {"dsb_GPS_NorthAngle", "dsb_GPS_RollAngle", "dsb_GPS_CabrageaAngle",
                             "dsb_GPS_Lngitude", "dsb_GPS_Latidute"}) {
        row(name, "readOnly", true);
        row(name, "decimals", 7);
        // Given as doubles so that both sides stay doubles. An int literal would make startState
        // convert the actual double to int.
        row(name, "minimum", -9999.0);
        row(name, "maximum", 9999.0);
        row(name, "value", 0.0);
    }
    row("dte_GPGTime", "readOnly", true);
    row("dte_GPGTime", "displayFormat", QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    row("pg_Upgrade", "value", 0);

    for (const char *name : {"label_GPS_STATE", "lb_GPS_LockState"}) {
        // QVariant compares the strings exactly, so spaces and punctuation must match.
        row(name, "styleSheet", QStringLiteral("color: rgb(255, 0, 0);"));
        row(name, "text", QString());
    }
    row("lb_State", "text", QString());
    // These groups start with an empty title, not merely any title.
    for (const char *name : {"groupBox_3", "groupBox_4", "groupBox"})
        row(name, "title", QString());

    row("tableWidget_RadarInfo", "autoFillBackground", false);
    row("tableWidget_RadarInfo", "editTriggers", int(QAbstractItemView::NoEditTriggers));
    row("tableWidget_RadarInfo", "selectionMode", int(QAbstractItemView::SingleSelection));
    row("tableWidget_RadarInfo", "selectionBehavior", int(QAbstractItemView::SelectRows));
}

void tst_mainwindowform::startState()
{
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    QObject *obj = object(name);
    QVERIFY(obj);
    QVariant actual;
    // Qt sets WA_ForceDisabled only through setEnabled(false) on the widget itself, whereas
    // isEnabled would also be false under a disabled parent.
    if (property == QLatin1String("ownEnabled"))
        actual = !qobject_cast<QWidget *>(obj)->testAttribute(Qt::WA_ForceDisabled);
    else
        actual = obj->property(property.toLatin1().constData());
    QVERIFY2(actual.isValid(), "no such property");
    // Values convert only when the types differ, e.g. an EditTriggers flag value against an int
    // row, or a bool property against an int.
    if (actual.userType() != expected.userType()) {
        if (expected.userType() == QMetaType::Int && actual.canConvert<int>())
            actual = actual.toInt(); // enums and flags
        // Any other mismatch goes through QVariant::convert; if that fails, the message names the
        // actual type.
        QVERIFY2(actual.convert(expected.userType()), actual.typeName());
    }
    QCOMPARE(actual, expected);
}

// What a text entry stands for: "object" is a label's or button's text, a
// group's title or the window title; "object#i" is item i of a combo box or
// the text of tab i.
static QString textOf(QObject *obj, int index)
{
    if (auto *tabs = qobject_cast<QTabWidget *>(obj))
        return tabs->tabText(index);
    if (auto *combo = qobject_cast<QComboBox *>(obj))
        return combo->itemText(index);
    if (auto *group = qobject_cast<QGroupBox *>(obj))
        return group->title();
    if (auto *window = qobject_cast<QMainWindow *>(obj))
        return window->windowTitle();
    // Labels and buttons expose their text through the "text" property. An object without one
    // gives an invalid variant, which becomes an empty string.
    return obj->property("text").toString();
}

// Marks every text that is looked up, with its context.
class MarkingTranslator : public QTranslator
{
public:
    // Ignores disambiguation and plural count, and wraps every lookup as "<context>source". For
    // example, context MainWindow and source "IP:" give "<MainWindow>IP:".
    QString translate(const char *context, const char *sourceText, const char * = nullptr,
                      int = -1) const override
    {
        return QStringLiteral("<%1>%2").arg(QString::fromUtf8(context), QString::fromUtf8(sourceText));
    }
    // Without a loaded file a QTranslator reports itself empty; this override makes the marker
    // always count as non-empty.
    bool isEmpty() const override { return false; }
};

void tst_mainwindowform::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("source");

    struct Row { const char *name; int index; const char *source; };
    const Row rows[] = {
        {"MainWindow", 0, "澜岳设备配置工具"},
        {"tabWidget", 0, "雷达搜索配置"},
        {"tabWidget", 1, "雷达批量处理"},
        {"label", 0, "绑定IP："},
        {"cb_protocolType", 0, "旧协议"},
        {"cb_protocolType", 1, "新协议"},
        {"label_24", 0, "新协议支持IPV6"},
        {"label_2", 0, "筛选IP："},
        {"label_3", 0, "."},
        {"label_4", 0, "."},
        {"label_5", 0, "."},
        {"pb_Dec", 0, "刷新"},
        {"pb_add_radar", 0, "手动添加设备"},
        {"pb_Export", 0, "导出参数"},
        {"pb_Import", 0, "导入参数到雷达"},
        {"pb_ImportShow", 0, "加载显示参数"},
        {"pb_ExportDeviceInfo", 0, "导出设备信息"},
        {"pb_ReadMe", 0, "更新日志"},
        {"groupBox_Net", 0, "网络参数"},
        {"labelNet_IP", 0, "IP:"},
        {"labelNet_GATEWAY", 0, "网关:"},
        {"labelNet_SUBNETMASK", 0, "子网掩码:"},
        {"labelNet_NAME", 0, "命名:"},
        {"labelNet_FIRMWARE_VERSION", 0, "固件版本:"},
        {"labelNet_SOFTWARE_MAIN_VERSION", 0, "软件版本:"},
        {"labelNet_DEVICE_IDENTIFY", 0, "设备标识:"},
        {"labelNet_Mac", 0, "MAC:"},
        {"labelNet_SN", 0, "序列号:"},
        {"labelNet_TARGET_DATA_FORMAT", 0, "目标数据格式:"},
        {"labelNet_TARGET_DATA_PROTOCOL_TYPE", 0, "协议类型:"},
        {"label_6", 0, "IPV6地址:"},
        {"label_7", 0, "IPV6子网掩码:"},
        {"label_8", 0, "IPV6网关:"},
        {"labelNet_TARGET_DATA_FORMAT_3", 0, "摄像头个数:"},
        {"cb_CameraNum", 0, "0"},
        {"cb_CameraNum", 1, "1"},
        {"cb_CameraNum", 2, "2"},
        {"cb_CameraNum", 3, "3"},
        {"cb_CameraNum", 4, "4"},
        {"cb_CameraNum", 5, "A"},
        {"cb_CameraNum", 6, "B"},
        {"cb_CameraNum", 7, "C"},
        {"cb_CameraNum", 8, "D"},
        {"pb_ModifyNet", 0, "修改网络参数"},
        {"pb_SolidifyNet", 0, "固化网络参数"},
        {"labelNet_TARGET_DATA_FORMAT_2", 0, "制造商标识:"},
        {"pb_ModifySingleBoardParameter", 0, "修改单板参数"},
        {"pb_SolidifySingleBoardParameter", 0, "固化单板参数"},
        {"pb_CameraParam", 0, "摄像头参数"},
        {"groupBox_UpData", 0, "升级"},
        {"pb_SelectFile", 0, "..."},
        {"cb_NewUpdataProtocol", 0, "新升级协议"},
        {"cb_FastUpdata", 0, "快速升级"},
        {"pb_Upgrade", 0, "升级单板"},
        {"groupBox_Do", 0, "操作"},
        {"label_GPSNORTH_ANGLE", 0, "雷达正北方位角:"},
        {"label_GPSROLL_ANGLE", 0, "雷达滚转角:"},
        {"label_GPSCABRAGE_ANGLE", 0, "雷达俯仰角:"},
        {"label_GPSLONGITUDE", 0, "雷达经度:"},
        {"label_GPSLATITUDE", 0, "雷达纬度:"},
        {"labelSingle_dateTimeEdit_2", 0, "时间：:"},
        {"labelSingle_dateTimeEdit_3", 0, "GPS锁定标志"},
        {"pb_GetCurrentGPS", 0, "获取GPS位置"},
        {"rb_OldPort", 0, "旧端口"},
        {"rb_NewPort", 0, "新端口"},
        {"pb_OpenSSH", 0, "打开SSH"},
        {"pb_CloseSSH", 0, "关闭SSH"},
        {"pb_Reboot", 0, "雷达重启"},
    };
    // The tag is "name#index", e.g. "cb_CameraNum#5", so the items of one combo get distinct rows.
    for (const Row &row : rows)
        QTest::addRow("%s#%d", row.name, row.index)
            << QString::fromLatin1(row.name) << row.index << QString::fromUtf8(row.source);
}

void tst_mainwindowform::texts()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QFETCH(QString, source);

    QObject *obj = object(name);
    QVERIFY(obj);
    // Without a translator the source text shows as it stands.
    QCOMPARE(textOf(obj, index), source);

    // Every text is looked up again in the MainWindow context.
    MarkingTranslator marker;
    // Installed only around retranslateUi, so only texts set in that call carry the mark.
    QCoreApplication::installTranslator(&marker);
    m_ui->retranslateUi(m_window);
    const QString marked = textOf(obj, index);
    // Removed before comparing, so a failing QCOMPARE cannot leave the marker installed for later
    // rows.
    QCoreApplication::removeTranslator(&marker);
    QCOMPARE(marked, QStringLiteral("<MainWindow>") + source);

    // A second pass without the marker must restore the plain source text, so retranslateUi
    // overwrites the marked value rather than leaving it in place.
    m_ui->retranslateUi(m_window);
    QCOMPARE(textOf(obj, index), source);
}

// No label, button, group, tab or combo item of the form shows a text that
// retranslateUi does not set; texts listed as empty stay empty, and the
// date format is not a translatable text.
void tst_mainwindowform::everyTextIsTranslatable()
{
    MarkingTranslator marker;
    QCoreApplication::installTranslator(&marker);
    m_ui->retranslateUi(m_window);
    // The marker is removed right after retranslateUi, so any text lacking the mark was not set
    // through translation there.
    QCoreApplication::removeTranslator(&marker);

    QStringList untranslated;
    const auto check = [&](QObject *obj, int index) {
        const QString text = textOf(obj, index);
        // Empty texts are skipped here; the ones that must stay empty are checked by name below.
        if (!text.isEmpty() && !text.startsWith(QLatin1String("<MainWindow>")))
            untranslated << QStringLiteral("%1#%2: %3").arg(obj->objectName()).arg(index).arg(text);
    };
    check(m_window, 0);
    for (QWidget *w : m_window->findChildren<QWidget *>()) {
        // Unnamed widgets and Qt's internal "qt_" children are not part of this form, and the
        // batch page's texts belong to its own form.
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || inBatchPage(w))
            continue;
        // Each combo item and each tab is checked by index, e.g. all nine items of cb_CameraNum.
        if (auto *combo = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < combo->count(); ++i)
                check(combo, i);
        } else if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs, i);
        } else if (qobject_cast<QLabel *>(w) || qobject_cast<QAbstractButton *>(w)
                   || qobject_cast<QGroupBox *>(w)) {
            check(w, 0);
        }
    }
    // Collects every offender before failing, so one run lists them all, one per line.
    QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));

    for (const char *name : {"label_GPS_STATE", "lb_GPS_LockState", "lb_State", "groupBox_3", "groupBox_4",
                             "groupBox"})
        QVERIFY2(textOf(object(QString::fromLatin1(name)), 0).isEmpty(), name);
    // Even after the marked retranslateUi, the format must equal the plain pattern, so it is not
    // routed through the translator.
    QCOMPARE(m_ui->dte_GPGTime->displayFormat(), QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

void tst_mainwindowform::windowAndPages()
{
    QCOMPARE(m_window->objectName(), QStringLiteral("MainWindow"));
    // The window has not been shown yet, so this is the size that setupUi stores.
    QCOMPARE(m_window->size(), QSize(1320, 852));
    QCOMPARE(m_window->centralWidget(), m_ui->centralWidget);

    QCOMPARE(m_ui->tabWidget->count(), 2);
    QCOMPARE(m_ui->tabWidget->widget(0), m_ui->tab);
    QCOMPARE(m_ui->tabWidget->widget(1), m_ui->tab_2);
    QCOMPARE(m_ui->tabWidget->currentWidget(), m_ui->tab);

    // The batch page is the only child of the second tab and exists with the form.
    const QList<QWidget *> pageChildren = m_ui->tab_2->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(pageChildren.size(), 1);
    QVERIFY(qobject_cast<vzBatchProcess *>(pageChildren.first()));
    QCOMPARE(pageChildren.first(), static_cast<QWidget *>(m_ui->widget));

    // This is the text selected by the currentIndex of 1 that startState checks.
    QCOMPARE(m_ui->cb_protocolType->currentText(), QStringLiteral("新协议"));

    // A form built onto a window that already has a name keeps that name.
    QMainWindow named;
    named.setObjectName(QStringLiteral("shell"));
    Ui::MainWindow other;
    // Only the name is checked: setupUi must not overwrite a name the window already has.
    other.setupUi(&named);
    QCOMPARE(named.objectName(), QStringLiteral("shell"));
}

void tst_mainwindowform::tableIsReadOnlyWithSingleRowSelection()
{
    QTableWidget *table = m_ui->tableWidget_RadarInfo;
    QHeaderView *header = table->horizontalHeader();
    // 130 is the default column width of the form's header, and the last column stretches to fill
    // the rest.
    QCOMPARE(header->defaultSectionSize(), 130);
    QVERIFY(!header->isSortIndicatorShown());
    QVERIFY(header->stretchLastSection());

    // Each cell text encodes its row and column, e.g. "1.1", so an edit would show up as a changed
    // text.
    table->setColumnCount(3);
    table->setRowCount(3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            table->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1.%2").arg(r).arg(c)));
    // The window must be shown and exposed before visualItemRect and synthetic mouse events can
    // hit real cells.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));

    const QPoint cell = table->visualItemRect(table->item(1, 1)).center();
    // A click, a double-click, F2, and typing followed by Return are the usual ways to open an
    // editor; with NoEditTriggers none of them does.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    QTest::keyClick(table, Qt::Key_F2);
    QTest::keyClicks(table, QStringLiteral("x"));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("1.1"));
    // No QLineEdit exists under the table, so no edit was ever started, not merely thrown away.
    QVERIFY(!table->findChild<QLineEdit *>());

    // A click selects the whole row; a Ctrl-click on another row replaces it.
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    // Three items, because the row has three columns and SelectRows selects all of them.
    QCOMPARE(table->selectedItems().size(), 3);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      table->visualItemRect(table->item(2, 0)).center());
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    // In SingleSelection mode Ctrl does not extend the selection, so only row 2 remains.
    QCOMPARE(rows.first().row(), 2);
}

void tst_mainwindowform::focusOrder()
{
    const QStringList expected = QStringLiteral(
        "comboBox_IP cb_protocolType lineEdit_Filter1 lineEdit_Filter2 lineEdit_Filter3 lineEdit_Filter4 "
        "tableWidget_RadarInfo pb_Dec pb_add_radar pb_Export pb_Import pb_ImportShow pb_ReadMe "
        "le_IPV4 le_GateWay le_SubNetMask le_Name le_Firmware_Version le_Software_Version le_DeviceIdentify le_SN "
        "sb_Mac1 sb_Mac2 sb_Mac3 sb_Mac4 sb_Mac5 sb_Mac6 le_IPV6 le_GateWayIPV6 pb_ModifyNet pb_SolidifyNet "
        "pb_ModifySingleBoardParameter pb_SolidifySingleBoardParameter le_File_Path pb_SelectFile pb_Upgrade "
        "dsb_GPS_NorthAngle dsb_GPS_RollAngle dsb_GPS_CabrageaAngle dsb_GPS_Lngitude dsb_GPS_Latidute")
                                     .split(QLatin1Char(' '));

    // The listed widgets follow each other in the focus chain in this order;
    // widgets that the list does not name (inner editors, tab bar) may lie between.
    QStringList seen;
    QWidget *start = m_ui->comboBox_IP;
    QWidget *w = start;
    // Walks the chain from comboBox_IP and records each listed name the first time it appears. A
    // repeat visit is ignored, so a cycle cannot add duplicates.
    do {
        if (expected.contains(w->objectName()) && !seen.contains(w->objectName()))
            seen << w->objectName();
        w = w->nextInFocusChain();
    } while (w && w != start && seen.size() < expected.size());
    QCOMPARE(seen, expected);

    // Tab takes no detour between two listed widgets: nothing else that takes
    // Tab focus lies between them, apart from a listed widget's own children
    // (the spin boxes' editors).
    QWidget *previous = start;
    // Stops at the last listed widget; widgets after it are not checked.
    for (w = start->nextInFocusChain(); w && w->objectName() != expected.last(); w = w->nextInFocusChain()) {
        // Each listed widget becomes the anchor that the unlisted widgets after it must be nested
        // in.
        if (expected.contains(w->objectName())) {
            previous = w;
            continue;
        }
        // Widgets that Tab skips, such as labels, whose focus policy is NoFocus by default, may
        // sit anywhere.
        if (!(w->focusPolicy() & Qt::TabFocus))
            continue;
        // For example, a spin box's inner editor after sb_Mac1 passes because sb_Mac1 is its
        // ancestor. An unlisted button right after pb_Upgrade would fail with the message "name
        // after pb_Upgrade".
        QVERIFY2(previous->isAncestorOf(w),
                 qPrintable(QStringLiteral("%1 after %2").arg(w->objectName(), previous->objectName())));
    }
}

// QTEST_MAIN creates the application object that widget tests need and runs every private slot as
// a test.
QTEST_MAIN(tst_mainwindowform)
#include "tst_mainwindowform.moc"
