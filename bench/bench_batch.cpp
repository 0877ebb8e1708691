// The batch page running one operation on many fake devices at once.
//
// For each operation: the time of the operation on one device, then on N
// devices at once (64 for the upgrades with each protocol and the lane
// download, 200 for SSH on and reboot). Printed: the total time over the
// time of one (target: 1.5 or less; for SSH and reboot one device takes a
// few milliseconds, so thread start-up dominates the ratio), the peak thread
// count and peak memory of the process (the fake devices run in it too), the
// longest delay of a 10 ms timer on the window's thread during the run
// (target: under 100 ms), the time of the press itself and the CPU time of
// the window's thread. The fake devices run on threads of their own, on
// 127.0.1.x and 127.0.2.x. Run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_batch   (BENCH_ONLY=<n>: one operation)
#include "transfer/vzbatchprocess.h"
#include "vzBaseTool/stframeheader.h"
#include "vzRadarScanner/stradarsearchresonse.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "fakefiledevice.h"
#include "fakeupgradeserver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int HOST_THREADS = 4;

QString ipOf(int i) { return QStringLiteral("127.0.%1.%2").arg(1 + i / 200).arg(1 + i % 200); }

long statusValue(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

qint64 threadCpuMs()
{
    struct rusage usage;
    if (getrusage(RUSAGE_THREAD, &usage) != 0)
        return 0;
    return qint64(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000;
}

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Threads that host the fake devices, so that the devices do not share the
// window's thread.
class DeviceHosts
{
public:
    DeviceHosts()
    {
        for (int i = 0; i < HOST_THREADS; ++i) {
            auto *thread = new QThread;
            auto *context = new QObject;
            context->moveToThread(thread);
            thread->start();
            m_threads.push_back(thread);
            m_contexts.push_back(context);
        }
    }
    ~DeviceHosts()
    {
        clear();
        for (size_t i = 0; i < m_threads.size(); ++i) {
            QMetaObject::invokeMethod(m_contexts[i], [c = m_contexts[i]] { delete c; }, Qt::BlockingQueuedConnection);
            m_threads[i]->quit();
            m_threads[i]->wait();
            delete m_threads[i];
        }
    }
    // Creates an object on host thread i % HOST_THREADS; false when make fails.
    bool add(int i, const std::function<QObject *()> &make)
    {
        QObject *made = nullptr;
        QMetaObject::invokeMethod(m_contexts[size_t(i % HOST_THREADS)], [&] { made = make(); },
                                  Qt::BlockingQueuedConnection);
        if (!made)
            return false;
        m_objects.push_back({i % HOST_THREADS, made});
        return true;
    }
    void clear()
    {
        for (auto &entry : m_objects) {
            QMetaObject::invokeMethod(m_contexts[size_t(entry.first)], [o = entry.second] { delete o; },
                                      Qt::BlockingQueuedConnection);
        }
        m_objects.clear();
    }

private:
    std::vector<QThread *> m_threads;
    std::vector<QObject *> m_contexts;
    std::vector<std::pair<int, QObject *>> m_objects;
};

struct Figures {
    qint64 ms = 0;
    int peakThreads = 0;
    qint64 worstTimerDelayMs = 0;
    qint64 worstAtMs = 0;
    qint64 clickMs = 0;    // the press itself: checks and the start of every worker
    qint64 guiCpuMs = 0;   // CPU time of the window's thread during the run
    QStringList states;
};

struct Operation {
    const char *name;
    const char *radio;
    bool newProtocol;
    int count;
};

// Runs the page's operation on `count` devices from `first` on and waits for
// the buttons.
Figures runOnPage(const Operation &op, int first, int count, const QString &image, const QString &folder)
{
    BoxRecorder boxes;
    boxes.paths << folder;
    vzBatchProcess page;
    page.resize(1366, 700);
    page.show();
    QVector<stRadarSearchResonse> records;
    for (int i = first; i < first + count; ++i) {
        FakeBlocks::NetIdentity id;
        id.ip = ipOf(i);
        id.serial = quint32(0x10000 + i);
        stRadarSearchResonse r;
        stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, r);
        records << r;
    }
    page.slt_radarSeachFinish(records);
    auto *table = page.findChild<QTableWidget *>("tableWidget");
    for (int row = 0; row < table->rowCount(); ++row)
        page.setCellChecked(table, row, 0, true);
    page.findChild<QRadioButton *>(op.radio)->click();
    if (op.newProtocol)
        page.findChild<QRadioButton *>("rb_NewProtocal")->click();
    page.findChild<QLineEdit *>("lineEdit_File")->setText(image);
    QCoreApplication::processEvents();

    Figures f;
    QElapsedTimer tick;
    QElapsedTimer clock;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 delay = tick.restart() - 10;
        if (delay > f.worstTimerDelayMs) {
            f.worstTimerDelayMs = delay;
            f.worstAtMs = clock.elapsed();
        }
        f.peakThreads = qMax(f.peakThreads, threadCount());
    });
    auto *process = page.findChild<QPushButton *>("pushButton_Process");
    const qint64 cpuBefore = threadCpuMs();
    clock.start();
    tick.start();
    probe.start();
    process->click();
    f.clickMs = clock.elapsed();
    while (!process->isEnabled() && clock.elapsed() < 300000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    f.ms = clock.elapsed();
    f.guiCpuMs = threadCpuMs() - cpuBefore;
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        std::printf("  worst tick %lld ms at %lld ms of %lld\n", static_cast<long long>(f.worstTimerDelayMs),
                    static_cast<long long>(f.worstAtMs), static_cast<long long>(f.ms));
    probe.stop();
    for (int row = 0; row < table->rowCount(); ++row)
        f.states << table->item(row, vzBatchProcess::COL_STATE)->text();
    return f;
}

bool setUpDevices(DeviceHosts &hosts, const Operation &op, int count)
{
    const QString radio = QString::fromLatin1(op.radio);
    for (int i = 0; i < count; ++i) {
        const QString ip = ipOf(i);
        bool ok = hosts.add(i, [&]() -> QObject * {
            if (radio == QLatin1String("rb_UpdataRadar")) {
                auto protocol = op.newProtocol ? FakeUpgradeServer::NewProtocol : FakeUpgradeServer::OldProtocol;
                auto *server = new FakeUpgradeServer(ip, op.newProtocol ? UPGRADE_PORT : DEVICE_PORT, protocol);
                server->setRecordFrames(false);
                if (!server->start()) {
                    delete server;
                    return nullptr;
                }
                return server;
            }
            if (radio == QLatin1String("rb_DownLoadRdc")) {
                auto *lane = new FakeFileDevice(ip);
                lane->roadConfig = FakeFileDevice::makeRoadConfig(quint32(i + 1));
                if (!lane->start()) {
                    delete lane;
                    return nullptr;
                }
                return lane;
            }
            auto *device = new FakeDevice(ip);
            FakeBlocks::NetIdentity id;
            id.ip = ip;
            device->setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(id));
            device->setEcho(CMD_MODIFY_NET);
            if (!device->start()) {
                delete device;
                return nullptr;
            }
            return device;
        });
        if (!ok) {
            std::fprintf(stderr, "cannot listen on %s\n", qPrintable(ip));
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    registerVzMetaTypes();
    QTemporaryDir dir;
    const QString image = dir.filePath(QStringLiteral("bench.bin"));
    {
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(FakeUpgradeServer::makeImage(512 * 1024, 9));
    }

    const Operation operations[] = {
        {"upgrade, old protocol", "rb_UpdataRadar", false, 64},
        {"upgrade, new protocol", "rb_UpdataRadar", true, 64},
        {"lane download", "rb_DownLoadRdc", false, 64},
        {"SSH on", "rb_OpenSSH", false, 200},
        {"reboot", "rb_Reboot", false, 200},
    };

    std::printf("%-24s %5s %9s %9s %6s %10s %9s %11s %9s %10s\n", "operation", "N", "one (ms)", "N (ms)", "ratio",
                "peak thr.", "peak MiB", "worst tick", "press ms", "GUI CPU ms");
    // BENCH_ONLY=<index> runs one of the operations only.
    const int only = qEnvironmentVariableIsSet("BENCH_ONLY") ? qEnvironmentVariableIntValue("BENCH_ONLY") : -1;
    int index = -1;
    for (const Operation &op : operations) {
        if (++index != only && only >= 0)
            continue;
        DeviceHosts hosts;
        // One device more than the run: the single run has its own.
        if (!setUpDevices(hosts, op, op.count + 1))
            return 1;
        const Figures one = runOnPage(op, op.count, 1, image, dir.path());
        const Figures all = runOnPage(op, 0, op.count, image, dir.path());
        const int failed = int(all.states.size()) - int(all.states.filter(QRegularExpression(
                                                          QStringLiteral("成功|Successful|successful"))).size());
        std::printf("%-24s %5d %9lld %9lld %6.2f %10d %9.1f %11lld %9lld %10lld%s\n", op.name, op.count,
                    static_cast<long long>(one.ms), static_cast<long long>(all.ms),
                    one.ms > 0 ? double(all.ms) / double(one.ms) : 0.0, all.peakThreads,
                    double(statusValue("VmHWM:")) / 1024.0, static_cast<long long>(all.worstTimerDelayMs),
                    static_cast<long long>(all.clickMs), static_cast<long long>(all.guiCpuMs),
                    failed ? qPrintable(QStringLiteral("  (%1 rows not successful: %2)")
                                            .arg(failed)
                                            .arg(all.states.value(0)))
                           : "");
        std::fflush(stdout);
    }
    return 0;
}
