/*
 * Runs one firmware upgrade per thread and keeps a process-wide table of device addresses being
 * upgraded. claimDevice and releaseDevice share that table under one mutex; the owner claims
 * before start(), and the claim is given up when run() returns or the object is destroyed. run()
 * chooses the new or old protocol engine, relays its signals to the owner queued, applies any test
 * intervals, loads the image and sits in exec() until quit.
 */
#include "vzupgradethread.h"

#include "vzBaseTool/stframeheader.h"
#include "vzBaseTool/vzaddresslist.h"
#include "vzfirmwareupdater.h"
#include "vzfirmwareupdaternew.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The devices being upgraded in this process, by address key.
struct UpgradeClaims {
    struct Holder {
        const VzUpgradeThread *upgrade;
        QString device; // "address:port" of the device, as its owner names it
    };
    QMutex mutex;
    QHash<QString, Holder> holders;
};

UpgradeClaims &claims()
{
    // A function-local static is built once, thread-safely, on first use, so claims from every
    // thread share one table.
    static UpgradeClaims instance;
    return instance;
}

} // namespace

VzUpgradeThread::VzUpgradeThread(QObject *parent)
    : QThread(parent)
{
}

VzUpgradeThread::~VzUpgradeThread()
{
    if (isRunning()) {
        // sglStop goes out before quit so the engine is told to end; wait() then blocks until
        // run() has deleted it.
        emit sglStop();
        quit();
        wait();
    }
    // A worker that never ran still holds its claim.
    releaseDevice();
}

bool VzUpgradeThread::claimDevice(quint16 devicePort, QString *busyDevice)
{
    const QString key = VzAddressList::addressKey(m_ip);
    UpgradeClaims &all = claims();
    QMutexLocker lock(&all.mutex);
    const auto it = all.holders.constFind(key);
    // Only another object's entry refuses; an entry of this object for the same key is replaced
    // below, so claiming twice succeeds.
    if (it != all.holders.constEnd() && it->upgrade != this) {
        if (busyDevice)
            *busyDevice = it->device;
        return false;
    }
    // An earlier claim of this object, possibly for another address, is dropped first, so an
    // object holds at most one key.
    if (!m_claim.isEmpty())
        all.holders.remove(m_claim);
    all.holders.insert(key, {this, QStringLiteral("%1:%2").arg(m_ip.trimmed()).arg(devicePort)});
    m_claim = key;
    return true;
}

void VzUpgradeThread::releaseDevice()
{
    UpgradeClaims &all = claims();
    QMutexLocker lock(&all.mutex);
    const auto it = all.holders.find(m_claim);
    // Removing only an entry held by this object means a release never frees another upgrade's
    // claim; m_claim is cleared either way.
    if (it != all.holders.end() && it->upgrade == this)
        all.holders.erase(it);
    m_claim.clear();
}

QString VzUpgradeThread::busyText(const QString &busyDevice)
{
    return tr("设备%1正在升级,请等待其升级结束后再试").arg(busyDevice);
}

void VzUpgradeThread::setParams(const QString &ip, quint16 port, bool newProtocol, bool fastMode)
{
    m_ip = ip;
    // The new protocol ignores the given port: port 5000 with newProtocol true still connects to
    // UPGRADE_PORT.
    m_port = newProtocol ? UPGRADE_PORT : port;
    m_newProtocol = newProtocol;
    m_fastMode = fastMode;
}

void VzUpgradeThread::setFile(const QString &path)
{
    m_path = path;
    // Each setter clears the other source, so the last call decides what run() loads.
    m_image.clear();
    m_useImage = false;
}

void VzUpgradeThread::setImage(const QByteArray &image)
{
    m_path.clear();
    m_image = image;
    m_useImage = true;
}

void VzUpgradeThread::run()
{
    // This object lives in the owner's thread and the engine in this one, so
    // the relays below are queued both ways.
    if (m_newProtocol) {
        // Made inside run(), the engine and the socket and timers it creates belong to this
        // thread.
        m_newEngine = new VzFirmwareUpdaterNew;
        connect(m_newEngine, &VzFirmwareUpdaterNew::sglDSPSendValue, this, &VzUpgradeThread::sglDSPSendValue,
                Qt::QueuedConnection);
        connect(m_newEngine, &VzFirmwareUpdaterNew::sglDSPChanged, this, &VzUpgradeThread::sglDSPChanged,
                Qt::QueuedConnection);
        connect(m_newEngine, &VzFirmwareUpdaterNew::sglErrorState, this, &VzUpgradeThread::sglErrorState,
                Qt::QueuedConnection);
        connect(this, &VzUpgradeThread::sglStop, m_newEngine, &VzFirmwareUpdaterNew::stop, Qt::QueuedConnection);
        // Intervals of 0 keep the engine's defaults; one error interval replaces both the reply
        // and the data time-out.
        if (m_reconnectMs > 0)
            m_newEngine->setReconnectInterval(m_reconnectMs);
        if (m_errorMs > 0) {
            m_newEngine->setReplyTimeout(m_errorMs);
            m_newEngine->setDataTimeout(m_errorMs);
        }
        m_newEngine->setHost(m_ip, m_port);
        if (m_useImage)
            m_newEngine->loadData(m_image, true);
        else
            m_newEngine->loadFile(m_path, true);
        exec();
        // The owner's stop may still be queued when the loop ends.
        m_newEngine->stop();
        delete m_newEngine;
        m_newEngine = nullptr;
    } else {
        // fastMode reaches only the old engine, through its constructor.
        m_oldEngine = new VzFirmwareUpdater(m_fastMode);
        connect(m_oldEngine, &VzFirmwareUpdater::sglDSPSendValue, this, &VzUpgradeThread::sglDSPSendValue,
                Qt::QueuedConnection);
        connect(m_oldEngine, &VzFirmwareUpdater::sglDSPChanged, this, &VzUpgradeThread::sglDSPChanged,
                Qt::QueuedConnection);
        connect(this, &VzUpgradeThread::sglStop, m_oldEngine, &VzFirmwareUpdater::stop, Qt::QueuedConnection);
        if (m_reconnectMs > 0)
            m_oldEngine->setReconnectInterval(m_reconnectMs);
        if (m_errorMs > 0) {
            // The error interval replaces the connect, packet and last-packet time-outs alike.
            m_oldEngine->setConnectTimeout(m_errorMs);
            m_oldEngine->setPacketTimeout(m_errorMs);
            m_oldEngine->setLastPacketTimeout(m_errorMs);
        }
        m_oldEngine->setHost(m_ip, m_port);
        if (m_useImage)
            m_oldEngine->loadData(m_image);
        else
            m_oldEngine->loadFile(m_path);
        exec();
        // As in the new branch, stop() runs here in case the owner's queued stop was never
        // delivered.
        m_oldEngine->stop();
        delete m_oldEngine;
        m_oldEngine = nullptr;
    }
    // The engine and its connection are gone: the device is free again.
    releaseDevice();
}
