#include "vzworkerpool.h"

#include <QPointer>
#include <QThread>
#include <QTimerEvent>

VzWorkerPool::VzWorkerPool(QObject *owner)
    : QObject(owner)
    , owner(owner)
{
}

VzWorkerPool::~VzWorkerPool()
{
    stopAll(QDeadlineTimer(0));
}

int VzWorkerPool::indexOf(const QObject *worker) const
{
    for (int i = 0; i < workers.size(); ++i) {
        if (workers.at(i).thread == worker)
            return i;
    }
    return -1;
}

void VzWorkerPool::add(QThread *worker, int kind, int tag, std::function<void()> onStart,
                       std::function<void()> stop, bool deletesItself)
{
    workers.append({worker, kind, tag, std::move(onStart), std::move(stop), deletesItself});
    // Starting a thread can take milliseconds on a busy machine; workers are
    // started a few per turn of the event loop so that the window keeps
    // answering while hundreds of them start.
    queue.append(worker);
    if (!startTimer.isActive())
        startTimer.start(0, this);
}

bool VzWorkerPool::take(QThread *worker)
{
    const int i = indexOf(worker);
    if (i < 0)
        return false;
    workers.remove(i);
    return true;
}

bool VzWorkerPool::contains(QThread *worker) const
{
    return indexOf(worker) >= 0;
}

int VzWorkerPool::tag(const QObject *worker) const
{
    const int i = worker ? indexOf(worker) : -1;
    return i < 0 ? -1 : workers.at(i).tag;
}

int VzWorkerPool::count(int kind) const
{
    int n = 0;
    for (const Worker &w : workers)
        n += w.kind == kind ? 1 : 0;
    return n;
}

void VzWorkerPool::retire(QThread *w)
{
    // The window does not wait here for the thread to wind down: with many
    // workers ending at once those waits would add up on the GUI thread.
    // The thread is deleted once it has finished (or by stopAll).
    w->quit();
    ending.append(w);
    QPointer<QThread> guard(w);
    connect(w, &QThread::finished, this, [this, guard] {
        if (guard && ending.removeOne(guard.data()))
            guard->deleteLater();
    });
    if (w->isFinished() && ending.removeOne(w))
        w->deleteLater();
}

void VzWorkerPool::startSome()
{
    for (int n = 0; n < START_BATCH && !queue.isEmpty() && runningCount < MAX_RUNNING; ++n) {
        QThread *w = queue.takeFirst();
        // One end per started worker makes room for the next one waiting.
        const int started = generation;
        connect(w, &QThread::finished, this, [this, started] {
            if (started != generation)
                return;
            runningCount = qMax(0, runningCount - 1);
            if (!queue.isEmpty() && !startTimer.isActive())
                startTimer.start(0, this);
        });
        ++runningCount;
        const int i = indexOf(w);
        if (i >= 0 && workers.at(i).onStart)
            workers.at(i).onStart();
        w->start(QThread::InheritPriority);
    }
    // Empty, or as many running as may: an end starts the timer again.
    if (queue.isEmpty() || runningCount >= MAX_RUNNING)
        startTimer.stop();
}

void VzWorkerPool::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == startTimer.timerId())
        startSome();
    else
        QObject::timerEvent(event);
}

void VzWorkerPool::stopAll(QDeadlineTimer deadline)
{
    for (const Worker &w : qAsConst(workers)) {
        if (w.stop)
            w.stop();
    }
    // Workers that never started are simply released.
    QVector<Worker> all;
    for (const Worker &w : qAsConst(workers)) {
        if (!queue.contains(w.thread))
            all.append(w);
    }
    for (QThread *w : qAsConst(ending))
        all.append({w, 0, -1, nullptr, nullptr, false});
    qDeleteAll(queue);
    queue.clear();
    startTimer.stop();
    runningCount = 0;
    ++generation;
    workers.clear();
    ending.clear();

    for (const Worker &w : qAsConst(all)) {
        disconnect(w.thread, nullptr, owner, nullptr);
        disconnect(w.thread, nullptr, this, nullptr);
        if (w.thread->wait(deadline)) {
            if (!w.deletesItself)
                w.thread->deleteLater();
        } else if (!w.deletesItself) {
            // Still blocked in a device call past the deadline: it releases
            // itself when it ends and no longer reports here.
            connect(w.thread, &QThread::finished, w.thread, &QObject::deleteLater);
        }
    }
}
