#ifndef TXIPADDRESSEDIT_H
#define TXIPADDRESSEDIT_H

#include <QLineEdit>
#include <QRegExp>
#include <QString>
#include <QUndoCommand>

class QUndoStack;
class txIpAddressEdit;

// One user edit of a txIpAddressEdit: redo shows the new text, undo the old one.
class txIpAddressEdit_UndoCommand : public QUndoCommand
{
public:
    txIpAddressEdit_UndoCommand(txIpAddressEdit *edit, const QString &newText, const QString &oldText);

    void redo() override;
    void undo() override;

private:
    QString newText;
    QString oldText;
    txIpAddressEdit *edit;
};

// Line edit for one IPv4 address, edited octet by octet. It holds either an
// empty text (only when the program clears it) or a valid dotted address,
// whatever way the text comes in: keys, the context menu (paste, cut,
// delete, undo), drag and drop, input methods and programmatic text. A
// change to anything else is taken back at once.
class txIpAddressEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit txIpAddressEdit(QWidget *parent = nullptr);

    static bool isValidIp(const QString &text);
    static QRegExp ipRegExp();
    // A valid address in plain decimal ("010.000.0.1" -> "10.0.0.1"), or an
    // empty string when text is no valid address. Qt's address parsing reads
    // an octet with a leading zero as octal, so every address text goes
    // through this before it becomes a QHostAddress.
    static QString normalizeIp(const QString &text);

    void setIpAddress(const QString &ip);
    void getIpBytes(quint8 &a, quint8 &b, quint8 &c, quint8 &d) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Section
    {
        int index = -1;
        int start = 0;
        QString text;
    };

    int editPos() const;
    Section sectionAt(int pos) const;
    void selectSection(int pos);
    static bool replaceSection(QString &text, int index, const QString &value);
    static QString normalized(const QString &text);
    void setTextWithUndo(const QString &newText);
    void insertDigit(QChar digit, int depth = 0);
    void backspace();
    void nextSection();
    void cutSelection();
    void pasteClipboard();
    void keepValidText(const QString &newText);

    QUndoStack *undoStack;
    QString lastValidText; // the last text that was empty or a valid address
    bool restoring = false;
};

#endif // TXIPADDRESSEDIT_H
