/*
 * Talks to one device through one-shot exchanges with VzByteTool::sendAndReceive, each to ip:port
 * under the current timeout. A read sends a bare 12-byte request frame and checks the answer with
 * isAnswer; for board blocks, the command, size and checksum positions come from VzBoardBlock's
 * rule for the kind. A write sends the caller's block unchanged and succeeds only when the device
 * echoes the same bytes back.
 */
#include "vzparamclient.h"

#include "stradarsearchresonse.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzframecodec.h"
#include "vzboardblock.h"

#include <cstring>

VzParamClient::VzParamClient(const QString &ip, quint16 port)
    : ip(ip)
    , port(port)
{
}

void VzParamClient::setTimeout(int ms)
{
    timeout = ms;
}

QByteArray VzParamClient::requestFrame(quint8 cmd)
{
    return VzFrameCodec::bytes(VzFrameCodec::header(cmd, 0));
}

bool VzParamClient::readBlock(BoardKind kind, void *out)
{
    const VzBoardBlock::Rule &rule = *VzBoardBlock::rule(kind);
    const QByteArray answer = VzByteTool::sendAndReceive(ip, port, requestFrame(rule.getCmd), timeout);
    if (answer.size() < rule.size)
        return false;
    // The copy comes before the check, so out holds the received bytes even when isAnswer then
    // rejects them.
    std::memcpy(out, answer.constData(), size_t(rule.size));
    return isAnswer(answer, rule.getCmd, rule.size, rule.checksumOffset, rule.sumEnd);
}

bool VzParamClient::isAnswer(const QByteArray &answer, quint8 cmd, int size, int checksumOffset, int sumEnd)
{
    // A frame head, the command asked for, the block's length and its checksum.
    if (answer.size() < size || size < FRAME_HEADER_SIZE || checksumOffset >= size || sumEnd > size)
        return false;
    const char *bytes = answer.constData();
    // Bytes 0..3 must be the magic, byte 4 the command, and bytes 8..9 the length after the
    // 12-byte header. The checksum is the low 8 bits of the sum of bytes 0..sumEnd-1. For the
    // standard block that means length 104 and byte 112 equal to the sum of bytes 0..111.
    return VzByteTool::toUInt32(answer, 0) == FRAME_MAGIC && quint8(bytes[4]) == cmd
        && VzByteTool::toUInt16(answer, 8) == size - FRAME_HEADER_SIZE
        && uchar(bytes[checksumOffset]) == uchar(VzByteTool::sumRange(bytes, 0, sumEnd));
}

bool VzParamClient::writeBlock(const void *block, int size)
{
    const QByteArray request(static_cast<const char *>(block), size);
    // Any answer other than an exact echo of the request counts as a failure.
    return VzByteTool::sendAndReceive(ip, port, request, timeout) == request;
}

bool VzParamClient::writeBoardBlock(BoardKind kind, const void *block)
{
    return writeBlock(block, VzBoardBlock::rule(kind)->size);
}

bool VzParamClient::isNetAnswer(const QByteArray &answer)
{
    // In both formats the checksum covers every byte before it, so sumEnd equals the checksum
    // offset.
    if (stRadarSearchResonse::isBlockExtended(answer))
        return isAnswer(answer, CMD_GET_NET_PARAM, RESPOND_PACKET_EX_SIZE, RESPOND_PACKET_EX_CHECKSUM_OFFSET,
                        RESPOND_PACKET_EX_CHECKSUM_OFFSET);
    return isAnswer(answer, CMD_GET_NET_PARAM, RESPOND_PACKET_SIZE, RESPOND_PACKET_CHECKSUM_OFFSET,
                    RESPOND_PACKET_CHECKSUM_OFFSET);
}

bool VzParamClient::getNetParam(RespondPacket &out)
{
    const QByteArray answer =
        VzByteTool::sendAndReceive(ip, port, requestFrame(CMD_GET_NET_PARAM), timeout);
    if (answer.size() < RESPOND_PACKET_SIZE)
        return false;
    // out receives only 116 bytes, but isNetAnswer checks the whole answer, so an extended answer
    // is checked in full before it is accepted.
    std::memcpy(&out, answer.constData(), RESPOND_PACKET_SIZE);
    return isNetAnswer(answer);
}

bool VzParamClient::getVortaBoardParam(stVortaBoardParam &out)
{
    return readBlock(BOARD_VORTA, &out);
}

bool VzParamClient::getRadarBoardParam(stRadarBoardParam &out)
{
    return readBlock(BOARD_RADAR, &out);
}

bool VzParamClient::getMaintenanceBoardParam(stMaintenanceBoardParam &out)
{
    return readBlock(BOARD_MAINTENANCE, &out);
}

bool VzParamClient::setNetParam(const RespondPacket &block)
{
    return writeBlock(&block, RESPOND_PACKET_SIZE);
}

bool VzParamClient::setVortaBoardParam(const stVortaBoardParam &block)
{
    return writeBoardBlock(BOARD_VORTA, &block);
}

bool VzParamClient::setRadarBoardParam(const stRadarBoardParam &block)
{
    return writeBoardBlock(BOARD_RADAR, &block);
}

bool VzParamClient::setMaintenanceBoardParam(const stMaintenanceBoardParam &block)
{
    return writeBoardBlock(BOARD_MAINTENANCE, &block);
}
