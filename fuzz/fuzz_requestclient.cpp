// The request client's receive rule fed with any bytes in pieces, and the
// judgement of a board or network block read from the answer.
#include "fuzzsupport.h"
#include "vzBaseTool/stframeheader.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzradartcpsocketclient.h"
#include "vzRadarScanner/vzparamclient.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the sizes of the pieces; the rest arrives.
    const int step = 1 + bytes[0] % 64;
    const QByteArray data(reinterpret_cast<const char *>(bytes + 1), int(size - 1));

    QByteArray buffer;
    bool complete = false;
    for (int at = 0; at < data.size() && !complete; at += step) {
        complete = VzRadarTcpSocketClient::appendAnswer(buffer, data.mid(at, step));
        // Nothing but bytes from a head on, or at most a partial head.
        int head = -1;
        const bool starts = VzByteTool::findHead(buffer, head) && head == 0;
        check(starts || buffer.size() <= 4);
        check(buffer.size() <= 4 + 12 + 0xFFFF + step);
    }
    if (complete) {
        const int need = VzRadarTcpSocketClient::frameSize(buffer);
        check(need >= FRAME_HEADER_SIZE && buffer.size() >= need);
        check(VzByteTool::toUInt32(buffer, 0) == FRAME_MAGIC);
    }

    // Judged as each of the blocks a client reads.
    const struct { quint8 cmd; int size; int checksum; int sumEnd; } blocks[] = {
        {0x00, 116, 112, 112}, {0x01, 92, 91, 88}, {0x01, 324, 320, 320}};
    for (const auto &b : blocks) {
        if (VzParamClient::isAnswer(buffer, b.cmd, b.size, b.checksum, b.sumEnd)) {
            check(buffer.size() >= b.size && quint8(buffer.at(4)) == b.cmd);
            check(VzByteTool::toUInt16(buffer, 8) == b.size - FRAME_HEADER_SIZE);
        }
    }
    // A network block of either format.
    if (VzParamClient::isNetAnswer(buffer)) {
        const bool extended = quint8(buffer.at(10)) == FRAME_MARK_EXTEND;
        const int size = extended ? 332 : 116;
        check(buffer.size() >= size && quint8(buffer.at(4)) == 0x00);
        check(VzByteTool::toUInt16(buffer, 8) == size - FRAME_HEADER_SIZE);
    }
    return 0;
}
