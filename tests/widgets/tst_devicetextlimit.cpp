#include "widgets/vzdevicetextlimit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QtTest>

// A line edit limited to 8 GBK bytes, driven by real key, clipboard, drop and
// input method events as a user drives it, and by a program's paste().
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
    QTest::addColumn<QString>("how");     // key, meta, backspace, im, paste, menu, program paste or drop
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

    // However a refused or cut input comes, the history stays the user's.
    const QString emoji = QStringLiteral("😀");        // beyond the basic plane; GBK has no code
    const QString privateUse(QChar(0xE000));          // two GBK bytes
    const QString unmapped(QChar(0xF8F0));            // private use GBK has no code for
    QTest::newRow("character beyond the basic plane typed into a full field")
        << "abcde" << 5 << "fgh" << "key" << emoji << "abcdefgh" << 8 << "abcde";
    QTest::newRow("private-use character typed into a full field")
        << "abcde" << 5 << "fgh" << "key" << privateUse << "abcdefgh" << 8 << "abcde";
    QTest::newRow("letter typed with Meta into a full field")
        << "abcde" << 5 << "fgh" << "meta" << "x" << "abcdefgh" << 8 << "abcde";
    QTest::newRow("drop cut to the field")
        << "abcdef" << 6 << "" << "drop" << zw + "x" << "abcdef" + QString(ZHONG) << 7 << "abcdef";
    QTest::newRow("program's paste() cut to the field")
        << "abcde" << 5 << "f" << "program paste" << zw + "x" << "abcdef" + QString(ZHONG) << 7 << "abcdef";
    QTest::newRow("undo back to a device's over-long text shows it whole")
        << "abcdefghi" << 9 << "" << "backspace" << "" << "abcdefgh" << 8 << "abcdefghi";

    // A character GBK cannot store never enters, however it comes.
    QTest::newRow("character beyond the basic plane typed with room")
        << "abc" << 3 << "d" << "key" << emoji << "abcd" << 4 << "abc";
    QTest::newRow("private-use character without a GBK code typed")
        << "abc" << 3 << "d" << "key" << unmapped << "abcd" << 4 << "abc";
    QTest::newRow("Latin letter GBK lacks entered by an input method")
        << "abc" << 3 << "d" << "im" << QStringLiteral("ñ") << "abcd" << 4 << "abc";
    QTest::newRow("paste holding a character GBK lacks is refused whole")
        << "abc" << 3 << "d" << "paste" << QStringLiteral("e😀") << "abcd" << 4 << "abc";
    QTest::newRow("drop holding a character GBK lacks is refused whole")
        << "abcd" << 4 << "" << "drop" << QStringLiteral("eø") << "abcd" << 4 << "abcd";
    QTest::newRow("program's paste() holding a character GBK lacks is refused whole")
        << "abc" << 3 << "d" << "program paste" << QStringLiteral("南ñ") << "abcd" << 4 << "abc";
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
        // One key, its text one character (a surrogate pair for one beyond the basic plane).
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_unknown, input, Qt::NoModifier);
    } else if (how == QLatin1String("meta")) {
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key_X, input, Qt::MetaModifier);
    } else if (how == QLatin1String("backspace")) {
        QTest::keyClick(&edit, Qt::Key_Backspace);
    } else if (how == QLatin1String("drop")) {
        // Dragged in and dropped after the text, as Qt delivers a drag.
        QMimeData mime;
        mime.setText(input);
        const QPointF at(edit.width() - 2, edit.height() / 2);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at.toPoint(), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        QVERIFY(enter.isAccepted());
        QDragMoveEvent move(at.toPoint(), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &move);
        QDropEvent drop(at, actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
        QVERIFY(drop.isAccepted());
    } else if (how == QLatin1String("program paste")) {
        QApplication::clipboard()->setText(input);
        edit.paste();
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
