#ifndef STUPGRADEHEAD_H
#define STUPGRADEHEAD_H

#include "vzBaseTool/stframeheader.h"

#include <QtGlobal>
#include <cstddef>

// Old upgrade protocol: every packet is this 20-byte head followed by one
// chunk of the image. Little-endian.
constexpr int UPGRADE_HEAD_SIZE = 20;
constexpr int UPGRADE_CHUNK_FAST = 2560;
constexpr int UPGRADE_CHUNK_NORMAL = 980;

#pragma pack(push, 1)
struct stUpgradeHead {
    quint32 head;        // FRAME_MAGIC
    quint8 cmd;          // CMD_UPGRADE
    quint8 prevNo;       // previous packet number (1 in packet 1), low 8 bits
    quint8 nextNo;       // next packet number (see VzFirmwareUpdater), low 8 bits
    quint8 thisNo;       // this packet's number, 1-based, low 8 bits
    quint16 dataLen;     // chunk length + 8
    quint16 extra;       // FRAME_MARK_NORMAL
    quint32 offset;      // image offset: 0 in packet 1, else (n - 1) * chunk - 12
    quint16 transferId;  // drawn once per transfer, 0..32767
    quint8 reserved;     // 0
    quint8 checkSum;     // low 8 bits of the byte sum of the chunk
};
#pragma pack(pop)

static_assert(sizeof(stUpgradeHead) == UPGRADE_HEAD_SIZE, "upgrade head is 20 bytes");
static_assert(offsetof(stUpgradeHead, cmd) == 4, "cmd at 4");
static_assert(offsetof(stUpgradeHead, prevNo) == 5, "prevNo at 5");
static_assert(offsetof(stUpgradeHead, nextNo) == 6, "nextNo at 6");
static_assert(offsetof(stUpgradeHead, thisNo) == 7, "thisNo at 7");
static_assert(offsetof(stUpgradeHead, dataLen) == 8, "dataLen at 8");
static_assert(offsetof(stUpgradeHead, extra) == 10, "extra at 10");
static_assert(offsetof(stUpgradeHead, offset) == 12, "offset at 12");
static_assert(offsetof(stUpgradeHead, transferId) == 16, "transferId at 16");
static_assert(offsetof(stUpgradeHead, reserved) == 18, "reserved at 18");
static_assert(offsetof(stUpgradeHead, checkSum) == 19, "checkSum at 19");

#endif // STUPGRADEHEAD_H
