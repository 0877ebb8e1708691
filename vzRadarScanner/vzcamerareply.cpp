#include "vzcamerareply.h"

#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzdevicetypemanager.h"

#include <cstring>

namespace {

QString hexUpper(uint value)
{
    return QString::number(value, 16).toUpper();
}

QString dotted(const quint8 *b)
{
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

// Head, command, length field and checksum of the first 116 bytes.
bool headOk(const quint8 *bytes, int available)
{
    if (available < RESPOND_PACKET_SIZE)
        return false;
    const quint32 magic = quint32(bytes[0]) | (quint32(bytes[1]) << 8) | (quint32(bytes[2]) << 16)
        | (quint32(bytes[3]) << 24);
    if (magic != FRAME_MAGIC)
        return false;
    if (bytes[4] != CMD_GET_NET_PARAM)
        return false;
    const int dataLen = bytes[8] | (bytes[9] << 8);
    if (dataLen != RESPOND_PACKET_DATA_LEN && dataLen != RESPOND_PACKET_EX_DATA_LEN)
        return false;
    unsigned sum = 0;
    for (int i = 0; i < RESPOND_PACKET_CHECKSUM_OFFSET; ++i)
        sum += bytes[i];
    return quint8(sum) == bytes[RESPOND_PACKET_CHECKSUM_OFFSET];
}

} // namespace

quint16 VzCameraReply::cameraPort(int index)
{
    return quint16(CAMERA_PORT_BASE + CAMERA_PORT_STEP * index);
}

bool VzCameraReply::parse(const QByteArray &answer, RespondPacket &out)
{
    const auto *bytes = reinterpret_cast<const quint8 *>(answer.constData());
    if (!headOk(bytes, answer.size()))
        return false;
    const int dataLen = bytes[8] | (bytes[9] << 8);
    if (answer.size() < FRAME_HEADER_SIZE + dataLen)
        return false;
    std::memcpy(&out, bytes, sizeof(RespondPacket));
    return true;
}

bool VzCameraReply::isCameraBlock(const RespondPacket &block)
{
    return headOk(reinterpret_cast<const quint8 *>(&block), int(sizeof(block)));
}

VzCameraReply::Texts VzCameraReply::describe(const RespondPacket &p)
{
    Texts t;
    t.ip = dotted(p.ip);
    t.mask = dotted(p.mask);
    t.gateway = dotted(p.gateway);
    std::memcpy(t.mac, p.mac, sizeof(t.mac));
    t.softwareVersion = QStringLiteral("%1.%2.%3.%4.%5.%6")
                            .arg(p.subType, 0, 16)
                            .arg(p.softwareVersion[3] >> 4, 0, 16)
                            .arg(p.softwareVersion[3] & 0x0F, 0, 16)
                            .arg(p.softwareVersion[2], 0, 16)
                            .arg(p.softwareVersion[1], 0, 16)
                            .arg(p.softwareVersion[0], 0, 16)
                            .toUpper();
    t.firmwareVersion = hexUpper(p.firmwareVersion);
    t.serial = hexUpper(p.serial);
    t.name = VzByteTool::fromDeviceText(p.name, DEVICE_NAME_SIZE);
    if (const VzDeviceTypeManager *types = VzDeviceTypeManager::instance())
        t.model = types->deviceName(p.type, p.subType, p.vendor, p.idFlags & 1, (p.idFlags >> 1) & 7);
    return t;
}
