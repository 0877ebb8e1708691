#ifndef VZUPGRADETHREAD_H
#define VZUPGRADETHREAD_H

#include <QByteArray>
#include <QString>
#include <QThread>

class VzFirmwareUpdater;
class VzFirmwareUpdaterNew;

// Runs one firmware upgrade at a time. The protocol engine, with its socket
// and timers, is created inside run() and lives in this thread; its signals
// reach the owner queued, in the order the engine sent them. The owner ends
// a run with sglStop(), quit() and wait().
class VzUpgradeThread : public QThread
{
    Q_OBJECT
public:
    explicit VzUpgradeThread(QObject *parent = nullptr);
    ~VzUpgradeThread() override;

    // The largest image an upgrade takes. Both protocols carry the image
    // size or offset in a u32 field, and the image is held whole in one
    // QByteArray, which ends a little below 2 GiB; that is the tighter bound.
    static constexpr qint64 MAX_IMAGE_SIZE = qint64(0x7FFFFFFF) - 64;

    // With newProtocol set the port is always UPGRADE_PORT.
    void setParams(const QString &ip, quint16 port, bool newProtocol, bool fastMode);
    // The image to send: read from a file when the run starts, or one that
    // the owner has read already. An image given here is shared, never
    // copied: many workers can send one image held once in memory.
    void setFile(const QString &path);
    void setImage(const QByteArray &image);

    // A device takes one upgrade at a time: the packets of two sessions would
    // mix at the device. A device is one address, whatever port an upgrade
    // connects to: a radar's own ports, its new-protocol port and the ports
    // of its cameras all lead to one device. An owner claims the address for
    // this object's upgrade at the press, after setParams() and before
    // start() (or before the worker waits its turn); addresses are compared
    // by VzAddressList::addressKey. `devicePort` is the port by which the
    // owner names its device in the refusal of another. False, with nothing
    // claimed and *busyDevice set to "address:port" of the device being
    // upgraded, when another upgrade holds the address. The claim ends when
    // run() returns, or with the object; a new claim replaces this object's
    // earlier one.
    bool claimDevice(quint16 devicePort, QString *busyDevice = nullptr);
    // The refusal of a press for a device that is being upgraded.
    static QString busyText(const QString &busyDevice);

    // Shorter engine intervals for tests; 0 keeps the protocol's defaults.
    // The error interval replaces every error time-out of the engine.
    void setReconnectInterval(int ms) { m_reconnectMs = ms; }
    void setErrorInterval(int ms) { m_errorMs = ms; }

signals:
    void sglDSPChanged(bool ok);
    void sglDSPSendValue(int percent);
    void sglErrorState(uchar code);
    void sglStop();

protected:
    void run() override;

private:
    void releaseDevice();

    VzFirmwareUpdater *m_oldEngine = nullptr;
    VzFirmwareUpdaterNew *m_newEngine = nullptr;
    QString m_ip;
    quint16 m_port = 0;
    QString m_path;
    QByteArray m_image;
    bool m_useImage = false;
    bool m_newProtocol = false;
    bool m_fastMode = false;

    int m_reconnectMs = 0;
    int m_errorMs = 0;

    // The address key this object holds, empty for none; guarded by the
    // claims' mutex, since run() gives it up on its own thread.
    QString m_claim;
};

#endif // VZUPGRADETHREAD_H
