#ifndef STTIMETESTREPLY_H
#define STTIMETESTREPLY_H

#include "vzBaseTool/stframeheader.h"
#include "vzRadarScanner/stbcddatetime.h"

#include <QByteArray>
#include <QDateTime>
#include <QVector>
#include <cstddef>

constexpr int TIME_TEST_REQUEST_SIZE = 32;
constexpr int TIME_TEST_REPLY_SIZE = 40;
constexpr int TIME_ZONE_SIZE = 8;

// What a time-synchronisation request asks the radar to do (sent as uint16).
enum TimeOperType : quint16 {
    TIME_OP_PTP = 0,
    TIME_OP_GPS = 1,
    TIME_OP_NTP = 2,
    TIME_OP_GET_TIME_ZONE = 3,
    TIME_OP_SET_SYSTEM_TIME = 4
};

// The error code of a time-synchronisation answer.
enum TimeTestError : quint16 {
    TIME_ERROR_NONE = 0,
    TIME_ERROR_UNSUPPORTED = 1,
    TIME_ERROR_IP = 2
};

// One answer cut from a read, decoded (not a wire structure).
struct TimeTestAnswer {
    bool valid = false;        // command and function code as expected
    quint16 errorCode = 0;
    quint16 operType = 0;
    QDateTime radarTime;       // invalid when the fields name no time
    QByteArray timeZone;       // at most 8 bytes, no zero byte
    bool gpsValid = false;
};

#pragma pack(push, 1)
// Time-synchronisation request (a function frame without checksum).
struct stTimeTestRequest {
    stFrameHeader header;    // cmd CMD_FUNCTION, 01 01 01, dataLen 20, extra 0x03E8
    quint16 funcCode;        // 12: FUNC_TIME
    quint16 reserved14;      // 14
    quint16 operType;        // 16: TimeOperType
    quint16 reserved18;      // 18
    quint8 ntpServer[4];     // 20: first octet first; zero unless TIME_OP_NTP
    stBcdDateTime sendTime;  // 24

    // The 32 bytes of one request; ntpServer may be null (all zero).
    static QByteArray frame(quint16 operType, const quint8 *ntpServer, const QDateTime &sendTime);
};

// The radar's answer to one stTimeTestRequest.
struct stTimeTestReply {
    stFrameHeader header;          // cmd must be CMD_FUNCTION
    quint16 funcCode;              // 12: must be FUNC_TIME
    quint16 errorCode;             // 14: TimeTestError
    quint16 operType;              // 16: the operation the radar performed
    quint16 reserved18;            // 18
    stBcdDateTime radarTime;       // 20: weekday not read
    char timeZone[TIME_ZONE_SIZE]; // 28: text up to the first zero byte
    quint8 gpsState;               // 36: 0 = GPS time valid
    quint8 reserved37[3];          // 37

    using Answer = TimeTestAnswer;

    // Adds the bytes of one read to what earlier reads left in buffer and
    // cuts every whole answer out, in order: each starts at the next frame
    // head and is 40 bytes long; bytes before a head are skipped. The start
    // of an answer that has not fully arrived stays in buffer (at most 39
    // bytes), so an answer split across reads counts once it is whole.
    static QVector<Answer> receive(QByteArray &buffer, const QByteArray &read);
};
#pragma pack(pop)

static_assert(sizeof(stTimeTestRequest) == TIME_TEST_REQUEST_SIZE, "time-test request is 32 bytes");
static_assert(offsetof(stTimeTestRequest, funcCode) == 12, "funcCode at 12");
static_assert(offsetof(stTimeTestRequest, reserved14) == 14, "reserved at 14");
static_assert(offsetof(stTimeTestRequest, operType) == 16, "operType at 16");
static_assert(offsetof(stTimeTestRequest, reserved18) == 18, "reserved at 18");
static_assert(offsetof(stTimeTestRequest, ntpServer) == 20, "ntpServer at 20");
static_assert(offsetof(stTimeTestRequest, sendTime) == 24, "sendTime at 24");

static_assert(sizeof(stTimeTestReply) == TIME_TEST_REPLY_SIZE, "time-test reply is 40 bytes");
static_assert(offsetof(stTimeTestReply, funcCode) == 12, "funcCode at 12");
static_assert(offsetof(stTimeTestReply, errorCode) == 14, "errorCode at 14");
static_assert(offsetof(stTimeTestReply, operType) == 16, "operType at 16");
static_assert(offsetof(stTimeTestReply, reserved18) == 18, "reserved at 18");
static_assert(offsetof(stTimeTestReply, radarTime) == 20, "radarTime at 20");
static_assert(offsetof(stTimeTestReply, timeZone) == 28, "timeZone at 28");
static_assert(offsetof(stTimeTestReply, gpsState) == 36, "gpsState at 36");
static_assert(offsetof(stTimeTestReply, reserved37) == 37, "reserved at 37");

#endif // STTIMETESTREPLY_H
