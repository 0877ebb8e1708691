#ifndef VZLANGUECONTROLLER_H
#define VZLANGUECONTROLLER_H

#include <QObject>

class QTranslator;

enum LanguageId : int {
    LANGUE_CN = 0,
    LANGUE_EN = 1,
    LANGUE_TUR = 2
};

// Installs one of the embedded translations (":/lang/") into the application.
class VzLangueController : public QObject
{
    Q_OBJECT
public:
    explicit VzLangueController(QObject *parent = nullptr);
    ~VzLangueController() override;

public slots:
    void sltLanguageChanged(int id);

private:
    QTranslator *m_translator;
};

#endif // VZLANGUECONTROLLER_H
