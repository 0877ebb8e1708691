#include "widgets/vzdevicetextlimit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

// A line edit limited to 8 GBK bytes, driven by real key, clipboard and input
// method events as a user drives it.
class tst_devicetextlimit : public QObject
{
    Q_OBJECT
private slots:
    void userInputKeepsTheFieldWhole_data();
    void userInputKeepsTheFieldWhole();
};

namespace {

const QChar ZHONG(0x4E2D); // two GBK bytes
const QChar WEN(0x6587);

// Types text key by key, with the text each key carries.
void type(QLineEdit &edit, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

void pasteByMenu(QLineEdit &edit)
{
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), edit.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&edit, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        if (action->text().startsWith(QLatin1String("&Paste")))
            paste = action;
    }
    QVERIFY(paste);
    paste->trigger();
    menu->close();
}

} // namespace

void tst_devicetextlimit::userInputKeepsTheFieldWhole_data()
{
    QTest::addColumn<QString>("device");  // set by the program, as a device's text
    QTest::addColumn<int>("cursor");      // where the user puts the cursor
    QTest::addColumn<QString>("typed");   // the user's own edit before the action
    QTest::addColumn<QString>("how");     // key, paste, menu or im
    QTest::addColumn<QString>("input");   // what the action enters
    QTest::addColumn<QString>("shown");   // the text after the action
    QTest::addColumn<int>("shownCursor");
    QTest::addColumn<QString>("undone");  // the text after Ctrl+Z

    const QString zw = QString(ZHONG) + WEN;
    QTest::newRow("letter typed at the end of a full field")
        << "abcde" << 5 << "fgh" << "key" << "x" << "abcdefgh" << 8 << "abcde";
    QTest::newRow("two-byte character typed into one byte of room")
        << "abcde" << 5 << "fg" << "key" << QString(ZHONG) << "abcdefg" << 7 << "abcde";
    QTest::newRow("letter typed at the end of an over-long device text")
        << "abcdefghi" << 9 << "" << "key" << "x" << "abcdefghi" << 9 << "abcdefghi";
    QTest::newRow("letter typed in the middle of an over-long device text")
        << "abcdefghi" << 3 << "" << "key" << "x" << "abcdefghi" << 3 << "abcdefghi";
    QTest::newRow("input method text that does not fit is refused whole")
        << "abcd" << 4 << "e" << "im" << zw << "abcde" << 5 << "abcd";
    QTest::newRow("paste keeps the whole characters that fit")
        << "abcde" << 5 << "f" << "paste" << zw + "x" << "abcdef" + QString(ZHONG) << 7 << "abcdef";
    QTest::newRow("paste never keeps half a character")
        << "abcde" << 5 << "f" << "paste" << "g" + zw << "abcdefg" << 7 << "abcdef";
    QTest::newRow("paste in the middle")
        << "abcd" << 2 << "" << "paste" << "123456" << "ab1234cd" << 6 << "abcd";
    QTest::newRow("paste from the edit's menu")
        << "abcde" << 5 << "f" << "menu" << zw << "abcdef" + QString(ZHONG) << 7 << "abcdef";
}

void tst_devicetextlimit::userInputKeepsTheFieldWhole()
{
    QFETCH(QString, device);
    QFETCH(int, cursor);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(int, shownCursor);
    QFETCH(QString, undone);

    QLineEdit edit;
    VzDeviceTextLimit::limit(&edit, 8);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.setText(device);
    QCOMPARE(edit.text(), device); // a device's text is shown whole
    edit.setCursorPosition(cursor);
    type(edit, typed);

    if (how == QLatin1String("key")) {
        type(edit, input);
    } else if (how == QLatin1String("im")) {
        QInputMethodEvent composing(input, {});
        QApplication::sendEvent(&edit, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(input);
        QApplication::sendEvent(&edit, &commit);
    } else {
        QApplication::clipboard()->setText(input);
        if (how == QLatin1String("paste"))
            QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
        else
            pasteByMenu(edit);
    }
    QCOMPARE(edit.text(), shown);
    QCOMPARE(edit.cursorPosition(), shownCursor);

    // Ctrl+Z takes back the user's last edit that went in.
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), undone);
}

QTEST_MAIN(tst_devicetextlimit)
#include "tst_devicetextlimit.moc"
