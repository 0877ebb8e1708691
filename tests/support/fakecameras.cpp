/*
 * Keeps up to four FakeDevice cameras in fixed slots, each on the radar's address at its own port
 * and owned by this object. start and stop run over the filled slots, and queried and frameCount
 * read back what the cameras received.
 */
#include "fakecameras.h"

#include "fakeblocks.h"

FakeCameras::FakeCameras(const QString &radarIp, QObject *parent)
    : QObject(parent)
    , m_ip(radarIp)
    , m_cameras(4, nullptr)
{
}

FakeCameras::~FakeCameras()
{
    stop();
}

QByteArray FakeCameras::cameraBlock(int index, quint16 type, bool extended)
{
    FakeBlocks::NetIdentity id;
    id.extended = extended;
    id.serial = 0xCA000000u + quint32(index + 1);
    id.type = type;
    id.subType = quint16(3 + index);
    id.firmwareVersion = quint16(0x0A10 + index);
    id.softwareVersion = QByteArray::fromHex("0102AB45");
    id.ip = QStringLiteral("192.168.7.%1").arg(11 + index);
    id.mask = QStringLiteral("255.255.255.0");
    id.gateway = QStringLiteral("192.168.7.1");
    id.mac = QByteArray::fromHex("0A0B0C0DAB") + char(index);
    id.name = QByteArrayLiteral("camera ") + QByteArray::number(index + 1);
    return FakeBlocks::netBlock(id);
}

FakeDevice *FakeCameras::addCamera(int index, const QByteArray &block)
{
    if (index < 0 || index >= m_cameras.size())
        return nullptr;
    // Deleting the earlier camera closes its server, since its destructor calls stop.
    delete m_cameras[index];
    auto *device = new FakeDevice(m_ip, port(index), this);
    if (!block.isEmpty())
        device->setReply(0x00, block);
    m_cameras[index] = device;
    return device;
}

bool FakeCameras::start()
{
    for (FakeDevice *device : qAsConst(m_cameras)) {
        if (device && !device->start())
            return false;
    }
    return true;
}

void FakeCameras::stop()
{
    for (FakeDevice *device : qAsConst(m_cameras)) {
        if (device)
            device->stop();
    }
}

QList<int> FakeCameras::queried() const
{
    QList<int> list;
    for (int i = 0; i < m_cameras.size(); ++i) {
        if (m_cameras.at(i) && !m_cameras.at(i)->receivedFrames().isEmpty())
            list << i;
    }
    return list;
}

int FakeCameras::frameCount() const
{
    int total = 0;
    for (FakeDevice *device : m_cameras) {
        if (device)
            total += device->receivedFrames().size();
    }
    return total;
}
