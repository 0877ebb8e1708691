#ifndef VZADDRESSLIST_H
#define VZADDRESSLIST_H

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// Lists of device addresses, one dotted IPv4 address a line, as the batch
// page's device files ("*.txt") and the add-device dialog hold them.
class VzAddressList
{
public:
    // The dotted IPv4 rule of the whole text (each part 0 to 255, leading
    // zeros allowed).
    static const char *const IP_PATTERN;
    // Lines read per step of a read in steps.
    static constexpr int LINES_PER_STEP = 256;
    static bool isAddress(const QString &text);
    // A dotted text with every part read as a decimal number: leading zeros
    // go ("010.001.0.1" is "10.1.0.1").
    static QString normalized(const QString &text);
    // The text by which two address texts are compared: an address trimmed
    // and normalized, any other text trimmed.
    static QString addressKey(const QString &text);
    // The address of one line, normalized: empty for a line without a '.',
    // and for one that is no dotted IPv4 address once trimmed and cut at a
    // NUL. Lists are often written from spreadsheets with zero-padded parts:
    // "192.168.1.010" is 192.168.1.10, never the octal reading 192.168.1.8
    // that a socket would make of it. Every address read from a list enters
    // the program here, and only the normalized text goes on to rows,
    // sockets, comparisons and upgrade claims.
    static QString addressOfLine(QByteArray line);
    // At most `lines` lines from where the device stands, their addresses
    // (as addressOfLine gives them) added to `addresses` in order
    // (duplicates stay); true when the device has no more lines.
    static bool readLines(QIODevice &device, QStringList &addresses, int lines);
    // Every address of the device's lines, in order.
    static QStringList read(QIODevice &device);
};

#endif
