#ifndef STFILEREPLYHEAD_H
#define STFILEREPLYHEAD_H

#include "vzBaseTool/stframeheader.h"

#include <QtGlobal>
#include <cstddef>

constexpr int FILE_REPLY_HEAD_SIZE = 16;

#pragma pack(push, 1)
// Head of a file-transfer reply (lane configuration, control-unit files);
// the payload (dataLen - 4 bytes) follows. The two status bytes mean what
// each transfer says (stRoadDownloadReply, stVortaFileReply).
struct stFileReplyHead {
    quint32 head;       // FRAME_MAGIC
    quint8 cmd;
    quint8 flag;
    quint8 last;        // number of the last packet
    quint8 index;       // this packet's number
    quint16 dataLen;    // payload + 4
    quint8 checksum;    // low 8 bits of the sum of bytes 12 to the frame end
    quint8 status11;
    quint8 b12;
    quint8 b13;
    quint8 b14;
    quint8 status15;
};
#pragma pack(pop)

static_assert(sizeof(stFileReplyHead) == FILE_REPLY_HEAD_SIZE, "file reply head is 16 bytes");
static_assert(offsetof(stFileReplyHead, last) == 6, "last packet at 6");
static_assert(offsetof(stFileReplyHead, index) == 7, "packet number at 7");
static_assert(offsetof(stFileReplyHead, dataLen) == 8, "length at 8");
static_assert(offsetof(stFileReplyHead, checksum) == 10, "checksum at 10");
static_assert(offsetof(stFileReplyHead, status11) == 11, "status at 11");
static_assert(offsetof(stFileReplyHead, status15) == 15, "status at 15");

#endif // STFILEREPLYHEAD_H
