/*
 * Builds the GPS query frame and decodes the radar's answer into a GpsReading, whose verdict tells
 * whether the other fields were filled.
 */
#include "stgpsreply.h"

#include "vzBaseTool/vzframecodec.h"

#include <cstring>

QByteArray stGpsQuery::frame()
{
    stGpsQuery query{};
    query.header = VzFrameCodec::header(CMD_FUNCTION, GPS_QUERY_SIZE - FRAME_HEADER_SIZE);
    query.function = FUNC_GPS;
    query.reserved = 0;
    return VzFrameCodec::bytes(query);
}

stGpsReply::Decoded stGpsReply::decode(const QByteArray &answer)
{
    Decoded out;
    if (answer.size() < GPS_REPLY_SIZE) {
        out.verdict = GPS_SHORT;
        return out;
    }
    stGpsReply reply;
    // Copying into the packed struct avoids unaligned reads from the buffer.
    std::memcpy(&reply, answer.constData(), GPS_REPLY_SIZE);
    // A non-zero result is judged like a foreign frame.
    if (reply.header.head != FRAME_MAGIC || reply.header.cmd != CMD_FUNCTION || reply.result != 0) {
        out.verdict = GPS_WRONG_FRAME;
        return out;
    }
    out.verdict = GPS_OK;
    out.status = reply.status;
    out.northAngle = reply.northAngle;
    out.rollAngle = reply.rollAngle;
    out.pitchAngle = reply.pitchAngle;
    out.longitude = reply.longitude;
    out.latitude = reply.latitude;
    const stBcdDateTime &t = reply.gpsTime;
    // Date and time stay separate: a bad date leaves the time usable, and a non-BCD digit decodes
    // as 0.
    out.date = QDate(stBcdDateTime::fromBcd(t.year), stBcdDateTime::fromBcd(t.month), stBcdDateTime::fromBcd(t.day));
    out.time = QTime(stBcdDateTime::fromBcd(t.hour), stBcdDateTime::fromBcd(t.minute),
                     stBcdDateTime::fromBcd(t.second), 0);
    out.locked = reply.locked != 0;
    return out;
}
