// The main window on a laptop's 1366 x 768 screen: its minimum size fits,
// before and after a row click, in the fonts of this platform; at that size
// no label, button or MAC digit is cut, and every control is on screen or
// reachable by scrolling the detail panel. The batch page fits the width too:
// nothing of it needs sideways scrolling, and a press of its start button
// scrolls nothing.
#include "app/mainwindow.h"
#include "transfer/vzbatchprocess.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

namespace {
// A 1366 x 768 screen less a title bar and a panel.
const QSize LAPTOP_CLIENT(1366, 700);
} // namespace

class tst_mainwindow_screen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitsALaptop_data();
    void fitsALaptop();
    void batchPageFitsALaptop_data();
    void batchPageFitsALaptop();

private:
    static void checkAtLaptopSize(MainWindow &w, const QString &when);

    VzLangueController m_langue;
};

void tst_mainwindow_screen::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
}

void tst_mainwindow_screen::fitsALaptop_data()
{
    QTest::addColumn<QString>("family"); // empty: the platform's default font
    QTest::addColumn<int>("points");
    QTest::newRow("desktop default, Sans Serif 9") << "Sans Serif" << 9;
    QTest::newRow("Sans Serif 10") << "Sans Serif" << 10;
    QTest::newRow("platform default") << QString() << 0;
}

void tst_mainwindow_screen::checkAtLaptopSize(MainWindow &w, const QString &when)
{
    const QSize minimum = w.minimumSizeHint().expandedTo(w.minimumSize());
    QVERIFY2(minimum.width() <= LAPTOP_CLIENT.width() && minimum.height() <= LAPTOP_CLIENT.height(),
             qPrintable(QStringLiteral("%1: minimum %2 x %3").arg(when).arg(minimum.width()).arg(minimum.height())));
    w.resize(LAPTOP_CLIENT);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCOMPARE(w.size(), LAPTOP_CLIENT);

    auto *detail = w.findChild<QScrollArea *>(QStringLiteral("scrollArea_Detail"));
    QVERIFY(detail);
    const QRect window = w.rect();
    for (QWidget *child : w.findChildren<QWidget *>()) {
        if (!child->isVisibleTo(&w) || child->objectName().isEmpty() || child->objectName().startsWith("qt_"))
            continue;
        const QString name = when + QLatin1String(": ") + child->objectName();
        // Texts are never cut.
        if (auto *label = qobject_cast<QLabel *>(child)) {
            if (!label->wordWrap() && !label->text().isEmpty())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
        }
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
        if (auto *box = qobject_cast<QComboBox *>(child)) {
            if (box->sizeAdjustPolicy() == QComboBox::AdjustToContents)
                QVERIFY2(box->width() >= box->sizeHint().width(), qPrintable(name));
        }
        // On screen, or reachable by scrolling the detail panel.
        if (detail->widget()->isAncestorOf(child)) {
            const QPoint at = child->mapTo(detail->widget(), QPoint(0, 0));
            detail->horizontalScrollBar()->setValue(at.x());
            detail->verticalScrollBar()->setValue(at.y());
            const QRect shown(child->mapTo(detail->viewport(), QPoint(0, 0)), child->size());
            if (child->width() <= detail->viewport()->width() && child->height() <= detail->viewport()->height())
                QVERIFY2(detail->viewport()->rect().contains(shown), qPrintable(name + QStringLiteral(" %1,%2 %3x%4 in %5x%6").arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height()).arg(detail->viewport()->width()).arg(detail->viewport()->height())));
        } else if (child->window() == &w) {
            const QRect shown(child->mapTo(&w, QPoint(0, 0)), child->size());
            QVERIFY2(window.contains(shown), qPrintable(name));
        }
    }
    detail->verticalScrollBar()->setValue(0);
    detail->horizontalScrollBar()->setValue(0);

    // Both MAC digits show.
    for (int i = 1; i <= 6; ++i) {
        auto *mac = w.findChild<QSpinBox *>(QStringLiteral("sb_Mac%1").arg(i));
        auto *edit = mac->findChild<QLineEdit *>();
        QVERIFY(edit);
        const int needed = QFontMetrics(edit->font()).horizontalAdvance(edit->text());
        QVERIFY2(needed <= edit->contentsRect().width() - 4,
                 qPrintable(QStringLiteral("%1: sb_Mac%2 \"%3\" needs %4, has %5")
                                .arg(when).arg(i).arg(edit->text()).arg(needed).arg(edit->contentsRect().width())));
    }
}

void tst_mainwindow_screen::fitsALaptop()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    const QFont before = QApplication::font();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, points));

    FakeBlocks::NetIdentity id;
    id.ip = QStringLiteral("127.0.0.103");
    id.mac = QByteArray::fromHex("8888dd0d1cbb"); // wide digits
    id.extended = true;
    id.name = "north";
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(2));
    QVERIFY(device.start());

    // A control unit whose form shows every row: the largest board form.
    FakeBlocks::NetIdentity unit;
    unit.ip = QStringLiteral("127.0.0.104");
    unit.serial = 0x12345679;
    unit.mac = QByteArray::fromHex("8888dd0d1cbc");
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->name == DeviceModelNames::SGC_M7()) {
            unit.type = entry->type;
            unit.subType = entry->subType;
        }
    }
    FakeDevice unitDevice(unit.ip);
    unitDevice.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::vortaBoardBlock(3));
    QVERIFY(unitDevice.start());

    BoxRecorder boxes;
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        checkAtLaptopSize(w, QStringLiteral("at start"));

        stRadarSearchResonse record;
        QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, record, id.ip));
        stRadarSearchResonse unitRecord;
        QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(unit), SEARCH_BROADCAST, unitRecord, unit.ip));
        w.slt_radarSeachFinish({record, unitRecord});
        w.on_tableWidget_RadarInfo_cellClicked(0, 0);
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(windowChild<QGroupBox>(w, QStringLiteral("groupBox"))->isVisible());
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("le_IPV6"))->isVisible());
        checkAtLaptopSize(w, QStringLiteral("after a row click"));

        QCOMPARE(w.visibleDevices().at(1).ip, unit.ip);
        w.on_tableWidget_RadarInfo_cellClicked(1, 0);
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(w.selectedDevice().boardKind(), BOARD_VORTA);
        checkAtLaptopSize(w, QStringLiteral("after a control unit's row click"));
    }
    QApplication::setFont(before);
}

void tst_mainwindow_screen::batchPageFitsALaptop_data()
{
    fitsALaptop_data();
}

void tst_mainwindow_screen::batchPageFitsALaptop()
{
    QFETCH(QString, family);
    QFETCH(int, points);
    const QFont before = QApplication::font();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, points));

    BoxRecorder boxes;
    {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.resize(LAPTOP_CLIENT);
        auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        auto *area = w.findChild<QScrollArea *>(QStringLiteral("scrollArea_Batch"));
        auto *page = w.findChild<vzBatchProcess *>();
        QVERIFY(tabs && area && page);
        tabs->setCurrentIndex(tabs->indexOf(area->parentWidget()));
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(w.size(), LAPTOP_CLIENT);
        QVERIFY(area->isVisible());

        // Nothing to scroll sideways; every control within the visible width,
        // no text cut.
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        const int visibleWidth = area->viewport()->width();
        for (QWidget *child : page->findChildren<QWidget *>()) {
            if (!child->isVisibleTo(page) || child->objectName().isEmpty() || child->objectName().startsWith("qt_")
                || table->isAncestorOf(child))
                continue;
            const QString name = child->objectName();
            const QRect shown(child->mapTo(area->viewport(), QPoint(0, 0)), child->size());
            QVERIFY2(shown.left() >= 0 && shown.right() < visibleWidth,
                     qPrintable(QStringLiteral("%1 at %2..%3 of %4").arg(name).arg(shown.left()).arg(shown.right()).arg(visibleWidth)));
            if (auto *label = qobject_cast<QLabel *>(child)) {
                if (!label->wordWrap() && !label->text().isEmpty())
                    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
            }
            if (auto *button = qobject_cast<QAbstractButton *>(child))
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
        }

        // A press of the start button, which the run then disables, moves
        // no scroll bar, also in a window too narrow for the page; the state
        // column's text is also its tooltip.
        w.resize(LAPTOP_CLIENT.width() * 2 / 3, LAPTOP_CLIENT.height());
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        FakeBlocks::NetIdentity id;
        id.ip = QStringLiteral("127.0.0.105"); // nothing behind it
        stRadarSearchResonse record;
        QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, record, id.ip));
        page->slt_radarSeachFinish({record});
        page->setCellChecked(table, 0, vzBatchProcess::COL_CHECK, true);
        page->setWorkerWaits(200, 200);
        page->findChild<QRadioButton *>(QStringLiteral("rb_Reboot"))->click();
        auto *process = page->findChild<QPushButton *>(QStringLiteral("pushButton_Process"));
        const int h = area->horizontalScrollBar()->value();
        const int v = area->verticalScrollBar()->value();
        QTest::mouseClick(process, Qt::LeftButton);
        QVERIFY(!process->isEnabled());
        QApplication::processEvents();
        QCOMPARE(area->horizontalScrollBar()->value(), h);
        QCOMPARE(area->verticalScrollBar()->value(), v);
        QTRY_VERIFY_WITH_TIMEOUT(process->isEnabled(), 10000);
        QCOMPARE(area->horizontalScrollBar()->value(), h);
        QCOMPARE(area->verticalScrollBar()->value(), v);
        const QTableWidgetItem *state = table->item(0, vzBatchProcess::COL_STATE);
        QVERIFY(!state->text().isEmpty());
        QCOMPARE(state->toolTip(), state->text());
        QVERIFY(boxes.boxes.isEmpty());
    }
    QApplication::setFont(before);
}

QTEST_MAIN(tst_mainwindow_screen)
#include "tst_mainwindow_screen.moc"
