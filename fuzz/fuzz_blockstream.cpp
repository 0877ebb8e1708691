// The block stream of the worker threads (probe, block reader, reboot):
// any bytes in pieces, taking every valid block as the workers do.
#include "fuzzsupport.h"
#include "vzRadarScanner/stradarsearchresonse.h"
#include "vzRadarScanner/vzblockstream.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    if (size < 2)
        return 0;
    const int step = 1 + bytes[0] % 200;
    const bool onlyGetAnswers = bytes[1] & 1;
    const QByteArray data(reinterpret_cast<const char *>(bytes + 2), int(size - 2));

    QByteArray buffer;
    for (int at = 0; at < data.size(); at += step) {
        // As readInto does: never more than MAX_BUFFER held.
        buffer.append(data.mid(at, qMin(step, VzBlockStream::MAX_BUFFER - buffer.size())));
        QByteArray block;
        while (VzBlockStream::takeValidBlock(buffer, block, onlyGetAnswers)) {
            check(block.size() == 116 || block.size() == 332);
            check(stRadarSearchResonse::isBlockValid(block));
            if (onlyGetAnswers)
                check(block.at(4) == 0);
            block.clear();
        }
        // What stays is less than one block, so the next read always has room.
        check(buffer.size() < 332);
    }
    return 0;
}
