#ifndef VZCAMERAREPLY_H
#define VZCAMERAREPLY_H

#include "respondpacket.h"

#include <QByteArray>
#include <QString>

// What a camera behind a radar answers on its own port: its network block.
// Checks an answer and turns a block into the texts a camera page shows.
class VzCameraReply
{
public:
    // The texts and MAC bytes of one camera's block.
    struct Texts {
        QString ip;
        QString mask;
        QString gateway;
        quint8 mac[6] = {0, 0, 0, 0, 0, 0};
        QString softwareVersion; // "subType.hi.lo.b26.b25.b24", upper-case hexadecimal
        QString firmwareVersion; // upper-case hexadecimal
        QString serial;          // upper-case hexadecimal
        QString name;            // GBK, up to the first NUL of the 40-byte field
        QString model;           // the model table's name (empty once the table is gone)
    };

    // TCP port of camera `index` (0-based) of a radar: 4008, 4108, 4208, 4308.
    static quint16 cameraPort(int index);

    // True when `answer` is a camera's network block in either format, by
    // the network-block read's own test (VzParamClient::isNetAnswer). Then
    // the first 116 bytes go to `out`; otherwise `out` is left as it was.
    static bool parse(const QByteArray &answer, RespondPacket &out);

    static Texts describe(const RespondPacket &block);
};

#endif // VZCAMERAREPLY_H
