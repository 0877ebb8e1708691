#include "stradarsearchresonse.h"

#include "vzBaseTool/vzbytetool.h"

#include <cstring>

QString stRadarSearchResonse::modelName() const
{
    const VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    return types ? types->deviceName(packet.type, packet.subType, packet.vendor, packet.idFlags & 1,
                                     (packet.idFlags >> 1) & 7)
                 : QString();
}

bool stRadarSearchResonse::hasCamera() const
{
    const VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    return types && types->hasCamera(packet.type, packet.subType, packet.vendor, packet.idFlags & 1,
                                     (packet.idFlags >> 1) & 7);
}

BoardKind stRadarSearchResonse::boardKind() const
{
    const VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    return types ? types->boardKind(packet.type, packet.subType, packet.vendor, packet.idFlags & 1) : BOARD_RADAR;
}

stRadarSearchResonse::stRadarSearchResonse()
{
    std::memset(&packet, 0, sizeof(packet));
}

bool stRadarSearchResonse::operator==(const stRadarSearchResonse &other) const
{
    const char *a = reinterpret_cast<const char *>(&packet);
    const char *b = reinterpret_cast<const char *>(&other.packet);
    return ip == other.ip
        && std::memcmp(a + 12, b + 12, 4) == 0
        && std::memcmp(a + 40, b + 40, 8) == 0;
}

bool stRadarSearchResonse::isBlockExtended(const QByteArray &block)
{
    return block.size() > 10 && uchar(block.at(10)) == FRAME_MARK_EXTEND;
}

bool stRadarSearchResonse::isBlockValid(const QByteArray &block)
{
    if (isBlockExtended(block)) {
        if (block.size() < RESPOND_PACKET_EX_SIZE)
            return false;
        return uchar(block.at(RESPOND_PACKET_EX_CHECKSUM_OFFSET))
            == uchar(VzByteTool::checkSum(block.constData(), RESPOND_PACKET_EX_CHECKSUM_OFFSET));
    }
    if (block.size() < RESPOND_PACKET_SIZE)
        return false;
    return uchar(block.at(RESPOND_PACKET_CHECKSUM_OFFSET))
        == uchar(VzByteTool::checkSum(block.constData(), RESPOND_PACKET_CHECKSUM_OFFSET));
}

bool stRadarSearchResonse::fromBlock(const QByteArray &block, int channel, stRadarSearchResonse &out,
                                     const QString &tcpIp, quint16 tcpPort)
{
    if (block.size() != RESPOND_PACKET_SIZE && block.size() != RESPOND_PACKET_EX_SIZE)
        return false;
    stRadarSearchResonse record;
    std::memcpy(&record.packet, block.constData(), size_t(block.size()));
    record.searchType = channel;
    if (channel == SEARCH_TCP) {
        record.ip = tcpIp;
        record.port = tcpPort;
    } else {
        record.ip = VzByteTool::ipToString(block, 28);
        record.port = DEVICE_PORT;
    }
    record.isExtend = uchar(block.at(10)) == FRAME_MARK_EXTEND && uchar(block.at(11)) != 2;
    out = record;
    return true;
}

void stRadarSearchResonse::sealBlock(RespondPacketEx &packet, quint8 cmd)
{
    const bool extended = reinterpret_cast<const uchar *>(&packet)[10] == FRAME_MARK_EXTEND;
    packet.header.cmd = cmd;
    packet.header.dataLen = extended ? RESPOND_PACKET_EX_DATA_LEN : RESPOND_PACKET_DATA_LEN;
    const char *bytes = reinterpret_cast<const char *>(&packet);
    packet.checkSum = quint8(VzByteTool::checkSum(bytes, RESPOND_PACKET_CHECKSUM_OFFSET));
    if (extended)
        packet.checkSumEx = quint8(VzByteTool::checkSum(bytes, RESPOND_PACKET_EX_CHECKSUM_OFFSET));
}

void registerVzMetaTypes()
{
    qRegisterMetaType<stRadarSearchResonse>("stRadarSearchResonse");
    qRegisterMetaType<RespondPacket>("RespondPacket");
    qRegisterMetaType<QVector<stRadarSearchResonse>>("QVector<stRadarSearchResonse>");
}
