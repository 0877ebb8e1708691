#ifndef STROADCONFIG_H
#define STROADCONFIG_H

#include "vzBaseTool/stframeheader.h"
#include "vzRadarScanner/stfilereplyhead.h"

#include <QString>
#include <QtGlobal>
#include <cstddef>

// A radar's lane configuration: one opaque block that the tool moves between
// a radar and a lane-configuration file (".rdc"). Only the block's last byte
// means something here: the low 8 bits of the byte sum of all bytes but the
// last four.

constexpr int ROAD_CONFIG_SIZE = 129984;
constexpr int ROAD_CONFIG_SUM_END = ROAD_CONFIG_SIZE - 4;   // bytes summed: 0 .. SUM_END - 1
constexpr int ROAD_COMMIT_PAYLOAD = 1000;
constexpr int ROAD_COMMIT_PACKETS = (ROAD_CONFIG_SIZE + ROAD_COMMIT_PAYLOAD - 1) / ROAD_COMMIT_PAYLOAD;   // 130
constexpr int ROAD_HEAD_SIZE = 16;

// The lane file's tag: in the 16-byte head of the written form, and as the
// string of the older stream form.
constexpr char ROAD_CONFIG[] = "ROAD_CONFIG";
constexpr int ROAD_CONFIG_TAG_LEN = int(sizeof(ROAD_CONFIG)) - 1;   // 11
inline const QString ROAD_CONFIG_TAG = QStringLiteral("ROAD_CONFIG");

// Written form of the file: the head, then the block.
constexpr int ROAD_FILE_SIZE = ROAD_HEAD_SIZE + ROAD_CONFIG_SIZE;   // 130000
// Stream form (read only): u32 byte count and UTF-16BE "ROAD_CONFIG", then
// u32 byte count and the block; bytes after that are not read.
constexpr int ROAD_STREAM_FILE_SIZE = 4 + 2 * ROAD_CONFIG_TAG_LEN + 4 + ROAD_CONFIG_SIZE;   // 130014

static_assert(ROAD_COMMIT_PACKETS == 130, "130 commit packets");

#pragma pack(push, 1)

struct stRoadConfig {
    quint8 data[ROAD_CONFIG_SIZE];
};

struct stRoadConfigFileHead {
    char tag[ROAD_CONFIG_TAG_LEN];   // "ROAD_CONFIG"
    quint8 zero[5];
};

// One commit packet's head; the payload follows (1000 bytes, 984 in the last).
struct stRoadCommitHead {
    stFrameHeader header;   // CMD_FILE_PUT, 1, ROAD_COMMIT_PACKETS, 1-based packet number,
                            // payload + 4; extra: low 16 bits of (index - 1) * 1000
    quint8 product;         // 0x02
    quint8 reserved1;       // 0
    quint8 paramType;       // 0x01
    quint8 reserved2;       // 0
};

// Download request. Mode 0 asks for one packet; mode 1 for the whole block.
struct stRoadDownloadRequest {
    stFrameHeader header;   // CMD_FILE_GET, 1, 1, mode 0: packet asked for, mode 1: 1;
                            // dataLen 4; extra: mode 0: 0, mode 1: 10
    quint8 b12;             // mode 0: 02 00 01 00; mode 1: 06 00 01 03
    quint8 b13;
    quint8 b14;
    quint8 b15;
};

// Head of a download reply; the payload (dataLen - 4 bytes) follows.
// status11: mode 1 error flag; status15: mode 0 error flag (commit replies:
// the same byte); checksum checked in mode 1 only.
using stRoadDownloadReply = stFileReplyHead;

#pragma pack(pop)

static_assert(sizeof(stRoadConfig) == ROAD_CONFIG_SIZE, "lane block size");
static_assert(sizeof(stRoadConfigFileHead) == ROAD_HEAD_SIZE, "lane file head is 16 bytes");
static_assert(sizeof(stRoadCommitHead) == ROAD_HEAD_SIZE, "commit head is 16 bytes");
static_assert(offsetof(stRoadCommitHead, product) == 12, "product at 12");
static_assert(offsetof(stRoadCommitHead, paramType) == 14, "parameter type at 14");
static_assert(sizeof(stRoadDownloadRequest) == ROAD_HEAD_SIZE, "download request is 16 bytes");
static_assert(offsetof(stRoadDownloadRequest, b12) == 12, "byte 12");
static_assert(sizeof(stRoadDownloadReply) == ROAD_HEAD_SIZE, "download reply head is 16 bytes");

// Low 8 bits of the byte sum of the block's bytes 0 to 129,979.
quint8 roadConfigChecksum(const char *block);

#endif // STROADCONFIG_H
