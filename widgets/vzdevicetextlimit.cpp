#include "vzdevicetextlimit.h"

#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzmessagebox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QVector>

namespace {

// A key press that QLineEdit turns into inserted text, by its own rule: any
// modifier but Ctrl alone or Ctrl+Shift (Meta and AltGr keys insert), and
// besides printable text a format character, a private-use character or a
// character beyond the basic plane.
bool insertsText(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty())
        return false;
    const QChar c = text.at(0);
    if (c.category() == QChar::Other_Format)
        return true;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    return c.isPrint() || c.category() == QChar::Other_PrivateUse
        || (c.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
}

// Where before and after differ: after's characters from `start` to `end`
// (exclusive) stand where before had its characters from `start` to
// `before.size() - (after.size() - end)`. Never inside a surrogate pair.
struct Difference {
    int start;
    int end;
};

Difference difference(const QString &before, const QString &after)
{
    const int shorter = qMin(before.size(), after.size());
    int start = 0;
    while (start < shorter && before.at(start) == after.at(start))
        ++start;
    if (start > 0 && start < after.size() && after.at(start).isLowSurrogate())
        --start;
    int tail = 0;
    while (tail < shorter - start && before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
        ++tail;
    if (tail > 0 && after.size() - tail > start && after.at(after.size() - tail).isLowSurrogate())
        --tail;
    return {start, after.size() - tail};
}

} // namespace

VzDeviceTextLimit::VzDeviceTextLimit(QLineEdit *edit, int maxBytes)
    : QObject(edit)
    , m_edit(edit)
    , m_maxBytes(maxBytes < 0 ? 0 : maxBytes)
{
    edit->installEventFilter(this);
    // What reaches the edit by another way (a drop, a program's paste())
    // is still cut to the field; emitted for edits only, never for setText.
    m_last = edit->text();
    connect(edit, &QLineEdit::textEdited, this, &VzDeviceTextLimit::edited);
    // The edit's own text: the signal may carry a text already mended.
    connect(edit, &QLineEdit::textChanged, this, [this] { m_last = m_edit->text(); });
}

void VzDeviceTextLimit::limit(QLineEdit *edit, int maxBytes)
{
    if (edit)
        new VzDeviceTextLimit(edit, maxBytes);
}

int VzDeviceTextLimit::bytesWith(const QString &inserted) const
{
    return VzByteTool::deviceTextSize(m_edit->text()) - VzByteTool::deviceTextSize(m_edit->selectedText())
        + VzByteTool::deviceTextSize(inserted);
}

bool VzDeviceTextLimit::takes(const QString &text) const
{
    return bytesWith(text) <= m_maxBytes && VzByteTool::deviceTextUnstorable(text).isEmpty();
}

bool VzDeviceTextLimit::eventFilter(QObject *watched, QEvent *event)
{
    // Only input is looked at: the edit may be on its way out for others.
    const QEvent::Type type = event->type();
    if (watched != m_edit
        || (type != QEvent::KeyPress && type != QEvent::InputMethod && type != QEvent::ContextMenu
            && type != QEvent::MouseButtonRelease)
        || m_edit->isReadOnly())
        return false;
    switch (type) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste)) {
            paste(QClipboard::Clipboard);
            return true;
        }
        if (insertsText(key) && !takes(key->text())) {
            key->accept();
            return true; // refused whole
        }
        return false;
    }
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(event);
        if (im->commitString().isEmpty() || takes(im->commitString()))
            return false;
        // The composition goes on; only the committed text is refused.
        QInputMethodEvent kept(im->preeditString(), im->attributes());
        QCoreApplication::sendEvent(m_edit, &kept);
        return true;
    }
    case QEvent::ContextMenu: {
        if (m_edit->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        // The edit's own menu, its paste going through the limit.
        QMenu *menu = m_edit->createStandardContextMenu();
        // Qt's own text for the action, in Qt's own translation.
        static const char context[] = "QLineEdit";
        static const char pasteSource[] = "&Paste";
        const QString pasteText = QCoreApplication::translate(context, pasteSource);
        for (QAction *action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) {
                disconnect(action, nullptr, m_edit, nullptr);
                connect(action, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton || !QGuiApplication::clipboard()->supportsSelection())
            return false;
        m_edit->deselect();
        paste(QClipboard::Selection);
        return true;
    }
    default:
        return false;
    }
}

void VzDeviceTextLimit::paste(QClipboard::Mode mode)
{
    const QString clip = QGuiApplication::clipboard()->text(mode);
    if (!VzByteTool::deviceTextUnstorable(clip).isEmpty())
        return; // refused whole, as a typed character
    const int room = m_maxBytes - bytesWith(QString());
    const QString kept = head(clip, room);
    if (kept.isEmpty() && !m_edit->hasSelectedText())
        return;
    // A paste is an undo step of its own, as QLineEdit's paste is.
    separateUndo();
    m_edit->insert(kept);
    separateUndo();
}

void VzDeviceTextLimit::separateUndo()
{
    // Moving the cursor closes the edit's current undo step.
    if (m_edit->hasSelectedText() || m_edit->text().isEmpty())
        return;
    const int at = m_edit->cursorPosition();
    m_edit->setCursorPosition(at > 0 ? at - 1 : at + 1);
    m_edit->setCursorPosition(at);
}

void VzDeviceTextLimit::edited(const QString &text)
{
    const QString before = m_last;
    m_last = text;
    // A step back or forth through the edit's own history (Ctrl+Z leaves a
    // redo step) goes to a text the user had: let it be.
    if (m_mending || m_edit->isRedoAvailable())
        return;
    const Difference d = difference(before, text);
    const QString entered = text.mid(d.start, d.end - d.start);
    const bool unstorable = !VzByteTool::deviceTextUnstorable(entered).isEmpty();
    const int bytes = VzByteTool::deviceTextSize(text);
    // Shorter than before is a deletion, allowed even in a device's over-long text.
    if (!unstorable && (bytes <= m_maxBytes || bytes <= VzByteTool::deviceTextSize(before)))
        return;

    int cursor = m_edit->cursorPosition();
    QString target = before;
    if (!unstorable)
        target = fit(text, m_maxBytes, cursor);
    else
        cursor = d.start;
    m_mending = true;
    if (m_edit->isUndoAvailable()) {
        // Taken back whole (the edit's own undo), then entered again as it
        // may stand: Ctrl+Z later goes back to what the undo showed.
        m_edit->undo();
        replaceWith(target, cursor);
    } else {
        // No history to keep.
        m_edit->setText(target);
        m_edit->setCursorPosition(cursor);
    }
    m_mending = false;
    m_last = m_edit->text();
}

void VzDeviceTextLimit::replaceWith(const QString &target, int cursor)
{
    const QString now = m_edit->text();
    if (now == target)
        return;
    const Difference d = difference(now, target);
    const int removed = now.size() - (target.size() - d.end) - d.start;
    separateUndo();
    if (removed > 0)
        m_edit->setSelection(d.start, removed);
    else
        m_edit->setCursorPosition(d.start);
    m_edit->insert(target.mid(d.start, d.end - d.start));
    m_edit->setCursorPosition(qBound(0, cursor, target.size()));
    separateUndo();
}

bool VzDeviceTextLimit::writable(QWidget *parent, const QStringList &texts)
{
    QString unstorable;
    for (const QString &text : texts) {
        const QString chars = VzByteTool::deviceTextUnstorable(text);
        for (int i = 0; i < chars.size();) {
            const QString c = chars.mid(i, VzByteTool::deviceCharLength(chars, i));
            i += c.size();
            if (!unstorable.contains(c))
                unstorable += c;
        }
    }
    if (unstorable.isEmpty())
        return true;
    VzMessageBox::information(parent, tr("提示"), tr("设备无法保存这些字符，请删除后再写入：%1").arg(unstorable));
    return false;
}

QString VzDeviceTextLimit::head(const QString &text, int maxBytes)
{
    return VzByteTool::deviceTextHead(text, maxBytes);
}

QString VzDeviceTextLimit::fit(const QString &text, int maxBytes, int &cursor)
{
    // Characters (a surrogate pair counts as one) with their encoded sizes.
    struct Char {
        int start;
        int length;
        int bytes;
    };
    QVector<Char> chars;
    chars.reserve(text.size());
    int total = 0;
    for (int i = 0; i < text.size();) {
        const int step = VzByteTool::deviceCharLength(text, i);
        const int bytes = VzByteTool::deviceTextSize(text.mid(i, step));
        chars.append({i, step, bytes});
        total += bytes;
        i += step;
    }
    if (total <= maxBytes)
        return text;

    const int at = qBound(0, cursor, text.size());
    QVector<bool> dropped(chars.size(), false);
    for (int k = chars.size() - 1; k >= 0 && total > maxBytes; --k) {
        if (chars.at(k).start + chars.at(k).length <= at) {
            dropped[k] = true;
            total -= chars.at(k).bytes;
        }
    }
    for (int k = chars.size() - 1; k >= 0 && total > maxBytes; --k) {
        if (!dropped.at(k)) {
            dropped[k] = true;
            total -= chars.at(k).bytes;
        }
    }
    QString kept;
    kept.reserve(text.size());
    cursor = 0;
    for (int k = 0; k < chars.size(); ++k) {
        const Char &c = chars.at(k);
        if (dropped.at(k))
            continue;
        if (c.start + c.length <= at)
            cursor += c.length;
        kept.append(text.midRef(c.start, c.length));
    }
    return kept;
}
