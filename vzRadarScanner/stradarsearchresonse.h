#ifndef STRADARSEARCHRESONSE_H
#define STRADARSEARCHRESONSE_H

#include "respondpacket.h"
#include "vzBaseTool/vzdevicetypemanager.h"

#include <QMetaType>
#include <QString>
#include <QVector>

// Discovery channel on which a device answered.
enum SearchType : int {
    SEARCH_BROADCAST = 0,
    SEARCH_MULTICAST = 1,
    SEARCH_TCP = 2
};

// Camera count codes (byte 206 of the extended network block): the page
// count is the code modulo this, so the codes A to D give 1 to 4 pages.
constexpr int CAMERA_COUNT_CODES = 9;

// One discovered device: the block as received and how it was reached.
struct stRadarSearchResonse {
    int searchType = SEARCH_BROADCAST;
    RespondPacketEx packet;
    QString ip;
    quint16 port = DEVICE_PORT;
    int reserved = -1;
    QString reservedText;
    bool isExtend = false;
    // The record is a device's answer to a network write: its block is what
    // the device took, but it does not tell the format the device searches in
    // (isExtend stays false).
    bool isWriteAnswer = false;

    stRadarSearchResonse();

    // Same device: equal address text, serial number and MAC address (with
    // the two bytes after it).
    bool operator==(const stRadarSearchResonse &other) const;
    bool operator!=(const stRadarSearchResonse &other) const { return !(*this == other); }
    // The same test as one text (address text, serial and bytes 40..47), for
    // hashing a large list: equal keys exactly when the records are equal.
    QString identityKey() const;
    // Serial number and bytes 40..47 (MAC and the two bytes after it) equal.
    static bool sameIdentity(const RespondPacket &a, const RespondPacket &b);
    // The same test as one text: equal keys exactly when sameIdentity holds.
    static QString deviceKey(const RespondPacket &packet);

    // The device-model table's answers for this block's type, sub-type,
    // vendor and variant (bit 0 and bits 1..3 of byte 16): the model name
    // (empty once the table is gone), cameras, and the board kind (radar
    // when the table is gone).
    QString modelName() const;
    bool hasCamera() const;
    BoardKind boardKind() const;

    // The same answers for any network block.
    static QString modelNameOf(const RespondPacket &packet);
    static bool hasCameraOf(const RespondPacket &packet);
    static BoardKind boardKindOf(const RespondPacket &packet);

    // Byte 16 (idFlags): bit 0 the variant bit, bits 1..3 the variant, bit 4
    // the maker bit shown in the manufacturer text.
    static int variantBitOf(const RespondPacket &packet) { return packet.idFlags & 1; }
    static int variantOf(const RespondPacket &packet) { return (packet.idFlags >> 1) & 7; }
    static int makerBitOf(const RespondPacket &packet) { return (packet.idFlags >> 4) & 1; }

    // Texts of a block as the table, the panel, the camera pages and the
    // batch page show them.
    // Upper-case hexadecimal without leading zeros (serial, versions, counts).
    static QString hexUpper(uint value);
    // "a.b.c.d" of four bytes in decimal (address, mask, gateway).
    static QString dottedText(const quint8 *bytes);
    // "subType.hi.lo.b26.b25.b24" in upper-case hexadecimal: the sub-type, the
    // two halves of byte 27, then bytes 26, 25 and 24.
    static QString softwareVersionText(const RespondPacket &packet);
    // Number of camera pages of a camera count code (byte 206): the code
    // modulo 9, so the codes 0xA to 0xD give 1 to 4.
    static int cameraPageCount(uint code) { return int(code % CAMERA_COUNT_CODES); }

    // Record built from a received 116- or 332-byte block. For UDP channels the
    // address text comes from the block and the port is DEVICE_PORT; for TCP
    // the searched address and port are used. Returns false (record untouched)
    // when the size is neither block size.
    static bool fromBlock(const QByteArray &block, int channel, stRadarSearchResonse &out,
                          const QString &tcpIp = QString(), quint16 tcpPort = DEVICE_PORT);

    // Block validity: extended when byte 10 is 0xA1 (judged by byte 328),
    // standard otherwise (judged by byte 112).
    static bool isBlockExtended(const QByteArray &block);
    static bool isBlockValid(const QByteArray &block);

    // Prepares a block copied from a device for writing back: sets cmd,
    // dataLen (320 for the extended format, else 104) and recomputes byte 112
    // over 0..111 and, for the extended format, byte 328 over 0..327 last.
    static void sealBlock(RespondPacketEx &packet, quint8 cmd);
};

// Registers the meta types that cross threads in queued signals.
void registerVzMetaTypes();

Q_DECLARE_METATYPE(stRadarSearchResonse)

#endif // STRADARSEARCHRESONSE_H
