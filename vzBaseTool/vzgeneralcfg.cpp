/*
 * A process-wide singleton owns one settings record and moves it between memory and the JSON file
 * "config" in a chosen folder. load reads and parses the file, then lets the record fill itself
 * from the top-level object. save asks the record for an object and writes it out. A failed open
 * or parse is only logged: after a failed load the record is unchanged, and after a failed open in
 * save the file is not written.
 */
#include "vzgeneralcfg.h"

#include "vzgeneralcfgitem.h"
#include "vzlogger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <atomic>

namespace {

// Constant-initialised, so instance() can read it at any time; raised by the
// destructor, so callers during exit get null, never a dangling pointer.
std::atomic<bool> g_cfgDestroyed{false};

// Tags each message with this class, the caller's line and its function, in the logger's common
// line format.
void logFailure(int line, const QString &function, const QString &message)
{
    VzLogger::instance()->writeLog(
        VzLogger::formatLine(QStringLiteral("vzBaseTool\\VzGeneralCfg"), line, function, message));
}

} // namespace

VzGeneralCfg *VzGeneralCfg::instance()
{
    // Tested before the static is touched, so a call made during exit after destruction gets null
    // rather than the destroyed object.
    if (g_cfgDestroyed.load())
        return nullptr;
    static VzGeneralCfg cfg;
    return g_cfgDestroyed.load() ? nullptr : &cfg;
}

VzGeneralCfg::VzGeneralCfg()
    : m_item(new VzGeneralCfgItem)
{
}

VzGeneralCfg::~VzGeneralCfg()
{
    // Raised first, so instance() returns null from here on.
    g_cfgDestroyed.store(true);
    // Once the application object is gone no event loop would run a
    // deferred delete, so the record is deleted at once then.
    if (QCoreApplication::instance())
        m_item->deleteLater();
    else
        delete m_item;
    m_item = nullptr;
}

VzGeneralCfgItem *VzGeneralCfg::item()
{
    return m_item;
}

void VzGeneralCfg::setConfigDir(const QString &dir)
{
    m_configDir = dir;
}

QString VzGeneralCfg::configDir() const
{
    // An empty folder falls back to the executable's folder, so setConfigDir(QString()) restores
    // the default.
    return m_configDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_configDir;
}

void VzGeneralCfg::load()
{
    QFile file(configDir() + QStringLiteral("/config"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        logFailure(__LINE__, QStringLiteral("load"),
                   QStringLiteral("open file fail, error:%1").arg(file.errorString()));
        return;
    }
    const QByteArray data = file.readAll();
    file.close();

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError) {
        logFailure(__LINE__, QStringLiteral("load"),
                   QStringLiteral("parse Json fail, error:%1").arg(error.errorString()));
        return;
    }
    // A top-level array gives an empty object, so readJson then sets every member to its
    // missing-key value.
    m_item->readJson(document.object());
}

void VzGeneralCfg::save()
{
    QJsonObject object;
    m_item->writeJson(object);
    const QJsonDocument document(object);

    const QString dir = configDir();
    // mkpath also creates missing parent folders; if it fails, the open below fails and is logged.
    if (!QDir(dir).exists())
        QDir().mkpath(dir);

    QFile file(dir + QStringLiteral("/config"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        logFailure(__LINE__, QStringLiteral("save"),
                   QStringLiteral("open file fail, error:%1").arg(file.errorString()));
        return;
    }
    file.resize(0);
    file.write(document.toJson());
    file.close();
}
