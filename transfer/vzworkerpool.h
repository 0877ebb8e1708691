#ifndef VZWORKERPOOL_H
#define VZWORKERPOOL_H

#include <QBasicTimer>
#include <QDeadlineTimer>
#include <QObject>
#include <QVector>

#include <functional>

class QThread;

// Worker threads that run a bounded number at a time. A worker added to the
// pool waits its turn; the pool starts a few per turn of the event loop,
// never more than its bound at once, and each worker whose thread finishes
// makes room for the next one waiting. A worker stays listed until its owner
// takes it back (it has reported its end); retire() then quits its loop and
// deletes it once its thread has finished, without waiting on the caller's
// thread. stopAll() tells every listed worker to stop, waits for them up to a
// deadline and releases those that never started.
class VzWorkerPool : public QObject
{
    Q_OBJECT
public:
    // Workers of any kind that run at the same time.
    static constexpr int MAX_RUNNING = 64;
    // Workers started per turn of the event loop.
    static constexpr int START_BATCH = 4;

    // The workers report to `owner`: a stop disconnects them from it.
    explicit VzWorkerPool(QObject *owner);
    ~VzWorkerPool() override;

    // Lists a worker and queues it. `kind` and `tag` are the owner's own
    // marks; `onStart` runs just before its thread starts; `stop` tells it to
    // stop; a worker that `deletesItself` when its thread finishes is never
    // deleted here.
    void add(QThread *worker, int kind, int tag, std::function<void()> onStart, std::function<void()> stop,
             bool deletesItself = false);
    // True when a worker added now would wait for a running one to end.
    bool isFull() const { return runningCount + queue.size() >= MAX_RUNNING; }
    // Takes a listed worker off the list: false when it is none of the pool's.
    bool take(QThread *worker);
    // Ends a worker that has reported its end: quits its loop and deletes it
    // once its thread has finished.
    void retire(QThread *worker);
    bool contains(QThread *worker) const;
    // The tag of a listed worker, -1 for any other object.
    int tag(const QObject *worker) const;
    // Listed workers of a kind, waiting or running.
    int count(int kind) const;
    int running() const { return runningCount; }
    // Tells every listed worker to stop and waits until the deadline; the
    // ones still blocked then release themselves when they end.
    void stopAll(QDeadlineTimer deadline);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    struct Worker {
        QThread *thread;
        int kind;
        int tag;
        std::function<void()> onStart;
        std::function<void()> stop;
        bool deletesItself;
    };
    int indexOf(const QObject *worker) const;
    void startSome();

    QObject *owner;
    QVector<Worker> workers;        // listed: waiting or running
    QVector<QThread *> queue;       // created, not yet started
    QVector<QThread *> ending;      // ended, their thread not yet finished
    QBasicTimer startTimer;
    int runningCount = 0;           // started, their thread not yet finished
    int generation = 0;             // a stop begins a new one: late ends of old workers do not count
};

#endif
