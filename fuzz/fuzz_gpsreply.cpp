// Decodes arbitrary bytes as the answer to a GPS query.
#include "vzRadarScanner/stgpsreply.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer(reinterpret_cast<const char *>(data), int(size));
    const stGpsReply::Decoded gps = stGpsReply::decode(answer);
    if (gps.verdict == GPS_OK) {
        // What the window does with a decoded answer.
        volatile bool valid = gps.date.isValid() && gps.time.isValid();
        (void)valid;
        volatile quint16 bits = gps.status & 0x000F;
        (void)bits;
    }
    return 0;
}
