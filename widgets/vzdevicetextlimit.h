#ifndef VZDEVICETEXTLIMIT_H
#define VZDEVICETEXTLIMIT_H

#include <QObject>
#include <QString>

class QLineEdit;

// Keeps what the user enters in a line edit within the bytes of the device
// text field it is written to (GBK, as VzByteTool encodes device texts), so
// that what the edit shows is what the device gets. Input that would not fit
// is cut where it was entered: a key typed into a full field is dropped, a
// paste keeps what fits. A text the program sets (a device's own) is shown
// as it is.
class VzDeviceTextLimit : public QObject
{
    Q_OBJECT
public:
    // Watches the user's edits of edit (the limit is its child).
    static void limit(QLineEdit *edit, int maxBytes);

    // The text cut to maxBytes: first what stands just before the cursor
    // (what was entered last), then from the end; cursor follows the cut.
    static QString fit(const QString &text, int maxBytes, int &cursor);

private:
    VzDeviceTextLimit(QLineEdit *edit, int maxBytes);
    void edited(const QString &text);

    QLineEdit *m_edit;
    int m_maxBytes;
};

#endif // VZDEVICETEXTLIMIT_H
