#ifndef VZBOARDBLOCK_H
#define VZBOARDBLOCK_H

#include "stmaintenanceboardparam.h"
#include "stradarboardparam.h"
#include "stvortaboardparam.h"
#include "vzBaseTool/vzdevicetypemanager.h"

// The board blocks of the three device families, framed alike: a frame head
// whose command byte says what the block is for, and a checksum byte that is
// the low 8 bits of the sum of the block's first bytes. Their sizes, read
// command and checksum rules stand in one table; sealing a block for a write
// and checking one that was read both go through it.
class VzBoardBlock
{
public:
    struct Rule {
        BoardKind kind;
        int size;           // bytes on the wire
        quint8 getCmd;      // command of the bare request that reads it
        int checksumOffset; // where the checksum byte stands
        int sumEnd;         // bytes 0..sumEnd-1 are summed
    };

    // The rule of a kind; nullptr for a kind without a board block.
    static const Rule *rule(BoardKind kind);

    // Whether the block's checksum byte holds.
    static bool checksumHolds(const Rule &rule, const void *block);
    // Sets the command byte and the checksum of a block of this kind.
    static void seal(BoardKind kind, void *block, quint8 cmd);

    static void seal(stRadarBoardParam &block, quint8 cmd);
    static void seal(stVortaBoardParam &block, quint8 cmd);
    static void seal(stMaintenanceBoardParam &block, quint8 cmd);

private:
    // The checksum the block's summed bytes give.
    static quint8 checksum(const Rule &rule, const void *block);
};

#endif // VZBOARDBLOCK_H
