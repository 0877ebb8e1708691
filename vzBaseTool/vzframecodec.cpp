/*
 * Builds frame heads, computes and checks the one-byte seal over the bytes after the head, and
 * finds frame heads in a receive buffer. A reader calls nextFrame until it reports a whole frame,
 * can check it with isSealed, and then reads its fields with headerAt.
 */
#include "vzframecodec.h"

#include "vzbytetool.h"

stFrameHeader VzFrameCodec::header(quint8 cmd, quint16 dataLen, quint16 extra, quint8 total, quint8 index,
                                   quint8 flag)
{
    stFrameHeader head;
    head.head = FRAME_MAGIC;
    head.cmd = cmd;
    head.flag = flag;
    head.total = total;
    head.index = index;
    head.dataLen = dataLen;
    head.extra = extra;
    return head;
}

const QByteArray &VzFrameCodec::magic()
{
    static const QByteArray bytes(reinterpret_cast<const char *>(&FRAME_MAGIC), MAGIC_SIZE);
    return bytes;
}

quint8 VzFrameCodec::sealOf(const char *frame, int size)
{
    // The sum starts after the head, so the seal byte at offset 10 is never part of its own sum.
    return quint8(VzByteTool::checkSum(frame + FRAME_HEADER_SIZE, size - FRAME_HEADER_SIZE));
}

void VzFrameCodec::seal(QByteArray &frame)
{
    frame[SEAL_OFFSET] = char(sealOf(frame.constData(), frame.size()));
}

bool VzFrameCodec::isSealed(const QByteArray &data, int pos, int size)
{
    return quint8(data.at(pos + SEAL_OFFSET)) == sealOf(data.constData() + pos, size);
}

bool VzFrameCodec::findFrame(const QByteArray &data, int from, int &at)
{
    if (VzByteTool::findHead(data, from, at))
        return true;
    // findHead does not test the last four bytes as a head.
    const int last = data.size() - MAGIC_SIZE;
    // qMax keeps a negative `from` from widening the search; `last` is negative when data holds
    // fewer than four bytes, so nothing matches then.
    if (last >= qMax(from, 0) && isMagic(data.constData() + last)) {
        at = last;
        return true;
    }
    return false;
}

bool VzFrameCodec::nextFrame(const QByteArray &data, int &pos, int need)
{
    int at = 0;
    if (!findFrame(data, pos, at)) {
        // Keeps the last three bytes, which may be the start of a head still arriving: for size 10
        // and pos 2, pos becomes 7. qMax never moves pos backwards.
        pos = qMax(pos, data.size() - (MAGIC_SIZE - 1));
        return false;
    }
    pos = at;
    return data.size() - pos >= need;
}
