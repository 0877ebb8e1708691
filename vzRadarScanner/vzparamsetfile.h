#ifndef VZPARAMSETFILE_H
#define VZPARAMSETFILE_H

#include "respondpacket.h"
#include "stmaintenanceboardparam.h"
#include "stradarboardparam.h"
#include "stvortaboardparam.h"
#include "vzBaseTool/vzdevicetypemanager.h"

#include <QByteArray>

// A parameter file ("*.set"): the first 116 bytes of a device's network block
// (standard layout, checksum at 112), followed by the device's board block
// (92 bytes for radars and maintenance boards, 324 for control units) or by
// nothing. The board block's kind is not stored: it follows from the model
// that the network block names. Every byte of the file is XORed with one key.
class VzParamSetFile
{
public:
    static constexpr int NET_SIZE = RESPOND_PACKET_SIZE;                       // 116
    static constexpr int SHORT_BOARD_FILE_SIZE = NET_SIZE + RADARBOARDPARAM_SIZE; // 208
    static constexpr int LONG_BOARD_FILE_SIZE = NET_SIZE + VORTABOARDPARAM_SIZE;  // 440
    // No check looks further than this: longer files are read only this far.
    static constexpr int MAX_FILE_SIZE = LONG_BOARD_FILE_SIZE;

    // Result of reading a file, in the order in which the checks run.
    enum Status {
        FILE_OK = 0,
        FILE_TOO_SHORT,      // below 116 bytes
        FILE_NET_CHECKSUM,   // byte 112 is not the sum of bytes 0..111
        FILE_BOARD_LENGTH,   // too short for the board block of its kind
        FILE_BOARD_CHECKSUM  // the board block's checksum is wrong
    };

    struct Content {
        Status status = FILE_TOO_SHORT;
        RespondPacket net;              // valid from FILE_NET_CHECKSUM on
        BoardKind kind = BOARD_NONE;    // named by the network block
        bool hasBoard = false;          // the board block of `kind` is valid
        stRadarBoardParam radar;
        stVortaBoardParam vorta;
        stMaintenanceBoardParam maintenance;
        Content();
    };

    // The key from the settings (PARAM_FILE_KEY unless changed there).
    static quint8 key();
    // XOR with the key: applying it twice gives the bytes back.
    static QByteArray scramble(QByteArray data, quint8 key);

    // Checks unscrambled file bytes and cuts them into their blocks.
    static Content parse(const QByteArray &plain);
    // Board kind that the model table gives the network block (radar when
    // the table names none of its kinds or is gone).
    static BoardKind kindOf(const RespondPacket &net);

    // Unscrambled file bytes: the first 116 bytes of a network block and,
    // when `board` is set, `boardSize` bytes of a board block.
    static QByteArray compose(const RespondPacketEx &net, const void *board, int boardSize);

    // Merges of a file's blocks into a device's blocks for an import: each
    // takes the file's user settings, keeps the device's identity, position
    // and state, sets the modify command and recomputes the checksum. The
    // network block is written in the standard format, 104 bytes after its
    // header.
    static void mergeNet(RespondPacketEx &device, const RespondPacket &file);
    static void mergeRadar(stRadarBoardParam &device, const stRadarBoardParam &file);
    static void mergeVorta(stVortaBoardParam &device, const stVortaBoardParam &file);
    static void mergeMaintenance(stMaintenanceBoardParam &device, const stMaintenanceBoardParam &file);
};

#endif // VZPARAMSETFILE_H
