#ifndef VZTEXTWIDTH_H
#define VZTEXTWIDTH_H

#include <QObject>
#include <QString>

class QComboBox;
class QLineEdit;
class QSpinBox;

// Widths that follow the font instead of fixed pixels: a box is never
// narrower than its text needs in its current font and style, after a
// change of text, items, font or style too (the watcher is the box's child).
class VzTextWidth : public QObject
{
    Q_OBJECT
public:
    // The edit is at least as wide as its current text and sample (the
    // widest value it is meant to show, e.g. "255.255.255.255") need, and at
    // least as wide as its minimum width before.
    static void fitText(QLineEdit *edit, const QString &sample = QString());
    // The choice is never narrower than its widest item, whenever its items
    // change.
    static void fitItems(QComboBox *box);
    // Exactly two hexadecimal digits of the widest kind, with the box's frame.
    static void fitHexDigits(QSpinBox *box);

    // Width the edit needs to show text whole, frame and margins included.
    static int neededWidth(const QLineEdit *edit, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Kind { Text, HexDigits };
    VzTextWidth(QWidget *box, Kind kind, const QString &sample);
    void refit();

    QWidget *m_box;
    Kind m_kind;
    QString m_sample;
    int m_minimum; // the box's own minimum width
};

#endif // VZTEXTWIDTH_H
