// Frame-head search, byte sums and the byte helpers on any bytes.
#include "fuzzsupport.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzframecodec.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

const char kMagic[4] = {'\x55', '\xAA', '\x5A', '\xA5'};

// The first start in [from, size - 5] whose four bytes are the magic, -1 if
// none; with `toEnd`, in [from, size - 4].
int naiveHead(const QByteArray &data, int from, bool toEnd = false)
{
    for (int i = qMax(from, 0); i <= data.size() - (toEnd ? 4 : 5); ++i)
        if (std::memcmp(data.constData() + i, kMagic, 4) == 0)
            return i;
    return -1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray data(reinterpret_cast<const char *>(bytes), int(size));

    int index = -7;
    const bool found = VzByteTool::findHead(data, index);
    const int expected = naiveHead(data, 0);
    check(found == (expected >= 0));
    check(found ? index == expected : index == -7);
    for (int from : {1, 3, int(size) / 2, int(size) - 5}) {
        int at = -7;
        const bool foundFrom = VzByteTool::findHead(data, from, at);
        const int want = from >= 0 ? naiveHead(data, from) : -1;
        check(foundFrom == (want >= 0));
        if (foundFrom)
            check(at == want);

        // The codec's search also takes a head that ends the data; without
        // one, only the last three bytes may still begin a head.
        if (from < 0)
            continue;
        at = -7;
        const int frame = naiveHead(data, from, true);
        const bool foundFrame = VzFrameCodec::findFrame(data, from, at);
        check(foundFrame == (frame >= 0));
        if (foundFrame)
            check(at == frame);
        int pos = from;
        const bool whole = VzFrameCodec::nextFrame(data, pos, FRAME_HEADER_SIZE);
        if (frame >= 0)
            check(pos == frame && whole == (int(size) - frame >= FRAME_HEADER_SIZE));
        else
            check(!whole && pos == qMax(from, int(size) - 3));
    }

    // Sums agree with each other over the same range.
    const int from = size > 0 ? bytes[0] % (int(size) + 1) : 0;
    const int to = size > 1 ? bytes[1] % (int(size) + 1) : int(size);
    const int a = VzByteTool::sumBytes(data, from, to);
    const int b = VzByteTool::sumRange(data.constData(), from, to);
    const int c = VzByteTool::checkSum(data, from, to);
    const int d = VzByteTool::checkSum(bytes, uint(from), uint(to));
    check(a == b && b == c && c == d);

    // Codec helpers at any index, including ones near the ends of int.
    int indices[6] = {0, 1, int(size) - 4, int(size), INT32_MAX - 3, -1};
    if (size >= 4) {
        std::memcpy(&indices[0], bytes, 4);
    }
    for (int i : indices) {
        VzByteTool::toUInt8(data, i);
        VzByteTool::toUInt16(data, i, true);
        VzByteTool::toInt32(data, i);
        VzByteTool::toDouble(data, i, true);
        VzByteTool::ipToString(data, i);
        VzByteTool::macToString(data, i);
        int pos = i;
        double value = 0;
        if (VzByteTool::readValue(data, value, pos))
            check(pos == i + 8);
        else
            check(pos == i);
        // Writes only at indices that keep the copy small.
        if (i >= 0 && i <= int(size) + 16) {
            QByteArray copy = data;
            VzByteTool::setUInt32(copy, i, 0xA1B2C3D4u, true);
            check(copy.size() >= i + 4 && VzByteTool::toUInt32(copy, i, true) == 0xA1B2C3D4u);
            VzByteTool::stringToIp(copy, i, QString::fromLatin1(data.left(16)));
            VzByteTool::stringToMac(copy, i, QString::fromLatin1(data.left(17)));
        }
    }

    // An index whose end lies past the largest array: nothing is written.
    QByteArray copy = data;
    VzByteTool::setUInt32(copy, INT32_MAX - 1, 1u);
    VzByteTool::setUInt16(copy, INT32_MAX, 1u);
    check(!VzByteTool::stringToIp(copy, INT32_MAX - 2, QStringLiteral("1.2.3.4")));
    check(copy == data);

    if (size > 0) {
        uchar byte = bytes[0];
        const int start = size > 1 ? int(int8_t(bytes[1])) : 0;
        const int count = size > 2 ? int(int8_t(bytes[2])) : 0;
        VzByteTool::getBits(byte, start, count);
        VzByteTool::setBits(byte, start, count, size > 3 ? bytes[3] : 0);
    }
    VzByteTool::fromDeviceText(data.constData(), data.size());
    return 0;
}
