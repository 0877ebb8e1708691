/*
 * Cuts a line edit's text to a byte budget measured with VzByteTool::deviceTextSize. validate
 * sizes each character, and only when the total is over the budget drops characters that end at or
 * before the cursor, right to left, then others from the end, moving the cursor past the kept
 * ones; it always answers Acceptable. limit installs a validator the edit owns and runs a
 * temporary one over the current text.
 */
#include "vzdevicetextvalidator.h"

#include "vzBaseTool/vzbytetool.h"

#include <QLineEdit>
#include <QVector>

VzDeviceTextValidator::VzDeviceTextValidator(int maxBytes, QObject *parent)
    : QValidator(parent)
    , m_maxBytes(maxBytes < 0 ? 0 : maxBytes)
{
}

QValidator::State VzDeviceTextValidator::validate(QString &input, int &pos) const
{
    // Characters (a surrogate pair counts as one) with their encoded sizes.
    struct Char {
        int start;
        int length;
        int bytes;
    };
    QVector<Char> chars;
    chars.reserve(input.size());
    int total = 0;
    for (int i = 0; i < input.size();) {
        // A lone high surrogate at the end counts as one character; a pair is never split.
        const int step = (input.at(i).isHighSurrogate() && i + 1 < input.size()) ? 2 : 1;
        const int bytes = VzByteTool::deviceTextSize(input.mid(i, step));
        chars.append({i, step, bytes});
        total += bytes;
        i += step;
    }
    if (total <= m_maxBytes)
        return Acceptable;

    // Drop what stands just before the cursor (what was entered last), then
    // from the end.
    QVector<bool> dropped(chars.size(), false);
    int cursor = qBound(0, pos, input.size());
    // E.g. budget 4, "e" typed into "abcd" at 2: "abecd", cursor 3, total 5; 'd' and 'c' end after
    // 3, 'e' ends at 3 and goes, leaving "abcd", cursor 2.
    for (int k = chars.size() - 1; k >= 0 && total > m_maxBytes; --k) {
        if (chars.at(k).start + chars.at(k).length <= cursor) {
            dropped[k] = true;
            total -= chars.at(k).bytes;
        }
    }
    for (int k = chars.size() - 1; k >= 0 && total > m_maxBytes; --k) {
        if (!dropped.at(k)) {
            dropped[k] = true;
            total -= chars.at(k).bytes;
        }
    }
    QString kept;
    kept.reserve(input.size());
    int newPos = 0;
    for (int k = 0; k < chars.size(); ++k) {
        const Char &c = chars.at(k);
        if (dropped.at(k))
            continue;
        if (c.start + c.length <= cursor)
            newPos += c.length;
        kept.append(input.midRef(c.start, c.length));
    }
    input = kept;
    pos = newPos;
    return Acceptable;
}

void VzDeviceTextValidator::limit(QLineEdit *edit, int maxBytes)
{
    if (!edit)
        return;
    edit->setValidator(new VzDeviceTextValidator(maxBytes, edit));
    QString text = edit->text();
    int pos = text.size();
    // With the cursor at the end, the cut falls on the text's end.
    VzDeviceTextValidator(maxBytes).validate(text, pos);
    if (text != edit->text())
        edit->setText(text);
}
