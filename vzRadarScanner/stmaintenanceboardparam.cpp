/*
 * Reads the SIM serial text of the maintenance board block.
 */
#include "stmaintenanceboardparam.h"

#include <cstring>

QString stMaintenanceBoardParam::simSerialText() const
{
    const char *bytes = reinterpret_cast<const char *>(simSerial);
    // The search is bounded, so a serial with no zero byte ends at byte 90.
    const void *end = std::memchr(bytes, '\0', sizeof(simSerial));
    const int len = end ? int(static_cast<const char *>(end) - bytes) : int(sizeof(simSerial));
    return QString::fromUtf8(bytes, len);
}
