#ifndef STMAINTENANCEBOARDPARAM_H
#define STMAINTENANCEBOARDPARAM_H

#include "vzBaseTool/stframeheader.h"

#include <QMetaType>
#include <QString>
#include <cstddef>

constexpr int MAINTENANCEBOARDPARAM_SIZE = 92;
constexpr int MAINTENANCEBOARDPARAM_CHECKSUM_OFFSET = 91;
constexpr int MAINTENANCEBOARDPARAM_SUM_END = 88; // bytes 0..87 are summed
constexpr int MAINTENANCE_SIM_SERIAL_SIZE = 63;   // bytes 28..90

#pragma pack(push, 1)
// Board parameter block of the maintenance board family (92 bytes,
// little-endian). A block always travels whole: a writer starts from the
// block read and changes only its own fields, the command byte and the
// checksum, so every other byte goes back as it came.
struct stMaintenanceBoardParam {
    stFrameHeader header;        // 0: only cmd is replaced on write
    quint8 serial1Baud;          // 12: index into the baud-rate list
    quint8 serial2Baud;          // 13
    quint8 serial3Baud;          // 14
    quint8 serial4Baud;          // 15
    quint16 roadId;              // 16: intersection number
    quint16 heartbeatFrequency;  // 18: heartbeat rate
    quint8 serverIp[4];          // 20: first octet first
    quint16 serverPort;          // 24
    quint8 relay1;               // 26: 0 = on (box ticked), 1 = off
    quint8 relay2;               // 27
    quint8 simSerial[MAINTENANCE_SIM_SERIAL_SIZE]; // 28: SIM-card serial, zero-terminated text; read-only
    quint8 checkSum;             // 91: low 8 bits of the sum of bytes 0..87 (88..90 not covered)

    // The SIM-card serial: UTF-8 text up to the first zero byte, never past byte 90.
    QString simSerialText() const;
};
#pragma pack(pop)

static_assert(sizeof(stMaintenanceBoardParam) == MAINTENANCEBOARDPARAM_SIZE, "stMaintenanceBoardParam is 92 bytes");
static_assert(offsetof(stMaintenanceBoardParam, serial1Baud) == 12, "serial1Baud at 12");
static_assert(offsetof(stMaintenanceBoardParam, serial2Baud) == 13, "serial2Baud at 13");
static_assert(offsetof(stMaintenanceBoardParam, serial3Baud) == 14, "serial3Baud at 14");
static_assert(offsetof(stMaintenanceBoardParam, serial4Baud) == 15, "serial4Baud at 15");
static_assert(offsetof(stMaintenanceBoardParam, roadId) == 16, "roadId at 16");
static_assert(offsetof(stMaintenanceBoardParam, heartbeatFrequency) == 18, "heartbeatFrequency at 18");
static_assert(offsetof(stMaintenanceBoardParam, serverIp) == 20, "serverIp at 20");
static_assert(offsetof(stMaintenanceBoardParam, serverPort) == 24, "serverPort at 24");
static_assert(offsetof(stMaintenanceBoardParam, relay1) == 26, "relay1 at 26");
static_assert(offsetof(stMaintenanceBoardParam, relay2) == 27, "relay2 at 27");
static_assert(offsetof(stMaintenanceBoardParam, simSerial) == 28, "simSerial at 28");
static_assert(offsetof(stMaintenanceBoardParam, checkSum) == MAINTENANCEBOARDPARAM_CHECKSUM_OFFSET, "checksum at 91");

Q_DECLARE_METATYPE(stMaintenanceBoardParam)

#endif // STMAINTENANCEBOARDPARAM_H
