/*
 * Builds an ordered table of known device types and answers per-type questions from it: model
 * name, board kind, camera presence, upgrade port and protocol, and attribute flag. The single
 * instance lives in a function-local holder, and instance() returns null once that holder is being
 * destroyed. add() heap-allocates the entries in constructor order, and the manager owns them.
 * Every lookup scans the entries in that order and returns at the first hit, so moving an entry
 * changes results. A maintenance-board family entry (0xEn00) answers for every 0xEnxx type before
 * any exact key is considered.
 */
#include "vzdevicetypemanager.h"

#include "devicemodelnames.h"

#include <atomic>

// Owns the one manager. The flag is constant-initialised, so instance() can
// read it at any time; the holder's destructor body raises it before the
// manager member is destroyed, so callers during exit get null, never a
// dangling pointer.
namespace {
// Set during exit, and read by instance() before it touches the static holder.
std::atomic<bool> g_managerDestroyed{false};
}

struct VzDeviceTypeManagerHolder {
    VzDeviceTypeManager manager;
    ~VzDeviceTypeManagerHolder() { g_managerDestroyed.store(true); }
};

// The holder is built on the first call, using the thread-safe initialisation C++ gives
// function-local statics. Callers running during program exit must handle the null return.
VzDeviceTypeManager *VzDeviceTypeManager::instance()
{
    if (g_managerDestroyed.load())
        return nullptr;
    static VzDeviceTypeManagerHolder holder;
    return &holder.manager;
}

namespace {

// The fallback port when no entry of the model name and subType names its own upgrade port.
constexpr quint16 DEFAULT_UPGRADE_PORT = 4001;
// The port value that marks an entry as using the new upgrade protocol.
constexpr quint16 NEW_PROTOCOL_UPGRADE_PORT = 4003;
// The type whose vendor-less entries must not catch vendor devices in deviceName.
constexpr quint16 TYPE_D300 = 0xD300;

// Maintenance-board family: an entry for 0xEn00 stands for every 0xEnxx type,
// whatever the sub-type, vendor and variant.
bool familyMatch(const stDeviceType *entry, quint16 type)
{
    // Only the high byte of the entry's type is compared, so type 0xE1A7 matches the 0xE100 entry
    // whatever its subType. Entries such as 0xE301 never match this way, because their low byte is
    // not zero, and are found by exact key instead.
    return (type & 0xF000) == 0xE000 && entry->type == (type & 0xFF00);
}

// This is the exact key only; callers check vendor, variant bit and variant separately.
bool sameKey(const stDeviceType *entry, quint16 type, quint16 subType)
{
    return entry->type == type && entry->subType == subType;
}

} // namespace

VzDeviceTypeManager::VzDeviceTypeManager()
{
    using namespace DeviceModelNames;

    // One slot per add() call below, 83 in all.
    m_types.reserve(83);
    // type, subType, name, useUpgradePort, upgradePort, attrFlag, variantBit, vendor, variant, boardKind
    add(0x1302, 2, RDM_J01(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x1314, 2, RDM_J02(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0xD400, 2, RDM_J03X(), 1, 4001, 0, 0, 0, 0, BOARD_VORTA);
    // The 0x1606/2 vendor entries come in pairs per variant: variant bit 0 names RDM_J03C and
    // variant bit 1 names RDM_J03.
    add(0x1606, 2, RDM_J03C(), 0, 4001, 0, 0, 0x56, 1, BOARD_RADAR);
    add(0x1606, 2, RDM_J03(), 0, 4001, 0, 1, 0x56, 1, BOARD_RADAR);
    add(0x1606, 2, RDM_J03C(), 0, 4001, 0, 0, 0x56, 4, BOARD_RADAR);
    add(0x1606, 2, RDM_J03(), 0, 4001, 0, 1, 0x56, 4, BOARD_RADAR);
    add(0x1606, 2, RDM_J03C(), 0, 4001, 0, 0, 0x56, 5, BOARD_RADAR);
    add(0x1606, 2, RDM_J03(), 0, 4001, 0, 1, 0x56, 5, BOARD_RADAR);
    add(0x1606, 2, RDM_J03C(), 0, 4001, 0, 0, 0x56, 6, BOARD_RADAR);
    add(0x1606, 2, RDM_J03(), 0, 4001, 0, 1, 0x56, 6, BOARD_RADAR);
    add(0x1606, 2, RDM_J03C(), 0, 4001, 0, 0, 0x56, 7, BOARD_RADAR);
    add(0x1606, 2, RDM_J03(), 0, 4001, 0, 1, 0x56, 7, BOARD_RADAR);
    add(0x1606, 34, RDM_J03(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x1606, 6, RDM_J03C(), 1, 4103, 0, 0, 0, 0, BOARD_RADAR);
    add(0x1606, 7, RDM_J03(), 1, 4103, 0, 0, 0, 0, BOARD_RADAR);
    // Under 0xD300, the vendor-less entry of each subType comes first and the 0x56 entries follow.
    // deviceName relies on this order.
    add(0xD300, 2, RDM_J02C(), 0, 4001, 1, 0, 0, 0, BOARD_RADAR);
    add(0xD300, 3, RDM_J06C(), 0, 4001, 1, 0, 0, 0, BOARD_RADAR);
    add(0xD300, 128, RDM_J05C(), 1, 4003, 0, 0, 0, 0, BOARD_RADAR);
    add(0xD300, 6, RDM_J05C(), 1, 4003, 1, 0, 0, 0, BOARD_RADAR);
    add(0xD300, 7, RDM_J07C(), 1, 4003, 1, 0, 0, 0, BOARD_RADAR);
    add(0xD300, 2, RDM_J02P(), 0, 4001, 1, 1, 0x56, 0, BOARD_RADAR);
    add(0xD300, 2, RDM_J02PC(), 0, 4001, 1, 0, 0x56, 0, BOARD_RADAR);
    add(0xD300, 3, RDM_J08(), 0, 4001, 1, 1, 0x56, 0, BOARD_RADAR);
    add(0xD300, 3, RDM_J08C(), 0, 4001, 1, 0, 0x56, 0, BOARD_RADAR);
    add(0xD300, 6, RDM_J05P(), 1, 4003, 1, 1, 0x56, 0, BOARD_RADAR);
    add(0xD300, 6, RDM_J05PC(), 1, 4003, 1, 0, 0x56, 0, BOARD_RADAR);
    add(0xD300, 7, RDM_J09(), 1, 4003, 1, 1, 0x56, 0, BOARD_RADAR);
    add(0xD300, 7, RDM_J09C(), 1, 4003, 1, 0, 0x56, 0, BOARD_RADAR);
    add(0xD100, 128, CTU_B05(), 1, 4003, 0, 0, 0, 0, BOARD_NONE);
    add(0xD100, 129, CTU_B05(), 1, 4003, 0, 0, 0, 0, BOARD_NONE);
    add(0xD301, 128, CTU_B06(), 1, 4003, 0, 0, 0, 0, BOARD_RADAR);
    add(0xD200, 2, VORTA_H6(), 1, 4001, 0, 0, 0, 0, BOARD_VORTA);
    add(0xD100, 2, CTU_B07(), 1, 4001, 0, 0, 0, 0, BOARD_VORTA);
    add(0xD302, 128, CTU_B08(), 1, 4003, 0, 0, 0, 0, BOARD_RADAR);
    add(0x0302, 1, RDM_E01(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x1111, 2, RDM_B01(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x1302, 1, RDM_E02(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x0203, 1, RDM_E03(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x0205, 1, RDM_E04(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x1304, 1, RDM_E05(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x1503, 1, RDM_E06(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x1505, 1, RDM_E07(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x1314, 1, RDM_E08(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0xD105, 129, VORTA_H4(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0xE000, 2, OMB_K(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0xE100, 2, OMB_L(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0xE200, 2, OMB_W(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0xE301, 2, OMB_Q_RA(), 0, 4001, 0, 0, 0, 0, BOARD_MAINTENANCE);
    add(0xE302, 2, OMB_Q_RB(), 0, 4001, 0, 0, 0, 0, BOARD_MAINTENANCE);
    add(0x0714, 2, RDM_J10(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x0714, 2, RDM_J10C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x070F, 2, RDM_J11(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x070F, 2, RDM_J11C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x0808, 2, RDM_J12(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x0808, 2, RDM_J12C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x1016, 2, RDM_J13(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x1016, 2, RDM_J13C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x1908, 2, RDM_J14(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x1908, 2, RDM_J14C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x0C0B, 2, RDM_J15(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x0C0B, 2, RDM_J15C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x0D0E, 2, RDM_J21(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x0D0E, 2, RDM_J21C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x0716, 2, RDM_J16(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x0716, 2, RDM_J16C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x1812, 2, RDM_J17(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x1812, 2, RDM_J17C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x0700, 2, SGC_M7(), 0, 4001, 0, 0, 0, 0, BOARD_VORTA);
    add(0x2700, 2, SGC_M9(), 0, 4001, 0, 0, 0, 0, BOARD_VORTA);
    add(0xD304, 128, CTU_D56(), 1, 4003, 0, 0, 0, 0, BOARD_NONE);
    add(0xD303, 128, CTU_D55(), 1, 4003, 0, 0, 0, 0, BOARD_NONE);
    add(0x0A09, 2, RDM_J18F(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x0A09, 2, RDM_J18FC(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x0A0C, 2, RDM_J18G(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x0A0C, 2, RDM_J18GC(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x0900, 5, VPU_K1(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x0F00, 5, VPU_K2(), 0, 4001, 0, 0, 0, 0, BOARD_RADAR);
    add(0x070A, 2, RDM_J19(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x070A, 2, RDM_J19C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0x070D, 2, RDM_J20(), 0, 4001, 0, 1, 0x56, 0, BOARD_RADAR);
    add(0x070D, 2, RDM_J20C(), 0, 4001, 0, 0, 0x56, 0, BOARD_RADAR);
    add(0xD305, 128, CTU_D57(), 0, 4001, 0, 0, 0, 0, BOARD_NONE);
}

// The manager owns every entry, and they are deleted here.
VzDeviceTypeManager::~VzDeviceTypeManager()
{
    qDeleteAll(m_types);
    m_types.clear();
}

// Entries are appended in call order, which is the search order of every lookup.
void VzDeviceTypeManager::add(quint16 type, quint16 subType, const QString &name, quint8 useUpgradePort,
                              quint16 upgradePort, quint8 attrFlag, quint8 variantBit, quint8 vendor,
                              quint8 variant, BoardKind boardKind)
{
    m_types.append(new stDeviceType{type, subType, name, useUpgradePort, upgradePort, attrFlag,
                                    variantBit, vendor, variant, boardKind});
}

QString VzDeviceTypeManager::deviceName(quint16 type, quint16 subType, quint8 vendor, quint8 variantBit,
                                        quint8 variant) const
{
    // Example: 0xD300/2 with vendor 0x56 and variant bit 1 skips the RDM_J02C entry. Its vendor
    // differs, and the 0xD300 rule blocks the vendor-less fallback. The lookup then returns
    // RDM_J02P.
    for (const stDeviceType *entry : m_types) {
        // The family match comes first, so a 0xEnxx type takes the family name whatever its
        // subType and vendor.
        if (familyMatch(entry, type))
            return entry->name;
        if (!sameKey(entry, type, subType))
            continue;
        // A device without vendor data takes the first entry of its key.
        if (vendor == 0 && variantBit == 0)
            return entry->name;
        if (entry->vendor == vendor && entry->variantBit == variantBit) {
            // An entry with variant 0 accepts any variant; otherwise the variant must be equal.
            // 0x1606/2 with vendor 0x56, bit 1 and variant 5 passes the variant-1 and variant-4
            // entries and returns the variant-5 RDM_J03.
            if (entry->variant == 0 || entry->variant == variant)
                return entry->name;
            continue;
        }
        // An entry without vendor data accepts any vendor, except under 0xD300
        // where the vendor entries follow.
        if (entry->variantBit == 0 && entry->vendor == 0 && type != TYPE_D300)
            return entry->name;
    }
    // Reached when no entry matched, as with variant 3 in the example above, which gives
    // "2_0x1606". The name is the subType in decimal, then "_0x", then the type in upper-case hex.
    return QString::number(subType) + QStringLiteral("_0x") + QString::number(type, 16).toUpper();
}

BoardKind VzDeviceTypeManager::boardKind(quint16 type, quint16 subType, quint8 vendor, quint8 variantBit) const
{
    for (const stDeviceType *entry : m_types) {
        if (familyMatch(entry, type))
            return static_cast<BoardKind>(entry->boardKind);
        // Vendor and variant bit must both be equal. The variant is not compared, and there is no
        // vendor-less fallback. 0xD400/2 with no vendor data gives BOARD_VORTA, while the same key
        // with vendor 0x56 matches nothing and gets the default BOARD_RADAR.
        if (sameKey(entry, type, subType) && entry->vendor == vendor && entry->variantBit == variantBit)
            return static_cast<BoardKind>(entry->boardKind);
    }
    return BOARD_RADAR;
}

bool VzDeviceTypeManager::hasCamera(quint16 type, quint16 subType, quint8 vendor, quint8 variantBit,
                                    quint8 variant) const
{
    // Checks the resolved name against the camera model list, and that name may be the fallback
    // text.
    return DeviceModelNames::CAMERA_MODEL_NAMES().contains(deviceName(type, subType, vendor, variantBit, variant));
}

quint16 VzDeviceTypeManager::upgradePort(const QString &modelName, quint16 subType) const
{
    // Searched by model name and subType, not by type, and entries without useUpgradePort are
    // skipped. RDM_J05C with subType 6 gives 4003, and RDM_J02C gives the default.
    for (const stDeviceType *entry : m_types) {
        if (entry->name == modelName && entry->subType == subType && entry->useUpgradePort != 0)
            return entry->upgradePort;
    }
    return DEFAULT_UPGRADE_PORT;
}

bool VzDeviceTypeManager::isSgcType(quint16 type)
{
    // Clearing bit 13 (0x2000) lets both 0x0700 and 0x2700 match, the types of the SGC_M7 and
    // SGC_M9 entries. Every other bit must be exact.
    return (type & 0xDFFF) == 0x0700;
}

bool VzDeviceTypeManager::contains(quint16 type, quint16 subType, quint8 useUpgradePort) const
{
    for (const stDeviceType *entry : m_types) {
        // A family type always answers false here, even if a later entry has its exact key.
        if (familyMatch(entry, type))
            return false;
        // Vendor fields are ignored, so any entry of the key with that useUpgradePort value
        // counts.
        if (sameKey(entry, type, subType) && entry->useUpgradePort == useUpgradePort)
            return true;
    }
    return false;
}

quint8 VzDeviceTypeManager::useUpgradePort(quint16 type, quint16 subType) const
{
    for (const stDeviceType *entry : m_types) {
        // The first entry of the key decides, so later vendor entries of the same key cannot
        // change the result.
        if (familyMatch(entry, type) || sameKey(entry, type, subType))
            return entry->useUpgradePort;
    }
    return 0;
}

bool VzDeviceTypeManager::isNewUpgradeProtocol(quint16 type, quint16 subType) const
{
    for (const stDeviceType *entry : m_types) {
        if (familyMatch(entry, type))
            return false;
        // Any entry of the key may qualify, not only the first. So 0xD300/6 is true, 0xD300/2 is
        // false, and 0x1606/6 is false because its port is 4103.
        if (sameKey(entry, type, subType) && entry->useUpgradePort != 0
            && entry->upgradePort == NEW_PROTOCOL_UPGRADE_PORT)
            return true;
    }
    return false;
}

quint8 VzDeviceTypeManager::attrFlag(quint16 type, quint16 subType) const
{
    for (const stDeviceType *entry : m_types) {
        // As with useUpgradePort, the first family or key entry gives the flag.
        if (familyMatch(entry, type) || sameKey(entry, type, subType))
            return entry->attrFlag;
    }
    return 0;
}

int VzDeviceTypeManager::modelCode(const QString &modelName)
{
    using namespace DeviceModelNames;
    // Three model names have fixed codes, and every other name gives -1.
    if (modelName == VORTA_H6() || modelName == CTU_B07())
        return 5;
    if (modelName == RDM_J03X())
        return 6;
    return -1;
}
