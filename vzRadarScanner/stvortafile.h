#ifndef STVORTAFILE_H
#define STVORTAFILE_H

#include "vzBaseTool/stframeheader.h"
#include "vzRadarScanner/stfilereplyhead.h"

#include <QMetaType>
#include <QtGlobal>
#include <cstddef>

// Control-unit configuration files: their one-byte types on the wire, the
// operations of the file transfer and the request and reply heads.

enum FileType : quint8 {
    FILE_LINE1 = 1,
    FILE_LINE2 = 2,
    FILE_LINE3 = 3,
    FILE_LINE4 = 4,
    FILE_LINE5 = 5,
    FILE_LINE6 = 6,
    FILE_LINE7 = 7,
    FILE_LINE8 = 8,
    FILE_LINE9 = 9,
    FILE_LINE10 = 10,
    FILE_LINE11 = 11,
    FILE_LINE12 = 12,
    FILE_LINE13 = 13,
    FILE_LINE14 = 14,
    FILE_LINE15 = 15,
    FILE_LINE16 = 16,
    FILE_CONTROL_SET = 17,
    FILE_SEMAPHORE = 18,
    FILE_GREEN_ROAD = 20,
    FILE_ADD_FUN_SET = 21,
    FILE_GET_COM_CAR_SET = 23,
    FILE_CONTROL_SET_T = 33,
    FILE_GREEN_ROAD_T = 36,
    FILE_FIXED_TIME = 48,
    FILE_CONGESTION_CONTROL = 49,
    FILE_ROAD_CONFIG = 253
};

// What one run of the file transfer does.
enum VortaFileOp {
    VORTA_OP_BACKUP = 0,          // download the backup list
    VORTA_OP_GREEN_DOWNLOAD = 1,  // download the green-wave list
    VORTA_OP_GREEN_UPLOAD = 2     // upload the green-wave list (every value above 1 uploads)
};

// The kind of green-wave configuration; it names a folder level.
enum GreenType {
    GREEN_NONE = -1,
    GREEN_SINGLE_POINT = 0,
    GREEN_WAVE = 1
};

// The device's result codes for one file.
enum VortaFileError : quint8 {
    VFE_OK = 0,
    VFE_PRODUCT_TYPE = 1,
    VFE_PARAM_TYPE = 2,
    VFE_FILE_TYPE = 3,
    VFE_CHECKSUM = 4,
    VFE_NOT_EXIST = 5,
    VFE_READ_ERROR = 6,
    VFE_FORMAT = 7
};

constexpr quint8 VORTA_PRODUCT_TYPE = 5;
constexpr quint8 VORTA_PARAM_TYPE = 2;
constexpr int VORTA_HEAD_SIZE = 16;
// Largest part of an upload: its length + 4 fills the u16 length field.
constexpr int VORTA_PART_SIZE = 65531;
// The part count and number travel as one byte each.
constexpr int VORTA_MAX_PARTS = 255;
constexpr qint64 VORTA_MAX_FILE_SIZE = qint64(VORTA_MAX_PARTS) * VORTA_PART_SIZE;

#pragma pack(push, 1)

// Download request (16 bytes) or the head of one upload part (the part's
// file bytes follow).
struct stVortaFileRequest {
    stFrameHeader header;   // CMD_FILE_GET or CMD_FILE_PUT, 1, part count, part number (download:
                            // 1, 1); dataLen part length + 4 (download: 4); extra: the seal
                            // (byte 10: low 8 bits of the sum of bytes 12 to the frame end), 0
    quint8 product;     // VORTA_PRODUCT_TYPE
    quint8 reserved2;   // 0
    quint8 paramType;   // VORTA_PARAM_TYPE
    quint8 fileType;    // FileType
};

#pragma pack(pop)

// Head of a reply. Download replies (CMD_FILE_GET) carry the file bytes of
// one part after it, their result (VortaFileError) in status11; upload
// replies (CMD_FILE_PUT_ACK or CMD_FILE_PUT) only their result, in status15.
using stVortaFileReply = stFileReplyHead;

static_assert(sizeof(stVortaFileRequest) == VORTA_HEAD_SIZE, "file request head is 16 bytes");
static_assert(offsetof(stVortaFileRequest, product) == 12, "product type at 12");
static_assert(offsetof(stVortaFileRequest, paramType) == 14, "parameter type at 14");
static_assert(offsetof(stVortaFileRequest, fileType) == 15, "file type at 15");
static_assert(sizeof(stVortaFileReply) == VORTA_HEAD_SIZE, "file reply head is 16 bytes");

Q_DECLARE_METATYPE(FileType)

#endif // STVORTAFILE_H
