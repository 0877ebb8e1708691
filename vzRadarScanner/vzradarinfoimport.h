#ifndef VZRADARINFOIMPORT_H
#define VZRADARINFOIMPORT_H

#include "stmaintenanceboardparam.h"
#include "stradarboardparam.h"
#include "stradarsearchresonse.h"
#include "stvortaboardparam.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <atomic>

class QTimer;
class VzRadarManager;

constexpr int IMPORT_START_DELAY_MS = 1000; // start request to network write
constexpr int IMPORT_POLL_MS = 5000;        // period of the board reads after the network write
constexpr int IMPORT_LIMIT_MS = 180000;     // longest wait for the device after the network write
constexpr int IMPORT_WRITE_DELAY_MS = 10;   // first good read to the board write

// Writes a prepared network block to a device, waits until the device
// answers a board read again and then writes the prepared board block.
// Lives on the import thread; reports exactly one sglImportFinish per
// started import: 0 imported, 1 network block not accepted, 2 board block
// not written (or the device did not come back in time).
//
// The setters may be called from any thread; an import works on a copy of
// the values taken when it starts. A board block is written only when one
// was set after the previous start: an import without one writes the network
// block alone.
class vzRadarInfoImport : public QObject
{
    Q_OBJECT
public:
    explicit vzRadarInfoImport(QObject *parent = nullptr);
    ~vzRadarInfoImport() override;

    void setBindIp(const QString &localIp);
    void setTarget(const stRadarSearchResonse &device);
    QString targetIp() const;
    bool isImporting() const { return busy.load(); }

    void setRadarBoardParam(const stRadarBoardParam &block);
    void setVortaBoardParam(const stVortaBoardParam &block);
    void setMaintenanceBoardParam(const stMaintenanceBoardParam &block);

    // Shorter timings for tests (the defaults above otherwise); the network
    // answer window and the board-call time-out are left as they are unless
    // given (0 keeps them).
    void setTimings(int startDelayMs, int pollMs, int limitMs, int netWindowMs = 0, int boardTimeoutMs = 0);

signals:
    void sglImportFinish(int state);

public slots:
    void startImport();
    void sltConfigNetParam();
    void sltConfigNetFinished(int state);
    void sltImportSignalTimeout();
    void sltSignalTimeout();
    void sltImportSignal();

private:
    enum Phase { Idle, WaitingToSend, WaitingForNet, Polling, Writing };
    struct Settings {
        QString bindIp;
        stRadarSearchResonse target;
        int boardKind = BOARD_NONE; // BOARD_NONE: no board block set
        stRadarBoardParam radar;
        stVortaBoardParam vorta;
        stMaintenanceBoardParam maintenance;
        Settings();
    };

    void finish(int state);
    void stopTimers();

    VzRadarManager *manager;
    QTimer *startTimer;
    QTimer *pollTimer;
    QTimer *limitTimer;
    QTimer *writeTimer;

    mutable QMutex lock; // guards `pending`
    Settings pending;    // set by the setters
    Settings current;    // the running import's copy; import thread only

    std::atomic<bool> busy{false};
    Phase phase = Idle;
    quint64 generation = 0; // counts the started imports
    bool reading = false;     // a board read waits in its event loop
    bool limitPassed = false; // the limit passed during that read
    int boardTimeoutMs = 0;
};

#endif // VZRADARINFOIMPORT_H
