#ifndef VZVORTAFILETHREAD_H
#define VZVORTAFILETHREAD_H

#include <QString>
#include <QThread>

class vzVortaFileGet;

// One control-unit file operation with one device (backup, green-wave
// download or upload). The engine lives in this thread; its progress lines
// and its end reach the owner on the owner's thread. The owner ends a run
// with sglStop(), quit() and wait().
class vzVortaFileThread : public QThread
{
    Q_OBJECT
public:
    explicit vzVortaFileThread(QObject *parent = nullptr);
    ~vzVortaFileThread() override;

    // op: VortaFileOp; greenType: GreenType (GREEN_NONE for a backup).
    void setParams(const QString &ip, quint16 port, const QString &folder, const QString &name, int op,
                   int greenType);

    // Shorter engine intervals for tests; 0 keeps the protocol's.
    void setIntervals(int sendMs, int reconnectMs, int errorMs)
    {
        m_sendMs = sendMs;
        m_reconnectMs = reconnectMs;
        m_errorMs = errorMs;
    }

signals:
    void sglStop();
    void sglVortaFileFinished();
    void sglVortaFileLog(QString log);

protected:
    void run() override;

private:
    QString m_ip;
    quint16 m_port = 0;
    QString m_name;
    QString m_folder;
    int m_operation = 0;
    int m_greenType = -1;

    int m_sendMs = 0;
    int m_reconnectMs = 0;
    int m_errorMs = 0;
};

#endif // VZVORTAFILETHREAD_H
