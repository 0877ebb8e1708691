#ifndef STRADARBOARDPARAM_H
#define STRADARBOARDPARAM_H

#include "vzBaseTool/stframeheader.h"

#include <QMetaType>
#include <cstddef>

constexpr int RADARBOARDPARAM_SIZE = 92;
constexpr int RADARBOARDPARAM_CHECKSUM_OFFSET = 91;
constexpr int RADARBOARDPARAM_SUM_END = 88; // bytes 0..87 are summed

#pragma pack(push, 1)
// Board parameter block of the radar family (92 bytes).
struct stRadarBoardParam {
    stFrameHeader header;
    quint8 data[76];
    quint8 reserved88[3]; // not covered by the checksum
    quint8 checkSum;
};
#pragma pack(pop)

static_assert(sizeof(stRadarBoardParam) == RADARBOARDPARAM_SIZE, "stRadarBoardParam is 92 bytes");
static_assert(offsetof(stRadarBoardParam, checkSum) == RADARBOARDPARAM_CHECKSUM_OFFSET, "checksum at 91");

Q_DECLARE_METATYPE(stRadarBoardParam)

#endif // STRADARBOARDPARAM_H
