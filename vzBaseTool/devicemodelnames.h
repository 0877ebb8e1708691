#ifndef DEVICEMODELNAMES_H
#define DEVICEMODELNAMES_H

#include <QString>
#include <QStringList>

// The model names of every device family the tool knows, shared by the
// device-model table and the board forms. Compare against these, never
// against literals of your own.
//
// Initialisation order: each name is reached through an accessor function,
// never through a namespace-scope QString object. A namespace-scope QString
// is dynamically initialised (its constructor is not constexpr), so code
// running from another translation unit's static initialiser could see it
// still unconstructed. The accessors build all names together on first use
// (a function-local static, thread-safe since C++11) from QStringLiteral data,
// so the first caller always gets a constructed string, whenever it runs.
// The storage is deliberately never destroyed: QStringLiteral texts own no
// heap memory, and a destructor running at exit (e.g. a singleton's) may
// still read the names safely.
//
// One list, in declaration order: identifier and model text.
#define VZ_DEVICE_MODEL_NAME_LIST(X) \
    X(RDM_J01, "RDM-J01") \
    X(RDM_J02, "RDM-J02") \
    X(RDM_J03, "RDM-J03") \
    X(RDM_J03C, "RDM-J03C") \
    X(RDM_J03N, "RDM-J03N") \
    X(RDM_J03NC, "RDM-J03NC") \
    X(RDM_J04, "RDM-J04") \
    X(RDM_J04C, "RDM-J04C") \
    X(RDM_J03X, "RDM-J03X") \
    X(RDM_J02C, "RDM-J02C") \
    X(RDM_J05C, "RDM-J05C") \
    X(RDM_J06C, "RDM-J06C") \
    X(RDM_J07C, "RDM-J07C") \
    X(CTU_B05, "CTU-B05") \
    X(CTU_B06, "CTU-B06") \
    X(VORTA_H6, "VORTA-H6") \
    X(CTU_B07, "CTU-B07") \
    X(CTU_B08, "CTU-B08") \
    X(RDM_E01, "RDM-E01") \
    X(RDM_B01, "RDM-B01") \
    X(RDM_E02, "RDM-E02") \
    X(RDM_E03, "RDM-E03") \
    X(RDM_E04, "RDM-E04") \
    X(RDM_E05, "RDM-E05") \
    X(RDM_E06, "RDM-E06") \
    X(RDM_E07, "RDM-E07") \
    X(RDM_E08, "RDM-E08") \
    X(RDM_J02P, "RDM-J02P") \
    X(RDM_J02PC, "RDM-J02PC") \
    X(RDM_J08, "RDM-J08") \
    X(RDM_J08C, "RDM-J08C") \
    X(RDM_J05P, "RDM-J05P") \
    X(RDM_J05PC, "RDM-J05PC") \
    X(RDM_J09, "RDM-J09") \
    X(RDM_J09C, "RDM-J09C") \
    X(VORTA_H4, "VORTA-H4") \
    X(OMB_L, "OMB-L") \
    X(OMB_K, "OMB-K") \
    X(OMB_W, "OMB-W") \
    X(OMB_Q_RB, "OMB-Q-RB") \
    X(OMB_Q_RA, "OMB-Q-RA") \
    X(RDM_J10C, "RDM-J10C") \
    X(RDM_J10, "RDM-J10") \
    X(RDM_J11C, "RDM-J11C") \
    X(RDM_J11, "RDM-J11") \
    X(RDM_J12C, "RDM-J12C") \
    X(RDM_J12, "RDM-J12") \
    X(RDM_J13C, "RDM-J13C") \
    X(RDM_J13, "RDM-J13") \
    X(RDM_J14C, "RDM-J14C") \
    X(RDM_J14, "RDM-J14") \
    X(RDM_J15C, "RDM-J15C") \
    X(RDM_J15, "RDM-J15") \
    X(RDM_J16C, "RDM-J16C") \
    X(RDM_J16, "RDM-J16") \
    X(RDM_J17, "RDM-J17") \
    X(RDM_J17C, "RDM-J17C") \
    X(SGC_M7, "SGC-M7") \
    X(SGC_M9, "SGC-M9") \
    X(CTU_D56, "CTU-D56") \
    X(CTU_D55, "CTU-D55") \
    X(RDM_J18FC, "RDM-J18FC") \
    X(RDM_J18F, "RDM-J18F") \
    X(RDM_J18GC, "RDM-J18GC") \
    X(RDM_J18G, "RDM-J18G") \
    X(VPU_K1, "VPU-K1") \
    X(VPU_K2, "VPU-K2") \
    X(RDM_J19, "RDM-J19") \
    X(RDM_J19C, "RDM-J19C") \
    X(RDM_J20, "RDM-J20") \
    X(RDM_J20C, "RDM-J20C") \
    X(CTU_D57, "CTU-D57") \
    X(RDM_J21C, "RDM-J21C") \
    X(RDM_J21, "RDM-J21")

namespace DeviceModelNames {

// One accessor per model name, e.g. DeviceModelNames::RDM_J13C().
#define VZ_DECLARE_DEVICE_MODEL_NAME(id, text) const QString &id();
VZ_DEVICE_MODEL_NAME_LIST(VZ_DECLARE_DEVICE_MODEL_NAME)
#undef VZ_DECLARE_DEVICE_MODEL_NAME

// Every model name, in declaration order.
const QStringList &all();

// The models that carry cameras, in the order they are tested.
const QStringList &CAMERA_MODEL_NAMES();

} // namespace DeviceModelNames

#endif // DEVICEMODELNAMES_H
