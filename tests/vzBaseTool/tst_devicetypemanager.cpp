/*
 * Tests VzDeviceTypeManager, which maps a device's type, sub-type, vendor, variant bit and variant
 * to a model name, board kind, camera presence and upgrade details. It also tests the
 * DeviceModelNames constants. A static object here uses the names and the manager before main and
 * registers an exit check. So the manager must work from a static initialiser and report itself
 * gone once statics are destroyed. Lookup rows name the method to call, and one slot dispatches on
 * it and compares the result as a QVariant.
 */
#include <QtTest>

#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzdevicetypemanager.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Runs after every static object of the program has been destroyed (it is
// registered before the manager is first built): the manager must then be
// reported as gone instead of handing out a dangling pointer.
void checkManagerGoneAtExit()
{
    if (VzDeviceTypeManager::instance() != nullptr) {
        std::fprintf(stderr, "FAIL: VzDeviceTypeManager::instance() is not null after exit\n");
        // std::_Exit ends the process at once with a failing status, so the failure shows in the
        // exit code after every slot has run.
        std::_Exit(EXIT_FAILURE);
    }
}

// Uses the names and the table from a static initialiser of another
// translation unit, before main.
struct EarlyUse {
    QString constant;
    QString looked;
    EarlyUse()
    {
        std::atexit(checkManagerGoneAtExit);
        constant = DeviceModelNames::RDM_J13C();
        // This is the same row the lookups table expects to name RDM-J13C, so the early answer can
        // be checked against the known one.
        looked = VzDeviceTypeManager::instance()->deviceName(0x1016, 2, 0x56, 0, 0);
    }
};
const EarlyUse earlyUse;

// Selects which manager call a lookups row makes; it is stored in the row as an int and cast back
// in lookups().
enum Lookup {
    DeviceName,
    BoardKindOf,
    HasCamera,
    UpgradePort,
    IsSgcType,
    Contains,
    UseUpgradePort,
    IsNewUpgradeProtocol,
    AttrFlag,
    ModelCode
};

} // namespace

class tst_devicetypemanager : public QObject
{
    Q_OBJECT
private slots:
    void lookups_data();
    void lookups();
    void modelNames();
    void tableStructure();
    void usableFromStaticInitialisers();
};

void tst_devicetypemanager::lookups_data()
{
    QTest::addColumn<int>("lookup");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("vendor");
    QTest::addColumn<int>("variantBit");
    QTest::addColumn<int>("variant");
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QVariant>("expected");

    // device rows leave the model name empty, and byName rows leave type, vendor, variant bit and
    // variant at 0.
    auto device = [](const char *tag, Lookup lookup, int type, int subType, int vendor, int variantBit,
                     int variant, const QVariant &expected) {
        QTest::newRow(tag) << int(lookup) << type << subType << vendor << variantBit << variant << QString()
                           << expected;
    };
    auto byName = [](const char *tag, Lookup lookup, const QString &modelName, int subType,
                     const QVariant &expected) {
        QTest::newRow(tag) << int(lookup) << 0 << subType << 0 << 0 << 0 << modelName << expected;
    };
    using namespace DeviceModelNames;

    // Unknown device: built name, radar block, no cameras, default port.
    device("unknown name", DeviceName, 0x1A2B, 3, 0x56, 1, 2, QStringLiteral("3_0x1A2B"));
    // An unknown type gets a built name of sub-type, "_0x" and the type in uppercase hex, so 3 and
    // 0x1A2B give 3_0x1A2B.
    device("unknown board", BoardKindOf, 0x1A2B, 3, 0x56, 1, 0, int(BOARD_RADAR));
    device("unknown camera", HasCamera, 0x1A2B, 3, 0, 0, 0, false);
    byName("unknown port", UpgradePort, QStringLiteral("3_0x1A2B"), 3, 4001);
    // No leading zeros are printed, so sub-type 9 and 0x0302 give 9_0x302.
    device("built name without leading zero", DeviceName, 0x0302, 9, 0, 0, 0, QStringLiteral("9_0x302"));

    // 0xE family rule.
    device("0xE0A5 name", DeviceName, 0xE0A5, 7, 0x56, 0, 0, OMB_K());
    // 0xE0A5 and 0xE2FF resolve to named models while 0xE305 falls back to a built name. 0xE301's
    // board kind is maintenance for vendor 0 and radar for 0x56.
    device("0xE0A5 board", BoardKindOf, 0xE0A5, 7, 0x56, 0, 0, int(BOARD_RADAR));
    device("0xE2FF name", DeviceName, 0xE2FF, 99, 0x56, 1, 3, OMB_W());
    device("0xE305 name", DeviceName, 0xE305, 2, 0, 0, 0, QStringLiteral("2_0xE305"));
    device("OMB-Q-RA name", DeviceName, 0xE301, 2, 0, 0, 0, OMB_Q_RA());
    device("OMB-Q-RA board", BoardKindOf, 0xE301, 2, 0, 0, 0, int(BOARD_MAINTENANCE));
    device("OMB-Q-RA vendor name", DeviceName, 0xE301, 2, 0x56, 0, 0, OMB_Q_RA());
    device("OMB-Q-RA vendor board", BoardKindOf, 0xE301, 2, 0x56, 0, 0, int(BOARD_RADAR));
    device("0xE100 not contained", Contains, 0xE100, 2, 0, 0, 0, false);
    device("0xE000 no new protocol", IsNewUpgradeProtocol, 0xE000, 2, 0, 0, 0, false);

    // 0x1606 variants.
    device("0x1606 no vendor", DeviceName, 0x1606, 2, 0, 0, 0, RDM_J03C());
    // For 0x1606 with vendor 0x56, bit 1 with variant 5 and bit 0 with variant 7 match, but bit 1
    // with variant 3 does not.
    device("0x1606 bit 1 variant 5", DeviceName, 0x1606, 2, 0x56, 1, 5, RDM_J03());
    device("0x1606 bit 0 variant 7", DeviceName, 0x1606, 2, 0x56, 0, 7, RDM_J03C());
    device("0x1606 unknown variant", DeviceName, 0x1606, 2, 0x56, 1, 3, QStringLiteral("2_0x1606"));

    // 0xD300: entries without vendor data answer only vendor 0 / bit 0.
    device("0xD300 no vendor", DeviceName, 0xD300, 2, 0, 0, 0, RDM_J02C());
    device("0xD300 vendor bit 1", DeviceName, 0xD300, 2, 0x56, 1, 0, RDM_J02P());
    device("0xD300 vendor bit 0", DeviceName, 0xD300, 2, 0x56, 0, 0, RDM_J02PC());
    // Variant bit 1 with vendor 0 matches no 0xD300 entry, so the built name comes back.
    device("0xD300 bit 1 only", DeviceName, 0xD300, 2, 0, 1, 0, QStringLiteral("2_0xD300"));

    // Entries without vendor data accept any vendor by name, but not by board kind.
    device("0x1302 vendor name", DeviceName, 0x1302, 2, 0x56, 1, 0, RDM_J01());
    device("0x1302 vendor board", BoardKindOf, 0x1302, 2, 0x56, 1, 0, int(BOARD_RADAR));
    device("0xD400 board", BoardKindOf, 0xD400, 2, 0, 0, 0, int(BOARD_VORTA));
    device("0xD400 vendor name", DeviceName, 0xD400, 2, 0x56, 0, 0, RDM_J03X());
    // With vendor 0x56 the board kind is radar, while vendor 0 gives BOARD_VORTA for the same
    // type.
    device("0xD400 vendor board", BoardKindOf, 0xD400, 2, 0x56, 0, 0, int(BOARD_RADAR));
    device("CTU-B05 board", BoardKindOf, 0xD100, 129, 0, 0, 0, int(BOARD_NONE));

    // Upgrade ports and protocols.
    byName("port RDM-J03C sub 6", UpgradePort, RDM_J03C(), 6, 4103);
    // The port depends on the sub-type too: RDM-J03C answers 4103 for sub-type 6 but 4001, the
    // unknown default, for 2.
    byName("port RDM-J03C sub 2", UpgradePort, RDM_J03C(), 2, 4001);
    byName("port RDM-J05C sub 128", UpgradePort, RDM_J05C(), 128, 4003);
    byName("port CTU-D57 sub 128", UpgradePort, CTU_D57(), 128, 4001);
    // contains matches type, sub-type and vendor together: 0xD300/128 is present with vendor 1 but
    // not vendor 0.
    device("contains 0xD300/128/1", Contains, 0xD300, 128, 1, 0, 0, true);
    device("contains 0xD300/128/0", Contains, 0xD300, 128, 0, 0, 0, false);
    device("useUpgradePort 0xD304/128", UseUpgradePort, 0xD304, 128, 0, 0, 0, 1);
    device("useUpgradePort unknown", UseUpgradePort, 0x1A2B, 3, 0, 0, 0, 0);
    device("new protocol 0xD300/6", IsNewUpgradeProtocol, 0xD300, 6, 0, 0, 0, true);
    device("old protocol 0x1606/6", IsNewUpgradeProtocol, 0x1606, 6, 0, 0, 0, false);
    device("attrFlag 0xD300/2", AttrFlag, 0xD300, 2, 0, 0, 0, 1);
    device("attrFlag 0xD300/128", AttrFlag, 0xD300, 128, 0, 0, 0, 0);

    // Cameras.
    device("camera RDM-J15C", HasCamera, 0x0C0B, 2, 0x56, 0, 0, false);
    device("camera RDM-J18GC", HasCamera, 0x0A0C, 2, 0x56, 0, 0, false);
    device("camera RDM-J13C", HasCamera, 0x1016, 2, 0x56, 0, 0, true);
    // Only 0x1016 with variant bit 0 reports a camera; bit 1 on the same type does not.
    device("camera RDM-J13", HasCamera, 0x1016, 2, 0x56, 1, 0, false);

    // Static lookups without the table.
    device("sgc 0x2700", IsSgcType, 0x2700, 0, 0, 0, 0, true);
    // isSgcType and modelCode are static and need no table. 0x2700 and 0x0700 are SGC types, while
    // 0x0701 and 0x0600 are not.
    device("sgc 0x0700", IsSgcType, 0x0700, 0, 0, 0, 0, true);
    device("sgc 0x0701", IsSgcType, 0x0701, 0, 0, 0, 0, false);
    device("sgc 0x0600", IsSgcType, 0x0600, 0, 0, 0, 0, false);
    byName("code VORTA-H6", ModelCode, VORTA_H6(), 0, 5);
    byName("code CTU-B07", ModelCode, CTU_B07(), 0, 5);
    byName("code RDM-J03X", ModelCode, RDM_J03X(), 0, 6);
    // A model without a code answers -1.
    byName("code RDM-J03", ModelCode, RDM_J03(), 0, -1);
}

void tst_devicetypemanager::lookups()
{
    QFETCH(int, lookup);
    QFETCH(int, type);
    QFETCH(int, subType);
    QFETCH(int, vendor);
    QFETCH(int, variantBit);
    QFETCH(int, variant);
    QFETCH(QString, modelName);
    QFETCH(QVariant, expected);

    const VzDeviceTypeManager *m = VzDeviceTypeManager::instance();
    QVERIFY(m);
    // Row values are held as int and narrowed here to the 16- and 8-bit widths the lookups take.
    const auto t = quint16(type);
    const auto s = quint16(subType);
    const auto v = quint8(vendor);
    const auto b = quint8(variantBit);
    const auto n = quint8(variant);

    QVariant actual;
    // Enum, port and flag results are turned into int to match the int values stored in the
    // expected column.
    switch (Lookup(lookup)) {
    case DeviceName: actual = m->deviceName(t, s, v, b, n); break;
    case BoardKindOf: actual = int(m->boardKind(t, s, v, b)); break;
    case HasCamera: actual = m->hasCamera(t, s, v, b, n); break;
    case UpgradePort: actual = int(m->upgradePort(modelName, s)); break;
    case IsSgcType: actual = VzDeviceTypeManager::isSgcType(t); break;
    case Contains: actual = m->contains(t, s, v); break;
    case UseUpgradePort: actual = int(m->useUpgradePort(t, s)); break;
    case IsNewUpgradeProtocol: actual = m->isNewUpgradeProtocol(t, s); break;
    case AttrFlag: actual = int(m->attrFlag(t, s)); break;
    case ModelCode: actual = VzDeviceTypeManager::modelCode(modelName); break;
    }
    QCOMPARE(actual, expected);
}

void tst_devicetypemanager::modelNames()
{
    // The 74 names are compared in order, so all() must keep this order.
    const QStringList texts = {
        "RDM-J01", "RDM-J02", "RDM-J03", "RDM-J03C", "RDM-J03N", "RDM-J03NC", "RDM-J04", "RDM-J04C",
        "RDM-J03X", "RDM-J02C", "RDM-J05C", "RDM-J06C", "RDM-J07C", "CTU-B05", "CTU-B06", "VORTA-H6",
        "CTU-B07", "CTU-B08", "RDM-E01", "RDM-B01", "RDM-E02", "RDM-E03", "RDM-E04", "RDM-E05",
        "RDM-E06", "RDM-E07", "RDM-E08", "RDM-J02P", "RDM-J02PC", "RDM-J08", "RDM-J08C", "RDM-J05P",
        "RDM-J05PC", "RDM-J09", "RDM-J09C", "VORTA-H4", "OMB-L", "OMB-K", "OMB-W", "OMB-Q-RB",
        "OMB-Q-RA", "RDM-J10C", "RDM-J10", "RDM-J11C", "RDM-J11", "RDM-J12C", "RDM-J12", "RDM-J13C",
        "RDM-J13", "RDM-J14C", "RDM-J14", "RDM-J15C", "RDM-J15", "RDM-J16C", "RDM-J16", "RDM-J17",
        "RDM-J17C", "SGC-M7", "SGC-M9", "CTU-D56", "CTU-D55", "RDM-J18FC", "RDM-J18F", "RDM-J18GC",
        "RDM-J18G", "VPU-K1", "VPU-K2", "RDM-J19", "RDM-J19C", "RDM-J20", "RDM-J20C", "CTU-D57",
        "RDM-J21C", "RDM-J21"};
    QCOMPARE(DeviceModelNames::all(), texts);
    QCOMPARE(DeviceModelNames::RDM_J01(), QStringLiteral("RDM-J01"));
    QCOMPARE(DeviceModelNames::OMB_Q_RA(), QStringLiteral("OMB-Q-RA"));
    QCOMPARE(DeviceModelNames::RDM_J21(), QStringLiteral("RDM-J21"));

    // The 22 camera models are also compared in order.
    const QStringList cameras = {
        "RDM-J03C", "RDM-J03NC", "RDM-J02C", "RDM-J06C", "RDM-J05C", "RDM-J07C", "RDM-J02PC",
        "RDM-J08C", "RDM-J05PC", "RDM-J09C", "RDM-J10C", "RDM-J12C", "RDM-J16C", "RDM-J18FC",
        "RDM-J04C", "RDM-J19C", "RDM-J20C", "RDM-J21C", "RDM-J11C", "RDM-J14C", "RDM-J13C", "RDM-J17C"};
    QCOMPARE(DeviceModelNames::CAMERA_MODEL_NAMES(), cameras);
}

void tst_devicetypemanager::tableStructure()
{
    VzDeviceTypeManager *m = VzDeviceTypeManager::instance();
    QVERIFY(m);
    // A second call must return the same pointer.
    QCOMPARE(VzDeviceTypeManager::instance(), m);
    // 83 entries against 70 distinct names means 13 entries reuse a name.
    QCOMPARE(m->entries().size(), 83);

    QSet<QString> used;
    for (const stDeviceType *entry : m->entries()) {
        QVERIFY2(DeviceModelNames::all().contains(entry->name), qPrintable(entry->name));
        used.insert(entry->name);
    }
    // 70 used plus these four unused make all 74 names, so every other name appears in the table.
    QCOMPARE(used.size(), 70);
    for (const QString &unused : {DeviceModelNames::RDM_J03N(), DeviceModelNames::RDM_J03NC(),
                                  DeviceModelNames::RDM_J04(), DeviceModelNames::RDM_J04C()})
        QVERIFY2(!used.contains(unused), qPrintable(unused));

    // The table begins with RDM-J01 and ends with the CTU-D57 entry of type 0xD305.
    const stDeviceType *first = m->entries().first();
    const stDeviceType *last = m->entries().last();
    QCOMPARE(first->name, DeviceModelNames::RDM_J01());
    QCOMPARE(last->name, DeviceModelNames::CTU_D57());
    QCOMPARE(int(last->type), 0xD305);
}

void tst_devicetypemanager::usableFromStaticInitialisers()
{
    // These values were captured before main. Matching them shows the constants and the table were
    // ready for a static initialiser.
    QCOMPARE(earlyUse.constant, QStringLiteral("RDM-J13C"));
    QCOMPARE(earlyUse.looked, QStringLiteral("RDM-J13C"));
}

QTEST_MAIN(tst_devicetypemanager)
#include "tst_devicetypemanager.moc"
