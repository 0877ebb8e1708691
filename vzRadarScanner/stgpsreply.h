#ifndef STGPSREPLY_H
#define STGPSREPLY_H

#include "vzBaseTool/stframeheader.h"
#include "vzRadarScanner/stbcddatetime.h"

#include <QByteArray>
#include <QDate>
#include <QTime>
#include <cstddef>

constexpr int GPS_QUERY_SIZE = 16;
constexpr int GPS_REPLY_SIZE = 48;

// How an answer to a GPS query was judged.
enum GpsVerdict {
    GPS_OK,          // a whole answer
    GPS_SHORT,       // nothing or fewer than 48 bytes
    GPS_WRONG_FRAME  // no frame head, another command or a non-zero result
};

// What one answer to a GPS query says, decoded (not a wire structure).
struct GpsReading {
    GpsVerdict verdict = GPS_SHORT;
    quint16 status = 0;
    float northAngle = 0;
    float rollAngle = 0;
    float pitchAngle = 0;
    float longitude = 0;
    float latitude = 0;
    QDate date;   // invalid when the BCD fields name no date
    QTime time;   // invalid when they name no time
    bool locked = false;
};

#pragma pack(push, 1)
// Request for a radar's GPS position, attitude and time (a function frame).
struct stGpsQuery {
    stFrameHeader header; // cmd CMD_FUNCTION, 01 01 01, dataLen 4, extra 0x03E8
    quint16 function;     // FUNC_GPS
    quint16 reserved;     // 0

    // The 16 bytes to send.
    static QByteArray frame();
};

// The radar's answer to stGpsQuery.
struct stGpsReply {
    stFrameHeader header;   // cmd must be CMD_FUNCTION
    quint16 result;         // 12: 0 = answered
    quint16 status;         // 14: GpsStatusBit flags
    float northAngle;       // 16: degrees
    float rollAngle;        // 20: degrees
    float pitchAngle;       // 24: degrees
    float longitude;        // 28
    float latitude;         // 32
    stBcdDateTime gpsTime;  // 36: weekday not read
    quint8 locked;          // 44: non-zero = locked
    quint8 reserved[3];     // 45

    enum GpsStatusBit : quint16 {
        GPS_NO_POSITIONING = 0x0001,   // positioning not supported
        GPS_NO_SATELLITES = 0x0002,    // no satellites found
        GPS_NO_ATTITUDE = 0x0004,      // attitude not supported
        GPS_NOT_CALIBRATED = 0x0008    // magnetometer not calibrated
    };

    using Verdict = GpsVerdict;
    using Decoded = GpsReading;

    // Decodes the first 48 bytes of an answer; further bytes are ignored.
    static Decoded decode(const QByteArray &answer);
};
#pragma pack(pop)

static_assert(sizeof(stGpsQuery) == GPS_QUERY_SIZE, "GPS query is 16 bytes");
static_assert(offsetof(stGpsQuery, function) == 12, "function at 12");
static_assert(offsetof(stGpsQuery, reserved) == 14, "reserved at 14");

static_assert(sizeof(stGpsReply) == GPS_REPLY_SIZE, "GPS reply is 48 bytes");
static_assert(offsetof(stGpsReply, result) == 12, "result at 12");
static_assert(offsetof(stGpsReply, status) == 14, "status at 14");
static_assert(offsetof(stGpsReply, northAngle) == 16, "north angle at 16");
static_assert(offsetof(stGpsReply, rollAngle) == 20, "roll angle at 20");
static_assert(offsetof(stGpsReply, pitchAngle) == 24, "pitch angle at 24");
static_assert(offsetof(stGpsReply, longitude) == 28, "longitude at 28");
static_assert(offsetof(stGpsReply, latitude) == 32, "latitude at 32");
static_assert(offsetof(stGpsReply, gpsTime) == 36, "GPS time at 36");
static_assert(offsetof(stGpsReply, locked) == 44, "lock flag at 44");
static_assert(offsetof(stGpsReply, reserved) == 45, "reserved at 45");

#endif // STGPSREPLY_H
