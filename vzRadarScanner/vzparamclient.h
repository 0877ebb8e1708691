#ifndef VZPARAMCLIENT_H
#define VZPARAMCLIENT_H

#include "vzRadarScanner/stmaintenanceboardparam.h"
#include "vzRadarScanner/stradarboardparam.h"
#include "vzRadarScanner/stvortaboardparam.h"
#include "respondpacket.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzradartcpsocketclient.h"

#include <QByteArray>
#include <QString>

// Synchronous reads and writes of the network block and the three board
// blocks of one device. Each call takes at most 500 ms + the time-out.
class VzParamClient
{
public:
    VzParamClient(const QString &ip, quint16 port);

    void setTimeout(int ms);

    // Accepts the network block in either format (see isNetAnswer); of an
    // extended block the first 116 bytes go to `out`.
    bool getNetParam(RespondPacket &out);
    bool getVortaBoardParam(stVortaBoardParam &out);
    bool getRadarBoardParam(stRadarBoardParam &out);
    bool getMaintenanceBoardParam(stMaintenanceBoardParam &out);

    bool setNetParam(const RespondPacket &block);
    bool setVortaBoardParam(const stVortaBoardParam &block);
    bool setRadarBoardParam(const stRadarBoardParam &block);
    bool setMaintenanceBoardParam(const stMaintenanceBoardParam &block);

    // The 12-byte request frame for a bare get with this command.
    static QByteArray requestFrame(quint8 cmd);
    // Whether an answer to a get with this command is a block of `size`
    // bytes: it starts with a frame head, carries the command and the
    // block's length (size - 12), and its checksum holds.
    static bool isAnswer(const QByteArray &answer, quint8 cmd, int size, int checksumOffset, int sumEnd);
    // Whether an answer to a network-block read is a whole block of either
    // format: the standard one (length 104, byte 112 the sum of bytes
    // 0..111) or, when byte 10 is 0xA1, the extended one (length 320, 332
    // bytes, byte 328 the sum of bytes 0..327).
    static bool isNetAnswer(const QByteArray &answer);

private:
    // A board block of this kind, framed and checked by its rule
    // (VzBoardBlock); the write sends the block as the caller sealed it.
    bool readBlock(BoardKind kind, void *out);
    bool writeBoardBlock(BoardKind kind, const void *block);
    bool writeBlock(const void *block, int size);

    QString ip;
    quint16 port;
    int timeout = PARAM_TIMEOUT_MS;
};

#endif // VZPARAMCLIENT_H
