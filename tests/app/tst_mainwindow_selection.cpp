// The table's selection and the detail panel name one device: a row click
// refused while a board read waits leaves the highlight on the panel's
// device, and what was read from one device (its GPS fix) goes when
// another row is clicked. Real mouse clicks on the table, fake devices on
// their own loopback addresses.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

namespace {

stRadarSearchResonse record(const QString &ip, int channel = SEARCH_BROADCAST)
{
    Identity id;
    id.ip = ip;
    id.serial = 0x2100 + ip.section('.', 3).toUInt();
    id.mac = QByteArray::fromHex("00AA00DD00") + char(ip.section('.', 3).toInt());
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), channel, rec, ip);
    return rec;
}

} // namespace

class tst_mainwindow_selection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void refusedClickKeepsTheSelection();
    void rowClickClearsTheGpsFix();

private:
    template <typename T>
    static T *child(QObject &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }
    // A real click in the middle of a row's first cell.
    static void clickRow(QTableWidget *table, int row)
    {
        const QRect cell = table->visualRect(table->model()->index(row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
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
    w.resize(1300, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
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

QTEST_MAIN(tst_mainwindow_selection)
#include "tst_mainwindow_selection.moc"
