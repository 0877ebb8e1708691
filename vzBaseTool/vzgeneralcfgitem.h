#ifndef VZGENERALCFGITEM_H
#define VZGENERALCFGITEM_H

#include <QJsonObject>
#include <QObject>
#include <QString>

// Default scrambling key of parameter files ("*.set"). Files written with it
// must stay readable, so a changed key is a setting, never a new default.
constexpr int PARAM_FILE_KEY = 0x5C;

// The general settings record; each member is named after its key in the
// settings file.
class VzGeneralCfgItem : public QObject
{
    Q_OBJECT
public:
    explicit VzGeneralCfgItem(QObject *parent = nullptr);
    // A new record without parent holding the same values.
    VzGeneralCfgItem(const VzGeneralCfgItem &other);
    VzGeneralCfgItem &operator=(const VzGeneralCfgItem &other);

    // Missing keys and values of the wrong type give 0, an empty path and
    // false; a missing "nUpdgradePacketSize" gives 2560. "ParamFileKey" is
    // read only when it is a number (its low byte), and written only when it
    // differs from PARAM_FILE_KEY, so a file of the nine keys stays as it was.
    void readJson(const QJsonObject &object);
    void writeJson(QJsonObject &object) const;

    int NetworkDefaultTimeout = 1000;
    int ArmDefaultConfigPort = 4001;
    int ArmDefaultUpgradePort = 4003;
    int DeviceDefaultConnectModeIndex = 0;
    int DefaultBindIPIndex = 0;
    QString LastFirmwarePath;
    bool CrorectGps = true;
    int DefaultSearchMode = 0;
    int nUpdgradePacketSize = 2560;
    int ParamFileKey = PARAM_FILE_KEY; // scrambling key of parameter files, 0..255

private:
    void copyValues(const VzGeneralCfgItem &other);
};

#endif // VZGENERALCFGITEM_H
