/*
 * Reads, builds and merges parameter files. parse copies the network block and checks its sum,
 * derives the board kind from the model, then copies and checks the board block that kind needs,
 * reporting the first check that fails. compose builds the unscrambled bytes in the other
 * direction, and scramble XORs them for storage. The merge functions copy fixed byte ranges of a
 * file's block into the device's own block and reseal it, ready to be written back.
 */
#include "vzparamsetfile.h"

#include "stradarsearchresonse.h"
#include "vzboardblock.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzgeneralcfg.h"
#include "vzBaseTool/vzgeneralcfgitem.h"

#include <cstring>

namespace {

quint8 *bytes(void *block)
{
    return static_cast<quint8 *>(block);
}

const quint8 *bytes(const void *block)
{
    return static_cast<const quint8 *>(block);
}

// Copies bytes from..to (inclusive) of one block into the other.
void take(void *device, const void *file, int from, int to)
{
    // Both bounds are inclusive, so from 16 to 17 copies 2 bytes. The range must lie inside both
    // blocks.
    std::memcpy(bytes(device) + from, bytes(file) + from, size_t(to - from + 1));
}

quint8 sum(const void *block, int end)
{
    // Low 8 bits of the byte sum over 0..end-1, the value the checksum byte at offset end must
    // hold.
    return quint8(VzByteTool::sumRange(static_cast<const char *>(block), 0, end));
}

// Where the board block of the content's kind goes.
void *boardOf(VzParamSetFile::Content &content)
{
    switch (content.kind) {
    case BOARD_RADAR:
        return &content.radar;
    case BOARD_MAINTENANCE:
        return &content.maintenance;
    case BOARD_VORTA:
        return &content.vorta;
    default:
        return nullptr;
    }
}

} // namespace

VzParamSetFile::Content::Content()
{
    std::memset(&net, 0, sizeof(net));
    std::memset(&radar, 0, sizeof(radar));
    std::memset(&vorta, 0, sizeof(vorta));
    std::memset(&maintenance, 0, sizeof(maintenance));
}

quint8 VzParamSetFile::key()
{
    VzGeneralCfg *cfg = VzGeneralCfg::instance();
    // Falls back to PARAM_FILE_KEY when the settings object or its item is missing; a configured
    // key is cut to 8 bits.
    return quint8(cfg && cfg->item() ? cfg->item()->ParamFileKey : PARAM_FILE_KEY);
}

QByteArray VzParamSetFile::scramble(QByteArray data, quint8 key)
{
    char *p = data.data();
    // data is a by-value copy, so the caller's array is untouched. For example, key 0x5A turns
    // 0x12 into 0x48, and a second pass gives 0x12 again.
    for (int i = 0; i < data.size(); ++i)
        p[i] = char(quint8(p[i]) ^ key);
    return data;
}

BoardKind VzParamSetFile::kindOf(const RespondPacket &net)
{
    return stRadarSearchResonse::boardKindOf(net);
}

VzParamSetFile::Content VzParamSetFile::parse(const QByteArray &plain)
{
    Content content;
    // The status stays FILE_TOO_SHORT from the constructor, and every block stays zeroed.
    if (plain.size() < NET_SIZE)
        return content;
    std::memcpy(&content.net, plain.constData(), NET_SIZE);
    if (content.net.checkSum != sum(&content.net, RESPOND_PACKET_CHECKSUM_OFFSET)) {
        content.status = FILE_NET_CHECKSUM;
        return content;
    }
    content.kind = kindOf(content.net);

    const VzBoardBlock::Rule *rule = VzBoardBlock::rule(content.kind);
    void *board = boardOf(content);
    // A kind with no rule or no matching member, BOARD_NONE among them, gives a valid file made of
    // the network block alone, with hasBoard left false.
    if (!rule || !board) {
        content.status = FILE_OK; // no board block for this kind
        return content;
    }
    // Bytes past NET_SIZE + rule->size are ignored; a radar file, for example, needs at least 208
    // bytes.
    if (plain.size() < NET_SIZE + rule->size) {
        content.status = FILE_BOARD_LENGTH;
        return content;
    }
    std::memcpy(board, plain.constData() + NET_SIZE, size_t(rule->size));
    if (!VzBoardBlock::checksumHolds(*rule, board)) {
        content.status = FILE_BOARD_CHECKSUM;
        return content;
    }
    content.hasBoard = true;
    content.status = FILE_OK;
    return content;
}

QByteArray VzParamSetFile::compose(const RespondPacketEx &net, const void *board, int boardSize)
{
    // Only the first 116 bytes of net are written, so the tail of an extended block never reaches
    // a file.
    QByteArray data(reinterpret_cast<const char *>(&net), NET_SIZE);
    if (board && boardSize > 0)
        data.append(static_cast<const char *>(board), boardSize);
    return data;
}

void VzParamSetFile::mergeNet(RespondPacketEx &device, const RespondPacket &file)
{
    take(&device, &file, 16, 17);  // identification flags, vendor
    take(&device, &file, 50, 51);  // target-data protocol and format
    take(&device, &file, 68, 107); // name
    // Standard format: marker 0x03E8, 104 bytes after the header, checksum at 112.
    device.header.extra = FRAME_MARK_NORMAL;
    // Sealing recomputes the checksum over the layout chosen just above, so extra must be set
    // before it.
    stRadarSearchResonse::sealBlock(device, CMD_MODIFY_NET);
}

void VzParamSetFile::mergeRadar(stRadarBoardParam &device, const stRadarBoardParam &file)
{
    take(&device, &file, 52, 73); // checkThreshold .. antennaPointing
    take(&device, &file, 80, 83); // sensibility .. timeMode
    take(&device, &file, 88, 90); // power .. cycle
    // Every byte outside these three ranges keeps the device's value before the block is resealed.
    VzBoardBlock::seal(device, CMD_MODIFY_BOARD);
}

void VzParamSetFile::mergeVorta(stVortaBoardParam &device, const stVortaBoardParam &file)
{
    take(&device, &file, 12, 111);  // inner address, mask, gateway, platform addresses and ports
    take(&device, &file, 120, 175); // algorithm servers and ports, NTP server
    take(&device, &file, 188, 203); // ntpEnable .. yellowFlashEnable, password included
    take(&device, &file, 212, 217); // the six fault actions
    VzBoardBlock::seal(device, CMD_MODIFY_BOARD);
}

void VzParamSetFile::mergeMaintenance(stMaintenanceBoardParam &device, const stMaintenanceBoardParam &file)
{
    take(&device, &file, 12, 27); // serial baud indices, road, heartbeat, server, relays
    VzBoardBlock::seal(device, CMD_MODIFY_BOARD);
}
