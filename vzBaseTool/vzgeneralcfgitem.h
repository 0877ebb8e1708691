#ifndef VZGENERALCFGITEM_H
#define VZGENERALCFGITEM_H

#include <QJsonObject>
#include <QObject>
#include <QString>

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
    // false; a missing "nUpdgradePacketSize" gives 2560.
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

private:
    void copyValues(const VzGeneralCfgItem &other);
};

#endif // VZGENERALCFGITEM_H
