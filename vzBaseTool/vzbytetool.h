#ifndef VZBYTETOOL_H
#define VZBYTETOOL_H

#include <QByteArray>
#include <QString>

// Static helpers for device frames: head search, byte sums, byte-order reads
// and writes, address texts and bit fields. Native order is little-endian;
// with `swap` set a value is read or written big-endian.
class VzByteTool
{
public:
    VzByteTool() = default;
    ~VzByteTool() = default;

    // Frame and sum helpers
    static bool findHead(const QByteArray &data, int &index);
    // The same search from position `from` on: a reader that consumes a
    // buffer with an offset scans each byte once.
    static bool findHead(const QByteArray &data, int from, int &index);
    static int checkSum(const char *data, int len);
    static int checkSum(const uchar *data, uint from, uint to);
    static int checkSum(const QByteArray &data, int from, int to);
    static int sumRange(const char *data, int from, int to);
    static QByteArray sendAndReceive(const QString &ip, quint16 port, const QByteArray &request, int timeoutMs);

    // Codec helpers. Reads outside the array give 0.
    static quint8 toUInt8(const QByteArray &data, int index);
    static quint16 toUInt16(const QByteArray &data, int index, bool swap = false);
    static qint16 toInt16(const QByteArray &data, int index, bool swap = false);
    static quint32 toUInt32(const QByteArray &data, int index, bool swap = false);
    static qint32 toInt32(const QByteArray &data, int index, bool swap = false);
    static float toFloat(const QByteArray &data, int index, bool swap = false);
    static double toDouble(const QByteArray &data, int index, bool swap = false);

    // Reads a value at pos and advances pos; false (pos unchanged, out unchanged)
    // when the value does not lie inside the array.
    static bool readValue(const QByteArray &data, char &out, int &pos);
    static bool readValue(const QByteArray &data, uchar &out, int &pos);
    static bool readValue(const QByteArray &data, short &out, int &pos, bool swap = false);
    static bool readValue(const QByteArray &data, ushort &out, int &pos, bool swap = false);
    static bool readValue(const QByteArray &data, int &out, int &pos, bool swap = false);
    static bool readValue(const QByteArray &data, uint &out, int &pos, bool swap = false);
    static bool readValue(const QByteArray &data, float &out, int &pos, bool swap = false);
    static bool readValue(const QByteArray &data, double &out, int &pos, bool swap = false);

    static void appendValue(QByteArray &data, char value, bool swap = false);
    static void appendValue(QByteArray &data, uchar value, bool swap = false);
    static void appendValue(QByteArray &data, short value, bool swap = false);
    static void appendValue(QByteArray &data, ushort value, bool swap = false);
    static void appendValue(QByteArray &data, int value, bool swap = false);
    static void appendValue(QByteArray &data, uint value, bool swap = false);
    static void appendValue(QByteArray &data, float value, bool swap = false);
    static void appendValue(QByteArray &data, double value, bool swap = false);

    static void appendUInt8(QByteArray &data, quint8 value);
    static void appendUInt16(QByteArray &data, quint16 value, bool swap = false);
    static void appendUInt32(QByteArray &data, quint32 value, bool swap = false);
    static void setUInt8(QByteArray &data, int index, quint8 value);
    static void setUInt16(QByteArray &data, int index, quint16 value, bool swap = false);
    static void setUInt32(QByteArray &data, int index, quint32 value, bool swap = false);

    static void swap16(char *data, int len);
    static void swap32(void *data, int len);
    static void swap64(void *data, int len);

    static int sumBytes(const QByteArray &data, int from, int to);
    static QString toHexString(const QByteArray &data);
    static QString toBinString(const QByteArray &data);
    static QString ipToString(const QByteArray &data, int index);
    static bool stringToIp(QByteArray &data, int index, const QString &ip);
    static QString macToString(const QByteArray &data, int index);
    static bool stringToMac(QByteArray &data, int index, const QString &mac);

    // Bit fields counted from the most significant bit: start 0 is bit 7.
    static uchar getBits(const uchar &byte, int start, int count);
    static void setBits(uchar &byte, int start, int count, uchar value);

    // Device texts (names, server and IPv6 texts) travel in GBK.
    static QString fromDeviceText(const char *data, int fieldSize);
    // Writes at most fieldSize - 1 bytes (cut on a character boundary) and
    // fills the rest of the field with NUL.
    static void toDeviceText(char *data, int fieldSize, const QString &text, bool needNul = true);
    // Bytes the text takes as a device text, encoded as toDeviceText does.
    static int deviceTextSize(const QString &text);
    // QChars of the character that starts at `i` (a surrogate pair is one).
    static int deviceCharLength(const QString &text, int i);
    // The longest start of the text, in whole characters, that takes at most
    // `maxBytes` as a device text.
    static QString deviceTextHead(const QString &text, int maxBytes);
    // The characters of the text, each once and in order, that a device text
    // cannot hold: GBK has no code for them (toDeviceText would store "?"),
    // or they would end the text early (NUL).
    static QString deviceTextUnstorable(const QString &text);
};

#endif // VZBYTETOOL_H
