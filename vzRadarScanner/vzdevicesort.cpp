#include "vzdevicesort.h"

#include "vzBaseTool/vzbytetool.h"

#include <algorithm>
#include <array>

// Every key lies in the first 116 bytes of the block, which a record always
// holds whether the device sent the standard or the extended format.
namespace {

// A run of bytes of the block, compared byte by byte as unsigned numbers.
struct ByteRun {
    const quint8 *begin;
    const quint8 *end;
    bool operator<(const ByteRun &other) const
    {
        return std::lexicographical_compare(begin, end, other.begin, other.end);
    }
};

template <size_t N>
ByteRun byteRun(const quint8 (&field)[N])
{
    return ByteRun{field, field + N};
}

ByteRun ipKey(const stRadarSearchResonse &r) { return byteRun(r.packet.ip); }
ByteRun maskKey(const stRadarSearchResonse &r) { return byteRun(r.packet.mask); }
ByteRun gatewayKey(const stRadarSearchResonse &r) { return byteRun(r.packet.gateway); }
ByteRun macKey(const stRadarSearchResonse &r) { return byteRun(r.packet.mac); }
quint32 serialKey(const stRadarSearchResonse &r) { return r.packet.serial; }
quint8 protocolKey(const stRadarSearchResonse &r) { return r.packet.protocol; }
quint8 formatKey(const stRadarSearchResonse &r) { return r.packet.format; }
quint16 firmwareKey(const stRadarSearchResonse &r) { return r.packet.firmwareVersion; }

// subType, both halves of byte 27, then bytes 26, 25 and 24: the order of the
// version text.
std::array<quint32, 6> softwareKey(const stRadarSearchResonse &r)
{
    const quint8 *v = r.packet.softwareVersion;
    return {r.packet.subType, quint32(v[3] >> 4), quint32(v[3] & 0x0F), v[2], v[1], v[0]};
}

// The model name as the table shows it, without the camera suffix.
QString deviceTypeKey(const stRadarSearchResonse &r)
{
    return r.modelName();
}

// The device name: up to its first NUL, at most 39 bytes.
QString nameKey(const stRadarSearchResonse &r)
{
    return VzByteTool::fromDeviceText(r.packet.name, DEVICE_NAME_SIZE - 1);
}

template <typename KeyFn>
bool ascending(KeyFn key, const stRadarSearchResonse &a, const stRadarSearchResonse &b)
{
    return key(a) < key(b);
}

template <typename KeyFn>
bool descending(KeyFn key, const stRadarSearchResonse &a, const stRadarSearchResonse &b)
{
    return key(b) < key(a);
}

} // namespace

#define VZ_DEVICE_SORT_PAIR(column, key)                                                             \
    bool vzDeviceSort::sortBy##column##Asc(const stRadarSearchResonse &a, const stRadarSearchResonse &b) \
    {                                                                                                \
        return ascending(key, a, b);                                                                 \
    }                                                                                                \
    bool vzDeviceSort::sortBy##column##Desc(const stRadarSearchResonse &a, const stRadarSearchResonse &b) \
    {                                                                                                \
        return descending(key, a, b);                                                                \
    }

VZ_DEVICE_SORT_PAIR(Ip, ipKey)
VZ_DEVICE_SORT_PAIR(Mask, maskKey)
VZ_DEVICE_SORT_PAIR(Gateway, gatewayKey)
VZ_DEVICE_SORT_PAIR(Mac, macKey)
VZ_DEVICE_SORT_PAIR(Serial, serialKey)
VZ_DEVICE_SORT_PAIR(DeviceType, deviceTypeKey)
VZ_DEVICE_SORT_PAIR(Protocol, protocolKey)
VZ_DEVICE_SORT_PAIR(TargetFormat, formatKey)
VZ_DEVICE_SORT_PAIR(Firmware, firmwareKey)
VZ_DEVICE_SORT_PAIR(Software, softwareKey)
VZ_DEVICE_SORT_PAIR(Name, nameKey)

#undef VZ_DEVICE_SORT_PAIR
