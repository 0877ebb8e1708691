#include "vzcamerareply.h"

#include "vzparamclient.h"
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

} // namespace

quint16 VzCameraReply::cameraPort(int index)
{
    return quint16(CAMERA_PORT_BASE + CAMERA_PORT_STEP * index);
}

bool VzCameraReply::parse(const QByteArray &answer, RespondPacket &out)
{
    if (!VzParamClient::isNetAnswer(answer))
        return false;
    std::memcpy(&out, answer.constData(), sizeof(RespondPacket));
    return true;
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
