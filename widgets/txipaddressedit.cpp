/*
 * Keeps a line edit holding a full dotted address at every step. Key presses, paste, cut, the
 * wheel and the context menu each build a whole new text, which is applied only if isValidIp
 * accepts it and then only through setTextWithUndo, whose undo commands set the old and new texts.
 * Octets are located from the cursor by sectionAt and edited in place. keepValidText, connected
 * first to textChanged, sends any other path that leaves a partial address back to the last valid
 * text.
 */
#include "txipaddressedit.h"

#include "vzBaseTool/vzaddresslist.h"
#include "vzBaseTool/vzmessagebox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QRegExpValidator>
#include <QStringList>
#include <QUndoStack>
#include <QWheelEvent>

namespace {

// Four dot-separated numbers from 0 to 255 each; leading zeros such as 001 also match.
const char *const kValidatorPattern =
    "^((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)$";

const int kSectionCount = 4;
// Longer clipboard texts are ignored, which also bounds the shortening loop in pasteClipboard.
const int kMaxPasteLength = 100;

} // namespace

txIpAddressEdit_UndoCommand::txIpAddressEdit_UndoCommand(txIpAddressEdit *edit, const QString &newText,
                                                         const QString &oldText)
    : newText(newText), oldText(oldText), edit(edit)
{
}

void txIpAddressEdit_UndoCommand::redo()
{
    // redo also runs once when the command is pushed, which is how setTextWithUndo applies a text.
    edit->setText(newText);
}

void txIpAddressEdit_UndoCommand::undo()
{
    edit->setText(oldText);
}

txIpAddressEdit::txIpAddressEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setValidator(new QRegExpValidator(QRegExp(QString::fromLatin1(kValidatorPattern)), this));
    setText(QStringLiteral("192.168.1.1"));
    // The textChanged connection is made after this setText, so the restore point is set here by
    // hand.
    lastValidText = text();
    undoStack = new QUndoStack(this);
    // First receiver of every change: nothing else sees a partial address
    // stay in the edit.
    connect(this, &QLineEdit::textChanged, this, &txIpAddressEdit::keepValidText);
}

QRegExp txIpAddressEdit::ipRegExp()
{
    return QRegExp(QString::fromLatin1(VzAddressList::IP_PATTERN), Qt::CaseSensitive, QRegExp::RegExp);
}

bool txIpAddressEdit::isValidIp(const QString &text)
{
    return VzAddressList::isAddress(text);
}

QString txIpAddressEdit::normalizeIp(const QString &text)
{
    if (!isValidIp(text))
        return QString();
    return normalized(text);
}

void txIpAddressEdit::setIpAddress(const QString &ip)
{
    // An invalid or unchanged address is ignored; a programmatic change clears the undo history,
    // so Ctrl+Z cannot go back past it.
    if (!isValidIp(ip) || ip == text())
        return;
    setText(ip);
    undoStack->clear();
}

void txIpAddressEdit::getIpBytes(quint8 &a, quint8 &b, quint8 &c, quint8 &d) const
{
    const QStringList parts = text().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    // A text that does not split into four parts leaves all four outputs untouched.
    if (parts.size() != kSectionCount)
        return;
    quint8 *bytes[kSectionCount] = {&a, &b, &c, &d};
    for (int i = 0; i < kSectionCount; ++i) {
        bool ok = false;
        const int value = parts.at(i).toInt(&ok, 10); // always decimal, "010" is ten
        *bytes[i] = ok ? quint8(value & 0xFF) : 0;
    }
}

// ---------------------------------------------------------------- helpers

int txIpAddressEdit::editPos() const
{
    // With a selection, edits start at its lower end, whichever way the selection was made.
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

txIpAddressEdit::Section txIpAddressEdit::sectionAt(int pos) const
{
    const QStringList parts = text().split(QLatin1Char('.'), Qt::KeepEmptyParts);
    int start = 0;
    for (int i = 0; i < parts.size() && i < kSectionCount; ++i) {
        const int length = parts.at(i).length();
        if (pos >= start && pos <= start + length) {
            Section section;
            section.index = i;
            section.start = start;
            section.text = parts.at(i);
            return section;
        }
        start += length + 1;
    }
    // Callers treat an index below zero as meaning the position lies in no octet.
    return Section();
}

void txIpAddressEdit::selectSection(int pos)
{
    const Section section = sectionAt(pos);
    if (section.index >= 0)
        setSelection(section.start, section.text.length());
}

bool txIpAddressEdit::replaceSection(QString &text, int index, const QString &value)
{
    QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != kSectionCount || index < 0 || index >= kSectionCount)
        return false;
    // An emptied octet becomes 0, so the text stays a full address.
    parts[index] = value.isEmpty() ? QStringLiteral("0") : value;
    const QString result = parts.join(QLatin1Char('.'));
    // The result is written back only when it is valid, so a failed replace leaves text unchanged.
    if (!isValidIp(result))
        return false;
    text = result;
    return true;
}

QString txIpAddressEdit::normalized(const QString &text)
{
    return VzAddressList::normalized(text);
}

void txIpAddressEdit::setTextWithUndo(const QString &newText)
{
    // A user edit never leaves anything but a valid address behind.
    if (newText == text() || !isValidIp(newText))
        return;
    undoStack->push(new txIpAddressEdit_UndoCommand(this, newText, text()));
}

// ---------------------------------------------------------------- editing

void txIpAddressEdit::insertDigit(QChar digit, int depth)
{
    // Each restart narrows the selection or moves to the next octet; two are
    // the most any key press needs.
    if (depth > kSectionCount)
        return;

    if (hasSelectedText())
        backspace();

    const int pos = editPos();
    const QString current = text();
    const Section section = sectionAt(pos);
    if (section.index < 0)
        return;
    const int sectionEnd = section.start + section.text.length();

    // A selection reaching past this octet is narrowed to this octet's part before retrying.
    if (hasSelectedText() && selectionStart() + selectedText().length() > sectionEnd) {
        setSelection(pos, sectionEnd - pos);
        insertDigit(digit, depth + 1);
        return;
    }

    QString newText = current;
    int cursor = pos + 1;
    // A lone 0 is replaced, not extended: typing 5 into "0" gives "5", not "05" or "50".
    if (section.text == QLatin1String("0")) {
        newText.replace(section.start, 1, digit);
        // The cursor stays right after the new digit, also when it stood
        // after the replaced 0.
        cursor = section.start + 1;
    } else {
        if (hasSelectedText())
            newText.remove(pos, selectedText().length());
        newText.insert(pos, digit);
    }

    if (isValidIp(newText)) {
        setTextWithUndo(newText);
        setCursorPosition(cursor);
        return;
    }

    if (pos == sectionEnd) {
        const Section next = sectionAt(pos + 1);
        if (next.index == section.index + 1) {
            selectSection(pos + 1);
            insertDigit(digit, depth + 1);
        }
    }
}

void txIpAddressEdit::backspace()
{
    const int pos = editPos();
    const bool selected = hasSelectedText();
    // At the start, with no selection, there is nothing to delete.
    if (pos == 0 && !selected)
        return;
    const Section section = sectionAt(pos);
    if (section.index < 0)
        return;

    QString newText = text();

    if (selected) {
        const int end = pos + selectedText().length();
        const Section last = sectionAt(end);
        if (last.index < 0)
            return;
        const QString left = section.text.left(pos - section.start);
        const QString right = last.text.right(last.start + last.text.length() - end);
        if (section.index == last.index) {
            replaceSection(newText, section.index, left + right);
        } else {
            replaceSection(newText, section.index, left);
            for (int i = section.index + 1; i < last.index; ++i)
                replaceSection(newText, i, QString());
            replaceSection(newText, last.index, right);
        }
        setTextWithUndo(newText);
        setCursorPosition(pos);
        return;
    }

    if (pos == section.start) {
        // Step over the dot: the last digit of the previous octet goes.
        setCursorPosition(pos - 1);
        backspace();
        return;
    }

    // An octet's first digit is overwritten with 0 rather than removed, so a one-digit octet
    // becomes 0 instead of empty; normalized then rewrites the text.
    if (pos == section.start + 1) {
        newText[pos - 1] = QLatin1Char('0');
        setTextWithUndo(normalized(newText));
        setCursorPosition(pos - 1);
        return;
    }

    newText.remove(pos - 1, 1);
    // Removing a later digit is kept only when the address stays valid.
    if (isValidIp(newText)) {
        setTextWithUndo(normalized(newText));
        setCursorPosition(pos - 1);
    }
}

void txIpAddressEdit::nextSection()
{
    const int pos = editPos();
    const Section section = sectionAt(pos);
    if (section.index < 0)
        return;

    QString newText = text();
    if (pos == section.start)
        newText.replace(section.start, section.text.length(), QStringLiteral("0"));
    else
        newText.remove(pos, section.start + section.text.length() - pos);
    setTextWithUndo(newText);

    if (section.index < kSectionCount - 1)
        selectSection(pos + 2);
}

void txIpAddressEdit::cutSelection()
{
    if (!hasSelectedText())
        return;
    QApplication::clipboard()->setText(selectedText());
    // The copied text is removed by the same backspace path, so emptied octets become 0.
    backspace();
}

void txIpAddressEdit::pasteClipboard()
{
    const QString pasted = QApplication::clipboard()->text();
    if (pasted.isEmpty() || pasted.length() > kMaxPasteLength)
        return;

    const int pos = editPos();
    QString base = text();
    if (hasSelectedText())
        base.remove(pos, selectedText().length());

    int kept = pasted.length();
    QString newText = base;
    newText.insert(pos, pasted);
    while (!isValidIp(newText)) {
        // If even the text without the paste is invalid, nothing changes.
        if (kept == 0)
            return;
        --kept;
        newText = base;
        newText.insert(pos, pasted.left(kept));
    }
    setTextWithUndo(newText);
    setCursorPosition(pos + kept);
}

// ---------------------------------------------------------------- events

void txIpAddressEdit::keyPressEvent(QKeyEvent *event)
{
    const bool readOnly = isReadOnly();
    const int key = event->key();

    if (key == Qt::Key_Period) {
        if (!readOnly)
            nextSection();
    } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        if (!readOnly)
            insertDigit(QChar('0' + (key - Qt::Key_0)));
    } else if (key == Qt::Key_Backspace) {
        if (!readOnly)
            backspace();
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Of the plain keys, only the arrows reach QLineEdit; editing always goes through the
        // paths above.
        QLineEdit::keyPressEvent(event);
    }

    if (event->modifiers() & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_A:
            selectAll();
            break;
        case Qt::Key_C:
            // Copy is left to QLineEdit, since it only reads the selection.
            QLineEdit::keyPressEvent(event);
            break;
        case Qt::Key_V:
            if (!readOnly)
                pasteClipboard();
            break;
        case Qt::Key_X:
            if (!readOnly)
                cutSelection();
            break;
        case Qt::Key_Y:
            if (!readOnly)
                undoStack->redo();
            break;
        case Qt::Key_Z:
            if (!readOnly)
                undoStack->undo();
            break;
        default:
            break;
        }
    }
    // The event is accepted even when unhandled, so keys such as Delete or Home do nothing and do
    // not reach the parent.
    event->accept();
}

void txIpAddressEdit::wheelEvent(QWheelEvent *event)
{
    // Only the edit the user works in counts: elsewhere the wheel scrolls
    // what lies under it.
    if (isReadOnly() || !hasFocus()) {
        event->ignore();
        return;
    }
    event->accept();

    const Section section = sectionAt(cursorPosition());
    if (section.index < 0)
        return;
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    // Each event moves one step, whatever its delta; the new value is kept only if the address
    // stays valid.
    const int value = section.text.toInt(nullptr, 10) + (delta > 0 ? 1 : -1);

    QString newText = text();
    if (replaceSection(newText, section.index, QString::number(value))) {
        setTextWithUndo(newText);
        // Reselecting the octet keeps the cursor inside it for the next turn.
        selectSection(section.start);
    }
}

void txIpAddressEdit::keepValidText(const QString &newText)
{
    // Empty text counts as valid here, so clearing the edit is allowed and becomes the restore
    // point.
    if (newText.isEmpty() || isValidIp(newText)) {
        lastValidText = newText;
        return;
    }
    // The flag keeps the restoring setText below from being judged again.
    if (restoring)
        return;
    // Paste, delete or drop through QLineEdit's own paths, or a programmatic
    // text: the validator lets partial addresses ("1.2") through, so the
    // text goes back to what it was.
    restoring = true;
    setText(lastValidText);
    restoring = false;
}

void txIpAddressEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    const bool readOnly = isReadOnly();
    // The menu's undo, redo, cut and paste take the same way as the keys;
    // the actions are known by their standard shortcuts.
    const auto shortcutOf = [](const QAction *action) { return action->text().section(QLatin1Char('\t'), 1); };
    const auto keys = [](QKeySequence::StandardKey key) {
        return QKeySequence(key).toString(QKeySequence::NativeText);
    };
    for (QAction *action : menu->actions()) {
        const QString shortcut = shortcutOf(action);
        if (shortcut.isEmpty())
            continue;
        std::function<void()> run;
        bool enabled = !readOnly;
        if (shortcut == keys(QKeySequence::Undo)) {
            run = [this] { undoStack->undo(); };
            enabled = enabled && undoStack->canUndo();
        } else if (shortcut == keys(QKeySequence::Redo) || shortcut == QLatin1String("Ctrl+Y")) {
            run = [this] { undoStack->redo(); };
            enabled = enabled && undoStack->canRedo();
        } else if (shortcut == keys(QKeySequence::Cut)) {
            run = [this] { cutSelection(); };
            enabled = enabled && hasSelectedText();
        } else if (shortcut == keys(QKeySequence::Paste)) {
            run = [this] { pasteClipboard(); };
            enabled = enabled && !QApplication::clipboard()->text().isEmpty();
        } else {
            continue;
        }
        // Removing every connection of the action drops QLineEdit's own handler, so only the path
        // set here runs.
        action->disconnect();
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, run);
    }
    VzMessageBox::execMenu(menu, event->globalPos());
    delete menu;
    event->accept();
}

void txIpAddressEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int pos = editPos();
    const Section section = sectionAt(pos);
    // A double click with the cursor at an octet's end is swallowed; elsewhere QLineEdit's word
    // selection runs.
    if (section.index >= 0 && pos != section.start + section.text.length())
        QLineEdit::mouseDoubleClickEvent(event);
}
