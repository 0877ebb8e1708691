/*
 * Keeps each board kind's size, read command and checksum span in one table looked up by kind;
 * sealing writes the command byte and then the checksum, and checking recomputes the sum over the
 * same span. The typed seal overloads only pick the kind for their struct.
 */
#include "vzboardblock.h"

#include "vzBaseTool/vzbytetool.h"

#include <cstddef>

namespace {

// rule() returns the first row whose kind matches, so a kind listed twice would use its first row.
const VzBoardBlock::Rule RULES[] = {
    {BOARD_RADAR, RADARBOARDPARAM_SIZE, CMD_GET_BOARD_PARAM, RADARBOARDPARAM_CHECKSUM_OFFSET,
     RADARBOARDPARAM_SUM_END},
    {BOARD_VORTA, VORTABOARDPARAM_SIZE, CMD_GET_BOARD_PARAM, VORTABOARDPARAM_CHECKSUM_OFFSET,
     VORTABOARDPARAM_SUM_END},
    {BOARD_MAINTENANCE, MAINTENANCEBOARDPARAM_SIZE, CMD_GET_BOARD_PARAM, MAINTENANCEBOARDPARAM_CHECKSUM_OFFSET,
     MAINTENANCEBOARDPARAM_SUM_END},
};

// seal writes the command through a stFrameHeader cast, which needs the head at offset 0.
static_assert(offsetof(stRadarBoardParam, header) == 0 && offsetof(stVortaBoardParam, header) == 0
                  && offsetof(stMaintenanceBoardParam, header) == 0,
              "every board block starts with its frame head");

} // namespace

const VzBoardBlock::Rule *VzBoardBlock::rule(BoardKind kind)
{
    for (const Rule &r : RULES) {
        if (r.kind == kind)
            return &r;
    }
    return nullptr;
}

quint8 VzBoardBlock::checksum(const Rule &rule, const void *block)
{
    // The quint8 cast keeps the low 8 bits of the sum of bytes 0 to sumEnd-1.
    return quint8(VzByteTool::sumRange(static_cast<const char *>(block), 0, rule.sumEnd));
}

bool VzBoardBlock::checksumHolds(const Rule &rule, const void *block)
{
    return static_cast<const quint8 *>(block)[rule.checksumOffset] == checksum(rule, block);
}

void VzBoardBlock::seal(BoardKind kind, void *block, quint8 cmd)
{
    const Rule *r = rule(kind);
    // A kind without a row leaves the block untouched.
    if (!r)
        return;
    // The command is written before the sum is taken, so the checksum is computed over the new
    // command byte.
    static_cast<stFrameHeader *>(block)->cmd = cmd;
    static_cast<quint8 *>(block)[r->checksumOffset] = checksum(*r, block);
}

void VzBoardBlock::seal(stRadarBoardParam &block, quint8 cmd)
{
    seal(BOARD_RADAR, &block, cmd);
}

void VzBoardBlock::seal(stVortaBoardParam &block, quint8 cmd)
{
    seal(BOARD_VORTA, &block, cmd);
}

void VzBoardBlock::seal(stMaintenanceBoardParam &block, quint8 cmd)
{
    seal(BOARD_MAINTENANCE, &block, cmd);
}
