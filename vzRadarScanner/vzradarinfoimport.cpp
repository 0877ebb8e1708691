/*
 * Imports parameters into one device as a timer-driven state machine on the importer's thread.
 * startImport snapshots the pending settings; after the start delay the network block goes out
 * through VzRadarManager. Once the device confirms it, the board block is read repeatedly until a
 * read succeeds or the limit timer fires, and after a short delay the pending board block is
 * written. sglImportFinish reports 0 on success, 1 when the network step fails, and 2 when the
 * board step times out or fails. phase guards every slot against late timer ticks, and generation
 * tells a finished import from a newer one.
 */
#include "vzradarinfoimport.h"

#include "vzparamclient.h"
#include "vzradarmanager.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTimer>
#include <cstring>

vzRadarInfoImport::Settings::Settings()
{
    std::memset(&radar, 0, sizeof(radar));
    std::memset(&vorta, 0, sizeof(vorta));
    std::memset(&maintenance, 0, sizeof(maintenance));
}

vzRadarInfoImport::vzRadarInfoImport(QObject *parent)
    : QObject(parent)
    , manager(new VzRadarManager)
    , startTimer(new QTimer(this))
    , pollTimer(new QTimer(this))
    , limitTimer(new QTimer(this))
    , writeTimer(new QTimer(this))
{
    startTimer->setSingleShot(true);
    startTimer->setInterval(IMPORT_START_DELAY_MS);
    pollTimer->setInterval(IMPORT_POLL_MS);
    limitTimer->setSingleShot(true);
    limitTimer->setTimerType(Qt::PreciseTimer); // a coarse timer may end the wait 9 s early
    limitTimer->setInterval(IMPORT_LIMIT_MS);
    writeTimer->setSingleShot(true);
    writeTimer->setInterval(IMPORT_WRITE_DELAY_MS);

    connect(manager, &VzRadarManager::sigConfigFinished, this, &vzRadarInfoImport::sltConfigNetFinished);
    connect(startTimer, &QTimer::timeout, this, &vzRadarInfoImport::sltConfigNetParam);
    connect(pollTimer, &QTimer::timeout, this, &vzRadarInfoImport::sltImportSignalTimeout);
    connect(limitTimer, &QTimer::timeout, this, &vzRadarInfoImport::sltSignalTimeout);
    connect(writeTimer, &QTimer::timeout, this, &vzRadarInfoImport::sltImportSignal);
}

vzRadarInfoImport::~vzRadarInfoImport()
{
    delete manager;
}

void vzRadarInfoImport::setBindIp(const QString &localIp)
{
    QMutexLocker locker(&lock);
    pending.bindIp = localIp;
}

void vzRadarInfoImport::setTarget(const stRadarSearchResonse &device)
{
    // Setters run on the caller's thread and touch only pending, under lock; startImport copies
    // it, so later changes affect only the next import.
    QMutexLocker locker(&lock);
    pending.target = device;
}

QString vzRadarInfoImport::targetIp() const
{
    QMutexLocker locker(&lock);
    return pending.target.ip;
}

void vzRadarInfoImport::setRadarBoardParam(const stRadarBoardParam &block)
{
    QMutexLocker locker(&lock);
    pending.radar = block;
    pending.boardKind = BOARD_RADAR;
}

void vzRadarInfoImport::setVortaBoardParam(const stVortaBoardParam &block)
{
    QMutexLocker locker(&lock);
    pending.vorta = block;
    pending.boardKind = BOARD_VORTA;
}

void vzRadarInfoImport::setMaintenanceBoardParam(const stMaintenanceBoardParam &block)
{
    QMutexLocker locker(&lock);
    pending.maintenance = block;
    pending.boardKind = BOARD_MAINTENANCE;
}

void vzRadarInfoImport::setTimings(int startDelayMs, int pollMs, int limitMs, int netWindowMs, int boardTimeout)
{
    // Timers are changed directly, so this must run on the importer's thread. A zero netWindowMs
    // keeps the searchers' windows, and a zero boardTimeout keeps the client's default timeout.
    startTimer->setInterval(startDelayMs);
    pollTimer->setInterval(pollMs);
    limitTimer->setInterval(limitMs);
    if (netWindowMs > 0) {
        for (int type : {SEARCH_BROADCAST, SEARCH_MULTICAST, SEARCH_TCP})
            manager->searcher(type)->setWindowInterval(netWindowMs);
    }
    boardTimeoutMs = boardTimeout;
}

void vzRadarInfoImport::startImport()
{
    if (busy.load())
        return; // one import at a time; this start is not answered
    {
        QMutexLocker locker(&lock);
        current = pending;
        pending.boardKind = BOARD_NONE; // each import brings its own board block
    }
    // The new generation lets code that resumes after a blocking call see that its import has
    // since ended or restarted.
    ++generation;
    busy.store(true);
    phase = WaitingToSend;
    startTimer->start();
}

void vzRadarInfoImport::sltConfigNetParam()
{
    if (phase != WaitingToSend)
        return;
    if (!current.bindIp.isEmpty())
        manager->bind(QHostAddress(current.bindIp));
    if (current.target.searchType == SEARCH_TCP)
        manager->setTcpTarget(QHostAddress(current.target.ip), DEVICE_PORT);
    phase = WaitingForNet;
    const quint64 started = generation;
    // The phase and generation checks keep a failed send from finishing the import twice if its
    // outcome was already reported while sendConfig ran.
    const int sent = manager->sendConfig(current.target.searchType, current.target.packet, true);
    // A block that could not be sent is never answered.
    if (sent != 0 && phase == WaitingForNet && started == generation)
        finish(1);
}

void vzRadarInfoImport::sltConfigNetFinished(int state)
{
    // Only the first outcome of this import's network write counts.
    if (phase != WaitingForNet)
        return;
    // Any nonzero state from the manager ends the import with 1.
    if (state != 0) {
        finish(1);
        return;
    }
    if (current.boardKind != BOARD_RADAR && current.boardKind != BOARD_VORTA
        && current.boardKind != BOARD_MAINTENANCE) {
        finish(0); // nothing more to write
        return;
    }
    phase = Polling;
    // The board block is read back until the device answers, and limitTimer bounds the whole wait.
    pollTimer->start();
    limitTimer->start();
}

void vzRadarInfoImport::sltImportSignalTimeout()
{
    // reading keeps a tick that arrives while a read is under way from starting a second read.
    if (phase != Polling || reading)
        return;
    VzParamClient client(current.target.ip, DEVICE_PORT);
    if (boardTimeoutMs > 0)
        client.setTimeout(boardTimeoutMs);
    const quint64 started = generation;
    reading = true;
    bool ok = false;
    switch (current.boardKind) {
    case BOARD_RADAR: {
        // The read only shows that the device answers with a valid block; scratch is thrown away,
        // and the pending settings are written later.
        stRadarBoardParam scratch;
        ok = client.getRadarBoardParam(scratch);
        break;
    }
    case BOARD_VORTA: {
        stVortaBoardParam scratch;
        ok = client.getVortaBoardParam(scratch);
        break;
    }
    case BOARD_MAINTENANCE: {
        stMaintenanceBoardParam scratch;
        ok = client.getMaintenanceBoardParam(scratch);
        break;
    }
    default:
        break;
    }
    reading = false;
    // The import may have ended or restarted while the read blocked.
    if (phase != Polling || started != generation)
        return;
    // The limit passed while the read waited: the import ends now that no
    // exchange is under way, and nothing is written after the limit.
    if (limitPassed) {
        finish(2);
        return;
    }
    if (!ok)
        return;
    // The first good read stops both timers, and writeTimer then delays the write.
    pollTimer->stop();
    limitTimer->stop();
    phase = Writing;
    writeTimer->start();
}

void vzRadarInfoImport::sltImportSignal()
{
    if (phase != Writing)
        return;
    VzParamClient client(current.target.ip, DEVICE_PORT);
    if (boardTimeoutMs > 0)
        client.setTimeout(boardTimeoutMs);
    bool written = false;
    switch (current.boardKind) {
    case BOARD_RADAR:
        written = client.setRadarBoardParam(current.radar);
        break;
    case BOARD_VORTA:
        written = client.setVortaBoardParam(current.vorta);
        break;
    case BOARD_MAINTENANCE:
        written = client.setMaintenanceBoardParam(current.maintenance);
        break;
    default:
        break;
    }
    // The phase is checked again in case the import ended while the write was under way.
    if (phase == Writing)
        finish(written ? 0 : 2);
}

void vzRadarInfoImport::sltSignalTimeout()
{
    if (phase != Polling)
        return;
    if (reading) {
        limitPassed = true; // reported when the read under way returns
        pollTimer->stop();
        return;
    }
    finish(2);
}

void vzRadarInfoImport::stopTimers()
{
    startTimer->stop();
    pollTimer->stop();
    limitTimer->stop();
    writeTimer->stop();
}

void vzRadarInfoImport::finish(int state)
{
    stopTimers();
    // limitPassed is reset so the next import does not inherit it. busy clears before the emit, so
    // a start triggered by this report is accepted.
    phase = Idle;
    limitPassed = false;
    busy.store(false);
    emit sglImportFinish(state);
}
