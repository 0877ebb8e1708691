#include "vzdevicetextlimit.h"

#include "vzBaseTool/vzbytetool.h"

#include <QLineEdit>
#include <QVector>

VzDeviceTextLimit::VzDeviceTextLimit(QLineEdit *edit, int maxBytes)
    : QObject(edit)
    , m_edit(edit)
    , m_maxBytes(maxBytes < 0 ? 0 : maxBytes)
{
    // Emitted for typing, pasting, cutting and input methods, never for setText.
    connect(edit, &QLineEdit::textEdited, this, &VzDeviceTextLimit::edited);
}

void VzDeviceTextLimit::limit(QLineEdit *edit, int maxBytes)
{
    if (edit)
        new VzDeviceTextLimit(edit, maxBytes);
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
        const int step = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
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
