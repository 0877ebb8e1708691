#ifndef STVORTABOARDPARAM_H
#define STVORTABOARDPARAM_H

#include "vzRadarScanner/stbcddatetime.h"
#include "vzBaseTool/stframeheader.h"

#include <QMetaType>
#include <QString>
#include <cstddef>

constexpr int VORTABOARDPARAM_SIZE = 324;
constexpr int VORTABOARDPARAM_CHECKSUM_OFFSET = 320;
constexpr int VORTABOARDPARAM_SUM_END = 320; // bytes 0..319 are summed
constexpr int VORTA_TEXT_SIZE = 40;          // platform and NTP server texts

#pragma pack(push, 1)
// Board parameter block of the control-unit family (324 bytes,
// little-endian). Reserved bytes are never interpreted: a writer starts from
// the block read and changes only its own fields, the command byte and the
// checksum, so every other byte goes back as it came. Addresses are four
// bytes in text order (a.b.c.d = bytes n .. n+3).
struct stVortaBoardParam {
    stFrameHeader header;                      // 0: only cmd is replaced on write
    quint8 innerIp[4];                         // 12: internal network port
    quint8 innerSubnetMask[4];                 // 16
    quint8 innerGateway[4];                    // 20
    char platformMainAddress[VORTA_TEXT_SIZE]; // 24: IPv4 or domain name, GBK, zero-terminated
    quint32 platformMainPort;                  // 64
    char platformBackupAddress[VORTA_TEXT_SIZE]; // 68
    quint32 platformBackupPort;                // 108
    stBcdDateTime vortaTime;                   // 112: the unit's clock; shown only
    quint8 algoMainAddress[4];                 // 120: signal-timing algorithm server
    quint32 algoMainPort;                      // 124
    quint8 algoBackupAddress[4];               // 128
    quint32 algoBackupPort;                    // 132
    char ntpServerAddress[VORTA_TEXT_SIZE];    // 136
    quint8 reserved176[4];                     // 176
    quint8 configServerAddress[4];             // 180: platform configuration server
    quint32 configServerPort;                  // 184
    quint8 ntpEnable;                          // 188: non-zero = on
    quint8 errorCheckMode;                     // 189: 1 voltage, 2 current detection
    quint16 currentThreshold;                  // 190
    quint8 password[4];                        // 192: digits 1..3; all zero = none. A secret.
    quint8 errorCheckEnable;                   // 196: 1 = on
    quint8 detectorErrorNum;                   // 197
    quint8 faultAction;                        // 198: 1 yellow flashing, 2 report only
    quint8 faultCheckCount;                    // 199
    quint8 greenConflictEnable;                // 200: 1 = on
    quint8 redGreenConflictEnable;             // 201: 1 = on
    quint8 redLightOffEnable;                  // 202: 1 = on
    quint8 yellowFlashEnable;                  // 203: 1 = on
    quint8 lightBoardVersion[8];               // 204: lamp-driver board version
    quint8 greenConflictAction;                // 212: 0 report only, 1 degrade and report
    quint8 redGreenConflictAction;             // 213
    quint8 redLightOffAction;                  // 214
    quint8 greenFaultAction;                   // 215
    quint8 yellowFaultAction;                  // 216
    quint8 redFaultAction;                     // 217
    quint8 busCommMode;                        // 218: bus priority link, 1 IO, 2 serial, 3 network
    quint8 busParity;                          // 219: 'O', 'E' or 'N'
    quint8 busIp[4];                           // 220: read-only
    quint32 busPort;                           // 224
    quint32 busBaudRate;                       // 228: 2400, 7800, 9600 or 115200
    quint8 busDataBits;                        // 232: 7 or 8
    quint8 busStopBits;                        // 233: 1 or 2
    quint8 busMaxTime;                         // 234
    quint8 configDelay;                        // 235: delay before a new configuration applies
    quint8 reserved236[84];                    // 236
    quint8 checkSum;                           // 320: low 8 bits of the sum of bytes 0..319
    quint8 reserved321[3];                     // 321

    // A text field: the bytes up to the first NUL, never past the field,
    // decoded from GBK.
    static QString readText(const char (&field)[VORTA_TEXT_SIZE]);
    // Stores at most 39 GBK bytes of text, cut on a character boundary, and
    // one NUL after them; the field's bytes after that NUL keep their values.
    static void writeText(char (&field)[VORTA_TEXT_SIZE], const QString &text);
    // "%1.%2.%3.%4.%5.%6.%7.%8", each byte in lower-case hexadecimal.
    QString lightBoardVersionText() const;
};
#pragma pack(pop)

static_assert(sizeof(stVortaBoardParam) == VORTABOARDPARAM_SIZE, "stVortaBoardParam is 324 bytes");
static_assert(offsetof(stVortaBoardParam, innerIp) == 12, "innerIp at 12");
static_assert(offsetof(stVortaBoardParam, innerSubnetMask) == 16, "innerSubnetMask at 16");
static_assert(offsetof(stVortaBoardParam, innerGateway) == 20, "innerGateway at 20");
static_assert(offsetof(stVortaBoardParam, platformMainAddress) == 24, "platformMainAddress at 24");
static_assert(offsetof(stVortaBoardParam, platformMainPort) == 64, "platformMainPort at 64");
static_assert(offsetof(stVortaBoardParam, platformBackupAddress) == 68, "platformBackupAddress at 68");
static_assert(offsetof(stVortaBoardParam, platformBackupPort) == 108, "platformBackupPort at 108");
static_assert(offsetof(stVortaBoardParam, vortaTime) == 112, "vortaTime at 112");
static_assert(offsetof(stVortaBoardParam, algoMainAddress) == 120, "algoMainAddress at 120");
static_assert(offsetof(stVortaBoardParam, algoMainPort) == 124, "algoMainPort at 124");
static_assert(offsetof(stVortaBoardParam, algoBackupAddress) == 128, "algoBackupAddress at 128");
static_assert(offsetof(stVortaBoardParam, algoBackupPort) == 132, "algoBackupPort at 132");
static_assert(offsetof(stVortaBoardParam, ntpServerAddress) == 136, "ntpServerAddress at 136");
static_assert(offsetof(stVortaBoardParam, reserved176) == 176, "reserved176 at 176");
static_assert(offsetof(stVortaBoardParam, configServerAddress) == 180, "configServerAddress at 180");
static_assert(offsetof(stVortaBoardParam, configServerPort) == 184, "configServerPort at 184");
static_assert(offsetof(stVortaBoardParam, ntpEnable) == 188, "ntpEnable at 188");
static_assert(offsetof(stVortaBoardParam, errorCheckMode) == 189, "errorCheckMode at 189");
static_assert(offsetof(stVortaBoardParam, currentThreshold) == 190, "currentThreshold at 190");
static_assert(offsetof(stVortaBoardParam, password) == 192, "password at 192");
static_assert(offsetof(stVortaBoardParam, errorCheckEnable) == 196, "errorCheckEnable at 196");
static_assert(offsetof(stVortaBoardParam, detectorErrorNum) == 197, "detectorErrorNum at 197");
static_assert(offsetof(stVortaBoardParam, faultAction) == 198, "faultAction at 198");
static_assert(offsetof(stVortaBoardParam, faultCheckCount) == 199, "faultCheckCount at 199");
static_assert(offsetof(stVortaBoardParam, greenConflictEnable) == 200, "greenConflictEnable at 200");
static_assert(offsetof(stVortaBoardParam, redGreenConflictEnable) == 201, "redGreenConflictEnable at 201");
static_assert(offsetof(stVortaBoardParam, redLightOffEnable) == 202, "redLightOffEnable at 202");
static_assert(offsetof(stVortaBoardParam, yellowFlashEnable) == 203, "yellowFlashEnable at 203");
static_assert(offsetof(stVortaBoardParam, lightBoardVersion) == 204, "lightBoardVersion at 204");
static_assert(offsetof(stVortaBoardParam, greenConflictAction) == 212, "greenConflictAction at 212");
static_assert(offsetof(stVortaBoardParam, redGreenConflictAction) == 213, "redGreenConflictAction at 213");
static_assert(offsetof(stVortaBoardParam, redLightOffAction) == 214, "redLightOffAction at 214");
static_assert(offsetof(stVortaBoardParam, greenFaultAction) == 215, "greenFaultAction at 215");
static_assert(offsetof(stVortaBoardParam, yellowFaultAction) == 216, "yellowFaultAction at 216");
static_assert(offsetof(stVortaBoardParam, redFaultAction) == 217, "redFaultAction at 217");
static_assert(offsetof(stVortaBoardParam, busCommMode) == 218, "busCommMode at 218");
static_assert(offsetof(stVortaBoardParam, busParity) == 219, "busParity at 219");
static_assert(offsetof(stVortaBoardParam, busIp) == 220, "busIp at 220");
static_assert(offsetof(stVortaBoardParam, busPort) == 224, "busPort at 224");
static_assert(offsetof(stVortaBoardParam, busBaudRate) == 228, "busBaudRate at 228");
static_assert(offsetof(stVortaBoardParam, busDataBits) == 232, "busDataBits at 232");
static_assert(offsetof(stVortaBoardParam, busStopBits) == 233, "busStopBits at 233");
static_assert(offsetof(stVortaBoardParam, busMaxTime) == 234, "busMaxTime at 234");
static_assert(offsetof(stVortaBoardParam, configDelay) == 235, "configDelay at 235");
static_assert(offsetof(stVortaBoardParam, reserved236) == 236, "reserved236 at 236");
static_assert(offsetof(stVortaBoardParam, checkSum) == VORTABOARDPARAM_CHECKSUM_OFFSET, "checksum at 320");
static_assert(offsetof(stVortaBoardParam, reserved321) == 321, "reserved321 at 321");

Q_DECLARE_METATYPE(stVortaBoardParam)

#endif // STVORTABOARDPARAM_H
