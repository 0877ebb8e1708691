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
// 127.0.1.x and 127.0.2.x.
//
// Then a site's size: the import of 10,000 addresses of silent devices
// against an import of 100 (the time until the last row's read ended, per
// row, the longest delay of the 10 ms timer, the peak thread count; targets:
// 100 ms, 100 threads),
// and an upgrade of 64 devices with a 64 MiB image against one device
// (peak memory of the run over one device's; target: 1.5 or less). The
// upgrade's devices are sinks that answer every packet and keep nothing, so
// that the memory counted is the program's. Run by hand, in a network
// namespace of its own so that its ports clash with nothing:
//   unshare -rn sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen build/bench/bench_batch'
//   (BENCH_ONLY=<n>: one operation; 5 the import, 6 the large image)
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
#include <QRegularExpression>
#include <QTableWidget>
#include <QTcpServer>
#include <QTcpSocket>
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
constexpr int IMPORT_ANSWER_MS = 100;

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

// Forgets the process's peak resident size, so that the next reading of
// VmHWM is the peak of what follows.
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// A device of the new upgrade protocol that answers every packet at once
// and keeps nothing of the image.
class UpgradeSink : public QTcpServer
{
public:
    explicit UpgradeSink(int packetSize)
        : m_packetSize(packetSize)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] { receive(socket, *buffer); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

private:
    static void put16(QByteArray &f, int at, int v)
    {
        f[at] = char(v & 0xFF);
        f[at + 1] = char((v >> 8) & 0xFF);
    }
    static int u16(const QByteArray &f, int at) { return quint8(f.at(at)) | (quint8(f.at(at + 1)) << 8); }
    static QByteArray frame(int size, int type)
    {
        QByteArray f(size, '\0');
        f.replace(0, 8, QByteArray::fromHex("55aa5aa505010101"));
        put16(f, 8, size - 12);
        put16(f, 12, type);
        return f;
    }
    void receive(QTcpSocket *socket, QByteArray &buffer)
    {
        buffer += socket->readAll();
        int pos = 0;
        while (buffer.size() - pos >= 16) {
            const int size = 12 + u16(buffer, pos + 8);
            if (buffer.size() - pos < size)
                break;
            const int type = u16(buffer, pos + 12);
            QByteArray r;
            if (type == 0) {
                r = frame(44, 0);
                put16(r, 14, m_packetSize);
            } else if (type == 1) {
                r = frame(24, 1);
                put16(r, 14, u16(buffer, pos + 14));
            } else {
                r = frame(20, 2);
                put16(r, 14, u16(buffer, pos + 14));
            }
            socket->write(r);
            pos += size;
        }
        buffer.remove(0, pos);
    }

    int m_packetSize;
};

// Devices that take the connection and never answer: every network-block
// read waits its whole answer time, so that the reads overlap.
class SilentDevices : public QTcpServer
{
public:
    SilentDevices()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] { socket->readAll(); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
};

struct ImportFigures {
    qint64 ms = 0;
    qint64 worstTimerDelayMs = 0;
    int peakThreads = 0;
    int rows = 0;
};

// Imports `count` addresses of silent devices and waits until the last
// row's read has ended.
ImportFigures runImport(int count, const QString &folder)
{
    const QString path = QDir(folder).filePath(QStringLiteral("import%1.txt").arg(count));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        for (int i = 0; i < count; ++i)
            file.write(QStringLiteral("127.3.%1.%2\n").arg(i / 250).arg(i % 250 + 1).toLatin1());
    }
    BoxRecorder boxes;
    boxes.paths << path;
    vzBatchProcess page;
    page.setWorkerWaits(500, IMPORT_ANSWER_MS);
    page.resize(1366, 700);
    page.show();
    QCoreApplication::processEvents();

    ImportFigures f;
    QElapsedTimer tick;
    QElapsedTimer clock;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 delay = tick.restart() - 10;
        if (delay > f.worstTimerDelayMs) {
            f.worstTimerDelayMs = delay;
            if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
                std::printf("  tick %lld ms late at %lld ms (importing: %d)\n", static_cast<long long>(delay),
                            static_cast<long long>(clock.elapsed()), int(page.isImporting()));
        }
        f.peakThreads = qMax(f.peakThreads, threadCount());
    });
    clock.start();
    tick.start();
    probe.start();
    page.findChild<QPushButton *>("pb_ImportRadarInfo")->click();
    while (page.isBusy() && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    f.ms = clock.elapsed();
    probe.stop();
    f.rows = page.findChild<QTableWidget *>("tableWidget")->rowCount();
    return f;
}

struct MemoryFigures {
    qint64 ms = 0;
    double peakMiB = 0; // peak resident size during the run over the size before it
    int succeeded = 0;
    qint64 pressMs = 0; // the press itself
    qint64 worstTimerDelayMs = 0;
};

// Upgrades `count` sinks from `first` on with the image at `image`.
MemoryFigures runLargeUpgrade(int first, int count, const QString &image)
{
    BoxRecorder boxes;
    vzBatchProcess page;
    page.resize(1366, 700);
    page.show();
    QVector<stRadarSearchResonse> records;
    for (int i = first; i < first + count; ++i) {
        FakeBlocks::NetIdentity id;
        id.ip = ipOf(i);
        id.serial = quint32(0x20000 + i);
        id.type = 0x1302;
        stRadarSearchResonse r;
        stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, r);
        records << r;
    }
    page.slt_radarSeachFinish(records);
    auto *table = page.findChild<QTableWidget *>("tableWidget");
    for (int row = 0; row < table->rowCount(); ++row)
        page.setCellChecked(table, row, 0, true);
    page.findChild<QRadioButton *>("rb_UpdataRadar")->click();
    page.findChild<QRadioButton *>("rb_NewProtocal")->click();
    page.findChild<QLineEdit *>("lineEdit_File")->setText(image);
    QCoreApplication::processEvents();

    MemoryFigures f;
    const long before = statusValue("VmRSS:");
    resetPeakMemory();
    QElapsedTimer clock;
    QElapsedTimer tick;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout,
                     [&] { f.worstTimerDelayMs = qMax(f.worstTimerDelayMs, tick.restart() - 10); });
    clock.start();
    tick.start();
    probe.start();
    auto *process = page.findChild<QPushButton *>("pushButton_Process");
    process->click();
    f.pressMs = clock.elapsed();
    while (!process->isEnabled() && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    f.ms = clock.elapsed();
    f.peakMiB = double(statusValue("VmHWM:") - before) / 1024.0;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QString state = table->item(row, vzBatchProcess::COL_STATE)->text();
        f.succeeded += state.contains(QLatin1String("Successful")) || state.contains(QString::fromUtf8("成功"));
    }
    return f;
}

void benchImport(const QString &folder)
{
    DeviceHosts hosts;
    const bool listening = hosts.add(0, []() -> QObject * {
        auto *devices = new SilentDevices;
        if (!devices->listen(QHostAddress::AnyIPv4, DEVICE_PORT)) {
            delete devices;
            return nullptr;
        }
        return devices;
    });
    if (!listening) {
        std::fprintf(stderr, "cannot listen on port %d\n", DEVICE_PORT);
        return;
    }
    const ImportFigures base = runImport(100, folder);
    const ImportFigures big = runImport(10000, folder);
    const double perRow = big.rows > 0 && base.rows > 0 && base.ms > 0
        ? (double(big.ms) / big.rows) / (double(base.ms) / base.rows)
        : 0.0;
    std::printf("\nimport of addresses (silent devices: every read waits %d ms for its answer)\n", IMPORT_ANSWER_MS);
    std::printf("%-8s %8s %13s %11s %11s %10s\n", "rows", "ms", "per-row ratio", "worst tick", "tick ratio",
                "peak thr.");
    std::printf("%-8d %8lld %13s %11lld %11s %10d\n", base.rows, static_cast<long long>(base.ms), "1.00",
                static_cast<long long>(base.worstTimerDelayMs), "1.00", base.peakThreads);
    std::printf("%-8d %8lld %13.2f %11lld %11.2f %10d\n", big.rows, static_cast<long long>(big.ms), perRow,
                static_cast<long long>(big.worstTimerDelayMs),
                base.worstTimerDelayMs > 0 ? double(big.worstTimerDelayMs) / double(base.worstTimerDelayMs) : 0.0,
                big.peakThreads);
    std::printf("(ms: until the last row's read ended; per-row ratio: time per row over the 100-row import's;\n"
                " targets: worst tick <= 100 ms, peak threads <= 100)\n");
    std::fflush(stdout);
}

bool benchLargeImage(const QString &folder)
{
    constexpr int COUNT = 64;
    constexpr int IMAGE_SIZE = 64 * 1024 * 1024;
    constexpr int PACKET = 65000;
    const QString image = QDir(folder).filePath(QStringLiteral("large.bin"));
    {
        QFile file(image);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        QByteArray bytes = FakeUpgradeServer::makeImage(IMAGE_SIZE, 3);
        bytes[0] = char(0x02); // the devices' type, 0x1302: no confirmation box
        bytes[1] = char(0x13);
        file.write(bytes);
    }
    DeviceHosts hosts;
    for (int i = 0; i < COUNT + 1; ++i) {
        const QString ip = ipOf(i);
        const bool ok = hosts.add(i, [&]() -> QObject * {
            auto *sink = new UpgradeSink(PACKET);
            if (!sink->listen(QHostAddress(ip), UPGRADE_PORT)) {
                delete sink;
                return nullptr;
            }
            return sink;
        });
        if (!ok) {
            std::fprintf(stderr, "cannot listen on %s\n", qPrintable(ip));
            return false;
        }
    }
    const MemoryFigures one = runLargeUpgrade(COUNT, 1, image);
    const MemoryFigures all = runLargeUpgrade(0, COUNT, image);
    std::printf("\nupgrade, new protocol, 64 MiB image, packets of %d bytes\n", PACKET);
    std::printf("%-8s %8s %10s %9s %11s %9s %11s\n", "devices", "ms", "peak MiB", "ratio", "succeeded", "press ms",
                "worst tick");
    std::printf("%-8d %8lld %10.1f %9s %11d %9lld %11lld\n", 1, static_cast<long long>(one.ms), one.peakMiB, "1.00",
                one.succeeded, static_cast<long long>(one.pressMs), static_cast<long long>(one.worstTimerDelayMs));
    std::printf("%-8d %8lld %10.1f %9.2f %11d %9lld %11lld\n", COUNT, static_cast<long long>(all.ms), all.peakMiB,
                one.peakMiB > 0 ? all.peakMiB / one.peakMiB : 0.0, all.succeeded, static_cast<long long>(all.pressMs),
                static_cast<long long>(all.worstTimerDelayMs));
    std::printf("(peak MiB: the run's peak resident size over the size before it; target ratio <= 1.5)\n");
    std::fflush(stdout);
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
    if (only < 0 || only == 5)
        benchImport(dir.path());
    if ((only < 0 || only == 6) && !benchLargeImage(dir.path()))
        return 1;
    return 0;
}
