#include "vzdevicetextlimit.h"

#include "vzBaseTool/vzbytetool.h"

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

// A key press that QLineEdit turns into inserted text.
bool insertsText(const QKeyEvent *key)
{
    const QString text = key->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    return !(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        || (key->modifiers() & Qt::AltModifier); // AltGr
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
    connect(edit, &QLineEdit::textEdited, this, &VzDeviceTextLimit::edited);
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
        if (insertsText(key) && bytesWith(key->text()) > m_maxBytes) {
            key->accept();
            return true; // refused whole
        }
        return false;
    }
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(event);
        if (im->commitString().isEmpty() || bytesWith(im->commitString()) <= m_maxBytes)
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
    int cursor = m_edit->cursorPosition();
    const QString kept = fit(text, m_maxBytes, cursor);
    if (kept == text)
        return;
    m_edit->setText(kept);
    m_edit->setCursorPosition(cursor);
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
