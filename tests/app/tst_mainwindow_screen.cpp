// The main window on a laptop's 1366 x 768 screen: its minimum size fits,
// before and after a row click, in the fonts of this platform; at that size
// no label, button or MAC digit is cut, and every control is on screen or
// reachable by scrolling the detail panel. The batch page fits the width too:
// nothing of it needs sideways scrolling, and a press of its start button
// scrolls nothing.
// On an X display (run by ctest under Xvfb, with the fonts a desktop uses)
// every box and choice of the detail panel shows its whole value for every
// device kind, so do the camera page's MAC boxes, and the batch header's
// check box leaves "Select all" free.
#include "app/mainwindow.h"
#include "forms/vzcamerashowinfoparamform.h"
#include "widgets/obcheckboxheaderview.h"
#include "transfer/vzbatchprocess.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QHeaderView>
#include <QStyleOption>
#include <QScopeGuard>
#include <cstring>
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

// Lets every layout take the sizes its boxes now ask for: a box that widens
// for its new text asks its parent's layout, which asks its own parent, one
// posted request at a time.
void settleLayouts()
{
    // Each round flushes the layout requests posted so far, so a request climbs one more parent
    // per round; eight rounds cover eight levels of nesting.
    for (int i = 0; i < 8; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
}

// The application's font for one case (an empty family keeps the
// platform's); the old one is back when the guard goes.
auto useFont(const QString &family, int points)
{
    // The caller must keep the returned guard in a named variable, because a temporary would put
    // the old font back at once. With an empty family nothing changes, and the guard restores the
    // same font.
    const QFont before = QApplication::font();
    if (!family.isEmpty())
        QApplication::setFont(QFont(family, points));
    return qScopeGuard([before] { QApplication::setFont(before); });
}

bool onX()
{
    // Only the xcb platform counts; offscreen or minimal platforms make the X-only tests skip.
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// A box too narrow for its text: what it shows, the pixels its text needs
// and the pixels it has for it.
struct Cut {
    QString name;
    QString text;
    // Pixels the shown text plus the room for the cursor need.
    int needs;
    // Pixels the box leaves for its text.
    int has;
};

// Joins the cuts into one line for a failure message, e.g. le_Name "north gate" needs 70 px, has
// 64.
QString describe(const QList<Cut> &cuts)
{
    QStringList lines;
    for (const Cut &c : cuts)
        lines << QStringLiteral("%1 \"%2\" needs %3 px, has %4").arg(c.name, c.text).arg(c.needs).arg(c.has);
    return lines.join(QStringLiteral("; "));
}

// As QLineEdit lays out its text: the contents rectangle of its frame less
// the text margins and 2 pixels on either side; the text and the cursor
// after it show whole when they fit there.
void measureEdit(const QLineEdit *edit, const QString &name, QList<Cut> &cuts)
{
    // Fills the option the way the line edit's own painting does, so subElementRect returns the
    // same contents rectangle it draws in.
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.rect = edit->contentsRect();
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    // For example, a 60-pixel contents rectangle with no text margins leaves 60 - 4 = 56 pixels.
    const int has = contents.width() - edit->textMargins().left() - edit->textMargins().right() - 2 * 2;
    // The extra pixel is for the cursor after the text: a text 55 pixels wide needs 56 and fits in
    // 56, while one 56 pixels wide needs 57 and is recorded.
    const int needs = QFontMetrics(edit->font()).horizontalAdvance(edit->displayText()) + 1;
    if (needs > has)
        cuts << Cut{name, edit->displayText(), needs, has};
}

// As the style draws a choice's current text: in the edit field less a
// pixel on either side. Whichever of its items is chosen shows whole.
void measureChoice(const QComboBox *box, const QString &name, QList<Cut> &cuts)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.currentText = box->currentText();
    option.subControls = QStyle::SC_All;
    // The edit field's rectangle is where the style draws the current text.
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const QFontMetrics metrics(box->font());
    // Every item is measured, not only the current one, since any of them may be chosen. The first
    // item too wide is recorded and the function returns, so a box adds at most one Cut.
    for (int i = 0; i < box->count(); ++i) {
        // A pixel on either side; an item with an icon also needs the icon's width plus 4.
        int needs = metrics.horizontalAdvance(box->itemText(i)) + 2;
        if (!box->itemIcon(i).isNull())
            needs += box->iconSize().width() + 4;
        if (needs > field.width()) {
            cuts << Cut{name, box->itemText(i), needs, field.width()};
            return;
        }
    }
}

// Every shown line edit (spin boxes' too) and choice under root.
QList<Cut> cutTexts(const QWidget *root)
{
    QList<Cut> cuts;
    // findChildren searches the whole tree under root; edits hidden relative to root are skipped
    // even when root itself is not shown.
    for (const QLineEdit *edit : root->findChildren<QLineEdit *>()) {
        if (!edit->isVisibleTo(root))
            continue;
        // The line edit inside a spin box is reported under the spin box's name.
        const auto *spin = qobject_cast<const QAbstractSpinBox *>(edit->parentWidget());
        measureEdit(edit, spin ? spin->objectName() : edit->objectName(), cuts);
    }
    for (const QComboBox *box : root->findChildren<QComboBox *>()) {
        if (box->isVisibleTo(root))
            measureChoice(box, box->objectName(), cuts);
    }
    return cuts;
}

FakeBlocks::NetIdentity identityOf(const QString &model)
{
    FakeBlocks::NetIdentity id;
    // Takes the first entry with that name whose vendor and variantBit are both 0, and copies its
    // type and subType.
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->name == model && entry->vendor == 0 && entry->variantBit == 0) {
            id.type = entry->type;
            id.subType = entry->subType;
            return id;
        }
    }
    // qFatal ends the process, so an unknown model stops the whole run, not just one data row.
    qFatal("no model %s", qPrintable(model));
    return id;
}
} // namespace

// Checks the main window's fit on a 1366 x 700 client area, its batch page and its camera form.
// The X-only tests skip on any platform but xcb.
class tst_mainwindow_screen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fitsALaptop_data();
    void fitsALaptop();
    void batchPageFitsALaptop_data();
    void batchPageFitsALaptop();
    void panelShowsWholeValuesOnX_data();
    void panelShowsWholeValuesOnX();
    void cameraMacBoxesShowBothDigits();
    void batchHeaderBoxLeavesItsTextFree_data();
    void batchHeaderBoxLeavesItsTextFree();

private:
    // Shared by the rows of fitsALaptop, and called at each stage whose name it puts into the
    // failure messages.
    static void checkAtLaptopSize(MainWindow &w, const QString &when);

    VzLangueController m_langue;
};

void tst_mainwindow_screen::initTestCase()
{
    // English, so the compared texts such as "Select all" and "New protocol" match.
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
}

void tst_mainwindow_screen::fitsALaptop_data()
{
    // When the family is empty, points is 0 and unused.
    QTest::addColumn<QString>("family"); // empty: the platform's default font
    QTest::addColumn<int>("points");
    QTest::newRow("desktop default, Sans Serif 9") << "Sans Serif" << 9;
    QTest::newRow("Sans Serif 10") << "Sans Serif" << 10;
    QTest::newRow("platform default") << QString() << 0;
}

void tst_mainwindow_screen::checkAtLaptopSize(MainWindow &w, const QString &when)
{
    // Takes, for each dimension, the larger of the minimum hint and the set minimum, since the
    // window can be no smaller than either.
    const QSize minimum = w.minimumSizeHint().expandedTo(w.minimumSize());
    QVERIFY2(minimum.width() <= LAPTOP_CLIENT.width() && minimum.height() <= LAPTOP_CLIENT.height(),
             qPrintable(QStringLiteral("%1: minimum %2 x %3").arg(when).arg(minimum.width()).arg(minimum.height())));
    // The window must take exactly the laptop size once the layouts have settled.
    w.resize(LAPTOP_CLIENT);
    settleLayouts();
    QCOMPARE(w.size(), LAPTOP_CLIENT);

    auto *detail = w.findChild<QScrollArea *>(QStringLiteral("scrollArea_Detail"));
    QVERIFY(detail);
    const QRect window = w.rect();
    for (QWidget *child : w.findChildren<QWidget *>()) {
        // Skips hidden widgets, unnamed ones and Qt's own "qt_" children.
        if (!child->isVisibleTo(&w) || child->objectName().isEmpty() || child->objectName().startsWith("qt_"))
            continue;
        const QString name = when + QLatin1String(": ") + child->objectName();
        // Texts are never cut.
        if (auto *label = qobject_cast<QLabel *>(child)) {
            // A wrapping label may be narrower than its hint because it breaks its lines; empty
            // labels are not checked.
            if (!label->wordWrap() && !label->text().isEmpty())
                QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(name));
        }
        if (auto *button = qobject_cast<QAbstractButton *>(child))
            QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(name));
        if (auto *box = qobject_cast<QComboBox *>(child)) {
            // Only boxes that size themselves to their contents are held to their hint.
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
    // Puts the panel back at its origin so that later checks start unscrolled.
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
    // Sets the row's font; the old font is set back at the end of the function.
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
    // There is no break, so the last entry with that model name supplies the type.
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
        // The window lives in its own scope, so it is destroyed before the font is restored.
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The first check runs on the empty window, before any device is listed.
        checkAtLaptopSize(w, QStringLiteral("at start"));

        stRadarSearchResonse record;
        // The records go straight to slt_radarSeachFinish, which skips the search; fromBlock must
        // accept each block.
        QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, record, id.ip));
        stRadarSearchResonse unitRecord;
        QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(unit), SEARCH_BROADCAST, unitRecord, unit.ip));
        w.slt_radarSeachFinish({record, unitRecord});
        // Row 0 is the radar, whose board block comes from the fake device; no message box may
        // appear.
        w.on_tableWidget_RadarInfo_cellClicked(0, 0);
        QVERIFY(boxes.boxes.isEmpty());
        QVERIFY(windowChild<QGroupBox>(w, QStringLiteral("groupBox"))->isVisible());
        QVERIFY(w.findChild<QWidget *>(QStringLiteral("le_IPV6"))->isVisible());
        checkAtLaptopSize(w, QStringLiteral("after a row click"));

        // Confirms the control unit is the second row, so the click on row 1 selects it.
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
    // The same font rows as fitsALaptop.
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
        // The batch tab is the page that holds the scroll area, found by its index.
        tabs->setCurrentIndex(tabs->indexOf(area->parentWidget()));
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCOMPARE(w.size(), LAPTOP_CLIENT);
        QVERIFY(area->isVisible());

        // Nothing to scroll sideways; every control within the visible width,
        // no text cut.
        QCOMPARE(area->horizontalScrollBar()->maximum(), 0);
        // Cells inside the table are skipped, since the table scrolls its own contents.
        auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        const int visibleWidth = area->viewport()->width();
        for (QWidget *child : page->findChildren<QWidget *>()) {
            if (!child->isVisibleTo(page) || child->objectName().isEmpty() || child->objectName().startsWith("qt_")
                || table->isAncestorOf(child))
                continue;
            const QString name = child->objectName();
            const QRect shown(child->mapTo(area->viewport(), QPoint(0, 0)), child->size());
            // QRect's right edge is left + width - 1, so a 100-pixel widget at x 0 passes in a
            // 100-pixel viewport.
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
        // Moves the bar to its maximum, so a reset to 0 would show in the comparisons below.
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        FakeBlocks::NetIdentity id;
        id.ip = QStringLiteral("127.0.0.105"); // nothing behind it
        stRadarSearchResonse record;
        QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, record, id.ip));
        // Gives the page one row, checks it, shortens the worker's waits and chooses the reboot
        // operation before the run.
        page->slt_radarSeachFinish({record});
        page->setCellChecked(table, 0, vzBatchProcess::COL_CHECK, true);
        page->setWorkerWaits(200, 200);
        page->findChild<QRadioButton *>(QStringLiteral("rb_Reboot"))->click();
        auto *process = page->findChild<QPushButton *>(QStringLiteral("pushButton_Process"));
        // Records the positions before the click, then compares them right after the press and
        // again once the run has enabled the button, within 10 seconds.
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
        // The state cell must hold some text, and its tooltip must repeat that text.
        QCOMPARE(state->toolTip(), state->text());
        QVERIFY(boxes.boxes.isEmpty());
    }
    QApplication::setFont(before);
}

void tst_mainwindow_screen::panelShowsWholeValuesOnX_data()
{
    QTest::addColumn<QString>("family"); // empty: the platform's default font
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("board");
    QTest::addColumn<QString>("model");

    // A radar board block with edited bytes, sealed again after the edits as every edited block in
    // these tests is.
    QByteArray maintenance = FakeBlocks::radarBoardBlock(4);
    maintenance[12] = 3; // serial speeds in their lists
    maintenance[13] = 9;
    maintenance[14] = 0;
    maintenance[15] = 11;
    maintenance.replace(28, 21, QByteArray("89860012345678901234", 21)); // 20 digits and the NUL
    FakeBlocks::sealBoardBlock(maintenance);

    // Three fonts times three device kinds make nine rows, each named after its kind and font.
    const QList<QPair<QString, int>> fonts = {{QString(), 0}, {QStringLiteral("Sans Serif"), 10},
                                              {QStringLiteral("Sans Serif"), 11}};
    for (const auto &font : fonts) {
        const QString size = font.first.isEmpty() ? QStringLiteral("desktop default")
                                                  : QStringLiteral("%1 %2").arg(font.first).arg(font.second);
        QTest::addRow("radar, %s", qPrintable(size))
            << font.first << font.second << "radar" << FakeBlocks::radarBoardBlock(2) << DeviceModelNames::RDM_J05C();
        QTest::addRow("control unit, %s", qPrintable(size))
            << font.first << font.second << "vorta" << FakeBlocks::vortaBoardBlock(3) << DeviceModelNames::SGC_M7();
        QTest::addRow("maintenance board, %s", qPrintable(size))
            << font.first << font.second << "maintenance" << maintenance << DeviceModelNames::OMB_Q_RA();
    }
}

void tst_mainwindow_screen::panelShowsWholeValuesOnX()
{
    if (!onX())
        QSKIP("Needs an X display (platform xcb), as a desktop shows the window with its own fonts: ctest runs "
              "this under Xvfb as tst_mainwindow_screen_x (scripts/xvfb-test.sh)");
    QFETCH(QString, family);
    QFETCH(int, points);
    QFETCH(QString, kind);
    QFETCH(QByteArray, board);
    QFETCH(QString, model);
    // The guard lives until the function returns, so the font is restored even when a check fails
    // early.
    const auto restoreFont = useFont(family, points);

    // Type and subType come from the model's entry; the remaining fields are set below.
    FakeBlocks::NetIdentity id = identityOf(model);
    id.ip = QStringLiteral("127.0.0.106");
    id.mask = QStringLiteral("255.255.255.0");
    id.gateway = QStringLiteral("127.0.0.254");
    id.softwareVersion = QByteArray::fromHex("050c0414"); // "<sub-type>.1.4.4.C.5"
    id.mac = QByteArray::fromHex("8888dd0d1cbb");
    id.extended = true;
    id.name = "north gate";
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, board);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    w.resize(LAPTOP_CLIENT);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    stRadarSearchResonse record;
    QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, record, id.ip));
    w.slt_radarSeachFinish({record});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    // On failure, the message lists the texts of any boxes that were shown.
    QVERIFY2(boxes.boxes.isEmpty(), qPrintable(boxes.texts().join(QLatin1Char('|'))));
    settleLayouts();
    QCOMPARE(w.width(), LAPTOP_CLIENT.width());
    auto *detail = w.findChild<QScrollArea *>(QStringLiteral("scrollArea_Detail"));
    auto *panel = w.findChild<QWidget *>(QStringLiteral("groupBox_4"));

    // The values the panel must show whole.
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("le_SubNetMask"))->text(), QStringLiteral("255.255.255.0"));
    // The version begins with the subType in upper-case hex; for example, a subType of 0x1a gives
    // "1A.1.4.4.C.5".
    QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("le_Software_Version"))->text(),
             QStringLiteral("%1.1.4.4.C.5").arg(id.subType, 0, 16).toUpper());
    QCOMPARE(w.findChild<QComboBox *>(QStringLiteral("cb_TargetDataProtocolType"))->currentText(),
             QStringLiteral("New protocol"));
    if (kind == QLatin1String("maintenance")) {
        QCOMPARE(w.findChild<QLineEdit *>(QStringLiteral("le_SIMSn"))->text(), QStringLiteral("89860012345678901234"));
        QVERIFY(w.findChild<QLineEdit *>(QStringLiteral("le_SIMSn"))->isVisible());
    }

    // At the screen's width, and at the window's narrowest, where the
    // panel has only its own minimum width (as when the device table's
    // side takes more of the screen), scrolled fully right.
    for (const int width : {LAPTOP_CLIENT.width(), w.minimumSizeHint().width()}) {
        w.resize(width, w.height());
        settleLayouts();
        QCOMPARE(w.width(), width);
        // Measured while scrolled fully right, after events have let the panel repaint at that
        // position.
        detail->horizontalScrollBar()->setValue(detail->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        const QList<Cut> cuts = cutTexts(panel);
        QVERIFY2(cuts.isEmpty(), qPrintable(QStringLiteral("window %1 px wide: ").arg(width) + describe(cuts)));
    }
}

void tst_mainwindow_screen::cameraMacBoxesShowBothDigits()
{
    if (!onX())
        QSKIP("Needs an X display (platform xcb): ctest runs this under Xvfb as tst_mainwindow_screen_x");
    FakeBlocks::NetIdentity id;
    id.mac = QByteArray::fromHex("1c27dd0d1cbb");
    const QByteArray block = FakeBlocks::netBlock(id);
    RespondPacket packet;
    // Copies the first sizeof(packet) bytes of the block, so the block must be at least that long.
    std::memcpy(&packet, block.constData(), sizeof(packet));
    vzCameraShowInfoParamForm page;
    page.setCameraParam(packet, true);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QList<Cut> cuts;
    for (int i = 1; i <= 6; ++i) {
        auto *box = page.findChild<QSpinBox *>(QStringLiteral("sb_Mac%1_Camera").arg(i));
        QVERIFY(box);
        measureEdit(box->findChild<QLineEdit *>(), box->objectName(), cuts);
    }
    // The first box shows its digits as two lower-case hex characters.
    QCOMPARE(page.findChild<QSpinBox *>(QStringLiteral("sb_Mac1_Camera"))->text(), QStringLiteral("1c"));
    QVERIFY2(cuts.isEmpty(), qPrintable(describe(cuts)));
}

void tst_mainwindow_screen::batchHeaderBoxLeavesItsTextFree_data()
{
    QTest::addColumn<QString>("family"); // empty: the platform's default font
    QTest::addColumn<int>("points");
    QTest::newRow("desktop default") << QString() << 0;
    QTest::newRow("Sans Serif 11") << "Sans Serif" << 11;
    QTest::newRow("a large desktop font, Sans Serif 16") << "Sans Serif" << 16;
}

void tst_mainwindow_screen::batchHeaderBoxLeavesItsTextFree()
{
    if (!onX())
        QSKIP("Needs an X display (platform xcb): ctest runs this under Xvfb as tst_mainwindow_screen_x");
    QFETCH(QString, family);
    QFETCH(int, points);
    const auto restoreFont = useFont(family, points);

    BoxRecorder boxes;
    MainWindow w;
    w.resize(LAPTOP_CLIENT);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
    auto *area = w.findChild<QScrollArea *>(QStringLiteral("scrollArea_Batch"));
    auto *page = w.findChild<vzBatchProcess *>();
    tabs->setCurrentIndex(tabs->indexOf(area->parentWidget()));
    auto *table = page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    auto *header = qobject_cast<obCheckBoxHeaderView *>(table->horizontalHeader());
    QVERIFY(header);

    // Row numbers of four digits.
    QVector<stRadarSearchResonse> records;
    for (int i = 0; i < 1000; ++i) {
        FakeBlocks::NetIdentity id;
        id.ip = QStringLiteral("127.1.%1.%2").arg(i / 250).arg(i % 250 + 1);
        id.serial = quint32(0x10000 + i);
        stRadarSearchResonse record;
        QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, record, id.ip));
        records << record;
    }
    page->slt_radarSeachFinish(records);
    // Waits for the table, since the rows may not all be there when the slot returns.
    QTRY_COMPARE(table->rowCount(), 1000);
    QApplication::processEvents();

    // Where "Select all" is drawn: what changes when the section has no text.
    QTableWidgetItem *item = table->horizontalHeaderItem(vzBatchProcess::COL_CHECK);
    QCOMPARE(item->text(), QStringLiteral("Select all"));
    // Grabs the header with and without the section text; the pixels that differ, merged one by
    // one, bound where the text is drawn.
    const QImage withText = header->viewport()->grab().toImage();
    item->setText(QString());
    const QImage withoutText = header->viewport()->grab().toImage();
    item->setText(QStringLiteral("Select all"));
    QRect drawn;
    for (int y = 0; y < qMin(withText.height(), withoutText.height()); ++y)
        for (int x = 0; x < qMin(withText.width(), withoutText.width()); ++x)
            if (withText.pixel(x, y) != withoutText.pixel(x, y))
                drawn |= QRect(x, y, 1, 1);
    // The check box's rectangle must not overlap any of those pixels, and the text must have drawn
    // something.
    const QRect box = header->checkBoxRect();
    QVERIFY(!drawn.isEmpty());
    QVERIFY2(!drawn.intersects(box),
             qPrintable(QStringLiteral("box %1..%2 over \"Select all\" drawn at %3..%4")
                            .arg(box.left()).arg(box.right()).arg(drawn.left()).arg(drawn.right())));
    // No message box may appear while the 1000 rows are loaded.
    QVERIFY(boxes.boxes.isEmpty());
}

QTEST_MAIN(tst_mainwindow_screen)
#include "tst_mainwindow_screen.moc"
