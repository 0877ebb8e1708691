/*
 * Converts the devices' packed-BCD date and time fields to and from QDateTime.
 */
#include "stbcddatetime.h"

#include <QDateTime>

int stBcdDateTime::fromBcd(quint16 value)
{
    int result = 0;
    // Reads nibbles from the highest: 0x2024 gives 2, 0, 2, 4, which is 2024; 0x001A returns 0.
    for (int shift = 12; shift >= 0; shift -= 4) {
        const int digit = (value >> shift) & 0x0F;
        if (digit > 9)
            return 0;
        result = result * 10 + digit;
    }
    return result;
}

quint16 stBcdDateTime::toBcd(int value)
{
    if (value < 0)
        return 0;
    quint16 result = 0;
    // Writes from the lowest nibble for four digits, so 12345 gives 0x2345.
    for (int shift = 0; shift < 16; shift += 4) {
        result |= quint16((value % 10) << shift);
        value /= 10;
    }
    return result;
}

QDateTime stBcdDateTime::toDateTime() const
{
    const QDate date(fromBcd(year), fromBcd(month), fromBcd(day));
    const QTime time(fromBcd(hour), fromBcd(minute), fromBcd(second), 0);
    // Month 0x13 decodes to 13 and makes the date invalid. A field with a non-BCD digit decodes as
    // 0, which is also invalid for month or day.
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::LocalTime);
}

stBcdDateTime stBcdDateTime::fromDateTime(const QDateTime &dateTime)
{
    stBcdDateTime bcd{};
    if (!dateTime.isValid())
        return bcd;
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    bcd.year = toBcd(date.year());
    bcd.month = quint8(toBcd(date.month()));
    bcd.day = quint8(toBcd(date.day()));
    bcd.weekday = quint8(toBcd(date.dayOfWeek()));
    bcd.hour = quint8(toBcd(time.hour()));
    bcd.minute = quint8(toBcd(time.minute()));
    bcd.second = quint8(toBcd(time.second()));
    return bcd;
}
