/*
 * Copies, reads and writes the general settings record. readJson fills every member from a
 * settings JSON object, with a fallback for each key, and writeJson emits the same keys back, so
 * saving after a load keeps the file's values. Both copy operations share copyValues, which moves
 * only the ten setting values and leaves QObject parentage alone.
 */
#include "vzgeneralcfgitem.h"

#include <QJsonValue>

namespace {
// These texts must match the settings file exactly, misspellings included; changing one makes
// existing files read as if the key were missing.
const QString KEY_NETWORK_TIMEOUT = QStringLiteral("NetworkDefaultTimeout");
const QString KEY_CONFIG_PORT = QStringLiteral("ArmDefaultConfigPort");
const QString KEY_UPGRADE_PORT = QStringLiteral("ArmDefaultUpgradePort");
const QString KEY_CONNECT_MODE = QStringLiteral("DeviceDefaultConnectModeIndex");
const QString KEY_BIND_IP = QStringLiteral("DefaultBindIPIndex");
const QString KEY_FIRMWARE_PATH = QStringLiteral("LastFirmwarePath");
const QString KEY_CORRECT_GPS = QStringLiteral("CrorectGps");
const QString KEY_SEARCH_MODE = QStringLiteral("DefaultSearchMode");
const QString KEY_PACKET_SIZE = QStringLiteral("nUpdgradePacketSize");
const QString KEY_PARAM_FILE_KEY = QStringLiteral("ParamFileKey");

// Used only when the packet-size key is absent; a present value that is not a number still gives
// 0.
constexpr int DEFAULT_PACKET_SIZE = 2560;
} // namespace

VzGeneralCfgItem::VzGeneralCfgItem(QObject *parent)
    : QObject(parent)
{
}

VzGeneralCfgItem::VzGeneralCfgItem(const VzGeneralCfgItem &other)
    : QObject(nullptr)
{
    copyValues(other);
}

VzGeneralCfgItem &VzGeneralCfgItem::operator=(const VzGeneralCfgItem &other)
{
    if (this != &other)
        copyValues(other);
    return *this;
}

void VzGeneralCfgItem::copyValues(const VzGeneralCfgItem &other)
{
    NetworkDefaultTimeout = other.NetworkDefaultTimeout;
    ArmDefaultConfigPort = other.ArmDefaultConfigPort;
    ArmDefaultUpgradePort = other.ArmDefaultUpgradePort;
    DeviceDefaultConnectModeIndex = other.DeviceDefaultConnectModeIndex;
    DefaultBindIPIndex = other.DefaultBindIPIndex;
    LastFirmwarePath = other.LastFirmwarePath;
    CrorectGps = other.CrorectGps;
    DefaultSearchMode = other.DefaultSearchMode;
    nUpdgradePacketSize = other.nUpdgradePacketSize;
    ParamFileKey = other.ParamFileKey;
}

void VzGeneralCfgItem::readJson(const QJsonObject &object)
{
    // A missing key gives 0, not the member's initial value: a file without NetworkDefaultTimeout
    // leaves 0, not 1000.
    NetworkDefaultTimeout = object.value(KEY_NETWORK_TIMEOUT).toInt(0);
    ArmDefaultConfigPort = object.value(KEY_CONFIG_PORT).toInt(0);
    ArmDefaultUpgradePort = object.value(KEY_UPGRADE_PORT).toInt(0);
    DeviceDefaultConnectModeIndex = object.value(KEY_CONNECT_MODE).toInt(0);
    DefaultBindIPIndex = object.value(KEY_BIND_IP).toInt(0);
    DefaultSearchMode = object.value(KEY_SEARCH_MODE).toInt(0);
    LastFirmwarePath = object.value(KEY_FIRMWARE_PATH).toString();
    CrorectGps = object.value(KEY_CORRECT_GPS).toBool(false);
    // contains() separates an absent key, which gives 2560, from a present one that is not a
    // number, which gives 0.
    nUpdgradePacketSize = object.contains(KEY_PACKET_SIZE)
        ? object.value(KEY_PACKET_SIZE).toInt(0)
        : DEFAULT_PACKET_SIZE;
    const QJsonValue key = object.value(KEY_PARAM_FILE_KEY);
    // Only the low byte is kept, so 300 is read as 44. A non-number, such as a string, falls back
    // to PARAM_FILE_KEY.
    ParamFileKey = key.isDouble() ? (key.toInt(PARAM_FILE_KEY) & 0xFF) : PARAM_FILE_KEY;
}

void VzGeneralCfgItem::writeJson(QJsonObject &object) const
{
    object.insert(KEY_NETWORK_TIMEOUT, NetworkDefaultTimeout);
    object.insert(KEY_CONFIG_PORT, ArmDefaultConfigPort);
    object.insert(KEY_UPGRADE_PORT, ArmDefaultUpgradePort);
    object.insert(KEY_CONNECT_MODE, DeviceDefaultConnectModeIndex);
    object.insert(KEY_BIND_IP, DefaultBindIPIndex);
    object.insert(KEY_FIRMWARE_PATH, LastFirmwarePath);
    object.insert(KEY_CORRECT_GPS, CrorectGps);
    object.insert(KEY_SEARCH_MODE, DefaultSearchMode);
    object.insert(KEY_PACKET_SIZE, nUpdgradePacketSize);
    // Left out at the default, so a file that never had the key gains none; reading the file back
    // gives the default either way.
    if (ParamFileKey != PARAM_FILE_KEY)
        object.insert(KEY_PARAM_FILE_KEY, ParamFileKey);
}
