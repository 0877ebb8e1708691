/*
 * Implements the static helpers for frame handling: byte reads and writes, bounded scans for the
 * frame magic, wrapping byte sums, address and bit-field conversions, and GBK device-text
 * encoding. Reads and writes copy bytes through a local buffer and reverse it when `swap` is set.
 * The anonymous-namespace templates do the bounds checks and byte-order work, and the public
 * overloads are thin wrappers around them. So every read outside the array yields zero and every
 * write past the end grows the array with zeros. The device-text functions share one cached codec
 * and one per-character size rule, so toDeviceText, deviceTextSize and deviceTextHead agree on how
 * many bytes a string takes.
 */
#include "vzbytetool.h"

#include "stframeheader.h"
#include "vzradartcpsocketclient.h"

#include <QStringList>
#include <QTextCodec>
#include <QTextEncoder>
#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// These are the magic bytes in the order findHead compares them. Memory order equals wire order
// only because the header asserts a little-endian host.
const uchar *const kMagic = reinterpret_cast<const uchar *>(&FRAME_MAGIC);   // little-endian: wire order

// Copies sizeof(T) bytes into a buffer, reverses them when swap is set, then copies them into the
// value, so no unaligned access happens. For bytes 01 02 at index, quint16 gives 0x0201, or 0x0102
// with swap. A range that does not fit, including a negative index, returns a zero-initialised T.
template <typename T>
T readRaw(const QByteArray &data, int index, bool swap)
{
    T value{};
    // Written as index > size - sizeof(T) so the test cannot overflow. An array shorter than T
    // makes the right side negative and rejects every index.
    if (index < 0 || index > data.size() - int(sizeof(T)))
        return value;
    uchar bytes[sizeof(T)];
    std::memcpy(bytes, data.constData() + index, sizeof(T));
    if (swap)
        std::reverse(bytes, bytes + sizeof(T));
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

template <typename T>
QByteArray rawBytes(T value, bool swap)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    std::memcpy(bytes.data(), &value, sizeof(T));
    if (swap)
        std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

// The same bounds test as readRaw runs first, so on failure neither out nor pos changes.
template <typename T>
bool readAdvance(const QByteArray &data, T &out, int &pos, bool swap)
{
    if (pos < 0 || pos > data.size() - int(sizeof(T)))
        return false;
    out = readRaw<T>(data, pos, swap);
    pos += int(sizeof(T));
    return true;
}

// The largest size a QByteArray can have.
constexpr qint64 MAX_ARRAY_SIZE = qint64(std::numeric_limits<int>::max()) - qint64(sizeof(QByteArrayData)) - 1;

// Whether `count` bytes from `index` fit in an array that may grow; computed
// without overflow.
bool fitsArray(int index, qint64 count)
{
    return index >= 0 && qint64(index) + count <= MAX_ARRAY_SIZE;
}

// Overwrites at index, first padding with zero bytes when the write runs past the end. Writing two
// bytes at index 10 of an 8-byte array grows it to 12, with bytes 8 and 9 zero. A negative index,
// or one that would exceed the largest array, leaves the data untouched.
void setRaw(QByteArray &data, int index, const QByteArray &bytes)
{
    if (!fitsArray(index, bytes.size()))
        return;
    const qint64 end = qint64(index) + bytes.size();
    if (data.size() < end)
        data.append(QByteArray(int(end - data.size()), '\0'));
    std::memcpy(data.data() + index, bytes.constData(), size_t(bytes.size()));
}

// The byte at index + offset, 0 outside the array.
quint8 byteAt(const QByteArray &data, int index, int offset)
{
    // Computed in 64 bits so that a large index plus offset cannot wrap.
    const qint64 at = qint64(index) + offset;
    return (index >= 0 && at < data.size()) ? quint8(data.at(int(at))) : 0;
}

// Reverses each whole group of `group` bytes in place. A trailing partial group stays as it is, so
// len 5 with group 2 leaves byte 4 alone.
void reverseGroups(uchar *p, int len, int group)
{
    if (!p || len <= 0)
        return;
    for (int i = 0; i + group <= len; i += group)
        std::reverse(p + i, p + i + group);
}

QTextCodec *deviceCodec()
{
    // Looked up once on first use and cached. A null result makes the callers fall back to
    // Latin-1.
    static QTextCodec *codec = QTextCodec::codecForName("GBK");
    return codec;
}

} // namespace

bool VzByteTool::findHead(const QByteArray &data, int &index)
{
    return findHead(data, 0, index);
}

bool VzByteTool::findHead(const QByteArray &data, int from, int &index)
{
    const int size = data.size();
    // At least five bytes must lie from `from` on. With size 12, the tested starts are 0 through
    // 7.
    if (from < 0 || size <= 4 || from > size - 5)
        return false;
    const uchar *p = reinterpret_cast<const uchar *>(data.constData());
    const uchar *end = p + size - 4; // the last start tested is size - 5
    for (const uchar *at = p + from; at < end;) {
        // memchr jumps to the next possible first byte, then memcmp checks all four. On a mismatch
        // the scan resumes one byte later, so overlapping candidates are not skipped.
        at = static_cast<const uchar *>(std::memchr(at, kMagic[0], size_t(end - at)));
        if (!at)
            return false;
        if (std::memcmp(at, kMagic, 4) == 0) {
            index = int(at - p);
            return true;
        }
        ++at;
    }
    return false;
}

// Sums the bytes as unsigned values, so bytes FF FF give 510. Null data or a non-positive length
// gives 0.
int VzByteTool::checkSum(const char *data, int len)
{
    if (!data || len <= 0)
        return 0;
    uint sum = 0; // wraps instead of overflowing; only the low bits matter
    const uchar *p = reinterpret_cast<const uchar *>(data);
    for (int i = 0; i < len; ++i)
        sum += p[i];
    return int(sum);
}

int VzByteTool::checkSum(const uchar *data, uint from, uint to)
{
    // Rejects an empty or reversed range, and one longer than an int can count, before narrowing
    // to the char overload.
    if (!data || from >= to || to - from > uint(std::numeric_limits<int>::max()))
        return 0;
    return checkSum(reinterpret_cast<const char *>(data) + from, int(to - from));
}

int VzByteTool::checkSum(const QByteArray &data, int from, int to)
{
    // Clamps the range to the array through sumBytes, unlike the pointer overloads.
    return sumBytes(data, from, to);
}

int VzByteTool::sumRange(const char *data, int from, int to)
{
    // Only the start is checked, so the caller must keep `to` within the buffer.
    if (!data || from >= to || from < 0)
        return 0;
    return checkSum(data + from, to - from);
}

QByteArray VzByteTool::sendAndReceive(const QString &ip, quint16 port, const QByteArray &request, int timeoutMs)
{
    // Opens one connection per call. The client is given the timeout, sent the request, read once
    // and closed, and whatever waitForResponse returned is passed back.
    VzRadarTcpSocketClient client(ip, port);
    client.setTimeout(timeoutMs);
    client.send(request);
    QByteArray answer = client.waitForResponse();
    client.close();
    return answer;
}

quint8 VzByteTool::toUInt8(const QByteArray &data, int index)
{
    return readRaw<quint8>(data, index, false);
}

quint16 VzByteTool::toUInt16(const QByteArray &data, int index, bool swap)
{
    return readRaw<quint16>(data, index, swap);
}

qint16 VzByteTool::toInt16(const QByteArray &data, int index, bool swap)
{
    return readRaw<qint16>(data, index, swap);
}

quint32 VzByteTool::toUInt32(const QByteArray &data, int index, bool swap)
{
    return readRaw<quint32>(data, index, swap);
}

qint32 VzByteTool::toInt32(const QByteArray &data, int index, bool swap)
{
    return readRaw<qint32>(data, index, swap);
}

float VzByteTool::toFloat(const QByteArray &data, int index, bool swap)
{
    return readRaw<float>(data, index, swap);
}

double VzByteTool::toDouble(const QByteArray &data, int index, bool swap)
{
    return readRaw<double>(data, index, swap);
}

// Each overload binds readAdvance to its type. The char and uchar overloads take no swap, since a
// single byte has no order.
bool VzByteTool::readValue(const QByteArray &data, char &out, int &pos) { return readAdvance(data, out, pos, false); }
bool VzByteTool::readValue(const QByteArray &data, uchar &out, int &pos) { return readAdvance(data, out, pos, false); }
bool VzByteTool::readValue(const QByteArray &data, short &out, int &pos, bool swap) { return readAdvance(data, out, pos, swap); }
bool VzByteTool::readValue(const QByteArray &data, ushort &out, int &pos, bool swap) { return readAdvance(data, out, pos, swap); }
bool VzByteTool::readValue(const QByteArray &data, int &out, int &pos, bool swap) { return readAdvance(data, out, pos, swap); }
bool VzByteTool::readValue(const QByteArray &data, uint &out, int &pos, bool swap) { return readAdvance(data, out, pos, swap); }
bool VzByteTool::readValue(const QByteArray &data, float &out, int &pos, bool swap) { return readAdvance(data, out, pos, swap); }
bool VzByteTool::readValue(const QByteArray &data, double &out, int &pos, bool swap) { return readAdvance(data, out, pos, swap); }

// Each appends the value's sizeof bytes. Swap on char or uchar has no effect.
void VzByteTool::appendValue(QByteArray &data, char value, bool swap) { data.append(rawBytes(value, swap)); }
void VzByteTool::appendValue(QByteArray &data, uchar value, bool swap) { data.append(rawBytes(value, swap)); }
void VzByteTool::appendValue(QByteArray &data, short value, bool swap) { data.append(rawBytes(value, swap)); }
void VzByteTool::appendValue(QByteArray &data, ushort value, bool swap) { data.append(rawBytes(value, swap)); }
void VzByteTool::appendValue(QByteArray &data, int value, bool swap) { data.append(rawBytes(value, swap)); }
void VzByteTool::appendValue(QByteArray &data, uint value, bool swap) { data.append(rawBytes(value, swap)); }
void VzByteTool::appendValue(QByteArray &data, float value, bool swap) { data.append(rawBytes(value, swap)); }
void VzByteTool::appendValue(QByteArray &data, double value, bool swap) { data.append(rawBytes(value, swap)); }

void VzByteTool::appendUInt8(QByteArray &data, quint8 value) { data.append(char(value)); }
void VzByteTool::appendUInt16(QByteArray &data, quint16 value, bool swap) { data.append(rawBytes(value, swap)); }
void VzByteTool::appendUInt32(QByteArray &data, quint32 value, bool swap) { data.append(rawBytes(value, swap)); }
// The set functions overwrite in place through setRaw, growing the array with zeros as needed.
void VzByteTool::setUInt8(QByteArray &data, int index, quint8 value) { setRaw(data, index, rawBytes(value, false)); }
void VzByteTool::setUInt16(QByteArray &data, int index, quint16 value, bool swap) { setRaw(data, index, rawBytes(value, swap)); }
void VzByteTool::setUInt32(QByteArray &data, int index, quint32 value, bool swap) { setRaw(data, index, rawBytes(value, swap)); }

// Reverse every 2-, 4- or 8-byte group of a raw buffer in place, turning arrays of values from one
// byte order to the other. len is in bytes.
void VzByteTool::swap16(char *data, int len) { reverseGroups(reinterpret_cast<uchar *>(data), len, 2); }
void VzByteTool::swap32(void *data, int len) { reverseGroups(static_cast<uchar *>(data), len, 4); }
void VzByteTool::swap64(void *data, int len) { reverseGroups(static_cast<uchar *>(data), len, 8); }

int VzByteTool::sumBytes(const QByteArray &data, int from, int to)
{
    // Clamps both ends to the array, so an out-of-range request sums only the overlap. A reversed
    // request gives 0.
    from = qMax(from, 0);
    to = qMin(to, data.size());
    if (from >= to)
        return 0;
    return checkSum(data.constData() + from, to - from);
}

QString VzByteTool::toHexString(const QByteArray &data)
{
    // Gives lower-case hex pairs separated by spaces, for example "0a ff".
    return QString::fromLatin1(data.toHex(' '));
}

QString VzByteTool::toBinString(const QByteArray &data)
{
    QStringList parts;
    parts.reserve(data.size());
    // Writes each byte as eight zero-padded binary digits, so 5 becomes "00000101".
    for (char c : data)
        parts << QString::number(uchar(c), 2).rightJustified(8, QLatin1Char('0'));
    return parts.join(QLatin1Char(' '));
}

QString VzByteTool::ipToString(const QByteArray &data, int index)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(byteAt(data, index, 0))
        .arg(byteAt(data, index, 1))
        .arg(byteAt(data, index, 2))
        .arg(byteAt(data, index, 3));
}

bool VzByteTool::stringToIp(QByteArray &data, int index, const QString &ip)
{
    const QStringList parts = ip.split(QLatin1Char('.'));
    // Needs exactly four dot-separated parts, and room for four bytes, before anything is written.
    if (parts.size() != 4 || !fitsArray(index, 4))
        return false;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // Parts are parsed in base 10, so "010" is 10. An empty or non-numeric part, or one above
        // 255, fails, and the parts before it stay written.
        const uint value = parts.at(i).toUInt(&ok, 10);
        if (!ok || value > 255)
            return false;
        setUInt8(data, index + i, quint8(value));
    }
    return true;
}

QString VzByteTool::macToString(const QByteArray &data, int index)
{
    QStringList parts;
    for (int i = 0; i < 6; ++i)
        parts << QStringLiteral("%1").arg(byteAt(data, index, i), 2, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(':'));
}

bool VzByteTool::stringToMac(QByteArray &data, int index, const QString &mac)
{
    const QStringList parts = mac.split(QLatin1Char(':'));
    if (parts.size() != 6 || !fitsArray(index, 6))
        return false;
    for (int i = 0; i < 6; ++i) {
        const QString &part = parts.at(i);
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        // Each part must be exactly two hex digits, in either case. On failure, the bytes written
        // before it stay.
        if (part.size() != 2 || !ok)
            return false;
        setUInt8(data, index + i, quint8(value));
    }
    return true;
}

uchar VzByteTool::getBits(const uchar &byte, int start, int count)
{
    // start counts from the most significant bit, and count is cut to the bits left in the byte.
    // Byte 0b10110100 with start 2 and count 3 gives shift 3 and mask 0b111, so the result is
    // 0b110 = 6.
    if (start < 0 || start > 7 || count <= 0)
        return 0;
    count = qMin(count, 8 - start);
    const int shift = 8 - start - count;
    const uchar mask = uchar((1u << count) - 1u);
    return uchar((byte >> shift) & mask);
}

void VzByteTool::setBits(uchar &byte, int start, int count, uchar value)
{
    if (start < 0 || start > 7 || count <= 0)
        return;
    count = qMin(count, 8 - start);
    const int shift = 8 - start - count;
    // Clears the field and ORs in the value shifted into place. Value bits above `count` are
    // masked off, so 0xFF with start 2 and count 3 writes only 0b111 into bits 5 to 3.
    const uchar mask = uchar(((1u << count) - 1u) << shift);
    byte = uchar((byte & ~mask) | ((uint(value) << shift) & mask));
}

QString VzByteTool::fromDeviceText(const char *data, int fieldSize)
{
    if (!data || fieldSize <= 0)
        return QString();
    // Stops at the first NUL inside the field. A field with no NUL is decoded whole.
    const char *end = static_cast<const char *>(std::memchr(data, '\0', size_t(fieldSize)));
    const int len = end ? int(end - data) : fieldSize;
    if (QTextCodec *codec = deviceCodec())
        return codec->toUnicode(data, len);
    return QString::fromLatin1(data, len);
}

void VzByteTool::toDeviceText(char *data, int fieldSize, const QString &text, bool needNul)
{
    if (!data || fieldSize <= 0)
        return;
    // With needNul, the last byte is kept for a terminator. A one-byte field then holds only NUL.
    const int room = needNul ? fieldSize - 1 : fieldSize;
    // Never cut inside a character.
    const QString head = deviceTextHead(text, room);
    QTextCodec *codec = deviceCodec();
    const QByteArray encoded = codec ? codec->fromUnicode(head) : head.toLatin1();
    // The whole field is zeroed before the copy, so the bytes after the text are NUL and no
    // earlier content remains.
    std::memset(data, 0, size_t(fieldSize));
    std::memcpy(data, encoded.constData(), size_t(encoded.size()));
}

int VzByteTool::deviceTextSize(const QString &text)
{
    QTextCodec *codec = deviceCodec();
    int size = 0;
    // Character by character, as toDeviceText encodes.
    for (int i = 0; i < text.size();) {
        const int step = deviceCharLength(text, i);
        // ASCII counts as one byte without asking the codec. Without a codec, each QChar counts
        // one byte, matching toLatin1 in toDeviceText. With GBK, "a" followed by one ideograph is
        // 1 + 2 = 3.
        if (text.at(i).unicode() < 0x80)
            size += 1; // ASCII is one byte in GBK
        else
            size += codec ? codec->fromUnicode(text.constData() + i, step).size() : step;
        i += step;
    }
    return size;
}

int VzByteTool::deviceCharLength(const QString &text, int i)
{
    // A high surrogate followed by a low one is a pair and counts 2. A lone surrogate counts 1.
    return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
}

QString VzByteTool::deviceTextHead(const QString &text, int maxBytes)
{
    int bytes = 0;
    int end = 0;
    while (end < text.size()) {
        const int step = deviceCharLength(text, end);
        // Measures each character on its own so the cut falls between characters. With maxBytes 3
        // and two GBK ideographs, it stops after the first (2 bytes), since the second would make
        // 4.
        const int size = deviceTextSize(text.mid(end, step));
        if (bytes + size > maxBytes)
            break;
        bytes += size;
        end += step;
    }
    return text.left(end);
}

QString VzByteTool::deviceTextUnstorable(const QString &text)
{
    QTextCodec *codec = deviceCodec();
    QString unstorable;
    for (int i = 0; i < text.size();) {
        const int step = deviceCharLength(text, i);
        const QString c = text.mid(i, step);
        i += step;
        const ushort u = c.at(0).unicode();
        // Without GBK, a single QChar below 0x100 survives Latin-1. NUL never counts as stored.
        bool stored = u != 0 && (u < 0x80 || (!codec && step == 1 && u < 0x100)); // as toLatin1 without GBK
        if (u >= 0x80 && codec) {
            // Stored only when it comes back as itself: no substitute, and
            // no code that reads back as another character.
            QTextCodec::ConverterState state(QTextCodec::ConvertInvalidToNull);
            const QByteArray bytes = codec->fromUnicode(c.constData(), c.size(), &state);
            // ConvertInvalidToNull and the round-trip comparison together catch characters GBK
            // replaces and characters it maps to a code that decodes differently.
            stored = state.invalidChars == 0 && !bytes.isEmpty() && codec->toUnicode(bytes) == c;
        }
        // The contains check keeps each unstorable character once, in the order first seen.
        if (!stored && !unstorable.contains(c))
            unstorable += c;
    }
    return unstorable;
}
