#ifndef VZRADARIMPORTTHREAD_H
#define VZRADARIMPORTTHREAD_H

#include "stmaintenanceboardparam.h"
#include "stradarboardparam.h"
#include "stradarsearchresonse.h"
#include "stvortaboardparam.h"

#include <QMutex>
#include <QString>
#include <QThread>

class vzRadarInfoImport;

// Runs the parameter importer on a thread of its own, with its own event
// loop. The owner sets the target and blocks, then emits sglStartImport();
// the result comes back through sglImportFinish. The importer exists from
// the start of run() to the end of its event loop; before and after, the
// setters do nothing, targetIp() is empty and isImporting() false.
class vzRadarImportThread : public QThread
{
    Q_OBJECT
public:
    explicit vzRadarImportThread(QObject *parent = nullptr);

    bool isImporting() const;
    void setBindIp(const QString &localIp);
    void setTarget(const stRadarSearchResonse &device);
    void setVortaBoardParam(const stVortaBoardParam &block);
    void setRadarBoardParam(const stRadarBoardParam &block);
    void setMaintenanceBoardParam(const stMaintenanceBoardParam &block);
    QString targetIp() const;

    // Shorter timings for tests, applied to the importer when run() creates
    // it and, queued before any later start, to a running one; see
    // vzRadarInfoImport::setTimings.
    void setTimings(int startDelayMs, int pollMs, int limitMs, int netWindowMs = 0, int boardTimeoutMs = 0);

signals:
    void sglStartImport();
    void sglImportFinish(int state);

protected:
    void run() override;

private:
    mutable QMutex lock; // guards `importer` against its deletion at the end of run()
    vzRadarInfoImport *importer = nullptr;
    int timings[5] = {0, 0, 0, 0, 0};
    bool customTimings = false;
};

#endif
