#ifndef VZFRAMECODEC_H
#define VZFRAMECODEC_H

#include "stframeheader.h"

#include <QByteArray>
#include <cstring>
#include <type_traits>

// Builds, seals and finds device frames, and reads a frame head's fields by
// name. The file transfers and the new upgrade protocol seal a frame in
// byte 10: the low 8 bits of the byte sum of bytes 12 to the frame's end.
class VzFrameCodec
{
public:
    static constexpr int MAGIC_SIZE = 4;
    static constexpr int SEAL_OFFSET = 10;

    // A 12-byte head: magic, command, numbering bytes, length, marker.
    static stFrameHeader header(quint8 cmd, quint16 dataLen, quint16 extra = FRAME_MARK_NORMAL, quint8 total = 1,
                                quint8 index = 1, quint8 flag = 1);

    // The seal of the frame of `size` bytes at `frame`.
    static quint8 sealOf(const char *frame, int size);
    // Stores the seal of the frame that fills `frame` in its byte 10.
    static void seal(QByteArray &frame);
    // Whether byte 10 of the `size` bytes at `pos` of `data` holds their seal.
    static bool isSealed(const QByteArray &data, int pos, int size);

    // The four magic bytes in wire order.
    static const QByteArray &magic();
    // Whether the four bytes at `bytes` are the frame magic.
    static bool isMagic(const char *bytes) { return std::memcmp(bytes, &FRAME_MAGIC, MAGIC_SIZE) == 0; }
    // The first frame head at or after `from` (found with
    // VzByteTool::findHead; a head that ends with the last byte counts too).
    static bool findFrame(const QByteArray &data, int from, int &at);
    // Moves `pos` to the next frame head that has at least `need` bytes in
    // `data`. Without a head, `pos` moves to the bytes that may still begin
    // one (the last three); with a head not yet `need` bytes long, to the
    // head. Either way false: what lies before `pos` may be dropped.
    static bool nextFrame(const QByteArray &data, int &pos, int need);

    // The head fields of the frame at `pos` (at least 12 bytes there).
    static stFrameHeader headerAt(const QByteArray &data, int pos) { return headAt<stFrameHeader>(data, pos); }
    // A wire head of type T read from `pos` (at least sizeof(T) bytes there).
    template <typename T>
    static T headAt(const QByteArray &data, int pos)
    {
        static_assert(std::is_trivially_copyable<T>::value, "a wire head");
        T head;
        std::memcpy(&head, data.constData() + pos, sizeof(T));
        return head;
    }
    // The bytes of a wire struct.
    template <typename T>
    static QByteArray bytes(const T &value)
    {
        static_assert(std::is_trivially_copyable<T>::value, "a wire struct");
        return QByteArray(reinterpret_cast<const char *>(&value), int(sizeof(T)));
    }
};

#endif // VZFRAMECODEC_H
