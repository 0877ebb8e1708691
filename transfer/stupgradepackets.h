#ifndef STUPGRADEPACKETS_H
#define STUPGRADEPACKETS_H

#include "vzBaseTool/stframeheader.h"

#include <QtGlobal>
#include <cstddef>

// New upgrade protocol (device port UPGRADE_PORT): query, confirm and data
// packets and the device's three replies. Every packet starts with the
// frame magic, 05 01 01 01, a u16 count of the bytes after the first 12, a
// checksum byte (low 8 bits of the sum of bytes 12 to the end) and a 0 byte.

// Kind of packet, u16 at offset 12 of every packet and reply.
enum UpgradePacketType : quint16 {
    UPG_GET_PROTOCOL = 0,
    UPG_CONFIRM_PROTOCOL = 1,
    UPG_DATA = 2
};

// Result codes of the device's replies.
enum UpgradeResult : quint8 {
    UPG_OK = 0,
    UPG_DATA_BAD_LENGTH = 17,
    UPG_DATA_CRC_ERROR = 18,
    UPG_DATA_MD5_MISMATCH = 19,
    UPG_DATA_FRAME_NUMBER = 20,
    UPG_FILE_BAD_LENGTH = 21,
    UPG_FILE_CREATE_ERROR = 22,
    UPG_FILE_MD5_ERROR = 23,
    UPG_CONFIRM_CRC_ERROR = 33,
    UPG_CONFIRM_BAD_LENGTH = 34,
    UPG_CONFIRM_MD5_MISMATCH = 35,
    UPG_CONFIRM_FRAME_LENGTH = 36,
    UPG_CONFIRM_CHANNEL_COUNT = 37,
    UPG_CONFIRM_MEMORY_ERROR = 38,
    UPG_GET_CRC_ERROR = 65,
    UPG_GET_DEV_FLAG_MISMATCH = 66,
    UPG_GET_VER_CTL_MISMATCH = 67,
    UPG_GET_BAD_LENGTH = 68,
    UPG_GET_MD5_MISMATCH = 69,
    UPG_GET_SAME_FILE = 70,
    UPG_GET_RESUME = 71,
    UPG_GET_VERSION_TOO_OLD = 72,
    // Not a device code: the engine's own, reported when the connection was
    // lost again and again without a packet getting through.
    UPG_CONNECTION_LOST = 0xF0
};

// Largest data payload: 140 + n must fit the u16 length field.
constexpr int UPGRADE_MAX_PACKET = 65395;
constexpr int UPGRADE_DEFAULT_PACKET = 2560;
constexpr int UPGRADE_MD5_SIZE = 16;

#pragma pack(push, 1)
struct stUpgradeQuery {             // 160 bytes
    stFrameHeader header;           // dataLen 148; extra: checksum (byte 10), 0 (byte 11)
    quint16 type;                   // UPG_GET_PROTOCOL
    quint16 headWord10;             // image bytes 10-11
    quint16 headWord8;              // image bytes 8-9
    quint16 headByte2;              // image byte 2
    quint16 devFlag;                // image bytes 0-1
    quint16 reserved1;
    quint32 imageSize;
    quint32 reserved2;
    quint8 md5[UPGRADE_MD5_SIZE];
    quint8 reserved3[112];
};

struct stUpgradeConfirm {           // 160 bytes
    stFrameHeader header;           // dataLen 148
    quint16 type;                   // UPG_CONFIRM_PROTOCOL
    quint16 packetSize;             // the value from the query reply
    quint8 channels;                // 1
    quint8 reserved1[7];
    quint32 imageSize;
    quint32 reserved2;
    quint8 md5[UPGRADE_MD5_SIZE];
    quint8 reserved3[112];
};

struct stUpgradeData {              // 152 bytes, then the packet's image bytes
    stFrameHeader header;           // dataLen 140 + n
    quint16 type;                   // UPG_DATA
    quint16 packetNo;               // 1-based
    quint16 packetCount;
    quint8 reserved1[6];
    quint8 md5[UPGRADE_MD5_SIZE];
    quint8 reserved2[112];
};

struct stUpgradeQueryReply {        // 44 bytes
    stFrameHeader header;
    quint16 type;                   // UPG_GET_PROTOCOL
    quint16 packetSize;
    quint8 result;
    quint8 reserved1[3];
    quint16 resend[8];              // 1-based packet numbers, 0 = empty
    quint16 resumePoint;            // 1-based packet to continue from, 0 = from the start
    quint8 reserved2[6];
};

struct stUpgradeConfirmReply {      // 24 bytes
    stFrameHeader header;
    quint16 type;                   // UPG_CONFIRM_PROTOCOL
    quint16 packetSize;
    quint8 reserved1[4];
    quint8 result;
    quint8 reserved2[3];
};

struct stUpgradeDataReply {         // 20 bytes
    stFrameHeader header;
    quint16 type;                   // UPG_DATA
    quint16 packetNo;
    quint16 reserved;
    quint16 result;
};
#pragma pack(pop)

static_assert(sizeof(stUpgradeQuery) == 160, "query is 160 bytes");
static_assert(offsetof(stUpgradeQuery, type) == 12, "type at 12");
static_assert(offsetof(stUpgradeQuery, headWord10) == 14, "word 10 at 14");
static_assert(offsetof(stUpgradeQuery, headWord8) == 16, "word 8 at 16");
static_assert(offsetof(stUpgradeQuery, headByte2) == 18, "byte 2 at 18");
static_assert(offsetof(stUpgradeQuery, devFlag) == 20, "devFlag at 20");
static_assert(offsetof(stUpgradeQuery, reserved1) == 22, "reserved at 22");
static_assert(offsetof(stUpgradeQuery, imageSize) == 24, "size at 24");
static_assert(offsetof(stUpgradeQuery, reserved2) == 28, "reserved at 28");
static_assert(offsetof(stUpgradeQuery, md5) == 32, "md5 at 32");
static_assert(offsetof(stUpgradeQuery, reserved3) == 48, "reserved at 48");

static_assert(sizeof(stUpgradeConfirm) == 160, "confirm is 160 bytes");
static_assert(offsetof(stUpgradeConfirm, type) == 12, "type at 12");
static_assert(offsetof(stUpgradeConfirm, packetSize) == 14, "packet size at 14");
static_assert(offsetof(stUpgradeConfirm, channels) == 16, "channels at 16");
static_assert(offsetof(stUpgradeConfirm, reserved1) == 17, "reserved at 17");
static_assert(offsetof(stUpgradeConfirm, imageSize) == 24, "size at 24");
static_assert(offsetof(stUpgradeConfirm, reserved2) == 28, "reserved at 28");
static_assert(offsetof(stUpgradeConfirm, md5) == 32, "md5 at 32");
static_assert(offsetof(stUpgradeConfirm, reserved3) == 48, "reserved at 48");

static_assert(sizeof(stUpgradeData) == 152, "data head is 152 bytes");
static_assert(offsetof(stUpgradeData, type) == 12, "type at 12");
static_assert(offsetof(stUpgradeData, packetNo) == 14, "number at 14");
static_assert(offsetof(stUpgradeData, packetCount) == 16, "count at 16");
static_assert(offsetof(stUpgradeData, reserved1) == 18, "reserved at 18");
static_assert(offsetof(stUpgradeData, md5) == 24, "md5 at 24");
static_assert(offsetof(stUpgradeData, reserved2) == 40, "reserved at 40");

static_assert(sizeof(stUpgradeQueryReply) == 44, "query reply is 44 bytes");
static_assert(offsetof(stUpgradeQueryReply, type) == 12, "type at 12");
static_assert(offsetof(stUpgradeQueryReply, packetSize) == 14, "packet size at 14");
static_assert(offsetof(stUpgradeQueryReply, result) == 16, "result at 16");
static_assert(offsetof(stUpgradeQueryReply, resend) == 20, "resend slots at 20");
static_assert(offsetof(stUpgradeQueryReply, resumePoint) == 36, "resume point at 36");

static_assert(sizeof(stUpgradeConfirmReply) == 24, "confirm reply is 24 bytes");
static_assert(offsetof(stUpgradeConfirmReply, type) == 12, "type at 12");
static_assert(offsetof(stUpgradeConfirmReply, packetSize) == 14, "packet size at 14");
static_assert(offsetof(stUpgradeConfirmReply, result) == 20, "result at 20");

static_assert(sizeof(stUpgradeDataReply) == 20, "data reply is 20 bytes");
static_assert(offsetof(stUpgradeDataReply, type) == 12, "type at 12");
static_assert(offsetof(stUpgradeDataReply, packetNo) == 14, "number at 14");
static_assert(offsetof(stUpgradeDataReply, result) == 18, "result at 18");

#endif // STUPGRADEPACKETS_H
