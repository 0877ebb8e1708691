#ifndef STRADARBOARDPARAM_H
#define STRADARBOARDPARAM_H

#include "vzRadarScanner/stbcddatetime.h"
#include "vzBaseTool/stframeheader.h"

#include <QMetaType>
#include <cstddef>

constexpr int RADARBOARDPARAM_SIZE = 92;
constexpr int RADARBOARDPARAM_CHECKSUM_OFFSET = 91;
constexpr int RADARBOARDPARAM_SUM_END = 88; // bytes 0..87 are summed

#pragma pack(push, 1)
// Board parameter block of the radar family (92 bytes, little-endian).
//
// The same bytes carry one of two layouts, chosen by the device's model: the
// standard layout and the layout of the RDM-J13 and RDM-J13C models. Both
// share the header, radarTime (44), frequency (74) and frequencyNum (75); the
// J13 fields overlay the standard ones at 52..68. `data` and `reserved88` are
// the raw views of bytes 12..87 and 88..90. A block always travels and is
// stored as a whole: writers start from the block read and change only their
// own fields.
struct stRadarBoardParam {
    stFrameHeader header;                // 0: only cmd is replaced on write

    union {
        quint8 data[76];                 // 12..87
        struct {                         // standard layout
            float northAngle;            // 12: degrees
            float rollAngle;             // 16: degrees
            float pitchAngle;            // 20: degrees
            qint32 longitude;            // 24: whole number
            qint32 latitude;             // 28: whole number
            float height;                // 32
            float horizontalAngle;       // 36: degrees
            quint32 selfCheckState;      // 40: status value, read-only
            stBcdDateTime radarTime;     // 44: the radar's clock (both layouts)
            float checkThreshold;        // 52
            float cfarThreshold;         // 56
            quint8 clutterUnitNum;       // 60
            quint8 filteringNum;         // 61
            quint8 forgetFactor;         // 62: frames
            quint8 clutterDopplerUnit;   // 63
            quint16 distanceUnit;        // 64
            quint16 crossThreshold;      // 66
            qint16 vtune1;               // 68: hundredths
            qint16 vtune2;               // 70: hundredths
            quint8 frameRate;            // 72: 0 low, 1 high
            quint8 antennaPointing;      // 73: 0 auto scan, 1 left, 2 centre, 3 right
            quint8 frequency;            // 74: channel index, 0 = channel 1 (both layouts)
            quint8 frequencyNum;         // 75: channel count, 0 = model default (both layouts)
            quint8 waveType;             // 76: 0 old waveform, else new
            quint8 installPitchAngle;    // 77: 0.1 degree
            quint8 installHeight;        // 78: 0.1 m
            quint8 reserved79;           // 79
            quint8 sensibility;          // 80
            quint8 crossEnable;          // 81: non-zero = on
            quint8 nearCrossEnable;      // 82: non-zero = on
            quint8 timeMode;             // 83: 0 off, 1 NTP, 2 GPS, 3 PTP
            quint8 reserved84[4];        // 84
        };
        struct {                         // J13 layout (its own fields only)
            quint8 j13Unused12[40];      // 12..51 (radarTime at 44)
            float cfar1Threshold;        // 52
            float cfar2Threshold;        // 56
            float azim;                  // 60
            float dfft;                  // 64
            quint8 microWaveVersion;     // 68: read-only
            quint8 j13Unused69[19];      // 69..87 (frequency at 74, frequencyNum at 75)
        };
    };

    union {
        quint8 reserved88[3];            // 88..90: not covered by the checksum
        struct {                         // standard layout
            quint8 power;                // 88: index into the model's power list
            quint8 powerTable;           // 89: 0 = dBm list, else model-dependent list
            quint8 cycle;                // 90: 0..15
        };
    };

    quint8 checkSum;                     // 91: low 8 bits of the sum of bytes 0..87
};
#pragma pack(pop)

static_assert(sizeof(stRadarBoardParam) == RADARBOARDPARAM_SIZE, "stRadarBoardParam is 92 bytes");
static_assert(offsetof(stRadarBoardParam, checkSum) == RADARBOARDPARAM_CHECKSUM_OFFSET, "checksum at 91");
static_assert(offsetof(stRadarBoardParam, data) == 12, "data at 12");
static_assert(offsetof(stRadarBoardParam, reserved88) == 88, "reserved88 at 88");
// Standard layout
static_assert(offsetof(stRadarBoardParam, northAngle) == 12, "northAngle at 12");
static_assert(offsetof(stRadarBoardParam, rollAngle) == 16, "rollAngle at 16");
static_assert(offsetof(stRadarBoardParam, pitchAngle) == 20, "pitchAngle at 20");
static_assert(offsetof(stRadarBoardParam, longitude) == 24, "longitude at 24");
static_assert(offsetof(stRadarBoardParam, latitude) == 28, "latitude at 28");
static_assert(offsetof(stRadarBoardParam, height) == 32, "height at 32");
static_assert(offsetof(stRadarBoardParam, horizontalAngle) == 36, "horizontalAngle at 36");
static_assert(offsetof(stRadarBoardParam, selfCheckState) == 40, "selfCheckState at 40");
static_assert(offsetof(stRadarBoardParam, radarTime) == 44, "radarTime at 44");
static_assert(offsetof(stRadarBoardParam, checkThreshold) == 52, "checkThreshold at 52");
static_assert(offsetof(stRadarBoardParam, cfarThreshold) == 56, "cfarThreshold at 56");
static_assert(offsetof(stRadarBoardParam, clutterUnitNum) == 60, "clutterUnitNum at 60");
static_assert(offsetof(stRadarBoardParam, filteringNum) == 61, "filteringNum at 61");
static_assert(offsetof(stRadarBoardParam, forgetFactor) == 62, "forgetFactor at 62");
static_assert(offsetof(stRadarBoardParam, clutterDopplerUnit) == 63, "clutterDopplerUnit at 63");
static_assert(offsetof(stRadarBoardParam, distanceUnit) == 64, "distanceUnit at 64");
static_assert(offsetof(stRadarBoardParam, crossThreshold) == 66, "crossThreshold at 66");
static_assert(offsetof(stRadarBoardParam, vtune1) == 68, "vtune1 at 68");
static_assert(offsetof(stRadarBoardParam, vtune2) == 70, "vtune2 at 70");
static_assert(offsetof(stRadarBoardParam, frameRate) == 72, "frameRate at 72");
static_assert(offsetof(stRadarBoardParam, antennaPointing) == 73, "antennaPointing at 73");
static_assert(offsetof(stRadarBoardParam, frequency) == 74, "frequency at 74");
static_assert(offsetof(stRadarBoardParam, frequencyNum) == 75, "frequencyNum at 75");
static_assert(offsetof(stRadarBoardParam, waveType) == 76, "waveType at 76");
static_assert(offsetof(stRadarBoardParam, installPitchAngle) == 77, "installPitchAngle at 77");
static_assert(offsetof(stRadarBoardParam, installHeight) == 78, "installHeight at 78");
static_assert(offsetof(stRadarBoardParam, reserved79) == 79, "reserved79 at 79");
static_assert(offsetof(stRadarBoardParam, sensibility) == 80, "sensibility at 80");
static_assert(offsetof(stRadarBoardParam, crossEnable) == 81, "crossEnable at 81");
static_assert(offsetof(stRadarBoardParam, nearCrossEnable) == 82, "nearCrossEnable at 82");
static_assert(offsetof(stRadarBoardParam, timeMode) == 83, "timeMode at 83");
static_assert(offsetof(stRadarBoardParam, reserved84) == 84, "reserved84 at 84");
static_assert(offsetof(stRadarBoardParam, power) == 88, "power at 88");
static_assert(offsetof(stRadarBoardParam, powerTable) == 89, "powerTable at 89");
static_assert(offsetof(stRadarBoardParam, cycle) == 90, "cycle at 90");
// J13 layout
static_assert(offsetof(stRadarBoardParam, cfar1Threshold) == 52, "cfar1Threshold at 52");
static_assert(offsetof(stRadarBoardParam, cfar2Threshold) == 56, "cfar2Threshold at 56");
static_assert(offsetof(stRadarBoardParam, azim) == 60, "azim at 60");
static_assert(offsetof(stRadarBoardParam, dfft) == 64, "dfft at 64");
static_assert(offsetof(stRadarBoardParam, microWaveVersion) == 68, "microWaveVersion at 68");
static_assert(offsetof(stRadarBoardParam, j13Unused69) == 69, "J13 tail at 69");

Q_DECLARE_METATYPE(stRadarBoardParam)

#endif // STRADARBOARDPARAM_H
