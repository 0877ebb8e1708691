/*
 * Drives txIpAddressEdit, a QLineEdit-based field for dotted IPv4 addresses, through every way
 * text can reach it: key clicks and wheel steps played from a short script, clipboard paste, cut
 * and copy, the context menu, drag and drop, and the program's own setters. The table-driven slots
 * set a starting text, selection, read-only flag and clipboard, play the keys, then compare text,
 * selection, cursor and clipboard. The static helpers isValidIp, ipRegExp and normalizeIp are
 * checked against each other and against QHostAddress. getIpBytes is checked to read octets as
 * decimal. Each slot builds its own edit, but the application clipboard is shared between rows.
 */
#include "widgets/txipaddressedit.h"
#include "boxrecorder.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QHostAddress>
#include <QWheelEvent>
#include <QtTest>

// Key script used by the editing table: digits and '.' are typed as they
// stand; B Backspace, L Left, R Right, d Delete, h Home, e End, n Return,
// q the letter q; A C V X Y Z the letter with Ctrl held; U and D one wheel
// step up and down with the edit focused, u one step up without the focus.
static void play(txIpAddressEdit &edit, const QString &script)
{
    for (const QChar ch : script) {
        // Each character is one action; converting to Latin-1 lets the switch test the script
        // letters, and anything not listed falls to default and is clicked as a plain key.
        const char c = ch.toLatin1();
        switch (c) {
        case 'B': QTest::keyClick(&edit, Qt::Key_Backspace); break;
        case 'L': QTest::keyClick(&edit, Qt::Key_Left); break;
        case 'R': QTest::keyClick(&edit, Qt::Key_Right); break;
        case 'd': QTest::keyClick(&edit, Qt::Key_Delete); break;
        case 'h': QTest::keyClick(&edit, Qt::Key_Home); break;
        case 'e': QTest::keyClick(&edit, Qt::Key_End); break;
        case 'n': QTest::keyClick(&edit, Qt::Key_Return); break;
        case 'q': QTest::keyClick(&edit, Qt::Key_Q); break;
        case 'A': case 'C': case 'V': case 'X': case 'Y': case 'Z':
            // Qt::Key_A to Key_Z are consecutive, so the offset from 'A' picks the key: 'V'
            // becomes Key_V and, with Ctrl, pastes.
            QTest::keyClick(&edit, Qt::Key(Qt::Key_A + (c - 'A')), Qt::ControlModifier);
            break;
        case 'U': case 'D': case 'u': {
            // The wheel counts only in the edit the user works in.
            if (c == 'u') {
                // 'u' drops the focus first, so the step checks that an unfocused edit ignores the
                // wheel.
                edit.clearFocus();
            } else if (!edit.hasFocus()) {
                // The window must be shown and active before setFocus takes; a failed QVERIFY here
                // returns from play and marks the running test failed.
                edit.show();
                edit.activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(&edit));
                edit.setFocus(Qt::MouseFocusReason);
                QVERIFY(edit.hasFocus());
            }
            // 120 is one wheel notch in eighths of a degree, so each 'U' or 'D' is a single step;
            // positive is up.
            const QPoint angle(0, c == 'D' ? -120 : 120);
            // Sent straight to the edit at local point (5,5), with no buttons, modifiers or scroll
            // phase, and not inverted.
            QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(&edit, &wheel);
            break;
        }
        default:
            // The char overload types that character, which is how digits and '.' reach the edit.
            QTest::keyClick(&edit, c);
            break;
        }
    }
}

// Packs four octets into four bytes, so one QCOMPARE checks a getIpBytes result against a
// QByteArray::fromHex row.
static QByteArray bytesOf(quint8 a, quint8 b, quint8 c, quint8 d)
{
    const char raw[4] = {char(a), char(b), char(c), char(d)};
    return QByteArray(raw, 4);
}

// Each _data slot fills the table that the slot of the same name without the suffix reads through
// QFETCH.
class tst_txipaddressedit : public QObject
{
    Q_OBJECT
private slots:
    void startState();
    void editing_data();
    void editing();
    void undoStopsAtProgramAddress();
    void setIpAddress();
    void isValidIp_data();
    void isValidIp();
    void getIpBytes_data();
    void getIpBytes();
    void normalizeIp_data();
    void normalizeIp();
    void leadingZeroInTheEditReachesDecimal();
    void everyWayInKeepsTheRule_data();
    void everyWayInKeepsTheRule();
};

void tst_txipaddressedit::startState()
{
    txIpAddressEdit edit;
    QCOMPARE(edit.text(), QStringLiteral("192.168.1.1"));
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("192.168.1.1"));
}

void tst_txipaddressedit::editing_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("selStart");   // cursor position when selLength is 0
    QTest::addColumn<int>("selLength");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");        // -1: not checked
    QTest::addColumn<QString>("clipboardAfter"); // null: not checked

    const QString ip = QStringLiteral("192.168.1.1");
    // none is a null QString: a null clipboard leaves the clipboard as it was, and a null
    // clipboardAfter skips that check, which an empty string would not do.
    const QString none;

    // digits
    QTest::newRow("digits over a selected octet") << "10.0.0.1" << 0 << 2 << false << none << "192"
        << "192.0.0.1" << "" << 3 << none;
    // "10" at 0..2 is replaced by "192"; the octet is then full, so the fourth digit '1' replaces
    // the next octet's text, and the cursor ends at 5, after "192.1".
    QTest::newRow("a full octet spills into the next") << "10.0.0.1" << 0 << 2 << false << none << "1921"
        << "192.1.0.1" << "" << 5 << none;
    // At the end of "255", a fifth digit would make 2555, so '5' moves on and replaces the "0" of
    // the next octet.
    QTest::newRow("spill replaces the next octet") << "255.0.0.1" << 3 << 0 << false << none << "5"
        << "255.5.0.1" << "" << 5 << none;
    QTest::newRow("spill replaces a longer next octet") << "255.168.0.1" << 3 << 0 << false << none << "7"
        << "255.7.0.1" << "" << 5 << none;
    // Past the last octet there is nowhere to spill, so the digit is dropped and the cursor stays
    // at 9.
    QTest::newRow("no octet after the last") << "1.2.3.255" << 9 << 0 << false << none << "5"
        << "1.2.3.255" << "" << 9 << none;
    // Typing '9' at 1 in "25" would give 295, which is above 255, so the text and the cursor stay.
    QTest::newRow("too large inside an octet") << "25.0.0.1" << 1 << 0 << false << none << "9"
        << "25.0.0.1" << "" << 1 << none;
    // The lone 0 at 8 is overwritten rather than followed: '5' then '0' gives 50 with the cursor
    // at 10, not 050.
    QTest::newRow("digits after a lone 0 stay in its octet") << "192.168.0.1" << 9 << 0 << false << none << "50"
        << "192.168.50.1" << "" << 10 << none;
    QTest::newRow("a digit over a selection crossing octets") << ip << 2 << 4 << false << none << "7"
        << "197.8.1.1" << "" << 3 << none;
    // After select-all, '7' fills the first octet and every other octet becomes 0.
    QTest::newRow("select all and type") << ip << 0 << 0 << false << none << "A7"
        << "7.0.0.0" << "" << 1 << none;
    // backspace
    QTest::newRow("backspace after the first digit") << ip << 1 << 0 << false << none << "B"
        << "92.168.1.1" << "" << 0 << none;
    QTest::newRow("backspace in the middle") << ip << 2 << 0 << false << none << "B"
        << "12.168.1.1" << "" << 1 << none;
    // At the start of an octet, Backspace steps over the dot and removes the '2' of 192, leaving
    // the cursor at 2.
    QTest::newRow("backspace at an octet start takes the previous digit") << ip << 4 << 0 << false << none << "B"
        << "19.168.1.1" << "" << 2 << none;
    // Removing the only digit of an octet leaves 0, with the cursor before it at 8.
    QTest::newRow("backspace on a single digit leaves 0") << ip << 9 << 0 << false << none << "B"
        << "192.168.0.1" << "" << 8 << none;
    QTest::newRow("backspace at the start") << ip << 0 << 0 << false << none << "B"
        << ip << "" << 0 << none;
    // The selection 4..9 is "168.1"; both octets it empties become 0, and the cursor stays at 4.
    QTest::newRow("backspace over a selection across octets") << ip << 4 << 5 << false << none << "B"
        << "192.0.0.1" << "" << 4 << none;
    QTest::newRow("backspace over everything") << ip << 0 << 0 << false << none << "AB"
        << "0.0.0.0" << "" << 0 << none;
    // dot
    QTest::newRow("dot at an octet start zeroes it") << ip << 4 << 0 << false << none << "."
        << "192.0.1.1" << "1" << 7 << none;
    // At 5, after the "1" of 168, the tail "68" is cut, leaving 1, and the next octet is selected.
    QTest::newRow("dot inside an octet cuts its tail") << ip << 5 << 0 << false << none << "."
        << "192.1.1.1" << "1" << 7 << none;
    QTest::newRow("dot at an octet end moves on") << ip << 3 << 0 << false << none << "."
        << ip << "168" << 7 << none;
    // A dot at the start of the last octet zeroes it; there is no next octet to select.
    QTest::newRow("dot in the last octet") << ip << 10 << 0 << false << none << "."
        << "192.168.1.0" << "" << -1 << none;
    // other keys
    QTest::newRow("other keys do nothing") << ip << 3 << 0 << false << none << "dhenq"
        << ip << "" << 3 << none;
    // Right moves from 3 to 4, past the dot, so '5' goes in front of the "1" there and the cursor
    // ends at 5.
    QTest::newRow("arrows move") << "192.1.1.1" << 3 << 0 << false << none << "R5"
        << "192.51.1.1" << "" << 5 << none;
    // Left moves to 2, so Backspace removes the '9'.
    QTest::newRow("left then backspace") << ip << 3 << 0 << false << none << "LB"
        << "12.168.1.1" << "" << 1 << none;
    // undo
    QTest::newRow("undo") << "10.0.0.1" << 1 << 0 << false << none << "5Z"
        << "10.0.0.1" << "" << -1 << none;
    QTest::newRow("undo then redo") << "10.0.0.1" << 1 << 0 << false << none << "5ZY"
        << "150.0.0.1" << "" << -1 << none;
    // '5' and '.' are two edits, so two undos are needed to get back to the start.
    QTest::newRow("undo twice is one step per edit") << "10.0.0.1" << 1 << 0 << false << none << "5.ZZ"
        << "10.0.0.1" << "" << -1 << none;
    QTest::newRow("undo with nothing to undo") << ip << 1 << 0 << false << none << "Z"
        << ip << "" << -1 << none;
    // paste and cut
    QTest::newRow("paste cuts trailing junk") << ip << 0 << 0 << false << "10.1.2.3abc" << "AV"
        << "10.1.2.3" << "" << 8 << none;
    // Nothing usable is pasted, so the text and the select-all selection both stay.
    QTest::newRow("paste of letters alone") << ip << 0 << 0 << false << "abc" << "AV"
        << ip << "192.168.1.1" << -1 << none;
    // The selection is the last "1"; from "2549", only 254 fits in the octet, so the 9 is dropped
    // and the cursor ends at 13.
    QTest::newRow("paste into an octet keeps what fits") << ip << 10 << 1 << false << "2549" << "V"
        << "192.168.1.254" << "" << 13 << none;
    // The clipboard holds 101 characters; the paste is refused even though it starts with a valid
    // address.
    QTest::newRow("paste over 100 characters") << ip << 0 << 0 << false << "10.1.2.3" + QString(93, 'x')
        << "AV" << ip << "192.168.1.1" << -1 << none;
    QTest::newRow("paste then undo") << ip << 0 << 0 << false << "10.1.2.3" << "AVZ"
        << ip << "" << -1 << none;
    // Cut puts "168" on the clipboard and leaves 0 in its place.
    QTest::newRow("cut an octet") << ip << 4 << 3 << false << "x" << "X"
        << "192.0.1.1" << "" << 4 << "168";
    QTest::newRow("copy") << ip << 4 << 3 << false << "x" << "C"
        << ip << "168" << -1 << "168";
    // wheel
    QTest::newRow("wheel up") << ip << 9 << 0 << false << none << "U"
        << "192.168.2.1" << "2" << -1 << none;
    QTest::newRow("wheel twice") << ip << 9 << 0 << false << none << "UU"
        << "192.168.3.1" << "3" << -1 << none;
    QTest::newRow("wheel down") << "10.0.0.1" << 1 << 0 << false << none << "D"
        << "9.0.0.1" << "9" << -1 << none;
    // 255 is the top of the range, so nothing changes and nothing is selected.
    QTest::newRow("wheel up on 255") << "1.2.3.255" << 7 << 0 << false << none << "U"
        << "1.2.3.255" << "" << 7 << none;
    // 0 is the bottom of the range, so a step down changes nothing.
    QTest::newRow("wheel down on 0") << "1.2.0.4" << 5 << 0 << false << none << "D"
        << "1.2.0.4" << "" << 5 << none;
    // The cursor at 5 is inside "010"; one step up gives 11, so the octet is read as decimal 10,
    // not octal.
    QTest::newRow("wheel reads a leading zero as decimal") << "1.2.010.4" << 5 << 0 << false << none << "U"
        << "1.2.11.4" << "11" << -1 << none;
    // Up then down cancel each other out, and the unfocused step 'u' changes nothing.
    QTest::newRow("wheel without the focus") << ip << 9 << 0 << false << none << "UDu"
        << "192.168.1.1" << "" << -1 << none;
    // read-only
    QTest::newRow("read-only ignores edits") << ip << 0 << 3 << true << "10.1.2.3" << "5.BVXZYUD"
        << ip << "192" << -1 << "10.1.2.3";
    QTest::newRow("read-only still copies") << ip << 0 << 3 << true << "x" << "C"
        << ip << "192" << -1 << "192";
    // empty edit
    QTest::newRow("empty takes no digits, dots or wheel") << "" << 0 << 0 << false << none << "5.BUD"
        << "" << "" << 0 << none;
    QTest::newRow("empty takes a pasted address") << "" << 0 << 0 << false << "10.0.0.1" << "V"
        << "10.0.0.1" << "" << 8 << none;
}

void tst_txipaddressedit::editing()
{
    QFETCH(QString, start);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(bool, readOnly);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, cursor);
    QFETCH(QString, clipboardAfter);

    txIpAddressEdit edit;
    edit.setText(start);
    // selLength 0 means a plain cursor at selStart; the select-all rows use 'A' in the key script
    // instead.
    if (selLength > 0)
        edit.setSelection(selStart, selLength);
    else
        edit.setCursorPosition(selStart);
    edit.setReadOnly(readOnly);
    // A null clipboard leaves whatever an earlier row put there, so only rows that set it may rely
    // on its content.
    if (!clipboard.isNull())
        QApplication::clipboard()->setText(clipboard);

    play(edit, keys);

    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.selectedText(), selected);
    // Rows give -1 where the cursor after the keys is not part of the rule being checked.
    if (cursor >= 0)
        QCOMPARE(edit.cursorPosition(), cursor);
    if (!clipboardAfter.isNull())
        QCOMPARE(QApplication::clipboard()->text(), clipboardAfter);
}

void tst_txipaddressedit::undoStopsAtProgramAddress()
{
    txIpAddressEdit edit;
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QCOMPARE(edit.text(), QStringLiteral("92.168.1.1"));

    // An address set by the program is a floor for undo: the user's earlier Backspace can no
    // longer be reached.
    edit.setIpAddress(QStringLiteral("10.0.0.1"));
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("10.0.0.1"));

    // clear() empties the field without touching the stack
    edit.setCursorPosition(1);
    QTest::keyClick(&edit, '5');
    QCOMPARE(edit.text(), QStringLiteral("150.0.0.1"));
    edit.clear();
    QTest::keyClick(&edit, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("10.0.0.1"));
}

void tst_txipaddressedit::setIpAddress()
{
    txIpAddressEdit edit;
    // A null string, three octets, an octet above 255, a name and a trailing space are each
    // refused, leaving the current address.
    for (const QString &bad : {QString(), QStringLiteral("1.2.3"), QStringLiteral("256.0.0.1"),
                               QStringLiteral("host"), QStringLiteral("1.2.3.4 ")}) {
        edit.setIpAddress(bad);
        QCOMPARE(edit.text(), QStringLiteral("192.168.1.1"));
    }
    edit.setIpAddress(QStringLiteral("172.16.0.254"));
    QCOMPARE(edit.text(), QStringLiteral("172.16.0.254"));
    // After clear() empties the field, setIpAddress still fills it.
    edit.clear();
    edit.setIpAddress(QStringLiteral("10.0.0.1"));
    QCOMPARE(edit.text(), QStringLiteral("10.0.0.1"));
}

void tst_txipaddressedit::isValidIp_data()
{
    // The rows mark the rule: exactly four dot-separated octets of one to three decimal digits,
    // each at most 255, leading zeros allowed, and nothing else.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "192.168.1.1" << true;
    QTest::newRow("bounds") << "0.0.0.0" << true;
    QTest::newRow("all 255") << "255.255.255.255" << true;
    QTest::newRow("leading zeros") << "001.010.0.1" << true;
    QTest::newRow("256") << "256.1.1.1" << false;
    QTest::newRow("four digits") << "0001.1.1.1" << false;
    QTest::newRow("three octets") << "1.2.3" << false;
    QTest::newRow("five octets") << "1.2.3.4.5" << false;
    QTest::newRow("empty octet") << "1..3.4" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("spaces") << " 1.2.3.4" << false;
    QTest::newRow("trailing dot") << "1.2.3.4." << false;
    QTest::newRow("hex") << "0x10.0.0.1" << false;
    QTest::newRow("negative") << "1.2.3.-4" << false;
    QTest::newRow("letters") << "a.b.c.d" << false;
}

void tst_txipaddressedit::isValidIp()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(txIpAddressEdit::isValidIp(text), valid);
    // The static check and the exported QRegExp must agree on every row.
    QCOMPARE(txIpAddressEdit::ipRegExp().exactMatch(text), valid);
}

void tst_txipaddressedit::getIpBytes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // untouched is also the preset value in getIpBytes, so the empty row checks that nothing was
    // written.
    const QByteArray untouched = QByteArray::fromHex("a1b2c3d4");
    QTest::newRow("address") << "10.20.30.255" << QByteArray::fromHex("0a141eff");
    QTest::newRow("leading zeros are decimal") << "010.008.000.255" << QByteArray::fromHex("0a0800ff");
    // The edit never holds a partial address: such a text is refused and the
    // edit keeps the address it had.
    const QByteArray startAddress = QByteArray::fromHex("c0a80101");
    // setText of a partial or non-numeric address is refused, so the bytes are those of the edit's
    // start address.
    QTest::newRow("three octets, refused") << "10.20.30" << startAddress;
    QTest::newRow("empty") << "" << untouched;
    QTest::newRow("not numbers, refused") << "a.2.b.4" << startAddress;
}

void tst_txipaddressedit::getIpBytes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    txIpAddressEdit edit;
    edit.setText(text);
    // Preset to a1, b2, c3, d4 so a row can see whether getIpBytes wrote the octets at all.
    quint8 a = 0xa1, b = 0xb2, c = 0xc3, d = 0xd4;
    edit.getIpBytes(a, b, c, d);
    QCOMPARE(bytesOf(a, b, c, d), bytes);
}

void tst_txipaddressedit::normalizeIp_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("normalized");
    // normalizeIp drops the leading zeros of each octet but keeps a single 0, and gives an empty
    // string for anything isValidIp refuses.
    QTest::newRow("plain") << "192.168.1.1" << "192.168.1.1";
    QTest::newRow("octal-looking") << "010.0.0.1" << "10.0.0.1";
    QTest::newRow("every octet") << "001.020.000.099" << "1.20.0.99";
    QTest::newRow("zeros") << "00.000.0.00" << "0.0.0.0";
    QTest::newRow("08 is no octal") << "08.09.1.1" << "8.9.1.1";
    QTest::newRow("invalid") << "256.0.0.1" << "";
    QTest::newRow("hex") << "0x10.0.0.1" << "";
    QTest::newRow("empty") << "" << "";
}

void tst_txipaddressedit::normalizeIp()
{
    QFETCH(QString, text);
    QFETCH(QString, normalized);
    const QString result = txIpAddressEdit::normalizeIp(text);
    QCOMPARE(result, normalized);
    if (!normalized.isEmpty()) {
        // What a socket gets: Qt reads "010" as octal, the plain form as decimal.
        QHostAddress address;
        // The normalized text must parse, and QHostAddress must print it back unchanged.
        QVERIFY(address.setAddress(result));
        QCOMPARE(address.toString(), normalized);
    }
}

void tst_txipaddressedit::leadingZeroInTheEditReachesDecimal()
{
    // Typed: a 0 in front of an octet.
    txIpAddressEdit edit;
    edit.setIpAddress(QStringLiteral("10.0.0.1"));
    // With the cursor at 0 of "10", a typed '0' fits in three digits, giving "010".
    edit.setCursorPosition(0);
    QTest::keyClick(&edit, '0');
    QCOMPARE(edit.text(), QStringLiteral("010.0.0.1"));
    // Both normalizeIp and getIpBytes must read "010" as 10, not 8.
    QCOMPARE(QHostAddress(txIpAddressEdit::normalizeIp(edit.text())), QHostAddress(QStringLiteral("10.0.0.1")));
    quint8 a = 0, b = 0, c = 0, d = 0;
    edit.getIpBytes(a, b, c, d);
    QCOMPARE(int(a), 10);

    // Listed: set by the program from a list.
    edit.setIpAddress(QStringLiteral("192.168.001.010"));
    QCOMPARE(QHostAddress(txIpAddressEdit::normalizeIp(edit.text())), QHostAddress(QStringLiteral("192.168.1.10")));
    edit.getIpBytes(a, b, c, d);
    QCOMPARE(bytesOf(a, b, c, d), QByteArray::fromHex("c0a8010a"));
}




// Covers each route in besides typed keys: the context menu's Paste, Cut and Delete,
// QLineEdit::paste, insert, setText and a drop. A partial address coming in this way must end with
// the text as it was before, or empty in the cleared edit.
void tst_txipaddressedit::everyWayInKeepsTheRule_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("input");    // clipboard, dropped or set text
    QTest::addColumn<int>("selectFrom");   // -1: nothing selected, cursor at the end; -2: cleared
    QTest::addColumn<int>("selectLength");
    QTest::addColumn<QString>("expected");
    QTest::newRow("menu paste of a partial address") << "menu Paste" << "1.2" << 0 << 11 << "192.168.1.1";
    QTest::newRow("menu paste of an address") << "menu Paste" << "10.1.2.3" << 0 << 11 << "10.1.2.3";
    QTest::newRow("menu paste, trimmed like Ctrl+V") << "menu Paste" << "10.1.2.3xyz" << 0 << 11 << "10.1.2.3";
    QTest::newRow("menu cut of an octet") << "menu Cut" << "" << 4 << 3 << "192.0.1.1";
    QTest::newRow("menu delete of an octet") << "menu Delete" << "" << 4 << 3 << "192.168.1.1";
    QTest::newRow("QLineEdit::paste") << "paste" << "1.2" << 0 << 11 << "192.168.1.1";
    QTest::newRow("insert") << "insert" << "9." << -1 << 0 << "192.168.1.1";
    QTest::newRow("setText") << "setText" << "1.2" << -1 << 0 << "192.168.1.1";
    QTest::newRow("setText of an address") << "setText" << "10.0.0.7" << -1 << 0 << "10.0.0.7";
    QTest::newRow("drop into the cleared edit") << "drop" << "1.2" << -2 << 0 << "";
    QTest::newRow("drop of an address into the cleared edit") << "drop" << "10.0.0.7" << -2 << 0 << "10.0.0.7";
}

void tst_txipaddressedit::everyWayInKeepsTheRule()
{
    QFETCH(QString, way);
    QFETCH(QString, input);
    QFETCH(int, selectFrom);
    QFETCH(int, selectLength);
    QFETCH(QString, expected);

    // The recorder's menuChoice, set below, receives the menu the edit opens and returns the
    // action to choose.
    BoxRecorder recorder;
    txIpAddressEdit edit;
    edit.show();
    edit.setIpAddress(QStringLiteral("192.168.1.1"));
    if (selectFrom >= 0)
        edit.setSelection(selectFrom, selectLength);
    else if (selectFrom == -2)
        edit.clear();
    else
        edit.setCursorPosition(edit.text().size());
    QStringList seen;
    // seen records every textChanged, including a refused partial text that passed through, so the
    // check after the compare can tell it was taken back.
    connect(&edit, &QLineEdit::textChanged, &edit, [&](const QString &text) { seen << text; });

    if (way.startsWith(QLatin1String("menu "))) {
        // Strips the "menu " prefix, leaving the item's visible name.
        const QString item = way.mid(5);
        // Cut and Delete rows have no input and leave the clipboard as it was.
        if (!input.isEmpty())
            QApplication::clipboard()->setText(input);
        bool found = false;
        recorder.menuChoice = [&](QMenu *menu) -> QAction * {
            for (QAction *action : menu->actions()) {
                // The '&' mnemonic marks are removed and any tab-separated shortcut is cut off, so
                // "&Paste\tCtrl+V" compares as "Paste".
                if (action->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0) == item) {
                    found = action->isEnabled();
                    return action;
                }
            }
            return nullptr;
        };
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&edit, &event);
        // The item must exist and be enabled; otherwise the row fails with the item's name.
        QVERIFY2(found, qPrintable(item));
    } else if (way == QLatin1String("paste")) {
        QApplication::clipboard()->setText(input);
        edit.paste();
    } else if (way == QLatin1String("insert")) {
        edit.insert(input);
    } else if (way == QLatin1String("setText")) {
        edit.setText(input);
    } else if (way == QLatin1String("drop")) {
        QMimeData data;
        data.setText(input);
        // The drop point is near the right edge at mid-height; the drag-enter is sent before the
        // drop, as in a real drag.
        const QPoint at(edit.width() - 3, edit.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&edit, &drop);
    }
    QCOMPARE(edit.text(), expected);
    // A partial address is taken back as soon as it comes in.
    if (!seen.isEmpty() && !seen.last().isEmpty() && !txIpAddressEdit::isValidIp(seen.last()))
        QVERIFY(seen.contains(expected));
    // The octets read back must spell the expected text in decimal; an empty result has no octets
    // to compare.
    quint8 a = 0, b = 0, c = 0, d = 0;
    edit.getIpBytes(a, b, c, d);
    if (!expected.isEmpty())
        QCOMPARE(QStringLiteral("%1.%2.%3.%4").arg(a).arg(b).arg(c).arg(d), expected);
}

QTEST_MAIN(tst_txipaddressedit)
#include "tst_txipaddressedit.moc"
