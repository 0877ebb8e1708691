#ifndef VZDEVICETYPEMANAGER_H
#define VZDEVICETYPEMANAGER_H

#include <QObject>
#include <QString>
#include <QVector>

// Which board parameter block (and form) a model's family uses.
enum BoardKind : quint32 {
    BOARD_RADAR = 0,
    BOARD_VORTA = 1,
    BOARD_MAINTENANCE = 2,
    BOARD_NONE = 4
};

// One entry of the model table.
struct stDeviceType {
    quint16 type;           // compared with the network block's type
    quint16 subType;        // compared with the network block's subType
    QString name;           // one of the DeviceModelNames texts
    quint8 useUpgradePort;  // 1 when upgradePort applies to the model
    quint16 upgradePort;    // TCP port of the firmware upgrade
    quint8 attrFlag;
    quint8 variantBit;      // compared with bit 0 of idFlags
    quint8 vendor;          // 0 or 0x56
    quint8 variant;         // 0 (any) or bits 1-3 of idFlags
    quint32 boardKind;      // BoardKind
};

// The built-in, read-only table of device models. Callers pass the values of
// the device's network block unchanged: type, subType, vendor, variantBit =
// idFlags & 1, variant = (idFlags >> 1) & 7.
class VzDeviceTypeManager : public QObject
{
    Q_OBJECT
public:
    // Built on the first call (thread-safe), destroyed at program exit;
    // null once destroyed.
    static VzDeviceTypeManager *instance();

    ~VzDeviceTypeManager() override;

    QString deviceName(quint16 type, quint16 subType, quint8 vendor, quint8 variantBit, quint8 variant) const;
    BoardKind boardKind(quint16 type, quint16 subType, quint8 vendor, quint8 variantBit) const;
    bool hasCamera(quint16 type, quint16 subType, quint8 vendor, quint8 variantBit, quint8 variant) const;
    quint16 upgradePort(const QString &modelName, quint16 subType) const;
    static bool isSgcType(quint16 type);
    bool contains(quint16 type, quint16 subType, quint8 useUpgradePort) const;
    quint8 useUpgradePort(quint16 type, quint16 subType) const;
    bool isNewUpgradeProtocol(quint16 type, quint16 subType) const;
    quint8 attrFlag(quint16 type, quint16 subType) const;
    static int modelCode(const QString &modelName);

    // The table, in lookup order.
    const QVector<stDeviceType *> &entries() const { return m_types; }

private:
    VzDeviceTypeManager();
    friend struct VzDeviceTypeManagerHolder;

    void add(quint16 type, quint16 subType, const QString &name, quint8 useUpgradePort,
             quint16 upgradePort, quint8 attrFlag, quint8 variantBit, quint8 vendor,
             quint8 variant, BoardKind boardKind);

    QVector<stDeviceType *> m_types;
};

#endif // VZDEVICETYPEMANAGER_H
