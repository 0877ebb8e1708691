#ifndef VZIPVALIDATOR_H
#define VZIPVALIDATOR_H

#include <QString>

// Text checks of the address fields of the detail panel.
class VzIpValidator
{
public:
    // The field of an IPv4 address, mask and gateway that a device could not use.
    enum Ipv4Fault { IPV4_USABLE, IPV4_BAD_ADDRESS, IPV4_BAD_MASK, IPV4_BAD_GATEWAY };
    // The field of an IPv6 address, prefix length and gateway that a device could not use.
    enum Ipv6Fault { IPV6_USABLE, IPV6_BAD_ADDRESS, IPV6_BAD_PREFIX, IPV6_BAD_GATEWAY };

    VzIpValidator() {}
    ~VzIpValidator() {}

    // IPv6 rule for a text without '.', else the IPv4 rule.
    static bool isValidIp(const QString &text);
    // Four parts of 1..3 decimal digits (no leading zero), each at most 255;
    // empty parts (two dots in a row) are dropped before counting.
    static bool isValidIpv4(const QString &text);
    // Every non-empty part between ':' has 1..4 hexadecimal digits; the
    // number of parts is not limited and the empty text passes.
    static bool isValidIpv6(const QString &text);

    // Whether a device can live with this address, mask and gateway (dotted
    // texts). The mask must be ones followed by zeros, 0.0.0.0 excluded. The
    // address must be a host address of its subnet: not 0.x.x.x, not
    // 224.0.0.0 or above (multicast, reserved, 255.255.255.255), and not the
    // subnet's network or broadcast address; under a /31 mask both addresses
    // are hosts (a point-to-point link) and under /32 the address is its own
    // subnet. The gateway is 0.0.0.0 (none) or another host address of the
    // address's subnet, so a /32 device can have none. Loopback addresses are
    // hosts like any other. Faults are answered in the order address class,
    // mask, address within its subnet, gateway.
    static Ipv4Fault checkIpv4Host(const QString &address, const QString &mask, const QString &gateway);

    // Whether a device can use this IPv6 address, prefix length and gateway
    // (the texts of the extended block). The address and the gateway are each
    // empty or "::" (none), or an IPv6 address as QHostAddress reads it, in
    // hexadecimal digits, ':' and '.' only (no spaces, no scope), that is no
    // multicast address (ff00::/8); an IPv4 text is no IPv6 address.
    // Link-local addresses (fe80::/10) are allowed. The prefix length is a
    // whole number from 0 to 128 in decimal digits alone (no sign, no spaces,
    // not empty). Faults are answered in the order address, prefix, gateway.
    static Ipv6Fault checkIpv6(const QString &address, const QString &prefix, const QString &gateway);
};

#endif // VZIPVALIDATOR_H
