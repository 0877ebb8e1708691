/*
 * Computes the lane block's checksum over every byte but the last four.
 */
#include "stroadconfig.h"

#include "vzBaseTool/vzbytetool.h"

quint8 roadConfigChecksum(const char *block)
{
    return quint8(VzByteTool::checkSum(block, ROAD_CONFIG_SUM_END));
}
