#ifndef VZDEVICETEXTLIMIT_H
#define VZDEVICETEXTLIMIT_H

#include <QClipboard>
#include <QObject>
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// Keeps what the user enters in a line edit within the bytes of the device
// text field it is written to (GBK, as VzByteTool encodes device texts), so
// that what the edit shows is what the device gets. A typed character or an
// input method's text that would not fit is refused whole, as QLineEdit's own
// length limit does: text and cursor stay. A paste keeps the whole characters
// that fit. Input holding a character GBK cannot store is refused whole,
// however it comes. The edit's undo history stays the user's own: refused
// input never reaches the edit, and what reaches it by another way (a drop, a
// program's paste() or insert()) is taken back with the edit's own undo and
// entered again cut to the field. A text the program sets (a device's own) is
// shown as it is.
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

    // False, after a box naming them, when texts about to be written hold
    // characters no device text can store (a device's own undecodable bytes
    // kept in an edited text): nothing may be written then.
    static bool writable(QWidget *parent, const QStringList &texts);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    VzDeviceTextLimit(QLineEdit *edit, int maxBytes);
    void edited(const QString &text);
    // Whether input of text may replace the selection.
    bool takes(const QString &text) const;
    // Makes the edit show target by replacing what differs from its text.
    void replaceWith(const QString &target, int cursor);
    // Bytes the edit's text takes once its selection is replaced by inserted.
    int bytesWith(const QString &inserted) const;
    void paste(QClipboard::Mode mode);
    void separateUndo();

    QLineEdit *m_edit;
    int m_maxBytes;
    QString m_last; // the text before the edit being looked at
    bool m_mending = false;
};

#endif // VZDEVICETEXTLIMIT_H
