#ifndef STMAINTENANCEBOARDPARAM_H
#define STMAINTENANCEBOARDPARAM_H

#include "vzBaseTool/stframeheader.h"

#include <QMetaType>
#include <cstddef>

constexpr int MAINTENANCEBOARDPARAM_SIZE = 92;
constexpr int MAINTENANCEBOARDPARAM_CHECKSUM_OFFSET = 91;
constexpr int MAINTENANCEBOARDPARAM_SUM_END = 88; // bytes 0..87 are summed

#pragma pack(push, 1)
// Board parameter block of the maintenance board family (92 bytes).
struct stMaintenanceBoardParam {
    stFrameHeader header;
    quint8 data[76];
    quint8 reserved88[3]; // not covered by the checksum
    quint8 checkSum;
};
#pragma pack(pop)

static_assert(sizeof(stMaintenanceBoardParam) == MAINTENANCEBOARDPARAM_SIZE, "stMaintenanceBoardParam is 92 bytes");
static_assert(offsetof(stMaintenanceBoardParam, checkSum) == MAINTENANCEBOARDPARAM_CHECKSUM_OFFSET, "checksum at 91");

Q_DECLARE_METATYPE(stMaintenanceBoardParam)

#endif // STMAINTENANCEBOARDPARAM_H
