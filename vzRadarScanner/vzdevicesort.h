#ifndef VZDEVICESORT_H
#define VZDEVICESORT_H

#include "vzRadarScanner/stradarsearchresonse.h"

// Orderings of discovered devices for the device table, one pair per column.
// The keys are the raw fields of each record's network block (the model name
// and the device name are compared as texts). Ascending: a's key is less than
// b's; descending: a's key is greater. Equal keys give false both ways, so
// every function is a strict weak ordering fit for std::sort.
class vzDeviceSort
{
public:
    vzDeviceSort() = delete;

    static bool sortByIpAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByIpDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByMaskAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByMaskDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByGatewayAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByGatewayDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByMacAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByMacDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortBySerialAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortBySerialDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByDeviceTypeAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByDeviceTypeDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByProtocolAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByProtocolDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByTargetFormatAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByTargetFormatDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByFirmwareAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByFirmwareDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortBySoftwareAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortBySoftwareDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByNameAsc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
    static bool sortByNameDesc(const stRadarSearchResonse &a, const stRadarSearchResonse &b);
};

#endif // VZDEVICESORT_H
