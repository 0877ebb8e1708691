/*
 * Keeps every model name in one table indexed by an enum generated from the same list; each
 * accessor returns its entry, and all() and the camera list are built from that table on first
 * use.
 */
#include "devicemodelnames.h"

namespace {

enum NameIndex {
#define VZ_NAME_INDEX(id, text) NAME_##id,
    VZ_DEVICE_MODEL_NAME_LIST(VZ_NAME_INDEX)
#undef VZ_NAME_INDEX
    NAME_COUNT
};

// Built once, by whichever caller comes first (static initialiser, worker
// thread or GUI thread); intentionally never freed, see the header.
const QString *nameTable()
{
    // Table and enum expand the same list, so their orders match: RDM_J01 is index 0 and RDM_J03C
    // index 3.
    static const QString *const table = new QString[NAME_COUNT]{
#define VZ_NAME_TEXT(id, text) QStringLiteral(text),
        VZ_DEVICE_MODEL_NAME_LIST(VZ_NAME_TEXT)
#undef VZ_NAME_TEXT
    };
    return table;
}

} // namespace

namespace DeviceModelNames {

#define VZ_DEFINE_DEVICE_MODEL_NAME(id, text) \
    const QString &id() { return nameTable()[NAME_##id]; }
VZ_DEVICE_MODEL_NAME_LIST(VZ_DEFINE_DEVICE_MODEL_NAME)
#undef VZ_DEFINE_DEVICE_MODEL_NAME

const QStringList &all()
{
    static const QStringList *const list = new QStringList(nameTable(), nameTable() + NAME_COUNT);
    return *list;
}

const QStringList &CAMERA_MODEL_NAMES()
{
    // Filled through the accessors, so the name table is built first if this is its first use.
    static const QStringList *const list = new QStringList{
        RDM_J03C(), RDM_J03NC(), RDM_J02C(), RDM_J06C(), RDM_J05C(), RDM_J07C(),
        RDM_J02PC(), RDM_J08C(), RDM_J05PC(), RDM_J09C(), RDM_J10C(), RDM_J12C(),
        RDM_J16C(), RDM_J18FC(), RDM_J04C(), RDM_J19C(), RDM_J20C(), RDM_J21C(),
        RDM_J11C(), RDM_J14C(), RDM_J13C(), RDM_J17C(),
    };
    return *list;
}

} // namespace DeviceModelNames
