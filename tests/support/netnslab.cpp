/*
 * Builds the two-host lab with the `ip` tool. setUp unshares the calling thread into a new network
 * namespace and brings lo up. It then starts the lan thread with a context object and unshares
 * that thread too. The veth pair is created with its far end inside the lan thread's namespace,
 * and each side gets its address through plain calls or runInLan. The destructor deletes the
 * context on its own thread before stopping that thread.
 */
#include "netnslab.h"

#include <QMetaObject>
#include <QObject>
#include <QProcess>
#include <QSemaphore>
#include <QStringList>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
bool enterFreshNamespace(QString *why)
{
    // unshare moves only the calling thread, so each side must call it on its own thread; errno
    // gives the reason on failure.
    if (::unshare(CLONE_NEWNET) != 0) {
        if (why)
            *why = QStringLiteral("cannot create a network namespace (%1); run the suite through scripts/test.sh "
                                  "or as root").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}
} // namespace

bool NetnsLab::ip(const QStringList &args, QString *why)
{
    QProcess p;
    p.start(QStringLiteral("ip"), args);
    // Fails when ip runs longer than 10 s, crashes or exits non-zero. The reason joins its trimmed
    // standard error with the process error text.
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (why)
            *why = QStringLiteral("ip %1 failed: %2").arg(args.join(QLatin1Char(' ')),
                                                           QString::fromLocal8Bit(p.readAllStandardError()).trimmed()
                                                               + p.errorString());
        return false;
    }
    return true;
}

bool NetnsLab::setUp(QString *why)
{
    if (!enterFreshNamespace(why))
        return false;
    if (!ip({"link", "set", "lo", "up"}, why))
        return false;

    m_lan = new QThread;
    m_lan->setObjectName(QStringLiteral("lan"));
    m_lan->start();
    m_lanContext = new QObject;
    m_lanContext->moveToThread(m_lan);

    bool lanOk = false;
    QString lanWhy;
    runInLan([&] {
        if (!enterFreshNamespace(&lanWhy))
            return;
        // Only this thread entered the namespace, so its kernel thread id, not the process id,
        // names it in the veth command below.
        m_lanTid = long(::syscall(SYS_gettid));
        lanOk = ip({"link", "set", "lo", "up"}, &lanWhy);
    });
    if (!lanOk) {
        if (why)
            *why = lanWhy;
        return false;
    }

    if (!ip({"link", "add", "vzpc", "type", "veth", "peer", "name", "vzlan", "netns", QString::number(m_lanTid)}, why)
        || !ip({"addr", "add", QStringLiteral("%1/24").arg(PC_ADDRESS), "dev", "vzpc"}, why)
        || !ip({"link", "set", "vzpc", "up"}, why))
        return false;

    runInLan([&] {
        lanOk = ip({"addr", "add", QStringLiteral("%1/24").arg(LAN_ADDRESS), "dev", "vzlan"}, &lanWhy)
            && ip({"link", "set", "vzlan", "up"}, &lanWhy)
            && ip({"route", "add", "default", "dev", "vzlan"}, &lanWhy);
    });
    if (!lanOk && why)
        *why = lanWhy;
    // Let the link come up on both sides.
    QThread::msleep(200);
    return lanOk;
}

bool NetnsLab::isolate(QString *why)
{
    return enterFreshNamespace(why) && ip({"link", "set", "lo", "up"}, why);
}

bool NetnsLab::addLanAddress(int host)
{
    bool ok = false;
    // A failure is reported only as false; the reason is dropped.
    runInLan([&] { ok = ip({"addr", "add", QStringLiteral("10.213.0.%1/24").arg(host), "dev", "vzlan"}, nullptr); });
    return ok;
}

void NetnsLab::runInLan(const std::function<void()> &f)
{
    if (!m_lanContext)
        return;
    // Blocks until f has run on the lan thread, so it must not be called from that thread. Before
    // setUp has made the context it does nothing.
    QMetaObject::invokeMethod(m_lanContext, f, Qt::BlockingQueuedConnection);
}

NetnsLab::~NetnsLab()
{
    if (!m_lan)
        return;
    QObject *context = m_lanContext;
    // The context lives on the lan thread, so it is deleted there before the thread is stopped and
    // joined.
    QMetaObject::invokeMethod(context, [context] { delete context; }, Qt::BlockingQueuedConnection);
    m_lan->quit();
    m_lan->wait();
    delete m_lan;
}
