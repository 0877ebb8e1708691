// Cuts arbitrary bytes, as one read of the time-synchronisation test, into
// answers.
#include "vzRadarScanner/sttimetestreply.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray read(reinterpret_cast<const char *>(data), int(size));
    const QVector<stTimeTestReply::Answer> answers = stTimeTestReply::parseRead(read);
    if (answers.size() > int(size / TIME_TEST_REPLY_SIZE))
        __builtin_trap();
    for (const stTimeTestReply::Answer &answer : answers) {
        if (answer.timeZone.size() > TIME_ZONE_SIZE || answer.timeZone.contains('\0'))
            __builtin_trap();
        // What the dialog shows of it.
        volatile int length = QString::fromUtf8(answer.timeZone).size() + answer.radarTime.isValid();
        (void)length;
    }
    return 0;
}
