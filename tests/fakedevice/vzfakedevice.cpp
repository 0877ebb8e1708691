// vzfakedevice: simulated devices for trying the configuration tool by hand,
// without hardware. Each device answers search requests on UDP port 4000 (by
// broadcast, from its own local address), serves its network block and its
// board block on TCP port 4001 of that address, and takes network and board
// writes. A radar with cameras answers in the extended format with its camera
// count and option records, and each of its cameras serves its own network
// block on port 4008 + 100 * i of the radar's address. Every device and
// camera takes a firmware upgrade in either protocol: the new one on port
// 4003, the old one on the port that the device-model table names for the
// model (mostly 4001, beside the parameter frames), a camera's on its own
// port. With --firmware, images that fit the simulated models are written
// into a folder. Nothing is sent anywhere but to 255.255.255.255 from
// loopback addresses and back over accepted TCP connections.

#include "fakeblocks.h"
#include "fakecameras.h"
#include "fakedevice.h"
#include "fakeudpdevice.h"
#include "fakeupgradeserver.h"

#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/stframeheader.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzRadarScanner/respondpacket.h"
#include "vzRadarScanner/stbcddatetime.h"
#include "vzRadarScanner/stmaintenanceboardparam.h"
#include "vzRadarScanner/stvortaboardparam.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <QVector>

#include <cstring>

namespace {

constexpr int MAX_DEVICES = 200;
constexpr quint16 CAMERA_TYPE = 0x1A02;

QTextStream &utf8Stream(FILE *file)
{
    auto *stream = new QTextStream(file);
    stream->setCodec("UTF-8");
    return *stream;
}

QTextStream &out()
{
    // The function-local static builds the stdout stream once, on first use, and every later call
    // writes through that same stream.
    static QTextStream &stream = utf8Stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream &stream = utf8Stream(stderr);
    return stream;
}

// One entry picked from the device-model table: the identifiers that go into a network block, the
// name that is printed and matched by --model, which board block the device serves, and whether it
// has cameras. idFlags packs the variant bit into bit 0 and the three variant bits above it.
struct Model {
    quint16 type;
    quint16 subType;
    quint8 vendor;
    quint8 idFlags;
    QString name;
    BoardKind board;
    bool camera;
};

// Models of the device-model table that resolve to their own name, each name
// once, interleaved by kind (radar, radar with cameras, control unit,
// maintenance board, no board) so that a few devices already show them all.
QVector<Model> modelCycle()
{
    const VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    QVector<Model> byKind[5];
    QSet<QString> seen;
    for (const stDeviceType *e : types->entries()) {
        // Only the low three bits of the variant are used, both in the name lookup and when they
        // are shifted into idFlags.
        const quint8 variant = e->variant & 7;
        // An entry is skipped when its name is already taken, or when looking up its own
        // identifiers yields a different name, so each kept model is one that the table resolves
        // back to this same name.
        if (seen.contains(e->name)
            || types->deviceName(e->type, e->subType, e->vendor, e->variantBit, variant) != e->name)
            continue;
        seen.insert(e->name);
        const BoardKind board = types->boardKind(e->type, e->subType, e->vendor, e->variantBit);
        const bool camera = types->hasCamera(e->type, e->subType, e->vendor, e->variantBit, variant);
        // The slot sets the order of interleaving: radar without cameras 0, radar with cameras 1,
        // control unit 2, maintenance board 3, anything else 4.
        const int slot = board == BOARD_RADAR ? (camera ? 1 : 0)
            : board == BOARD_VORTA            ? 2
            : board == BOARD_MAINTENANCE      ? 3
                                              : 4;
        // Example: variantBit 1 and variant 5 give idFlags 1 | (5 << 1) = 11.
        byKind[slot].append({e->type, e->subType, e->vendor, quint8((e->variantBit & 1) | (variant << 1)), e->name,
                             board, camera});
    }
    QVector<Model> cycle;
    // Round i takes the i-th model of each kind that has one. Each seen name was appended to
    // exactly one kind, so the loop ends once all of them are placed. Example: kinds holding 2, 1,
    // 0, 1 and 0 models give radar 0, radar-with-cameras 0, maintenance 0, then radar 1.
    for (int i = 0; cycle.size() < seen.size(); ++i) {
        for (const QVector<Model> &kind : byKind) {
            if (i < kind.size())
                cycle.append(kind.at(i));
        }
    }
    return cycle;
}

QString deviceName(int i)
{
    static const char *const places[] = {
        "东门路口", "North gate", "西环高架", "Harbour road", "南山隧道",
        "Airport link", "北站广场", "Ring road km 12", "中心大道", "Bridge east",
    };
    const int n = int(sizeof(places) / sizeof(places[0]));
    // Cycles through the ten places and appends the one-based device number padded to two digits:
    // i = 1 gives "North gate-02", and i = 11 gives "North gate-12".
    return QStringLiteral("%1-%2").arg(QString::fromUtf8(places[i % n])).arg(i + 1, 2, 10, QLatin1Char('0'));
}

QHostAddress ipv4(quint32 value)
{
    // Addresses are kept as host-order integers so that callers can count up and mask them; they
    // become QHostAddress only here.
    return QHostAddress(value);
}

// Only addresses that never leave the machine: 127.0.0.0/8, or an address
// given to a loopback interface (inside a network namespace of one's own).
bool staysOnLoopback(const QHostAddress &address)
{
    // IPv6 addresses are refused outright; only IPv4 is checked further.
    if (address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    if (address.isLoopback())
        return true;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        if (!(iface.flags() & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            if (entry.ip() == address)
                return true;
        }
    }
    return false;
}

// When parseOptions returns true, it has overwritten count, baseIp and bindIp; the other fields
// keep these defaults unless their flags are given.
struct Options {
    int count = 5;
    quint32 baseIp = 0;
    quint32 bindIp = 0;
    bool extended = false;
    bool duplicateIp = false;
    bool duplicateMac = false;
    QString model; // only this model when set
    QString firmwareDir; // where to write images that fit the models, when set
};

// ip is the address reported inside the device's block, which may differ from the local address
// the device listens on (--bind). note is appended to the printed line of the clashing devices.
struct Identity {
    quint32 ip;
    QByteArray mac;
    QString note;
};

// Cameras of a radar with cameras: one or two, alternately (the first such
// radar, device 2 by default, has two).
int cameraCountOf(int i, const Model &model)
{
    // Device numbers are i + 1, so i = 1 (device 2) has 1 + 1 = 2 cameras, i = 6 has 1, and a
    // model without cameras has 0.
    return model.camera ? 1 + i % 2 : 0;
}

// Network block of camera c of device i, as the camera serves it.
QByteArray buildCameraBlock(int i, int c, const Identity &who)
{
    FakeBlocks::NetIdentity id;
    // Unique for each device and camera: i = 0, c = 1 gives 0x3CA00101.
    id.serial = 0x3CA00000u + 0x100u * quint32(i + 1) + quint32(c);
    id.type = CAMERA_TYPE;
    id.subType = quint16(1 + c);
    id.firmwareVersion = quint16(0x0210 + c);
    id.softwareVersion = QByteArray(1, char(c)) + char(i % 16) + char(0x20) + char(0x31);
    // The camera sits in the same /24 as the device's block address, at host 100 + 2 * (i % 50) +
    // c. Both cameras of a device therefore take adjacent hosts; for example, i = 3 gives hosts
    // 106 and 107. The highest host is 199.
    id.ip = ipv4((who.ip & 0xFFFFFF00u) | quint32(100 + 2 * (i % 50) + c)).toString();
    id.mask = QStringLiteral("255.255.255.0");
    id.gateway = ipv4((who.ip & 0xFFFFFF00u) | 1u).toString();
    // Keeps the device's first three MAC bytes, then 0xCA, the device index's low byte and the
    // camera index.
    id.mac = who.mac.left(3) + char(0xCA) + char(i & 0xFF) + char(c);
    // The name is left empty in the built block and is written afterwards as device text at offset
    // 68. This edit is why the block is sealed again below.
    id.name.clear();
    QByteArray b = FakeBlocks::netBlock(id);
    VzByteTool::toDeviceText(b.data() + 68, DEVICE_NAME_SIZE,
                             QStringLiteral("%1 %2").arg(c == 0 ? QStringLiteral("北向") : QStringLiteral("南向"))
                                 .arg(QStringLiteral("camera %1").arg(c + 1)));
    FakeBlocks::sealNetBlock(b);
    return b;
}

QByteArray buildNetBlock(int i, const Identity &who, const Model &model, bool extended)
{
    FakeBlocks::NetIdentity id;
    // Serials step by 0x3F1 per device, starting at 0x21A403F1 for device 0.
    id.serial = 0x21A40000u + 0x3F1u * quint32(i + 1);
    id.idFlags = model.idFlags;
    id.vendor = model.vendor;
    id.type = model.type;
    id.subType = model.subType;
    // Stays within 0x0100..0x03FF: device 0 reports 0x0100, and device 1 reports 0x0147.
    id.firmwareVersion = quint16(0x0100 + (i * 0x47) % 0x300);
    // Bytes 24..27: the version reads subType.1.(i % 5).(i % 10).(3i % 16).(1 + i % 7).
    id.softwareVersion = QByteArray(1, char(1 + i % 7)) + char((i * 3) % 16) + char(i % 10) + char(0x10 + i % 5);
    id.ip = ipv4(who.ip).toString();
    id.mask = QStringLiteral("255.255.255.0");
    id.gateway = ipv4((who.ip & 0xFFFFFF00u) | 1u).toString();
    id.mac = who.mac;
    id.name.clear();
    id.extended = extended;
    id.status = 0;
    QByteArray b = FakeBlocks::netBlock(id);

    b[48] = 0x03;              // offers the new and the Tessaro protocol
    b[49] = 0x0F;              // offers formats 0 to 3
    // Every third device (i = 2, 5, 8, …) reports protocol 1 as current; the rest report 0.
    b[50] = char(i % 3 == 2);  // current protocol
    b[51] = char(i % 4);       // current format
    VzByteTool::toDeviceText(b.data() + 68, DEVICE_NAME_SIZE, deviceName(i));
    if (extended) {
        b.replace(116, 40, QStringLiteral("fd00::%1").arg(who.ip & 0xFFFF, 0, 16).toLatin1().leftJustified(40, '\0'));
        b.replace(160, 40, QByteArrayLiteral("fd00::1").leftJustified(40, '\0'));
        const int cameras = cameraCountOf(i, model);
        // The camera count goes at offset 206, followed by four bytes per camera slot from offset
        // 208. Slots past the count are written as zeros.
        b[206] = char(cameras);
        for (int c = 0; c < MAX_CAMERA_COUNT; ++c) {
            const bool used = c < cameras;
            // The board-type letter rotates through 'A', 'B' and 'C' with the device and camera
            // index.
            b[208 + 4 * c] = used ? char('A' + (i + c) % 3) : '\0'; // board type
            b[209 + 4 * c] = used ? char(c % 2) : '\0';             // resolution
            b[210 + 4 * c] = used ? char((i + c) % 3) : '\0';       // lens
            b[211 + 4 * c] = used ? char(i % 2) : '\0';             // sensor
        }
    }
    FakeBlocks::sealNetBlock(b);
    return b;
}

QString boardText(BoardKind kind)
{
    // Used only in the line printed for each device.
    switch (kind) {
    case BOARD_RADAR: return QStringLiteral("radar board");
    case BOARD_VORTA: return QStringLiteral("control-unit board");
    case BOARD_MAINTENANCE: return QStringLiteral("maintenance board");
    default: return QStringLiteral("no board block");
    }
}

void setIp(quint8 (&field)[4], quint32 value)
{
    // Most significant byte first: 0xC0A80A01 becomes {192, 168, 10, 1}.
    for (int k = 0; k < 4; ++k)
        field[k] = quint8(value >> (24 - 8 * k));
}

// A control unit's board block with plausible settings; the reserved bytes
// keep the builder's pattern.
QByteArray controlUnitBlock(int i)
{
    // Starts from the builder's block and copies it into the struct, so that named fields can be
    // set. The seed i + 1 makes each device's reserved pattern differ.
    QByteArray bytes = FakeBlocks::vortaBoardBlock(quint8(i + 1));
    stVortaBoardParam b;
    std::memcpy(&b, bytes.constData(), sizeof(b));
    setIp(b.innerIp, 0xC0A80A02u + quint32(i));        // 192.168.10.2 + i
    setIp(b.innerSubnetMask, 0xFFFFFF00u);
    setIp(b.innerGateway, 0xC0A80A01u);
    // Each text field is zeroed before writeText, so none of the builder's pattern bytes trail a
    // shorter text.
    std::memset(b.platformMainAddress, 0, VORTA_TEXT_SIZE);
    stVortaBoardParam::writeText(b.platformMainAddress, QStringLiteral("platform.example.cn"));
    b.platformMainPort = 8800;
    std::memset(b.platformBackupAddress, 0, VORTA_TEXT_SIZE);
    stVortaBoardParam::writeText(b.platformBackupAddress, QStringLiteral("10.0.0.9"));
    b.platformBackupPort = 8801;
    // The clock is read once, when the block is built. Reads then return this time until the tool
    // writes a new board block.
    b.vortaTime = stBcdDateTime::fromDateTime(QDateTime::currentDateTime());
    setIp(b.algoMainAddress, 0x0A000014u);
    b.algoMainPort = 9000;
    setIp(b.algoBackupAddress, 0x0A000015u);
    b.algoBackupPort = 9001;
    std::memset(b.ntpServerAddress, 0, VORTA_TEXT_SIZE);
    stVortaBoardParam::writeText(b.ntpServerAddress, QStringLiteral("ntp.example.cn"));
    setIp(b.configServerAddress, 0x0A00001Eu);
    b.configServerPort = 7000;
    b.ntpEnable = 1;
    b.errorCheckMode = 1;
    b.currentThreshold = 20;
    const quint8 password[4] = {1, 2, 3, 1};
    std::memcpy(b.password, password, 4);
    b.errorCheckEnable = 1;
    b.detectorErrorNum = 20;
    b.faultAction = 1;
    b.faultCheckCount = 30;
    b.greenConflictEnable = 1;
    b.redGreenConflictEnable = 1;
    b.redLightOffEnable = 0;
    b.yellowFlashEnable = 1;
    const quint8 version[8] = {1, 2, 0, 0, 0, 0, 0, quint8(3 + i)};
    std::memcpy(b.lightBoardVersion, version, 8);
    b.greenConflictAction = 1;
    b.redGreenConflictAction = 1;
    b.redLightOffAction = 0;
    b.greenFaultAction = 1;
    b.yellowFaultAction = 0;
    b.redFaultAction = 1;
    b.busCommMode = 2;
    b.busParity = 'N';
    setIp(b.busIp, 0xC0A80A32u);
    b.busPort = 5000;
    b.busBaudRate = 9600;
    b.busDataBits = 8;
    b.busStopBits = 1;
    b.busMaxTime = 30;
    b.configDelay = 20;
    // The edited struct replaces the whole byte array and is sealed again, because its bytes
    // changed after the builder sealed them.
    bytes = QByteArray(reinterpret_cast<const char *>(&b), sizeof(b));
    FakeBlocks::sealBoardBlock(bytes);
    return bytes;
}

// A firmware image that fits devices of type `type`: its head names the
// type, the rest is a recognisable pattern.
QByteArray firmwareImage(quint16 type, int size)
{
    // The type is written little-endian over the first two bytes of the pattern; CAMERA_TYPE
    // 0x1A02, for example, gives bytes 0x02, 0x1A.
    QByteArray image = FakeUpgradeServer::makeImage(size, type);
    image[0] = char(type & 0xFF);
    image[1] = char(type >> 8);
    return image;
}

// A maintenance board's board block with plausible settings.
QByteArray maintenanceBlock(int i)
{
    // The maintenance board starts from the radar-board builder's bytes, which are then read as
    // the maintenance struct.
    QByteArray bytes = FakeBlocks::radarBoardBlock(quint8(i + 1));
    stMaintenanceBoardParam b;
    std::memcpy(&b, bytes.constData(), sizeof(b));
    b.serial1Baud = 3;
    b.serial2Baud = 9;
    b.serial3Baud = 3;
    b.serial4Baud = 5;
    b.roadId = quint16(1000 + i);
    b.heartbeatFrequency = 30;
    setIp(b.serverIp, 0xC0A80A64u);
    b.serverPort = 9000;
    b.relay1 = 0;
    b.relay2 = 1;
    std::memset(b.simSerial, 0, sizeof(b.simSerial));
    // A fixed digit run followed by 100 + i, so device 0 ends in "100". It is copied into a field
    // that was zeroed first.
    const QByteArray sim = QByteArray("89860012345678900") + QByteArray::number(100 + i);
    std::memcpy(b.simSerial, sim.constData(), size_t(sim.size()));
    bytes = QByteArray(reinterpret_cast<const char *>(&b), sizeof(b));
    FakeBlocks::sealBoardBlock(bytes);
    return bytes;
}

// One simulated device: its blocks and its two sockets.
class SimDevice : public QObject
{
public:
    // oldUpgradePort: where the model takes the old upgrade protocol.
    SimDevice(int number, const QHostAddress &local, const QByteArray &netBlock, const QByteArray &boardBlock,
              quint16 oldUpgradePort, QObject *parent)
        : QObject(parent)
        , m_number(number)
        , m_net(netBlock)
        , m_board(boardBlock)
        , m_udp(new FakeUdpDevice(this))
        , m_tcp(new FakeDevice(local.toString(), DEVICE_PORT, this))
        , m_cameras(new FakeCameras(local.toString(), this))
        , m_upgrade(new FakeUpgradeServer(local.toString(), UPGRADE_PORT, FakeUpgradeServer::EitherProtocol, this))
    {
        // Search answers go out by broadcast, but sent from this device's own local address.
        m_udp->replyMode = FakeUdpDevice::Broadcast;
        m_udp->setReplyFrom(local);
        // Network writes that arrive by UDP go to takeNetWrite; the list it returns is what gets
        // sent back, and an empty list means no answer.
        m_udp->onWrite = [this](const QByteArray &written) { return takeNetWrite(written); };
        connect(m_tcp, &FakeDevice::frameReceived, this, &SimDevice::onTcpFrame);
        watchUpgrades(m_upgrade, QStringLiteral("device %1").arg(m_number));
        // Old-protocol upgrades are placed by port. If the port is the parameter port, upgrade
        // frames arriving there are passed to the either-protocol server. If it is UPGRADE_PORT,
        // that server already takes them. Any other port gets a server of its own.
        if (oldUpgradePort == DEVICE_PORT) {
            serveUpgradesOn(m_tcp, m_upgrade);
        } else if (oldUpgradePort != UPGRADE_PORT) {
            m_oldUpgrade = new FakeUpgradeServer(local.toString(), oldUpgradePort, FakeUpgradeServer::OldProtocol, this);
            watchUpgrades(m_oldUpgrade, QStringLiteral("device %1").arg(m_number));
        }
        // Loads every reply before start() opens a socket, so the first search already finds the
        // blocks.
        publish();
    }

    // A camera takes the old protocol on its own port (the new one reaches
    // the radar's port 4003).
    void addCamera(int index, const QByteArray &block)
    {
        // The camera's upgrade server is parented to the camera's FakeDevice. It is not started
        // here; upgrade frames reach it through the camera socket's fallback.
        FakeDevice *camera = m_cameras->addCamera(index, block);
        auto *upgrade = new FakeUpgradeServer(camera->ip(), camera->port(), FakeUpgradeServer::OldProtocol, camera);
        watchUpgrades(upgrade, QStringLiteral("device %1, camera %2").arg(m_number).arg(index + 1));
        serveUpgradesOn(camera, upgrade);
    }

    bool start(QString *why)
    {
        // Opens the sockets in a fixed order: upgrade servers, UDP, TCP, then cameras. The first
        // failure fills *why, which must not be null, and returns false; sockets opened before it
        // stay as they are.
        if (!m_upgrade->start()) {
            *why = QStringLiteral("cannot listen on %1:%2").arg(m_upgrade->ip()).arg(m_upgrade->port());
            return false;
        }
        if (m_oldUpgrade && !m_oldUpgrade->start()) {
            *why = QStringLiteral("cannot listen on %1:%2").arg(m_oldUpgrade->ip()).arg(m_oldUpgrade->port());
            return false;
        }
        if (!m_udp->start()) {
            *why = QStringLiteral("cannot listen on UDP port 4000");
            return false;
        }
        if (!m_tcp->start()) {
            *why = QStringLiteral("cannot listen on %1:%2").arg(m_tcp->ip()).arg(m_tcp->port());
            return false;
        }
        if (!m_cameras->start()) {
            *why = QStringLiteral("cannot listen on the camera ports of %1").arg(m_tcp->ip());
            return false;
        }
        return true;
    }

    // The datagrams each responder records (its neighbours' answers among
    // them) are of no use here; dropping them keeps a long run small.
    void forgetTraffic()
    {
        // Called every ten seconds from main's timer.
        m_udp->received.clear();
        m_udp->senders.clear();
    }

private:
    // Upgrade packets that reach a parameter port go to the upgrade server.
    static void serveUpgradesOn(FakeDevice *device, FakeUpgradeServer *upgrade)
    {
        // Only frames whose command byte at offset 4 is CMD_UPGRADE are passed on; any other frame
        // reaching the fallback is dropped here.
        device->setFallback([upgrade](QTcpSocket *socket, const QByteArray &frame) {
            if (quint8(frame.at(4)) == CMD_UPGRADE)
                upgrade->serveFrame(socket, frame);
        });
    }

    static void watchUpgrades(FakeUpgradeServer *upgrade, const QString &who)
    {
        // Packets are not kept. Only the completion is reported, with the size of the received
        // image.
        upgrade->setRecordFrames(false);
        connect(upgrade, &FakeUpgradeServer::completed, upgrade, [upgrade, who] {
            out() << QStringLiteral("%1: firmware image of %2 bytes received").arg(who).arg(upgrade->image().size())
                  << Qt::endl;
        });
    }

    void publish()
    {
        // Runs at construction and again after each accepted network write, so the search answer
        // and the TCP read both carry the current block.
        m_udp->searchAnswers = {m_net};
        m_tcp->setReply(CMD_GET_NET_PARAM, m_net);
        m_tcp->setEcho(CMD_MODIFY_NET);
        m_tcp->setEcho(CMD_SOLIDIFY_NET);
        // Board commands, GPS and time are answered only by devices with a board block. Models
        // printed as "no board block" answer none of them.
        if (!m_board.isEmpty()) {
            m_tcp->setReply(CMD_GET_BOARD_PARAM, m_board);
            m_tcp->setEcho(CMD_MODIFY_BOARD);
            m_tcp->setEcho(CMD_SOLIDIFY_BOARD);
            // A radar knows where it stands and what time it is.
            FakeBlocks::GpsFix fix;
            // The position is fixed; only the time is taken fresh for each request.
            fix.north = 87.5f;
            fix.longitude = 116.39f;
            fix.latitude = 39.91f;
            fix.bcdTime = bcdNow();
            m_tcp->setFunctionReply(FUNC_GPS, FakeBlocks::gpsReply(fix));
            m_tcp->setFunctionResponder(FUNC_TIME, [](const QByteArray &request) {
                // Requests shorter than 18 bytes get an empty answer. Otherwise bytes 16 and 17
                // are read little-endian as the operation type and echoed back; bytes 0x02 0x00,
                // for example, give 2.
                if (request.size() < 18)
                    return QByteArray();
                FakeBlocks::TimeAnswer answer;
                answer.operType = quint16(quint8(request.at(16)) | (quint8(request.at(17)) << 8));
                answer.bcdTime = bcdNow();
                return FakeBlocks::timeTestReply(answer);
            });
        }
    }

    static QByteArray bcdNow()
    {
        const stBcdDateTime now = stBcdDateTime::fromDateTime(QDateTime::currentDateTime());
        // Raw bytes of the BCD struct, in the layout the GPS and time replies carry.
        return QByteArray(reinterpret_cast<const char *>(&now), sizeof(now));
    }

    // A write names its device by serial number and MAC address; a device
    // takes only a block of its own format.
    bool isMine(const QByteArray &written) const
    {
        // Three conditions must all hold: the same size as the stored block (so a write in the
        // basic format never lands on an extended device, and the other way round), the same bytes
        // 12..15, and the same bytes 40..45. The device added by --duplicate-mac shares device 1's
        // MAC bytes but not its serial, so only one of the two takes a write.
        return written.size() == m_net.size() && written.mid(12, 4) == m_net.mid(12, 4)
            && written.mid(40, 6) == m_net.mid(40, 6);
    }

    void store(const QByteArray &written)
    {
        m_net = written;
        // The command byte is set back to the read command, so the stored block can be served as
        // the answer to reads.
        m_net[4] = char(CMD_GET_NET_PARAM);
        // In an extended block, byte 11 is cleared as well, the same byte that takeNetWrite zeroes
        // in its answer. Then the block is sealed and republished.
        if (m_net.size() == RESPOND_PACKET_EX_SIZE)
            m_net[11] = 0;
        FakeBlocks::sealNetBlock(m_net);
        publish();
        out() << QStringLiteral("device %1: network block written: %2, \"%3\"")
                     .arg(m_number)
                     .arg(VzByteTool::ipToString(m_net, 28),
                          VzByteTool::fromDeviceText(m_net.constData() + 68, DEVICE_NAME_SIZE - 1))
              << Qt::endl;
    }

    QList<QByteArray> takeNetWrite(const QByteArray &written)
    {
        // Writes meant for another device get no answer, so among several responders only the
        // owner replies.
        if (!isMine(written))
            return {};
        QByteArray answer = written;
        // The answer echoes the written block. In the extended format, byte 11 is zeroed and the
        // block sealed again; store() receives the written bytes, not this answer.
        if (answer.size() == RESPOND_PACKET_EX_SIZE) {
            answer[11] = 0; // accepted
            FakeBlocks::sealNetBlock(answer);
        }
        store(written);
        return {answer};
    }

    void onTcpFrame(const QByteArray &frame)
    {
        const quint8 cmd = quint8(frame.at(4));
        // Network writes must pass isMine. Board writes need only match the stored board size, and
        // frame.at(4) implies a frame longer than four bytes, so a device with an empty board
        // block never takes one.
        if ((cmd == CMD_MODIFY_NET || cmd == CMD_SOLIDIFY_NET) && isMine(frame)) {
            store(frame);
        } else if ((cmd == CMD_MODIFY_BOARD || cmd == CMD_SOLIDIFY_BOARD) && frame.size() == m_board.size()) {
            // The stored copy gets the read command and a new seal, and it becomes the reply to
            // later board reads. The write itself is answered by the echoes set in publish().
            m_board = FakeBlocks::withCmd(frame, CMD_GET_BOARD_PARAM);
            FakeBlocks::sealBoardBlock(m_board);
            m_tcp->setReply(CMD_GET_BOARD_PARAM, m_board);
            out() << QStringLiteral("device %1: board block written").arg(m_number) << Qt::endl;
        }
    }

    // One-based device number, as printed in every message.
    int m_number;
    QByteArray m_net;
    QByteArray m_board;
    FakeUdpDevice *m_udp;
    FakeDevice *m_tcp;
    FakeCameras *m_cameras;
    FakeUpgradeServer *m_upgrade;
    // Set only when the model's old upgrade port is neither the parameter port nor UPGRADE_PORT.
    FakeUpgradeServer *m_oldUpgrade = nullptr;
};

// One image per model among the first `count` devices, named after it,
// and one for the cameras.
bool writeFirmware(const QString &dir, const QVector<Model> &models, int count)
{
    // mkpath creates missing parent folders and also succeeds when the folder already exists.
    if (!QDir().mkpath(dir))
        return false;
    constexpr int IMAGE_SIZE = 256 * 1024;
    QVector<QPair<QString, quint16>> images;
    bool cameras = false;
    for (int i = 0; i < count; ++i) {
        // Models are taken as i % size, the same way main assigns them, so only models that some
        // device actually has get an image. Pairs of name and type already listed are skipped.
        const Model &model = models.at(i % models.size());
        const QPair<QString, quint16> image(model.name, model.type);
        if (!images.contains(image))
            images.append(image);
        cameras = cameras || model.camera;
    }
    // A single camera image is added when any of those models has cameras.
    if (cameras)
        images.append({QStringLiteral("camera"), CAMERA_TYPE});
    for (const auto &image : images) {
        const QString path = QDir(dir).filePath(image.first + QStringLiteral(".bin"));
        QFile file(path);
        const QByteArray bytes = firmwareImage(image.second, IMAGE_SIZE);
        // Stops at the first file that cannot be opened or is written short; files written before
        // it stay.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        out() << QStringLiteral("firmware for %1: %2").arg(image.first, QDir(path).absolutePath()) << Qt::endl;
    }
    return true;
}

bool parseIp(const QString &text, quint32 &value)
{
    QHostAddress address;
    // Only IPv4 text is accepted, and value is left untouched on failure. On success it holds the
    // address in host order.
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    value = address.toIPv4Address();
    return true;
}

bool parseOptions(const QCoreApplication &app, Options &options, QString *why)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Simulated traffic radars and control units for trying the configuration tool by hand.\n"
        "\n"
        "Start it ONLY inside a network namespace of its own or with loopback addresses\n"
        "(127.0.0.0/8); it refuses local addresses that could reach a real network. Example:\n"
        "  unshare -rn sh -c 'ip link set lo up; vzfakedevice & VzConfigTool'\n"
        "and search from 127.0.0.1 in the tool.\n"
        "\n"
        "Each device answers searches on UDP port 4000 by broadcast, sent from its own\n"
        "local address (--bind, counting up), and serves its network and board blocks on\n"
        "TCP port 4001 of that address. Board reads from the device table reach it when\n"
        "the block address is that local address (the default). Do not give the tool's\n"
        "own search address: the tool ignores answers from it. A radar with cameras\n"
        "answers in the extended format and serves each camera's network block on port\n"
        "4008 + 100 * i of its address; device 2 has two cameras. Every device and camera\n"
        "takes a firmware upgrade in either protocol (the new one on port 4003). Runs until\n"
        "killed."));
    parser.addHelpOption();
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("Number of devices, 1 to %1 (default 5).").arg(MAX_DEVICES),
                                   QStringLiteral("N"), QStringLiteral("5"));
    const QCommandLineOption baseIp(QStringLiteral("base-ip"),
                                    QStringLiteral("IPv4 address inside the first device's block; the next devices "
                                                   "count up (default 127.0.0.2)."),
                                    QStringLiteral("A.B.C.D"), QStringLiteral("127.0.0.2"));
    const QCommandLineOption bind(QStringLiteral("bind"),
                                  QStringLiteral("Local address of the first device, the next devices count up; "
                                                 "in 127.0.0.0/8 or given to the loopback interface "
                                                 "(default: the --base-ip address)."),
                                  QStringLiteral("ADDR"));
    const QCommandLineOption extended(QStringLiteral("extended"),
                                      QStringLiteral("Answer with the extended (332-byte) network block."));
    const QCommandLineOption duplicateIp(QStringLiteral("duplicate-ip"),
                                         QStringLiteral("Add a device that reports the last regular device's address."));
    const QCommandLineOption duplicateMac(QStringLiteral("duplicate-mac"),
                                          QStringLiteral("Add a device with the first device's MAC address."));
    const QCommandLineOption model(QStringLiteral("model"),
                                   QStringLiteral("Simulate only this model of the device-model table "
                                                  "(e.g. SGC-M7); by default the models take turns."),
                                   QStringLiteral("NAME"));
    const QCommandLineOption firmware(QStringLiteral("firmware"),
                                      QStringLiteral("Write firmware images that fit the simulated models (and "
                                                     "their cameras) into this folder, for trying an upgrade."),
                                      QStringLiteral("DIR"));
    parser.addOptions({count, baseIp, bind, extended, duplicateIp, duplicateMac, model, firmware});
    // process() itself handles --help and unknown options, printing and ending the program before
    // any check below.
    parser.process(app);

    bool ok = false;
    // Non-numeric text leaves ok false and is refused with the same message as a number out of
    // range.
    options.count = parser.value(count).toInt(&ok);
    if (!ok || options.count < 1 || options.count > MAX_DEVICES) {
        *why = QStringLiteral("--count takes a number from 1 to %1").arg(MAX_DEVICES);
        return false;
    }
    if (!parseIp(parser.value(baseIp), options.baseIp)) {
        *why = QStringLiteral("--base-ip takes an IPv4 address");
        return false;
    }
    // Without --bind, the local address defaults to the --base-ip text, so the address inside each
    // block is the one the device listens on.
    const QString bindText = parser.isSet(bind) ? parser.value(bind) : parser.value(baseIp);
    if (!parseIp(bindText, options.bindIp)) {
        *why = QStringLiteral("--bind takes an IPv4 address");
        return false;
    }
    options.extended = parser.isSet(extended);
    options.duplicateIp = parser.isSet(duplicateIp);
    options.duplicateMac = parser.isSet(duplicateMac);
    options.model = parser.value(model);
    options.firmwareDir = parser.value(firmware);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vzfakedevice"));

    Options options;
    QString why;
    if (!parseOptions(app, options, &why)) {
        // Exit status 2 marks bad options or addresses; 1 marks a failure while starting devices
        // or writing images.
        err() << "vzfakedevice: " << why << Qt::endl;
        return 2;
    }

    // The regular devices, then the clashing ones.
    const QByteArray macBase = QByteArray::fromHex("001C275A0000");
    // The last two MAC bytes hold 0x10 + i big-endian, so i = 3 gives 00-1C-27-5A-00-13.
    auto macOf = [&](int i) {
        QByteArray mac = macBase;
        mac[4] = char((0x10 + i) >> 8);
        mac[5] = char((0x10 + i) & 0xFF);
        return mac;
    };
    QVector<Identity> identities;
    for (int i = 0; i < options.count; ++i)
        identities.append({options.baseIp + quint32(i), macOf(i), QString()});
    // The clash falls on the last regular device, so that the first one, which
    // the screenshots select, has an address of its own and shows its board.
    if (options.duplicateIp && options.count > 0)
        identities.append({options.baseIp + quint32(options.count - 1), macOf(identities.size()),
                           QStringLiteral("  [same address as device %1]").arg(options.count)});
    // The duplicate-MAC device continues the address sequence at its own index, so its address
    // clashes with no other.
    if (options.duplicateMac)
        identities.append({options.baseIp + quint32(identities.size()), macOf(0),
                           QStringLiteral("  [same MAC as device 1]")});

    const quint64 lastBlockIp = quint64(options.baseIp) + quint64(identities.size()) - 1;
    const quint64 lastLocal = quint64(options.bindIp) + quint64(identities.size()) - 1;
    if (lastBlockIp > 0xFFFFFFFFu || lastLocal > 0xFFFFFFFFu) {
        err() << "vzfakedevice: the addresses run past 255.255.255.255" << Qt::endl;
        return 2;
    }
    // Every local address is checked before any socket opens; a single refusal ends the run with
    // status 2.
    for (int i = 0; i < identities.size(); ++i) {
        const QHostAddress local = ipv4(options.bindIp + quint32(i));
        if (!staysOnLoopback(local)) {
            err() << "vzfakedevice: refusing local address " << local.toString()
                  << ": use 127.0.0.0/8 (e.g. --bind 127.0.0.2), or give the address to lo inside a network "
                     "namespace of your own"
                  << Qt::endl;
            return 2;
        }
    }

    QVector<Model> models = modelCycle();
    // --model keeps only exact name matches from the cycle, so every device then has that model.
    if (!options.model.isEmpty()) {
        QVector<Model> chosen;
        for (const Model &m : models) {
            if (m.name == options.model)
                chosen.append(m);
        }
        if (chosen.isEmpty()) {
            err() << "vzfakedevice: no model named \"" << options.model << "\" in the device-model table" << Qt::endl;
            return 2;
        }
        models = chosen;
    }
    QVector<SimDevice *> devices;
    for (int i = 0; i < identities.size(); ++i) {
        const Identity &who = identities.at(i);
        // Devices take the models in turn, wrapping round: with five models, device 6 repeats
        // device 1's model.
        const Model &model = models.at(i % models.size());
        // A radar with cameras reports them in the extended format.
        const QByteArray net = buildNetBlock(i, who, model, options.extended || model.camera);
        QByteArray board;
        // A model with neither a radar, control-unit nor maintenance board keeps an empty board
        // block, which publish() and onTcpFrame treat as none.
        if (model.board == BOARD_VORTA)
            board = controlUnitBlock(i);
        else if (model.board == BOARD_MAINTENANCE)
            board = maintenanceBlock(i);
        else if (model.board == BOARD_RADAR)
            board = FakeBlocks::plausibleRadarBoardBlock(
                i, model.name == DeviceModelNames::RDM_J13() || model.name == DeviceModelNames::RDM_J13C());

        const QHostAddress local = ipv4(options.bindIp + quint32(i));
        // The old-protocol port comes from the device-model table, looked up by name and subtype.
        const quint16 oldUpgradePort = VzDeviceTypeManager::instance()->upgradePort(model.name, model.subType);
        // Devices are parented to the application, so they live until the event loop ends.
        auto *device = new SimDevice(i + 1, local, net, board, oldUpgradePort, &app);
        const int cameras = cameraCountOf(i, model);
        for (int c = 0; c < cameras; ++c)
            device->addCamera(c, buildCameraBlock(i, c, who));
        // A failure to start ends the run with status 1.
        if (!device->start(&why)) {
            err() << "vzfakedevice: device " << (i + 1) << ": " << why << Qt::endl;
            return 1;
        }
        devices.append(device);

        // The software text is the subtype in hex, then the two nibbles of byte 27, then bytes 26,
        // 25 and 24. Device i = 1 stores bytes 24..27 as 2, 3, 1, 0x11, giving subtype.1.1.1.3.2.
        const QString software = QStringLiteral("%1.%2.%3.%4.%5.%6")
                                     .arg(model.subType, 0, 16)
                                     .arg(quint8(net.at(27)) >> 4, 0, 16)
                                     .arg(quint8(net.at(27)) & 0x0F, 0, 16)
                                     .arg(quint8(net.at(26)), 0, 16)
                                     .arg(quint8(net.at(25)), 0, 16)
                                     .arg(quint8(net.at(24)), 0, 16)
                                     .toUpper();
        const QString cameraText = cameras ? QStringLiteral(", %1 camera(s) on port 4008 and up").arg(cameras) : QString();
        // The serial comes from offset 12, the MAC from bytes 40..45 and the firmware version from
        // offset 20 of the built block, so the line shows what the tool will read.
        out() << QStringLiteral("device %1: %2  serial %3  MAC %4  %5  fw %6  sw %7  \"%8\"  tcp %9:%10 (%11%12)%13")
                     .arg(i + 1)
                     .arg(ipv4(who.ip).toString())
                     .arg(QString::number(VzByteTool::toUInt32(net, 12), 16).toUpper())
                     .arg(QString::fromLatin1(net.mid(40, 6).toHex('-')).toUpper())
                     .arg(model.name)
                     .arg(QString::number(VzByteTool::toUInt16(net, 20), 16).toUpper())
                     .arg(software)
                     .arg(VzByteTool::fromDeviceText(net.constData() + 68, DEVICE_NAME_SIZE - 1))
                     .arg(local.toString())
                     .arg(DEVICE_PORT)
                     .arg(boardText(model.board))
                     .arg(cameraText)
                     .arg(who.note)
              << Qt::endl;
    }

    // Images are written only after every device has started. A failure exits with status 1.
    if (!options.firmwareDir.isEmpty() && !writeFirmware(options.firmwareDir, models, identities.size())) {
        err() << "vzfakedevice: cannot write firmware images into " << options.firmwareDir << Qt::endl;
        return 1;
    }

    QTimer forget;
    // The UDP responders keep every datagram they see, including their neighbours' answers, so the
    // timer clears them every ten seconds.
    QObject::connect(&forget, &QTimer::timeout, &app, [&devices] {
        for (SimDevice *device : devices)
            device->forgetTraffic();
    });
    forget.start(10000);
    // Runs until the process is killed; nothing in the shown code quits the event loop.
    return app.exec();
}
