#ifndef VZBATCHPROCESS_H
#define VZBATCHPROCESS_H

#include "vzRadarScanner/respondpacket.h"
#include "vzRadarScanner/stradarsearchresonse.h"

#include <QBasicTimer>
#include <QMap>
#include <QVector>
#include <QWidget>

class QCheckBox;
class QIODevice;
class QTableWidget;
class QThread;
class VzRadarManager;
class VzUpgradeThread;
class obCheckBoxHeaderView;
class vzConfigRadar;
class vzGetRadarNewConfig;
class vzLmRoadConfigVisitorThread;
class vzVortaFileThread;

namespace Ui {
class vzBatchProcess;
}

// The batch page: a list of devices, filled by a broadcast search of its own
// or from a text file of addresses, and one operation (upgrade, reboot, SSH
// on or off, transfers) run on every ticked row at once, one worker thread
// per row. Each worker carries its row number as its object name; its
// results land in that row's status and progress cells. While workers run
// the list cannot be replaced, so a row number keeps naming one device.
class vzBatchProcess : public QWidget
{
    Q_OBJECT
public:
    enum Column {
        COL_CHECK = 0,
        COL_IP,
        COL_NAME,
        COL_SERIAL,
        COL_DEVICE_TYPE,
        COL_VERSION,
        COL_STATE,
        COL_PROGRESS,
        COL_COUNT
    };

    // How long the destructor waits, in all, for running workers to end.
    static constexpr int STOP_WAIT_MS = 10000;
    // Delay between an import and the start of its network-block reads.
    static constexpr int INFO_START_DELAY_MS = 100;
    // How often the progress bars of running upgrades are brought up to date.
    static constexpr int PROGRESS_INTERVAL_MS = 100;
    // Workers started per turn of the event loop.
    static constexpr int START_BATCH = 4;

    explicit vzBatchProcess(QWidget *parent = nullptr);
    ~vzBatchProcess() override;

    QCheckBox *cellCheckBox(QTableWidget *table, int row, int column, bool create);
    void setCellChecked(QTableWidget *table, int row, int column, bool checked);

    // The addresses of a device list ("*.txt"), one a line, in file order:
    // lines without a '.' and lines that are no dotted IPv4 address once
    // trimmed are skipped.
    static QStringList readAddressList(QIODevice &device);

    // Row texts of a device's network block.
    static QString nameText(const RespondPacket &p);
    static QString serialText(const RespondPacket &p);
    static QString modelText(const RespondPacket &p);
    static QString versionText(const RespondPacket &p);

    // Shorter waits of the workers, for tests; 0 keeps a worker's default.
    // connectMs and answerMs go to the network-block readers and the reboot
    // and SSH workers, the two upgrade intervals to every upgrade worker.
    void setWorkerWaits(int connectMs, int answerMs);
    void setUpgradeIntervals(int reconnectMs, int errorMs);
    // The lane and control-unit file workers: the pause before each file
    // request, the connection limit and the reply limit.
    void setTransferIntervals(int sendMs, int connectMs, int replyMs);

    VzRadarManager *manager() const { return radarManager; }
    // True while operation workers or network-block readers run.
    bool isBusy() const;

public slots:
    void slt_radarSeachFinish(QVector<stRadarSearchResonse> resonse);
    void sltCheckStatusChanged(bool b);
    void on_pushButton_Scan_clicked();
    void on_pushButton_Process_clicked();
    void on_pushButton_SelectFPGA_clicked();
    void sltBurningFirmwareState(bool b);
    void sltDownloadSucceed();
    void sltDownloadError(QString error);
    void sltCommitFinished();
    void sltCommitError(QString error);
    void sltCheckBoxClicked(bool);
    void sltStartGetRadarInfo();
    void sltGetRadarInfoFinish(int result, RespondPacket respond);
    void sltVortaFileFinished();
    void sltVortaFileLog(QString log);
    void sltConfigFinish(QString info);
    void sltFinish();
    void on_pb_ImportRadarInfo_clicked();
    void sltTypeChanged();
    void sltProtocalChanged();
    void sltUpdaterState(uchar state);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    enum Operation {
        OP_UPGRADE,
        OP_LANE_DOWNLOAD,
        OP_LANE_UPLOAD,
        OP_VORTA_BACKUP,
        OP_GREEN_DOWNLOAD,
        OP_GREEN_UPLOAD,
        OP_REBOOT,
        OP_SSH_ON,
        OP_SSH_OFF
    };

    Operation currentOperation() const;
    bool isRowTicked(int row);
    void untickRow(int row);
    // The row a worker's signal belongs to, or -1 when it names no row.
    int senderRow() const;
    void setStateText(int row, const QString &text);
    void clearTable();
    void appendRow(const QString &ip);
    void fillRow(int row, const RespondPacket &p);
    // Search, import and start follow what is running.
    void updateButtons();
    void queueStart(QThread *w);
    void setProgress(int row, int value);
    void flushProgress();
    bool confirmUpgrade(quint16 devFlag);
    void startWorkers(Operation op, const QString &folder, int greenType);
    // Ends the lane worker that sent the signal: its row (-1 when it names
    // none), or -2 when the sender is no running lane worker.
    int endLaneWorker();
    // Ends a worker that has reported its end: quit its loop, delete it
    // once its thread has finished.
    void retire(QThread *w);
    void stopWorkers();

    Ui::vzBatchProcess *ui;
    VzRadarManager *radarManager;
    QVector<VzUpgradeThread *> upgradeThreads;
    QVector<vzLmRoadConfigVisitorThread *> laneThreads;
    QVector<vzVortaFileThread *> vortaFileThreads;
    obCheckBoxHeaderView *header;
    QVector<vzGetRadarNewConfig *> infoThreads;
    QVector<vzConfigRadar *> configThreads;
    QMap<int, quint16> rowTypes;
    QMap<int, int> pendingProgress;     // row -> percent not yet shown
    QBasicTimer progressTimer;
    QVector<QThread *> endingThreads;
    QVector<QThread *> startQueue;       // created, not yet started
    QBasicTimer startTimer;   // told to end, thread not yet finished

    bool preparing = false;   // a press of the start button waits on a box or dialog
    int connectWaitMs = 0;
    int answerWaitMs = 0;
    int upgradeReconnectMs = 0;
    int upgradeErrorMs = 0;
    int transferSendMs = 0;
    int transferConnectMs = 0;
    int transferReplyMs = 0;
};

#endif
