#ifndef FAKECAMERAS_H
#define FAKECAMERAS_H

#include "fakedevice.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVector>

// The cameras behind a radar: camera i is a FakeDevice on the radar's
// loopback address at port 4008 + 100 * i that answers a network-block
// request with the camera's block. Each camera can be scripted and faulted
// like any FakeDevice, and records what it received.
class FakeCameras : public QObject
{
    Q_OBJECT
public:
    explicit FakeCameras(const QString &radarIp, QObject *parent = nullptr);
    ~FakeCameras() override;

    static quint16 port(int index) { return quint16(4008 + 100 * index); }
    // A 116-byte camera block (332 bytes in the extended format): its own
    // serial number, MAC address, name ("camera N") and address, of the
    // given type.
    static QByteArray cameraBlock(int index, quint16 type = 0x5A01, bool extended = false);

    // Camera `index` (0..3) answering with `block`; an empty block adds a
    // camera that listens and answers nothing. Replaces an earlier one.
    FakeDevice *addCamera(int index, const QByteArray &block);
    FakeDevice *camera(int index) const { return m_cameras.value(index); }
    // Starts every camera added; false when one cannot listen.
    bool start();
    void stop();

    // Camera indexes that received at least one frame, ascending.
    QList<int> queried() const;
    // Frames received by every camera together.
    int frameCount() const;

private:
    QString m_ip;
    QVector<FakeDevice *> m_cameras;
};

#endif // FAKECAMERAS_H
