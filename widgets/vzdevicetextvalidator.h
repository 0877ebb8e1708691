#ifndef VZDEVICETEXTVALIDATOR_H
#define VZDEVICETEXTVALIDATOR_H

#include <QValidator>

class QLineEdit;

// Keeps a line edit's text within the bytes of the device text field it is
// written to (GBK, as VzByteTool encodes device texts), so that what the
// edit shows is what the device gets. Input that would not fit is cut where
// it was entered: a key typed into a full field is dropped, a paste keeps
// what fits, and a text set by the program loses its end.
class VzDeviceTextValidator : public QValidator
{
    Q_OBJECT
public:
    VzDeviceTextValidator(int maxBytes, QObject *parent = nullptr);

    int maxBytes() const { return m_maxBytes; }

    State validate(QString &input, int &pos) const override;

    // Installs a validator of maxBytes on the edit and cuts its current text.
    static void limit(QLineEdit *edit, int maxBytes);

private:
    int m_maxBytes;
};

#endif // VZDEVICETEXTVALIDATOR_H
