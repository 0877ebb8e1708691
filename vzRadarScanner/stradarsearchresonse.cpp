/*
 * Turns discovery answers into device records and prepares blocks for writing back. fromBlock
 * copies a received standard or extended block into a record and takes the address and port from
 * the block or from the TCP search, by channel. isBlockValid checks the checksum that the format
 * calls for. sealBlock rewrites cmd, dataLen and the checksums before a block is sent. Identity
 * compares the serial and bytes 40..47, either directly or as a key text for hashing. Model name,
 * camera and board kind come from the device-type table, looked up by the variant bits of idFlags.
 */
#include "stradarsearchresonse.h"

#include "vzBaseTool/vzbytetool.h"

#include <cstring>

QString stRadarSearchResonse::modelNameOf(const RespondPacket &p)
{
    const VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    return types ? types->deviceName(p.type, p.subType, p.vendor, variantBitOf(p), variantOf(p)) : QString();
}

bool stRadarSearchResonse::hasCameraOf(const RespondPacket &p)
{
    const VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    return types && types->hasCamera(p.type, p.subType, p.vendor, variantBitOf(p), variantOf(p));
}

BoardKind stRadarSearchResonse::boardKindOf(const RespondPacket &p)
{
    const VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    // Unlike the name and camera lookups, the board kind is looked up without the 3-bit variant.
    return types ? types->boardKind(p.type, p.subType, p.vendor, variantBitOf(p)) : BOARD_RADAR;
}

QString stRadarSearchResonse::modelName() const
{
    return modelNameOf(packet);
}

bool stRadarSearchResonse::hasCamera() const
{
    return hasCameraOf(packet);
}

BoardKind stRadarSearchResonse::boardKind() const
{
    return boardKindOf(packet);
}

// Fills an 8-character buffer from the right, one nibble at a time; the do-while writes at least
// one digit, so 0 gives "0". Example: 0x2A0 stores '0', 'A', '2' backwards and returns "2A0".
QString stRadarSearchResonse::hexUpper(uint value)
{
    static const char digits[] = "0123456789ABCDEF";
    QChar text[8];
    int start = 8;
    do {
        text[--start] = QLatin1Char(digits[value & 0x0F]);
        value >>= 4;
    } while (value);
    return QString(text + start, 8 - start);
}

QString stRadarSearchResonse::dottedText(const quint8 *b)
{
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

// Example: subType 0x13 and v[0..3] = 05 04 03 21 give "13.2.1.3.4.5".
QString stRadarSearchResonse::softwareVersionText(const RespondPacket &p)
{
    const quint8 *v = p.softwareVersion;
    return QStringLiteral("%1.%2.%3.%4.%5.%6")
        .arg(hexUpper(p.subType), hexUpper(v[3] >> 4), hexUpper(v[3] & 0x0F), hexUpper(v[2]), hexUpper(v[1]),
             hexUpper(v[0]));
}

stRadarSearchResonse::stRadarSearchResonse()
{
    std::memset(&packet, 0, sizeof(packet));
}

namespace {

// Bytes 40..47 of a block: the MAC address and the two bytes after it.
constexpr size_t IDENTITY_BYTES_OFFSET = offsetof(RespondPacket, mac);
constexpr int IDENTITY_BYTES_SIZE = 8;
// identityBytes reads one 8-byte span, so the build stops if the MAC and reserved46 are no longer
// adjacent.
static_assert(offsetof(RespondPacket, reserved46) + 2 == IDENTITY_BYTES_OFFSET + IDENTITY_BYTES_SIZE,
              "bytes 40..47 are the MAC and reserved46");

const quint8 *identityBytes(const RespondPacket &p)
{
    return reinterpret_cast<const quint8 *>(&p) + IDENTITY_BYTES_OFFSET;
}

} // namespace

bool stRadarSearchResonse::sameIdentity(const RespondPacket &a, const RespondPacket &b)
{
    return a.serial == b.serial && std::memcmp(identityBytes(a), identityBytes(b), IDENTITY_BYTES_SIZE) == 0;
}

bool stRadarSearchResonse::operator==(const stRadarSearchResonse &other) const
{
    // The address text is part of the identity, so the same device answering from two addresses
    // gives two records.
    return ip == other.ip && sameIdentity(packet, other.packet);
}

QString stRadarSearchResonse::deviceKey(const RespondPacket &packet)
{
    // The serial and bytes 40..47 as 16-bit characters.
    QString key;
    // The key is a fixed six characters: the serial as two halves, high half first, then the eight
    // bytes in pairs with the first byte high. Example: serial 0x00010002 gives U+0001, U+0002.
    key.reserve(6);
    key.append(QChar(ushort(packet.serial >> 16)));
    key.append(QChar(ushort(packet.serial & 0xFFFF)));
    const quint8 *id = identityBytes(packet);
    for (int i = 0; i < IDENTITY_BYTES_SIZE; i += 2)
        key.append(QChar(ushort(id[i] << 8 | id[i + 1])));
    return key;
}

QString stRadarSearchResonse::identityKey() const
{
    // Address text, a separator no address text holds, then the device key.
    return ip + QChar(0xFFFF) + deviceKey(packet);
}

bool stRadarSearchResonse::isBlockExtended(const QByteArray &block)
{
    // A block of 10 bytes or fewer counts as standard, and isBlockValid's size test then rejects
    // it.
    return block.size() > 10 && uchar(block.at(10)) == FRAME_MARK_EXTEND;
}

bool stRadarSearchResonse::isBlockValid(const QByteArray &block)
{
    if (isBlockExtended(block)) {
        if (block.size() < RESPOND_PACKET_EX_SIZE)
            return false;
        // Only the extended checksum at 328 is checked here; byte 112 is not tested for extended
        // blocks.
        return uchar(block.at(RESPOND_PACKET_EX_CHECKSUM_OFFSET))
            == uchar(VzByteTool::checkSum(block.constData(), RESPOND_PACKET_EX_CHECKSUM_OFFSET));
    }
    // Longer blocks pass this test, and their extra bytes are ignored.
    if (block.size() < RESPOND_PACKET_SIZE)
        return false;
    return uchar(block.at(RESPOND_PACKET_CHECKSUM_OFFSET))
        == uchar(VzByteTool::checkSum(block.constData(), RESPOND_PACKET_CHECKSUM_OFFSET));
}

bool stRadarSearchResonse::fromBlock(const QByteArray &block, int channel, stRadarSearchResonse &out,
                                     const QString &tcpIp, quint16 tcpPort)
{
    // Sizes must match exactly here, and no checksum is checked.
    if (block.size() != RESPOND_PACKET_SIZE && block.size() != RESPOND_PACKET_EX_SIZE)
        return false;
    stRadarSearchResonse record;
    // The constructor zeroed packet, so a 116-byte block leaves the extended tail zero.
    std::memcpy(&record.packet, block.constData(), size_t(block.size()));
    record.searchType = channel;
    if (channel == SEARCH_TCP) {
        record.ip = tcpIp;
        record.port = tcpPort;
    } else {
        record.ip = VzByteTool::ipToString(block, 28);
        record.port = DEVICE_PORT;
    }
    // An extended block whose byte 11 is 2 still gives isExtend false.
    record.isExtend = uchar(block.at(10)) == FRAME_MARK_EXTEND && uchar(block.at(11)) != 2;
    // out is assigned only on success, so after a failure it keeps its earlier value.
    out = record;
    return true;
}

void stRadarSearchResonse::sealBlock(RespondPacketEx &packet, quint8 cmd)
{
    // The format is read before any header field is changed.
    const bool extended = reinterpret_cast<const uchar *>(&packet)[10] == FRAME_MARK_EXTEND;
    packet.header.cmd = cmd;
    packet.header.dataLen = extended ? RESPOND_PACKET_EX_DATA_LEN : RESPOND_PACKET_DATA_LEN;
    const char *bytes = reinterpret_cast<const char *>(&packet);
    // The standard checksum is written first: byte 112 lies inside the extended range 0..327, so
    // the extended sum must see its new value.
    packet.checkSum = quint8(VzByteTool::checkSum(bytes, RESPOND_PACKET_CHECKSUM_OFFSET));
    if (extended)
        packet.checkSumEx = quint8(VzByteTool::checkSum(bytes, RESPOND_PACKET_EX_CHECKSUM_OFFSET));
}

void registerVzMetaTypes()
{
    qRegisterMetaType<stRadarSearchResonse>("stRadarSearchResonse");
    qRegisterMetaType<RespondPacket>("RespondPacket");
    qRegisterMetaType<QVector<stRadarSearchResonse>>("QVector<stRadarSearchResonse>");
}
