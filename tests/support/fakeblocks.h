#ifndef FAKEBLOCKS_H
#define FAKEBLOCKS_H

#include <QByteArray>
#include <QString>

// Builds device blocks for tests with checksum code of its own, so that a
// fault in the program's checksum helpers cannot hide behind the fixture.
namespace FakeBlocks {

struct NetIdentity {
    quint32 serial = 0x12345678;
    quint8 idFlags = 0;
    quint8 vendor = 0;
    quint16 type = 0x1302;
    quint16 firmwareVersion = 0x0102;
    quint16 subType = 2;
    QByteArray softwareVersion = QByteArray::fromHex("04030201");
    QString ip = QStringLiteral("127.0.0.2");
    QString mask = QStringLiteral("255.0.0.0");
    QString gateway = QStringLiteral("127.0.0.1");
    QByteArray mac = QByteArray::fromHex("001122334455");
    QByteArray name = QByteArrayLiteral("radar");
    bool extended = false;
    quint8 status = 0;        // byte 11 of the extended format
    quint8 cameraCount = 0;
};

quint8 byteSum(const QByteArray &data, int from, int to);
QByteArray header(quint8 cmd, quint16 dataLen, quint16 extra = 0x03E8);

// A 116- or 332-byte network block with valid checksums.
QByteArray netBlock(const NetIdentity &id = NetIdentity());
// Gives the identity the type and sub-type of the model table's first radar
// model with cameras (or without), made extended.
void makeExtendedRadar(NetIdentity &id, bool withCameras);
// Recomputes the checksum(s) of a network block (byte 112; byte 328 when extended).
void sealNetBlock(QByteArray &block);

// A 92-byte radar/maintenance or 324-byte control-unit board block with a
// valid checksum; the body is filled with a recognisable pattern.
QByteArray radarBoardBlock(quint8 seed = 1);
QByteArray vortaBoardBlock(quint8 seed = 1);
// A radar board block with plausible settings for device `i`, every field
// within what the radar form shows (in the RDM-J13 layout when j13Layout is
// set); the reserved bytes 84..87 keep the pattern of radarBoardBlock.
QByteArray plausibleRadarBoardBlock(int i, bool j13Layout = false);
void sealBoardBlock(QByteArray &block); // 92 bytes: sum 0..87 at 91; 324: sum 0..319 at 320

// Copy of a block with another command byte.
QByteArray withCmd(QByteArray block, quint8 cmd);

// Function-frame answers (command 0x06).
struct GpsFix {
    quint8 cmd = 0x06;
    quint16 result = 0;
    quint16 status = 0;
    float north = 0, roll = 0, pitch = 0, longitude = 0, latitude = 0;
    QByteArray bcdTime = QByteArray::fromHex("2420120301235958"); // year lo/hi, month, day, weekday, h, m, s
    quint8 locked = 1;
};
// The 48-byte answer to a GPS query.
QByteArray gpsReply(const GpsFix &fix = GpsFix());

struct TimeAnswer {
    quint8 cmd = 0x06;
    quint16 function = 22;
    quint16 errorCode = 0;
    quint16 operType = 0;
    QByteArray bcdTime = QByteArray::fromHex("2420030502140709");
    QByteArray timeZone = QByteArrayLiteral("UTC+8");  // at most 8 bytes, zero-filled
    quint8 gpsState = 0;
};
// The 40-byte answer to a time-synchronisation request.
QByteArray timeTestReply(const TimeAnswer &answer = TimeAnswer());

// Puts camera `index`'s 4-byte option record (board type, resolution, lens,
// sensor) at byte 208 + 4 * index of an extended network block and reseals it.
void setCameraOption(QByteArray &block, int index, quint8 boardType, quint8 resolution, quint8 focus, quint8 sensor);

} // namespace FakeBlocks

#endif // FAKEBLOCKS_H
