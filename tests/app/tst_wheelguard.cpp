// The mouse wheel changes a value only in the field that has the keyboard
// focus; over any other spin box, combo box or address edit it scrolls the
// panel. Run over every such field of the real pages as a user meets them:
// the main window's detail panel with a radar read from a fake device, each
// board form, a camera page and the batch page, each inside a scroll area
// too short to show it whole. Wheel events go to the widget under the
// pointer as the window system's do.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "forms/vzcamerashowinfoparamform.h"
#include "forms/vzmaintenanceboardsingleparamform.h"
#include "forms/vznormalsingleparamform.h"
#include "forms/vzvortasingleparamform.h"
#include "transfer/vzbatchprocess.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "widgets/txipaddressedit.h"
#include "widgets/vzwheelguard.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QWheelEvent>
#include <QtTest>
#include <QtTest/qtestspontaneevent.h>
#include <memory>

class tst_wheelguard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void wheelChangesOnlyTheFocusedField_data();
    void wheelChangesOnlyTheFocusedField();
};

namespace {

QString valueOf(const QWidget *field)
{
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        return spin->text();
    if (auto *combo = qobject_cast<const QComboBox *>(field))
        return QString::number(combo->currentIndex()) + combo->currentText();
    return qobject_cast<const QLineEdit *>(field)->text();
}

// A field whose value a wheel turn can change at all.
bool changeable(const QWidget *field)
{
    if (auto *spin = qobject_cast<const QAbstractSpinBox *>(field))
        return !spin->isReadOnly();
    if (auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->count() > 1;
    auto *edit = qobject_cast<const txIpAddressEdit *>(field);
    return !edit->isReadOnly() && !edit->text().isEmpty();
}

QString kindOf(const QWidget *field)
{
    if (qobject_cast<const QDoubleSpinBox *>(field))
        return QStringLiteral("double spin box");
    if (qobject_cast<const QSpinBox *>(field))
        return QStringLiteral("spin box");
    if (qobject_cast<const QAbstractSpinBox *>(field))
        return QStringLiteral("date-time edit");
    if (qobject_cast<const QComboBox *>(field))
        return QStringLiteral("combo box");
    return QStringLiteral("address edit");
}

// One notch of the wheel over the middle of the field, delivered as the
// window system's events are (as QTest delivers keys): spontaneous, to the
// widget under the pointer (a spin box's own line edit), so that Qt hands it
// on to the parents and gives the focus by the widgets' focus policies.
void turnWheel(QWidget *field, int delta)
{
    QPoint at = field->rect().center();
    QWidget *target = field->childAt(at);
    if (target)
        at = target->mapFrom(field, at);
    else
        target = field;
    QWheelEvent wheel(QPointF(at), QPointF(target->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&wheel);
    qApp->notify(target, &wheel);
}

void dropFocus()
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
}

} // namespace

void tst_wheelguard::initTestCase()
{
    static VzLangueController langue;
    langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
}

void tst_wheelguard::wheelChangesOnlyTheFocusedField_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("kinds"); // what the page holds, each exercised
    QTest::newRow("main window's detail panel with a radar")
        << "panel" << QStringList({"spin box", "double spin box", "combo box", "address edit"});
    QTest::newRow("radar form") << "radar" << QStringList({"spin box", "double spin box", "combo box"});
    QTest::newRow("control-unit form") << "vorta" << QStringList({"spin box", "combo box", "address edit"});
    QTest::newRow("maintenance board form") << "maintenance" << QStringList({"address edit"});
    QTest::newRow("camera page") << "camera" << QStringList({"combo box", "address edit"});
    QTest::newRow("batch page") << "batch" << QStringList({"spin box", "combo box"});
}

void tst_wheelguard::wheelChangesOnlyTheFocusedField()
{
    QFETCH(QString, page);
    QFETCH(QStringList, kinds);

    BoxRecorder boxes;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<FakeDevice> device;
    QScrollArea *area = nullptr;
    if (page == QLatin1String("panel")) {
        FakeBlocks::NetIdentity id;
        id.ip = QStringLiteral("127.0.31.20");
        device.reset(new FakeDevice(id.ip));
        device->setReply(CMD_GET_BOARD_PARAM, FakeBlocks::plausibleRadarBoardBlock(0));
        QVERIFY(device->start());
        auto *w = new MainWindow;
        window.reset(w);
        w->show();
        stRadarSearchResonse rec;
        QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, rec, id.ip));
        w->slt_radarSeachFinish({rec});
        w->on_tableWidget_RadarInfo_cellClicked(0, 0);
        QVERIFY(w->radarParamForm()->isEnabled());
        area = w->findChild<QScrollArea *>(QStringLiteral("scrollArea_Detail"));
    } else {
        QWidget *content = nullptr;
        if (page == QLatin1String("radar"))
            content = new vzNormalSingleParamForm;
        else if (page == QLatin1String("vorta"))
            content = new vzVORTASingleParamForm;
        else if (page == QLatin1String("maintenance"))
            content = new vzMaintenanceBoardSingleParamForm;
        else if (page == QLatin1String("camera")) {
            auto *camera = new vzCameraShowInfoParamForm;
            camera->setModifyEnabled(true);
            content = camera;
        } else {
            content = new vzBatchProcess;
        }
        area = new QScrollArea;
        window.reset(area);
        area->setWidgetResizable(true);
        area->setWidget(content);
        area->resize(content->sizeHint().width() + 40, 160);
        area->show();
    }
    QVERIFY(area);
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QScrollBar *bar = area->verticalScrollBar();
    QVERIFY2(bar->maximum() > 0, "the page scrolls");

    QStringList exercised;
    int fields = 0;
    for (QWidget *field : area->widget()->findChildren<QWidget *>()) {
        if (!VzWheelGuard::isGuardedKind(field) || !field->isVisible() || !field->isEnabled())
            continue;
        const QByteArray name = (kindOf(field) + QLatin1Char(' ') + field->objectName()).toUtf8();
        ++fields;
        if (!exercised.contains(kindOf(field)))
            exercised << kindOf(field);
        // A turn never gives the field the focus.
        QVERIFY2(field->focusPolicy() != Qt::WheelFocus, name.constData());

        // Not focused: the value stays, the panel scrolls.
        area->ensureWidgetVisible(field);
        dropFocus();
        const QString before = valueOf(field);
        const int scrolled = bar->value();
        turnWheel(field, scrolled > bar->minimum() ? 120 : -120);
        QVERIFY2(valueOf(field) == before, name.constData());
        QVERIFY2(bar->value() != scrolled, name.constData());

        // Focused (clicked or tabbed into): the wheel changes the value and
        // the panel stays.
        if (!changeable(field))
            continue;
        area->ensureWidgetVisible(field);
        field->setFocus(Qt::MouseFocusReason);
        QVERIFY2(field->hasFocus(), name.constData());
        const int kept = bar->value();
        turnWheel(field, 120);
        if (valueOf(field) == before)
            turnWheel(field, -120); // at the top of its range
        QVERIFY2(valueOf(field) != before, name.constData());
        QCOMPARE(bar->value(), kept);
        dropFocus();
    }
    for (const QString &kind : kinds)
        QVERIFY2(exercised.contains(kind), qPrintable(kind));
    qInfo("%d fields of %s", fields, qPrintable(exercised.join(QStringLiteral(", "))));
}

QTEST_MAIN(tst_wheelguard)
#include "tst_wheelguard.moc"
