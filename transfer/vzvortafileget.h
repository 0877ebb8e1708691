#ifndef VZVORTAFILEGET_H
#define VZVORTAFILEGET_H

#include "vzRadarScanner/stvortafile.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

class QTcpSocket;
class QTimer;

// Moves a control unit's configuration files over TCP: backs up all 26 of
// them, or downloads or uploads the two green-wave files, one file at a
// time, and reports every step as one line (sglVortaFileLog) and the end of
// the whole operation once (sglVortaFileFinished). Downloaded files are
// saved byte for byte under the chosen folder. Lives in the control-unit
// file worker thread (see vzVortaFileThread).
class vzVortaFileGet : public QObject
{
    Q_OBJECT
public:
    static constexpr int SEND_DELAY_MS = 500;
    static constexpr int RECONNECT_MS = 2000;
    static constexpr int ERROR_TIMEOUT_MS = 20000;
    // A file whose parts (or stray frames) keep coming must still be whole
    // within this many error limits of its request.
    static constexpr int FILE_DEADLINE_FACTOR = 3;

    explicit vzVortaFileGet(QObject *parent = nullptr);
    ~vzVortaFileGet() override;

    void startTransfer(const QString &ip, quint16 port, const QString &folder, const QString &name, int op,
                       int greenType);
    // startTransfer without the connection: the parameters and the lists.
    void prepare(const QString &ip, quint16 port, const QString &folder, const QString &name, int op,
                 int greenType);

    static QList<FileType> backupFiles();
    static QList<FileType> greenFiles();
    // The file's name on the device, or empty for an unknown type.
    static QString fileName(FileType type);
    // The file's name on the PC: the device's name, "GreenRoad_1.xml" for type 20.
    static QString pcFileName(FileType type);
    static QString localFileName(FileType type, const QString &dir);
    static QString fileErrorText(quint8 code);
    // The folder word of a green type ("" for GREEN_NONE).
    static QString greenFolderWord(int greenType);

    // Folder of this run's files relative to the chosen folder, starting with
    // "/": "<level>/<a_b_c_d>_<name>" for a backup, "<level>/<a_b_c_d>"
    // otherwise. Device texts in it are made safe names.
    QString relativeDir() const;
    // The full place of a file to upload, or empty when it would not lie
    // inside the chosen folder.
    QString localFilePath(FileType type) const;

    // Files of this run that failed so far (refused, missing, not saved).
    int failedFiles() const { return m_failed; }
    // A request or upload has gone out and waits for its reply.
    bool isWaiting() const { return m_outstanding >= 0; }
    bool isFinished() const { return m_finished; }
    // Bytes received and not yet consumed.
    int bufferedBytes() const { return m_receiveBuffer.size(); }

    // Shorter intervals for tests; the defaults are the protocol's.
    void setIntervals(int sendMs, int reconnectMs, int errorMs);

    // Bytes as they came from the device; the socket's readyRead feeds them here.
    void receiveBytes(const QByteArray &bytes);

signals:
    void sglVortaFileFinished();
    void sglVortaFileLog(QString log);
    void sig_GetFileFile(FileType type, QByteArray array);

public slots:
    void sltStop();
    void sltSendTimerout();
    void sltReConnectTimerout();
    void sltErrorTimerout();
    void sltSocketConnected();
    void sltSocketReadyRead();
    void sltSocketError(QAbstractSocket::SocketError error);
    void sltSavefile(FileType type, QByteArray array);

private:
    bool isUpload() const { return m_operation >= VORTA_OP_GREEN_UPLOAD; }
    QList<FileType> &currentList() { return m_operation == VORTA_OP_BACKUP ? m_backupList : m_greenList; }
    void sendDownloadRequest(FileType type);
    bool sendUpload(FileType type);
    void onDownloadReply(const QByteArray &frame);
    void onUploadReply(const QByteArray &frame);
    FileType takeOutstanding();
    void resetParts();
    void nextOrFinish();
    void finish(const QString &lastLine);
    void progress();
    QString downloadDir() const;

    QTimer *m_sendTimer = nullptr;
    QTimer *m_reconnectTimer = nullptr;
    QTimer *m_errorTimer = nullptr;
    QTcpSocket *m_socket = nullptr;
    QByteArray m_receiveBuffer;
    int m_operation = VORTA_OP_BACKUP;
    int m_greenType = GREEN_NONE;
    QByteArray m_accumulator;
    QString m_ip;
    quint16 m_port = 0;
    QString m_name;
    QString m_folder;
    QList<FileType> m_backupList;
    QList<FileType> m_greenList;

    int m_outstanding = -1;      // the type whose reply is awaited, -1 none
    QElapsedTimer m_fileClock;   // since that request went out
    bool m_tooLarge = false;     // the parts of the file being received passed the largest size
    int m_partCount = 0;         // the part count of the file's first part
    int m_nextPart = 1;          // the number the next part must carry
    bool m_partsBroken = false;  // a part came out of turn, twice, or with another count
    bool m_lastSaveOk = false;
    bool m_finished = true;
    int m_failed = 0;
    int m_sendMs = SEND_DELAY_MS;
    int m_reconnectMs = RECONNECT_MS;
    int m_errorMs = ERROR_TIMEOUT_MS;
};

#endif // VZVORTAFILEGET_H
