/*
 * Runs one control-unit file operation on its own thread: setParams stores the device and
 * operation before start, and run() builds the engine inside the thread, wires its signals, starts
 * the transfer and keeps the event loop going until quit().
 */
#include "vzvortafilethread.h"

#include "vzvortafileget.h"

vzVortaFileThread::vzVortaFileThread(QObject *parent)
    : QThread(parent)
{
}

vzVortaFileThread::~vzVortaFileThread()
{
    if (isRunning()) {
        emit sglStop();
        quit();
        wait();
    }
}

void vzVortaFileThread::setParams(const QString &ip, quint16 port, const QString &folder, const QString &name,
                                  int op, int greenType)
{
    m_ip = ip;
    m_port = port;
    m_folder = folder;
    m_name = name;
    m_operation = op;
    m_greenType = greenType;
}

void vzVortaFileThread::run()
{
    // This object lives in the owner's thread and the engine in this one, so
    // the relays below are queued both ways.
    vzVortaFileGet *engine = new vzVortaFileGet;
    connect(engine, &vzVortaFileGet::sglVortaFileFinished, this, &vzVortaFileThread::sglVortaFileFinished,
            Qt::QueuedConnection);
    connect(engine, &vzVortaFileGet::sglVortaFileLog, this, &vzVortaFileThread::sglVortaFileLog,
            Qt::QueuedConnection);
    connect(this, &vzVortaFileThread::sglStop, engine, &vzVortaFileGet::sltStop, Qt::QueuedConnection);
    engine->setIntervals(m_sendMs, m_reconnectMs, m_errorMs);
    engine->startTransfer(m_ip, m_port, m_folder, m_name, m_operation, m_greenType);

    exec();

    // A queued sglStop may still be pending when the loop ends, so the engine is stopped directly,
    // then deleted on the thread that made it.
    engine->sltStop();
    delete engine;
}
