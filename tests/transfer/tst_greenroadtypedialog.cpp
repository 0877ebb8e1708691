/*
 * Checks the green-wave type dialog in two steps. The first checks its form: object name, Chinese
 * title and labels, and that single-point starts checked with both radios in one exclusive group.
 * The second is data-driven: it runs exec() as the batch page does, and a timer acts inside the
 * modal loop by picking a radio and then pressing OK, pressing Cancel or closing the window. Each
 * row then checks the value exec() returns and the type the dialog reports afterwards.
 */
#include "transfer/vzgreenroadtypedialog.h"
#include "vzRadarScanner/stvortafile.h"
#include "ui_vzgreenroadtypedialog.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

// The green-wave type dialog: its form and its answers.
class tst_greenroadtypedialog : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void answers_data();
    void answers();
};

void tst_greenroadtypedialog::form()
{
    vzGreenRoadTypeDialog dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("vzGreenRoadTypeDialog"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("文件类型选择"));
    auto *single = dialog.findChild<QRadioButton *>(QStringLiteral("rb_Single"));
    auto *green = dialog.findChild<QRadioButton *>(QStringLiteral("rb_GreenRoad"));
    QVERIFY(single && green);
    QCOMPARE(single->text(), QStringLiteral("单点配置"));
    QCOMPARE(green->text(), QStringLiteral("绿波配置"));
    QVERIFY(single->isChecked());
    // Auto-exclusive buttons only exclude each other when they share a parent, so this proves the
    // two radios form one group.
    QVERIFY(single->autoExclusive() && single->parentWidget() == green->parentWidget());
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pb_OK"))->text(), QStringLiteral("确定"));
    QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("pb_Cancel"))->text(), QStringLiteral("取消"));
}

void tst_greenroadtypedialog::answers_data()
{
    // result is exec()'s return value: 1 when accepted, 0 when rejected or closed.
    QTest::addColumn<bool>("chooseGreen");
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("type");

    QTest::newRow("confirm at once") << false << "ok" << 1 << int(GREEN_SINGLE_POINT);
    QTest::newRow("green wave, confirm") << true << "ok" << 1 << int(GREEN_WAVE);
    // A cancelled dialog still reports the radio that was picked: the row expects GREEN_WAVE with
    // result 0, so callers must check exec() before using fileType().
    QTest::newRow("cancel") << true << "cancel" << 0 << int(GREEN_WAVE);
    QTest::newRow("window closed") << false << "close" << 0 << int(GREEN_SINGLE_POINT);
}

void tst_greenroadtypedialog::answers()
{
    QFETCH(bool, chooseGreen);
    QFETCH(QString, action);
    QFETCH(int, result);
    QFETCH(int, type);

    // As the batch page does: on the stack, without a parent, exec().
    vzGreenRoadTypeDialog dialog;
    // The 50 ms single shot fires inside exec()'s own event loop, since exec() blocks this
    // function. Using the dialog as context object drops the call if the dialog is gone first.
    QTimer::singleShot(50, &dialog, [&] {
        if (chooseGreen)
            QTest::mouseClick(dialog.findChild<QRadioButton *>(QStringLiteral("rb_GreenRoad")), Qt::LeftButton);
        // Any action other than "ok" or "cancel" closes the window, which the "window closed" row
        // expects to give result 0.
        if (action == "ok")
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pb_OK")), Qt::LeftButton);
        else if (action == "cancel")
            QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("pb_Cancel")), Qt::LeftButton);
        else
            dialog.close();
    });
    QCOMPARE(dialog.exec(), result);
    // fileType() is read after exec() returns, so it shows the radio state left by the timer's
    // clicks.
    QCOMPARE(dialog.fileType(), type);
}

QTEST_MAIN(tst_greenroadtypedialog)
#include "tst_greenroadtypedialog.moc"
