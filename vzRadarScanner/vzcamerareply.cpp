/*
 * Gives a camera's port from its index and turns its network-block answer into display texts:
 * parse checks an answer and copies its base block, describe formats that copy.
 */
#include "vzcamerareply.h"

#include "stradarsearchresonse.h"
#include "vzparamclient.h"
#include "vzBaseTool/vzbytetool.h"

#include <cstring>

quint16 VzCameraReply::cameraPort(int index)
{
    // Example: index 2 gives base plus two steps, 4208 by the header's list.
    return quint16(CAMERA_PORT_BASE + CAMERA_PORT_STEP * index);
}

bool VzCameraReply::parse(const QByteArray &answer, RespondPacket &out)
{
    if (!VzParamClient::isNetAnswer(answer))
        return false;
    // Only sizeof(RespondPacket) bytes are copied, so the extra bytes of an extended answer are
    // dropped.
    std::memcpy(&out, answer.constData(), sizeof(RespondPacket));
    return true;
}

VzCameraReply::Texts VzCameraReply::describe(const RespondPacket &p)
{
    Texts t;
    t.ip = stRadarSearchResonse::dottedText(p.ip);
    t.mask = stRadarSearchResonse::dottedText(p.mask);
    t.gateway = stRadarSearchResonse::dottedText(p.gateway);
    std::memcpy(t.mac, p.mac, sizeof(t.mac));
    t.softwareVersion = stRadarSearchResonse::softwareVersionText(p);
    t.firmwareVersion = stRadarSearchResonse::hexUpper(p.firmwareVersion);
    t.serial = stRadarSearchResonse::hexUpper(p.serial);
    t.name = VzByteTool::fromDeviceText(p.name, DEVICE_NAME_SIZE);
    t.model = stRadarSearchResonse::modelNameOf(p);
    return t;
}
