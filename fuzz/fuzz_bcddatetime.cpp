// The board blocks' packed-BCD date and time: any 8 bytes decode without
// fault, and a date that decodes encodes back to fields of the same meaning.
#include "fuzzsupport.h"
#include "vzRadarScanner/stbcddatetime.h"

#include <QDateTime>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    // Local time without summer-time gaps, so that every valid date round-trips.
    static const bool utc = qputenv("TZ", "UTC");
    (void)utc;
    if (size < sizeof(stBcdDateTime))
        return 0;
    stBcdDateTime bcd;
    std::memcpy(&bcd, bytes, sizeof(bcd));
    const QDateTime when = bcd.toDateTime();
    if (when.isValid()) {
        const stBcdDateTime back = stBcdDateTime::fromDateTime(when);
        // A value with a digit above 9 decodes as 0, so compare what the fields mean.
        auto same = [](int a, int b) { return stBcdDateTime::fromBcd(quint16(a)) == stBcdDateTime::fromBcd(quint16(b)); };
        check(same(back.year, bcd.year) && same(back.month, bcd.month) && same(back.day, bcd.day)
              && same(back.hour, bcd.hour) && same(back.minute, bcd.minute) && same(back.second, bcd.second));
    }
    int value = 0;
    if (size >= sizeof(stBcdDateTime) + 4)
        std::memcpy(&value, bytes + sizeof(stBcdDateTime), 4);
    const quint16 encoded = stBcdDateTime::toBcd(value);
    const int decoded = stBcdDateTime::fromBcd(encoded);
    check(value < 0 ? decoded == 0 : decoded == value % 10000);
    stBcdDateTime::fromBcd(quint16(bcd.year));
    return 0;
}
