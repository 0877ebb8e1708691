#ifndef VZDEVICETEXTLIMIT_H
#define VZDEVICETEXTLIMIT_H

#include <QClipboard>
#include <QObject>
#include <QString>

class QLineEdit;

// Keeps what the user enters in a line edit within the bytes of the device
// text field it is written to (GBK, as VzByteTool encodes device texts), so
// that what the edit shows is what the device gets. A typed character or an
// input method's text that would not fit is refused whole, as QLineEdit's own
// length limit does: text and cursor stay. A paste keeps the whole characters
// that fit. Refused input never reaches the edit, so its undo history is the
// user's own. A text the program sets (a device's own) is shown as it is.
class VzDeviceTextLimit : public QObject
{
    Q_OBJECT
public:
    // Watches the user's edits of edit (the limit is its child).
    static void limit(QLineEdit *edit, int maxBytes);

    // The text cut to maxBytes: first what stands just before the cursor
    // (what was entered last), then from the end; cursor follows the cut.
    static QString fit(const QString &text, int maxBytes, int &cursor);

    // The longest start of text, in whole characters, that takes at most
    // maxBytes.
    static QString head(const QString &text, int maxBytes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VzDeviceTextLimit(QLineEdit *edit, int maxBytes);
    void edited(const QString &text);
    // Bytes the edit's text takes once its selection is replaced by inserted.
    int bytesWith(const QString &inserted) const;
    void paste(QClipboard::Mode mode);
    void separateUndo();

    QLineEdit *m_edit;
    int m_maxBytes;
};

#endif // VZDEVICETEXTLIMIT_H
