/*
 * Builds byte blocks for the device protocol, used as fake device replies in tests. Each block has
 * a 12-byte header, little-endian fields and one-byte sums that seal the network and board blocks.
 * netBlock and the board builders seal before returning. A caller that edits a block afterwards
 * must reseal it, as setCameraOption does with sealNetBlock.
 */
#include "fakeblocks.h"

#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzRadarScanner/stbcddatetime.h"
#include "vzRadarScanner/stradarboardparam.h"

#include <cstring>

#include <QDateTime>
#include <QHostAddress>
#include <QtEndian>

namespace FakeBlocks {

quint8 byteSum(const QByteArray &data, int from, int to)
{
    // Sums the bytes from from up to to-1, stopping at the data's end, and keeps the low byte:
    // 0xFF plus 0x02 gives 0x101, stored as 0x01.
    unsigned total = 0;
    for (int i = from; i < to && i < data.size(); ++i)
        total += static_cast<unsigned char>(data.at(i));
    return quint8(total & 0xFF);
}

static void put16(QByteArray &b, int at, quint16 v)
{
    // Little-endian: 0x1234 stores 0x34 at at and 0x12 at at+1.
    b[at] = char(v & 0xFF);
    b[at + 1] = char(v >> 8);
}

static void put32(QByteArray &b, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (8 * i)) & 0xFF);
}

static void putIp(QByteArray &b, int at, const QString &text)
{
    const quint32 v = QHostAddress(text).toIPv4Address();
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}

QByteArray header(quint8 cmd, quint16 dataLen, quint16 extra)
{
    QByteArray h(12, '\0');
    h[0] = char(0x55);
    h[1] = char(0xAA);
    h[2] = char(0x5A);
    h[3] = char(0xA5);
    h[4] = char(cmd);
    h[5] = h[6] = h[7] = 1;
    put16(h, 8, dataLen);
    put16(h, 10, extra);
    return h;
}

void sealNetBlock(QByteArray &block)
{
    // Every net block keeps the sum of bytes 0..111 at 112. The 332-byte extended form, marked by
    // 0xA1 at byte 10, adds a sum of bytes 0..327 at 328. That second sum includes the first, so
    // the first must be written before it.
    block[112] = char(byteSum(block, 0, 112));
    if (block.size() >= 332 && static_cast<unsigned char>(block.at(10)) == 0xA1)
        block[328] = char(byteSum(block, 0, 328));
}

QByteArray netBlock(const NetIdentity &id)
{
    // The header length is the block size minus its 12 header bytes: 104 for the plain form, 320
    // for the extended one.
    const int size = id.extended ? 332 : 116;
    QByteArray b(size, '\0');
    b.replace(0, 12, header(0x00, quint16(size - 12)));
    if (id.extended) {
        b[10] = char(0xA1);
        b[11] = char(id.status);
    }
    put32(b, 12, id.serial);
    b[16] = char(id.idFlags);
    b[17] = char(id.vendor);
    put16(b, 18, id.type);
    put16(b, 20, id.firmwareVersion);
    put16(b, 22, id.subType);
    // Fixed-width text fields are cut or zero-padded; for example, a 2-byte version becomes those
    // two bytes followed by two zeros.
    b.replace(24, 4, id.softwareVersion.left(4).leftJustified(4, '\0'));
    putIp(b, 28, id.ip);
    putIp(b, 32, id.mask);
    putIp(b, 36, id.gateway);
    b.replace(40, 6, id.mac.left(6).leftJustified(6, '\0'));
    b[48] = 0x07;
    b[49] = char(0xFF);
    // The name takes at most 39 bytes from offset 68, which leaves byte 107 zero.
    b.replace(68, qMin(id.name.size(), 39), id.name.left(39));
    if (id.extended) {
        b.replace(116, 7, QByteArrayLiteral("fe80::1"));
        put32(b, 156, 64);
        b.replace(160, 7, QByteArrayLiteral("fe80::2"));
        // Bytes 208..223 receive the filler 0x10..0x1F, which setCameraOption overwrites in one
        // 4-byte slot per camera.
        b[206] = char(id.cameraCount);
        for (int i = 0; i < 16; ++i)
            b[208 + i] = char(0x10 + i);
    }
    sealNetBlock(b);
    return b;
}

void makeExtendedRadar(NetIdentity &id, bool withCameras)
{
    VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    // Takes the first entry whose camera flag equals withCameras and whose board kind is radar. If
    // none matches, type and subType are left unchanged.
    for (const stDeviceType *entry : types->entries()) {
        if (types->hasCamera(entry->type, entry->subType, 0, 0, 0) == withCameras
            && types->boardKind(entry->type, entry->subType, 0, 0) == BOARD_RADAR) {
            id.type = entry->type;
            id.subType = entry->subType;
            break;
        }
    }
    id.extended = true;
}

void sealBoardBlock(QByteArray &block)
{
    // Sizes other than 92 and 324 stay unsealed; in a 92-byte block the sum covers bytes 0..87 and
    // goes at 91.
    if (block.size() == 92)
        block[91] = char(byteSum(block, 0, 88));
    else if (block.size() == 324)
        block[320] = char(byteSum(block, 0, 320));
}

static QByteArray boardBlock(int size, quint8 seed)
{
    QByteArray b(size, '\0');
    b.replace(0, 12, header(0x01, quint16(size - 12)));
    // Filler depends on position and seed: with seed 1, byte 12 gets 85 (12*7+1).
    for (int i = 12; i < size; ++i)
        b[i] = char((i * 7 + seed) & 0xFF);
    sealBoardBlock(b);
    return b;
}

QByteArray radarBoardBlock(quint8 seed) { return boardBlock(92, seed); }
QByteArray vortaBoardBlock(quint8 seed) { return boardBlock(324, seed); }

QByteArray plausibleRadarBoardBlock(int i, bool j13Layout)
{
    QByteArray bytes = radarBoardBlock(quint8(i + 1));
    stRadarBoardParam b;
    // Fields are set through the struct and copied back, so the result is
    // sizeof(stRadarBoardParam) bytes and is resealed at the end.
    std::memcpy(&b, bytes.constData(), sizeof(b));
    std::memset(b.data, 0, 72);   // bytes 12..83; 84..87 keep the pattern
    b.northAngle = 87.5f + float(i % 4);
    b.rollAngle = 0.4f;
    b.pitchAngle = 3.5f;
    b.longitude = 116;
    b.latitude = 39;
    b.height = 6.5f;
    b.horizontalAngle = 12.0f + float(i % 3);
    b.selfCheckState = 0;
    b.radarTime = stBcdDateTime::fromDateTime(QDateTime::currentDateTime());
    if (j13Layout) {
        b.cfar1Threshold = 12.5f;
        b.cfar2Threshold = 9.0f;
        b.azim = 15.0f;
        b.dfft = 256.0f;
        b.microWaveVersion = 3;
    } else {
        b.checkThreshold = 12.0f;
        b.cfarThreshold = 8.5f;
        b.clutterUnitNum = 80;   // the low frame rate's preset
        b.filteringNum = 8;
        b.forgetFactor = 10;
        b.clutterDopplerUnit = 3;
        b.distanceUnit = 20;
        b.crossThreshold = 50;
        b.vtune1 = 235;          // 2.35
        b.vtune2 = -120;         // -1.20
        b.frameRate = 0;
        b.antennaPointing = 2;   // centre
        b.waveType = 1;
        b.installPitchAngle = 35;   // 3.5 degrees
        b.installHeight = 65;       // 6.5 m
        b.sensibility = 5;
        b.crossEnable = 1;
        b.nearCrossEnable = 0;
        b.timeMode = quint8(1 + i % 2);   // NTP or GPS
    }
    b.frequency = quint8(i % 4);   // within every model's default channel count
    b.frequencyNum = 0;
    b.power = 2;
    b.powerTable = 0;
    b.cycle = 3;
    bytes = QByteArray(reinterpret_cast<const char *>(&b), sizeof(b));
    sealBoardBlock(bytes);
    return bytes;
}

QByteArray withCmd(QByteArray block, quint8 cmd)
{
    // Blocks of four bytes or fewer are returned unchanged.
    if (block.size() > 4)
        block[4] = char(cmd);
    return block;
}

static void putFloat(QByteArray &b, int at, float v)
{
    quint32 bits;
    // Stores the float's bit pattern little-endian, in the same way put32 stores integers.
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i)
        b[at + i] = char((bits >> (8 * i)) & 0xFF);
}

QByteArray gpsReply(const GpsFix &fix)
{
    QByteArray b(48, '\0');
    b.replace(0, 12, header(fix.cmd, 36));
    put16(b, 12, fix.result);
    put16(b, 14, fix.status);
    putFloat(b, 16, fix.north);
    putFloat(b, 20, fix.roll);
    putFloat(b, 24, fix.pitch);
    putFloat(b, 28, fix.longitude);
    putFloat(b, 32, fix.latitude);
    b.replace(36, 8, fix.bcdTime.left(8).leftJustified(8, '\0'));
    b[44] = char(fix.locked);
    return b;
}

QByteArray timeTestReply(const TimeAnswer &answer)
{
    QByteArray b(40, '\0');
    b.replace(0, 12, header(answer.cmd, 28));
    put16(b, 12, answer.function);
    put16(b, 14, answer.errorCode);
    put16(b, 16, answer.operType);
    b.replace(20, 8, answer.bcdTime.left(8).leftJustified(8, '\0'));
    b.replace(28, 8, answer.timeZone.left(8).leftJustified(8, '\0'));
    b[36] = char(answer.gpsState);
    return b;
}

void setCameraOption(QByteArray &block, int index, quint8 boardType, quint8 resolution, quint8 focus, quint8 sensor)
{
    const int at = 208 + 4 * index;
    // Slots 0..3 start at bytes 208, 212, 216 and 220. An out-of-range index or a 116-byte block
    // leaves the block untouched; otherwise the block is resealed, because the slots lie inside
    // the 0..327 sum.
    if (index < 0 || index > 3 || block.size() < 332)
        return;
    block[at] = char(boardType);
    block[at + 1] = char(resolution);
    block[at + 2] = char(focus);
    block[at + 3] = char(sensor);
    sealNetBlock(block);
}

} // namespace FakeBlocks
