#include "vzlanguecontroller.h"

#include <QCoreApplication>
#include <QTranslator>

// The compiled translations live in the "lang" resource tree. It sits in a
// static library, so it is registered here, where the controller that needs it
// is linked, before the entry point runs; it is unregistered at exit.
namespace {
struct LangResourceRegistration {
    LangResourceRegistration() { initLang(); }
    ~LangResourceRegistration() { cleanupLang(); }
    static void initLang();
    static void cleanupLang();
};
} // namespace

int qInitResources_lang();
int qCleanupResources_lang();

void LangResourceRegistration::initLang() { qInitResources_lang(); }
void LangResourceRegistration::cleanupLang() { qCleanupResources_lang(); }

static LangResourceRegistration langResourceRegistration;

VzLangueController::VzLangueController(QObject *parent)
    : QObject(parent)
    , m_translator(new QTranslator)
{
}

VzLangueController::~VzLangueController()
{
    // Deleted at once: the controller outlives the event loop in main, where
    // a deferred delete would never run.
    QCoreApplication::removeTranslator(m_translator);
    delete m_translator;
}

void VzLangueController::sltLanguageChanged(int id)
{
    QString path = QStringLiteral(":/lang/");
    switch (id) {
    case LANGUE_CN: path += QStringLiteral("langue_cn.qm"); break;
    case LANGUE_EN: path += QStringLiteral("langue_en.qm"); break;
    case LANGUE_TUR: path += QStringLiteral("langue_tur.qm"); break;
    default: break;
    }
    QCoreApplication::removeTranslator(m_translator);
    if (m_translator->load(path))
        QCoreApplication::installTranslator(m_translator);
}
