#ifndef VZGENERALCFG_H
#define VZGENERALCFG_H

#include <QString>

class VzGeneralCfgItem;

// Keeps the general settings record and loads it from / saves it to the JSON
// file "config" in the application directory. Failures go to the log only.
class VzGeneralCfg
{
public:
    // Built on the first call (thread-safe), destroyed at program exit; null
    // once destroyed.
    static VzGeneralCfg *instance();

    VzGeneralCfgItem *item();
    void load();
    void save();

    // Folder holding "config"; empty (the default) means the application
    // directory. Meant for tests.
    void setConfigDir(const QString &dir);

private:
    VzGeneralCfg();
    ~VzGeneralCfg();
    VzGeneralCfg(const VzGeneralCfg &) = delete;
    VzGeneralCfg &operator=(const VzGeneralCfg &) = delete;

    QString configDir() const;

    VzGeneralCfgItem *m_item;
    QString m_configDir;
};

#endif // VZGENERALCFG_H
