#ifndef STFRAMEHEADER_H
#define STFRAMEHEADER_H

#include <QtGlobal>
#include <cstddef>

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "wire structures are laid out for a little-endian host");

// Every device frame, over TCP or UDP, starts with this 12-byte header.
// All multi-byte fields are little-endian.

constexpr quint32 FRAME_MAGIC = 0xA55AAA55;   // bytes 55 AA 5A A5 on the wire
constexpr int FRAME_HEADER_SIZE = 12;
constexpr quint16 FRAME_MARK_NORMAL = 0x03E8; // standard format marker (bytes E8 03)
constexpr quint8 FRAME_MARK_EXTEND = 0xA1;    // byte 10 of the extended format

// Device-side TCP ports.
constexpr quint16 DEVICE_PORT = 4001;
constexpr quint16 UPGRADE_PORT = 4003;
constexpr quint16 CAMERA_PORT_BASE = 4008;
constexpr quint16 CAMERA_PORT_STEP = 100;

enum FrameCmd : quint8 {
    CMD_GET_NET_PARAM = 0x00,
    CMD_GET_BOARD_PARAM = 0x01,
    CMD_FILE_GET = 0x02,
    CMD_UPGRADE = 0x05,
    CMD_FUNCTION = 0x06,
    CMD_MODIFY_NET = 0x10,
    CMD_MODIFY_BOARD = 0x11,
    CMD_FILE_PUT_ACK = 0x12,
    CMD_SOLIDIFY_NET = 0x20,
    CMD_SOLIDIFY_BOARD = 0x21,
    CMD_FILE_PUT = 0x22,
    CMD_SWITCH = 0xAC,
    CMD_SWITCH_ACK = 0xAD
};

// Function code carried as a quint16 at offset 12 of a CMD_FUNCTION frame.
enum FunctionCode : quint16 {
    FUNC_GPS = 0,
    FUNC_SSH = 14,
    FUNC_TIME = 22
};

#pragma pack(push, 1)
struct stFrameHeader {
    quint32 head;     // FRAME_MAGIC
    quint8 cmd;       // FrameCmd
    quint8 flag;      // 1 in single-frame exchanges
    quint8 total;     // 1 in single-frame exchanges
    quint8 index;     // 1 in single-frame exchanges
    quint16 dataLen;  // bytes that follow the header
    quint16 extra;    // format marker
};
#pragma pack(pop)

static_assert(sizeof(stFrameHeader) == FRAME_HEADER_SIZE, "frame header is 12 bytes");
static_assert(offsetof(stFrameHeader, cmd) == 4, "cmd at 4");
static_assert(offsetof(stFrameHeader, flag) == 5, "flag at 5");
static_assert(offsetof(stFrameHeader, total) == 6, "total at 6");
static_assert(offsetof(stFrameHeader, index) == 7, "index at 7");
static_assert(offsetof(stFrameHeader, dataLen) == 8, "dataLen at 8");
static_assert(offsetof(stFrameHeader, extra) == 10, "extra at 10");

#endif // STFRAMEHEADER_H
