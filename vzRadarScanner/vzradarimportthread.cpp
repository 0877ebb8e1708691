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

void vzRadarImportThread::setBindIp(const QString &localIp)
{
    QMutexLocker locker(&lock);
    if (importer)
        importer->setBindIp(localIp);
}

void vzRadarImportThread::setTarget(const stRadarSearchResonse &device)
{
    QMutexLocker locker(&lock);
    if (importer)
        importer->setTarget(device);
}

void vzRadarImportThread::setVortaBoardParam(const stVortaBoardParam &block)
{
    QMutexLocker locker(&lock);
    if (importer)
        importer->setVortaBoardParam(block);
}

void vzRadarImportThread::setRadarBoardParam(const stRadarBoardParam &block)
{
    QMutexLocker locker(&lock);
    if (importer)
        importer->setRadarBoardParam(block);
}

void vzRadarImportThread::setMaintenanceBoardParam(const stMaintenanceBoardParam &block)
{
    QMutexLocker locker(&lock);
    if (importer)
        importer->setMaintenanceBoardParam(block);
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
        QMetaObject::invokeMethod(worker, [=]() {
            worker->setTimings(startDelayMs, pollMs, limitMs, netWindowMs, boardTimeoutMs);
        }, Qt::QueuedConnection);
    }
}

void vzRadarImportThread::run()
{
    auto *worker = new vzRadarInfoImport;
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
        importer = nullptr;
    }
    delete worker;
}
