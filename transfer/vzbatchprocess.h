#ifndef VZBATCHPROCESS_H
#define VZBATCHPROCESS_H

#include "vzRadarScanner/respondpacket.h"
#include "vzRadarScanner/stradarsearchresonse.h"
#include "vzworkerpool.h"

#include <QBasicTimer>
#include <QByteArray>
#include <QHash>
#include <QMap>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <memory>

class QFile;
class QTableWidget;
class VzRadarManager;
class VzBatchRowDelegate;
class VzUpgradeThread;
class VzWorkerPool;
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
// per row. Each worker is tied to its row when it is made (it also carries
// the row number as its object name); its results land in that row's status
// and progress cells. While workers run the list cannot be replaced, so a
// row number keeps naming one device. A run is what the press of the start
// button found: its rows, operation, protocol, ports, image and folder.
//
// A list can hold tens of thousands of rows: the check box and progress bar
// of a row are painted from its items (VzBatchRowDelegate), an imported list
// is read and its rows are made a slice per turn of the event loop, at most
// MAX_INFO_READERS network-block reads run at once, at most
// MAX_RUNNING_WORKERS workers of an operation run at once (the rest wait
// their turn in a VzWorkerPool, and say so), and an upgrade reads its image
// once and shares it with every worker.
//
// The implementation is split by concern: vzbatchprocess.cpp the page and
// its rows, vzbatchprocess_list.cpp the device list (search, import,
// network-block readers), vzbatchprocess_run.cpp the run (operation,
// image, confirmation, start, results).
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
    // The image of an upgrade is read in pieces of this size.
    static constexpr qint64 IMAGE_PIECE = 1 << 20;
    // The longest address list that an import takes; a longer one is refused.
    static constexpr int MAX_IMPORT_ROWS = 65536;
    // Network-block reads after an import that run at the same time.
    static constexpr int MAX_INFO_READERS = 64;
    // Workers of any kind that run at the same time; the others are started
    // as running ones end.
    static constexpr int MAX_RUNNING_WORKERS = VzWorkerPool::MAX_RUNNING;
    // Rows made per step of an import's filling.
    static constexpr int IMPORT_ROW_SLICE = 512;
    // Work of an import per turn of the event loop, in milliseconds.
    static constexpr int IMPORT_SLICE_MS = 20;
    // Where a row's progress value is kept in its progress item.
    static constexpr int PROGRESS_ROLE = Qt::UserRole + 1;

    explicit vzBatchProcess(QWidget *parent = nullptr);
    ~vzBatchProcess() override;

    // The row check boxes: the check state of a row's check item.
    void setCellChecked(QTableWidget *table, int row, int column, bool checked);
    bool isCellChecked(QTableWidget *table, int row, int column) const;
    // The value shown by a row's progress bar, -1 for no such row.
    int rowProgress(int row) const;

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
    // At most this many bytes of an upgrade's image per turn of the event
    // loop, for tests (0: as much as a slice's time allows).
    void setImageTurnLimit(qint64 bytes) { imageTurnLimit = bytes; }

    VzRadarManager *manager() const { return radarManager; }
    // True while operation workers or network-block readers run, are still
    // to start, or an import or a firmware image is being read.
    bool isBusy() const;
    // True while an import reads its file or makes its rows.
    bool isImporting() const { return importStage != IMPORT_IDLE; }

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
    // What the pool's workers are: network-block readers or operation workers.
    enum WorkKind { WORK_INFO, WORK_OPERATION };

    // A ticked row as it stood at the press.
    struct RunRow {
        int row;
        QString ip;
        QString name;
        quint16 type;
        // Another device of the list holds this row's address: the row gets
        // no session, whatever else is ticked.
        bool sharedAddress = false;
    };
    // Everything that decides a run, taken at the press.
    struct RunPlan {
        Operation op = OP_UPGRADE;
        QVector<RunRow> rows;
        QString imagePath;
        bool newProtocol = false;
        quint16 upgradePort = 0;
        quint16 cfgPort = 0;
        QString folder;
        int greenType = -1;
        quint16 devFlag = 0;   // the image's device type, as confirmed
    };

    Operation currentOperation() const;
    bool isRowTicked(int row) const;
    void untickRow(int row);
    // The row of a listed worker that sent a result, -1 when it is none of
    // the page's or names no row.
    int senderRow() const;
    bool isRow(int row) const;
    void setStateText(int row, const QString &text);
    void clearTable();
    // Appends one row per address, the layout held until all are made.
    void appendRows(const QStringList &ips);
    void makeRow(int row, const QString &ip);
    void fillRow(int row, const RespondPacket &p);
    // One slice of an import: reading lines, then making rows.
    void importStep();
    // Back to no import: the file closed, the addresses dropped, search
    // answers that came meanwhile added as rows.
    void leaveImport();
    void endImport();
    // Starts network-block reads while fewer than MAX_INFO_READERS run.
    void startInfoReaders();
    void infoRead(vzGetRadarNewConfig *w, int row, int result, const RespondPacket &respond);
    // Moves the focus off a button that is about to be disabled, so that the
    // page's scroll area does not scroll to the next focusable widget.
    void keepFocusOn(QWidget *button, bool enabled);
    // Search, import and start follow what is running.
    void updateButtons();
    bool operating() const;
    bool reading() const;
    void setProgress(int row, int value);
    void flushProgress();
    // The ticked rows, in table order, as they stand now, each marked when
    // another device of the whole list holds its address.
    QVector<RunRow> tickedRows() const;
    bool confirmUpgrade(const QVector<RunRow> &rows, quint16 devFlag);
    // False, after a box that says so, for an image larger than an upgrade
    // can carry.
    bool imageSizeAccepted(qint64 size);
    // One slice of the image read of an upgrade; starts the workers once
    // the whole image is in.
    void imageStep();
    void startWorkers(const RunPlan &plan, const QByteArray &image);
    // Makes and queues the worker of one row; `before` is the row's status
    // text at the press.
    void addWorker(const RunPlan &plan, const RunRow &r, const QByteArray &image, const QString &before);
    // A worker's end: each does nothing once the worker is no longer listed.
    void upgradeEnded(VzUpgradeThread *w, int row, bool b);
    void laneEnded(vzLmRoadConfigVisitorThread *w, int row, const QString &text, bool done);
    void vortaFileEnded(vzVortaFileThread *w, int row);
    void vortaFileLog(vzVortaFileThread *w, int row, const QString &log);
    void configEnded(vzConfigRadar *w, int row);
    void stopWorkers();

    Ui::vzBatchProcess *ui;
    VzRadarManager *radarManager;
    VzWorkerPool *pool;
    obCheckBoxHeaderView *header;
    VzBatchRowDelegate *rowDelegate;
    QMap<int, quint16> rowTypes;
    // Row -> the device it holds (stRadarSearchResonse::deviceKey), for rows
    // whose network block was read; a row without one is of unknown device.
    QHash<int, QString> rowIdentities;
    QMap<int, int> pendingProgress;     // row -> percent not yet shown
    QBasicTimer progressTimer;

    enum ImportStage { IMPORT_IDLE, IMPORT_READING, IMPORT_FILLING };
    ImportStage importStage = IMPORT_IDLE;
    std::unique_ptr<QFile> importFile;
    QStringList importAddresses;
    int importNext = 0;                     // next address to make a row of
    QBasicTimer importTimer;
    QVector<stRadarSearchResonse> deferredSearch;   // answers that came during an import
    bool infoStartPending = false;          // reads scheduled, not yet begun
    int infoNextRow = 0;                    // next row to read
    int infoEndRow = 0;                     // rows to read: [0, infoEndRow)

    std::unique_ptr<QFile> imageFile;       // the image of an upgrade being read
    QByteArray imageData;
    qint64 imageRead = 0;
    qint64 imageTurnLimit = 0;
    QBasicTimer imageTimer;
    RunPlan imageRun;                       // the run that waits for its image

    bool preparing = false;   // a press of the start button waits on a box or dialog
    // Intervals a test sets for each kind of worker; 0 keeps the worker's own.
    struct { int connectMs = 0, answerMs = 0; } readerWaits;
    struct { int reconnectMs = 0, errorMs = 0; } upgradeWaits;
    struct { int sendMs = 0, connectMs = 0, replyMs = 0; } transferWaits;
};

#endif
