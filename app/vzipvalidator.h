#ifndef VZIPVALIDATOR_H
#define VZIPVALIDATOR_H

#include <QString>

// Text checks of the address fields of the detail panel.
class VzIpValidator
{
public:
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
};

#endif // VZIPVALIDATOR_H
