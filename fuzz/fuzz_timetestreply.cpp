// Feeds arbitrary bytes, as the reads of the time-synchronisation test, to
// its receive rule in pieces (the first byte chooses their size): answers
// are cut across reads, and what stays between reads is bounded.
#include "vzRadarScanner/sttimetestreply.h"

#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int piece = 1 + data[0] % 64;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    QByteArray buffer;
    int total = 0;
    for (int at = 0; at < bytes.size(); at += piece) {
        const QVector<stTimeTestReply::Answer> answers = stTimeTestReply::receive(buffer, bytes.mid(at, piece));
        total += answers.size();
        if (buffer.size() >= TIME_TEST_REPLY_SIZE)
            __builtin_trap();
        for (const stTimeTestReply::Answer &answer : answers) {
            if (answer.timeZone.size() > TIME_ZONE_SIZE || answer.timeZone.contains('\0'))
                __builtin_trap();
            // What the dialog shows of it.
            volatile int length = QString::fromUtf8(answer.timeZone).size() + answer.radarTime.isValid();
            (void)length;
        }
    }
    if (total > bytes.size() / TIME_TEST_REPLY_SIZE)
        __builtin_trap();
    return 0;
}
