#ifndef STVORTABOARDPARAM_H
#define STVORTABOARDPARAM_H

#include "vzBaseTool/stframeheader.h"

#include <QMetaType>
#include <cstddef>

constexpr int VORTABOARDPARAM_SIZE = 324;
constexpr int VORTABOARDPARAM_CHECKSUM_OFFSET = 320;
constexpr int VORTABOARDPARAM_SUM_END = 320; // bytes 0..319 are summed

#pragma pack(push, 1)
// Board parameter block of the control-unit family (324 bytes).
struct stVortaBoardParam {
    stFrameHeader header;
    quint8 data[308];
    quint8 checkSum;
    quint8 reserved321[3];
};
#pragma pack(pop)

static_assert(sizeof(stVortaBoardParam) == VORTABOARDPARAM_SIZE, "stVortaBoardParam is 324 bytes");
static_assert(offsetof(stVortaBoardParam, checkSum) == VORTABOARDPARAM_CHECKSUM_OFFSET, "checksum at 320");

Q_DECLARE_METATYPE(stVortaBoardParam)

#endif // STVORTABOARDPARAM_H
