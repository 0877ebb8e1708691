#ifndef VZUPGRADETHREAD_H
#define VZUPGRADETHREAD_H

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

    // With newProtocol set the port is always UPGRADE_PORT.
    void setParams(const QString &ip, quint16 port, bool newProtocol, bool fastMode);
    void setFile(const QString &path);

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
    VzFirmwareUpdater *m_oldEngine = nullptr;
    VzFirmwareUpdaterNew *m_newEngine = nullptr;
    QString m_ip;
    quint16 m_port = 0;
    QString m_path;
    bool m_newProtocol = false;
    bool m_fastMode = false;

    int m_reconnectMs = 0;
    int m_errorMs = 0;
};

#endif // VZUPGRADETHREAD_H
