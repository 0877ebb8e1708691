#ifndef RESPONDPACKET_H
#define RESPONDPACKET_H

#include "vzBaseTool/stframeheader.h"

#include <QMetaType>
#include <cstddef>

constexpr int RESPOND_PACKET_SIZE = 116;
constexpr int RESPOND_PACKET_EX_SIZE = 332;
constexpr int RESPOND_PACKET_DATA_LEN = RESPOND_PACKET_SIZE - FRAME_HEADER_SIZE;       // 104
constexpr int RESPOND_PACKET_EX_DATA_LEN = RESPOND_PACKET_EX_SIZE - FRAME_HEADER_SIZE; // 320
constexpr int RESPOND_PACKET_CHECKSUM_OFFSET = 112;
constexpr int RESPOND_PACKET_EX_CHECKSUM_OFFSET = 328;
constexpr int DEVICE_NAME_SIZE = 40;
constexpr int MAX_CAMERA_COUNT = 4;

#pragma pack(push, 1)

constexpr int CAMERA_OPTIONS_OFFSET = 208; // first option record in RespondPacketEx

// Option record of one camera behind a radar. As one 32-bit value it is the
// four bytes in this order, little-endian (boardType the lowest byte).
struct stCameraOption {
    char boardType;     // 0: processing board type, one GBK byte; 0 when none
    quint8 resolution;  // 1: 0 = 400W, 1 = 800W
    quint8 focus;       // 2: 0 = fixed focus, 1 = zoom 50 mm, 2 = zoom 120 mm
    quint8 sensor;      // 3: 0 = sc450l, 1 = sc800sl

    quint32 toUInt32() const
    {
        return quint32(quint8(boardType)) | (quint32(resolution) << 8) | (quint32(focus) << 16)
            | (quint32(sensor) << 24);
    }
    static stCameraOption fromUInt32(quint32 value)
    {
        return stCameraOption{char(value & 0xFF), quint8(value >> 8), quint8(value >> 16), quint8(value >> 24)};
    }
};

// Network parameter block, standard format (116 bytes). Also the discovery reply.
struct RespondPacket {
    stFrameHeader header;
    quint32 serial;            // 12
    quint8 idFlags;            // 16: bit 0 variant bit, bits 1-3 variant, bit 4 manufacturer text
    quint8 vendor;             // 17
    quint16 type;              // 18
    quint16 firmwareVersion;   // 20
    quint16 subType;           // 22
    quint8 softwareVersion[4]; // 24
    quint8 ip[4];              // 28
    quint8 mask[4];            // 32
    quint8 gateway[4];         // 36
    quint8 mac[6];             // 40
    quint8 reserved46[2];      // 46
    quint8 protocolMask;       // 48
    quint8 formatMask;         // 49
    quint8 protocol;           // 50
    quint8 format;             // 51
    quint8 reserved52[16];     // 52
    char name[DEVICE_NAME_SIZE]; // 68: GBK text, NUL-terminated
    quint8 reserved108[4];     // 108
    quint8 checkSum;           // 112: low 8 bits of the sum of bytes 0..111
    quint8 reserved113[3];     // 113
};

// Network parameter block, extended format (332 bytes): the standard block
// (byte 10 is 0xA1 and byte 11 a status byte) followed by the IPv6 and camera
// fields.
struct RespondPacketEx : RespondPacket {
    char ipv6[40];                  // 116
    quint32 ipv6PrefixLength;       // 156
    char ipv6Gateway[40];           // 160
    quint8 reserved200[6];          // 200
    quint8 cameraCount;             // 206
    quint8 reserved207;             // 207
    stCameraOption cameras[MAX_CAMERA_COUNT]; // 208
    quint8 reserved224[104];        // 224
    quint8 checkSumEx;              // 328: low 8 bits of the sum of bytes 0..327
    quint8 reserved329[3];          // 329
};

#pragma pack(pop)

static_assert(sizeof(stCameraOption) == 4, "camera option is 4 bytes");
static_assert(offsetof(stCameraOption, boardType) == 0, "boardType at 0");
static_assert(offsetof(stCameraOption, resolution) == 1, "resolution at 1");
static_assert(offsetof(stCameraOption, focus) == 2, "focus at 2");
static_assert(offsetof(stCameraOption, sensor) == 3, "sensor at 3");

static_assert(sizeof(RespondPacket) == RESPOND_PACKET_SIZE, "RespondPacket is 116 bytes");
static_assert(offsetof(RespondPacket, serial) == 12, "serial at 12");
static_assert(offsetof(RespondPacket, idFlags) == 16, "idFlags at 16");
static_assert(offsetof(RespondPacket, vendor) == 17, "vendor at 17");
static_assert(offsetof(RespondPacket, type) == 18, "type at 18");
static_assert(offsetof(RespondPacket, firmwareVersion) == 20, "firmwareVersion at 20");
static_assert(offsetof(RespondPacket, subType) == 22, "subType at 22");
static_assert(offsetof(RespondPacket, softwareVersion) == 24, "softwareVersion at 24");
static_assert(offsetof(RespondPacket, ip) == 28, "ip at 28");
static_assert(offsetof(RespondPacket, mask) == 32, "mask at 32");
static_assert(offsetof(RespondPacket, gateway) == 36, "gateway at 36");
static_assert(offsetof(RespondPacket, mac) == 40, "mac at 40");
static_assert(offsetof(RespondPacket, protocolMask) == 48, "protocolMask at 48");
static_assert(offsetof(RespondPacket, formatMask) == 49, "formatMask at 49");
static_assert(offsetof(RespondPacket, protocol) == 50, "protocol at 50");
static_assert(offsetof(RespondPacket, format) == 51, "format at 51");
static_assert(offsetof(RespondPacket, name) == 68, "name at 68");
static_assert(offsetof(RespondPacket, checkSum) == 112, "checkSum at 112");

// The extended block derives from the standard one, which makes offsetof on
// it conditionally supported; GCC and Clang lay both out as packed above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(sizeof(RespondPacketEx) == RESPOND_PACKET_EX_SIZE, "RespondPacketEx is 332 bytes");
static_assert(offsetof(RespondPacketEx, name) == 68, "name at 68");
static_assert(offsetof(RespondPacketEx, checkSum) == 112, "checkSum at 112");
static_assert(offsetof(RespondPacketEx, ipv6) == 116, "ipv6 at 116");
static_assert(offsetof(RespondPacketEx, ipv6PrefixLength) == 156, "ipv6PrefixLength at 156");
static_assert(offsetof(RespondPacketEx, ipv6Gateway) == 160, "ipv6Gateway at 160");
static_assert(offsetof(RespondPacketEx, cameraCount) == 206, "cameraCount at 206");
static_assert(offsetof(RespondPacketEx, cameras) == CAMERA_OPTIONS_OFFSET, "cameras at 208");
static_assert(offsetof(RespondPacketEx, checkSumEx) == 328, "checkSumEx at 328");
#pragma GCC diagnostic pop

Q_DECLARE_METATYPE(RespondPacket)

#endif // RESPONDPACKET_H
