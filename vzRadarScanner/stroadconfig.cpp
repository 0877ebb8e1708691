#include "stroadconfig.h"

quint8 roadConfigChecksum(const char *block)
{
    const uchar *p = reinterpret_cast<const uchar *>(block);
    unsigned sum = 0;
    for (int i = 0; i < ROAD_CONFIG_SUM_END; ++i)
        sum += p[i];
    return quint8(sum & 0xFF);
}
