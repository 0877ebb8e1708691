#ifndef VZLMROADCONFIGVISITORTHREAD_H
#define VZLMROADCONFIGVISITORTHREAD_H

#include <QByteArray>
#include <QString>
#include <QThread>

class LmRoadConfigVisitor;

// One lane-configuration transfer with one radar: downloads the block into
// the device's lane file under the chosen folder, or commits the block of
// that file. The engine lives in this thread; the four signals reach the
// owner on its own thread, each run ending with exactly one of them, as a
// text to show where it failed. The owner then calls quit() and wait().
class vzLmRoadConfigVisitorThread : public QThread
{
    Q_OBJECT
public:
    explicit vzLmRoadConfigVisitorThread(QObject *parent = nullptr);
    ~vzLmRoadConfigVisitorThread() override;

    void setParams(const QString &ip, quint16 port, bool upload, const QString &folder);

    static QString commitErrorText(int error);
    static QString downloadErrorText(int error);

    // The device's lane file: <folder>/<a_b_c_d>/<a_b_c_d>.rdc for the
    // address a.b.c.d; empty when the address cannot name a place inside
    // the folder.
    static QString laneFilePath(const QString &folder, const QString &ip);

    // Shorter engine limits for tests; 0 keeps the protocol's.
    void setLinkCheckTimeout(int ms) { m_linkCheckMs = ms; }
    void setReplyTimeout(int ms) { m_replyTimeoutMs = ms; }

signals:
    void sglDownloadSucceed();
    void sglDownloadError(QString error);
    void sglCommitFinished();
    void sglCommitError(QString error);

public slots:
    // Reports, from the owner's thread, whether the worker saved the lane file.
    void sltDownloadSucceed();
    void sltDownloadError(int error);
    void sltCommitError(int error);
    void sltReadError();

protected:
    void run() override;

private:
    // Saves the downloaded block to the device's lane file; true when saved.
    // Runs in the worker thread after a download.
    bool saveBlock(const QByteArray &block) const;

    LmRoadConfigVisitor *m_engine = nullptr;
    QString m_ip;
    quint16 m_port = 0;
    bool m_upload = false;
    QString m_folder;

    bool m_saved = false; // the downloaded block was saved (set in the worker thread)
    int m_linkCheckMs = 0;
    int m_replyTimeoutMs = 0;
};

#endif // VZLMROADCONFIGVISITORTHREAD_H
