#ifndef STBCDDATETIME_H
#define STBCDDATETIME_H

#include <QtGlobal>
#include <cstddef>

class QDateTime;

#pragma pack(push, 1)
// Date and time as the devices keep it (8 bytes): every value is packed BCD,
// the decimal digits written as hexadecimal digits, so the year 2024 is
// stored as 0x2024 (bytes 24 20) and 59 seconds as 0x59.
struct stBcdDateTime {
    quint16 year;    // four digits
    quint8 month;    // 01..12
    quint8 day;      // 01..31
    quint8 weekday;  // 1..7, Monday = 1; not read
    quint8 hour;     // 00..23
    quint8 minute;   // 00..59
    quint8 second;   // 00..59

    // 0x2024 -> 2024. A value holding a digit above 9 decodes as 0.
    static int fromBcd(quint16 value);
    // 2024 -> 0x2024. Only the last four decimal digits are kept; a negative
    // value encodes as 0.
    static quint16 toBcd(int value);

    // The local date and time the fields describe (weekday ignored, 0 ms);
    // an invalid QDateTime when they describe none.
    QDateTime toDateTime() const;
    // The fields of a local date and time, weekday included. An invalid
    // input gives all-zero fields.
    static stBcdDateTime fromDateTime(const QDateTime &dateTime);
};
#pragma pack(pop)

static_assert(sizeof(stBcdDateTime) == 8, "stBcdDateTime is 8 bytes");
static_assert(offsetof(stBcdDateTime, year) == 0, "year at 0");
static_assert(offsetof(stBcdDateTime, month) == 2, "month at 2");
static_assert(offsetof(stBcdDateTime, day) == 3, "day at 3");
static_assert(offsetof(stBcdDateTime, weekday) == 4, "weekday at 4");
static_assert(offsetof(stBcdDateTime, hour) == 5, "hour at 5");
static_assert(offsetof(stBcdDateTime, minute) == 6, "minute at 6");
static_assert(offsetof(stBcdDateTime, second) == 7, "second at 7");

#endif // STBCDDATETIME_H
