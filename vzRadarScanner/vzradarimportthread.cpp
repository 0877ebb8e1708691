/*
 * Owns a vzRadarInfoImport for as long as run() lasts and forwards the owner's settings to it
 * across threads. run() creates the importer on the new thread, so its timers live there, and
 * publishes it under lock. When the event loop ends, run() clears the pointer under the same lock
 * before deleting it. Every forwarding call takes that lock, so none of them reaches a deleted
 * importer.
 */
#include "vzradarimportthread.h"

#include "vzradarinfoimport.h"

#include <QMutexLocker>

vzRadarImportThread::vzRadarImportThread(QObject *parent)
    : QThread(parent)
{
}

bool vzRadarImportThread::isImporting() const
{
    QMutexLocker locker(&lock);
    return importer && importer->isImporting();
}

namespace {

// Hands a value to the importer while it exists; `lock` keeps run() from
// deleting it meanwhile.
template <typename Call>
void relay(QMutex &lock, vzRadarInfoImport *const &importer, Call call)
{
    QMutexLocker locker(&lock);
    if (importer)
        call(importer);
}

} // namespace

void vzRadarImportThread::setBindIp(const QString &localIp)
{
    // Settings made before run() publishes the importer are dropped, unlike timings, which are
    // kept and applied when the importer is created.
    relay(lock, importer, [&](vzRadarInfoImport *worker) { worker->setBindIp(localIp); });
}

void vzRadarImportThread::setTarget(const stRadarSearchResonse &device)
{
    relay(lock, importer, [&](vzRadarInfoImport *worker) { worker->setTarget(device); });
}

void vzRadarImportThread::setVortaBoardParam(const stVortaBoardParam &block)
{
    relay(lock, importer, [&](vzRadarInfoImport *worker) { worker->setVortaBoardParam(block); });
}

void vzRadarImportThread::setRadarBoardParam(const stRadarBoardParam &block)
{
    relay(lock, importer, [&](vzRadarInfoImport *worker) { worker->setRadarBoardParam(block); });
}

void vzRadarImportThread::setMaintenanceBoardParam(const stMaintenanceBoardParam &block)
{
    relay(lock, importer, [&](vzRadarInfoImport *worker) { worker->setMaintenanceBoardParam(block); });
}

QString vzRadarImportThread::targetIp() const
{
    QMutexLocker locker(&lock);
    return importer ? importer->targetIp() : QString();
}

void vzRadarImportThread::setTimings(int startDelayMs, int pollMs, int limitMs, int netWindowMs, int boardTimeoutMs)
{
    QMutexLocker locker(&lock);
    timings[0] = startDelayMs;
    timings[1] = pollMs;
    timings[2] = limitMs;
    timings[3] = netWindowMs;
    timings[4] = boardTimeoutMs;
    customTimings = true;
    if (importer) {
        // The importer's timers belong to the import thread.
        vzRadarInfoImport *worker = importer;
        // Queuing runs setTimings on the importer's thread, in order with any sglStartImport calls
        // queued there.
        QMetaObject::invokeMethod(worker, [=]() {
            worker->setTimings(startDelayMs, pollMs, limitMs, netWindowMs, boardTimeoutMs);
        }, Qt::QueuedConnection);
    }
}

void vzRadarImportThread::run()
{
    auto *worker = new vzRadarInfoImport;
    // sglStartImport crosses threads, so startImport runs queued on the importer's thread; an emit
    // made before this connect reaches no importer.
    connect(this, &vzRadarImportThread::sglStartImport, worker, &vzRadarInfoImport::startImport);
    connect(worker, &vzRadarInfoImport::sglImportFinish, this, &vzRadarImportThread::sglImportFinish);
    {
        QMutexLocker locker(&lock);
        if (customTimings)
            worker->setTimings(timings[0], timings[1], timings[2], timings[3], timings[4]);
        importer = worker;
    }
    exec();
    {
        QMutexLocker locker(&lock);
        // Cleared before the delete, so a caller waiting on the lock then finds no importer
        // instead of a freed one.
        importer = nullptr;
    }
    delete worker;
}
