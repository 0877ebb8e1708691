// Broadcast searches answered by many fake devices on the lan side of the
// test's own namespaces: 1, 100 and 1,000 devices answering in one burst, and
// 1,000 answering spread out (one answer every 100 microseconds, about 0.1 s
// in all, as devices do when their answers are spaced by the network).
//
// Every case runs BENCH_RUNS searches (default 10). Printed per search: the
// devices found out of those answering, the answers still queued unread on
// the search socket when the answer window closed, and the time from the
// request to the last datagram read as a ratio of the same figure for one
// device measured in this run. The searches run on a GUI application's event
// loop, as in the program (offscreen unless QT_QPA_PLATFORM says otherwise).
// Needs `unshare -rn` or root:
//   unshare -rn build/bench/bench_discovery
#include "vzRadarScanner/vzradarmanager.h"
#include "vzRadarScanner/vzradarscanner.h"
#include "fakeblocks.h"
#include "fakeudpdevice.h"
#include "netnslab.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QUdpSocket>
#include <cstdio>
#include <cstdlib>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Case {
    const char *name;
    int count;
    int spacingUs;
};

struct Run {
    int found = 0;
    int unread = 0;
    qint64 lastReadMs = 0;
};

QList<QByteArray> answersOf(int count)
{
    QList<QByteArray> answers;
    for (int i = 0; i < count; ++i) {
        FakeBlocks::NetIdentity id;
        id.serial = quint32(0x10000 + i);
        id.ip = QStringLiteral("10.214.%1.%2").arg(i / 250).arg(i % 250 + 1);
        id.mac = QByteArray::fromHex("02aa") + char(i >> 24) + char(i >> 16) + char(i >> 8) + char(i);
        id.extended = (i % 2) == 1;
        answers << FakeBlocks::netBlock(id);
    }
    return answers;
}

Run search()
{
    Run run;
    VzRadarManager manager;
    manager.bind(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
    auto *scanner = static_cast<VzRadarScanner *>(manager.searcher(SEARCH_BROADCAST));
    auto *socket = scanner->findChild<QUdpSocket *>();
    QElapsedTimer clock;
    QEventLoop loop;
    QObject::connect(&manager, &VzRadarManager::sigSeachFinished, &loop,
                     [&](const QVector<stRadarSearchResonse> &records) {
                         run.found = records.size();
                         loop.quit();
                     });
    // The time of the last read: readyRead is emitted again only once the
    // searcher has read what was pending.
    QObject::connect(socket, &QUdpSocket::readyRead, &loop, [&] { run.lastReadMs = clock.elapsed(); },
                     Qt::QueuedConnection);
    clock.start();
    manager.search(SEARCH_BROADCAST, 0);
    // A second descriptor of the search socket keeps its queue after the
    // window closes it: what is still queued then was never read.
    const int queue = ::dup(int(socket->socketDescriptor()));
    loop.exec();
    char buffer[2048];
    while (queue >= 0 && ::recv(queue, buffer, sizeof(buffer), MSG_DONTWAIT) >= 0)
        ++run.unread;
    if (queue >= 0)
        ::close(queue);
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    // The window's event dispatcher, as the program runs its searches on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerVzMetaTypes();
    NetnsLab lab;
    QString why;
    if (!lab.setUp(&why)) {
        std::printf("skipped: network namespaces unavailable: %s\n", qPrintable(why));
        return 0;
    }
    const int runs = qMax(1, std::getenv("BENCH_RUNS") ? std::atoi(std::getenv("BENCH_RUNS")) : 10);
    FakeUdpDevice *device = nullptr;
    lab.runInLan([&] {
        device = new FakeUdpDevice;
        device->start(false);
    });

    const Case cases[] = {
        {"burst", 1, 0},
        {"burst", 100, 0},
        {"burst", 1000, 0},
        {"spread 100 us", 1000, 100},
    };
    bool allFound = true;
    qint64 baselineMs = -1;
    for (const Case &c : cases) {
        const QList<QByteArray> answers = answersOf(c.count);
        lab.runInLan([&] {
            device->searchAnswers = answers;
            device->answerSpacingUs = c.spacingUs;
        });
        int complete = 0;
        for (int i = 0; i < runs; ++i) {
            const Run run = search();
            if (baselineMs < 0)
                baselineMs = qMax<qint64>(1, run.lastReadMs);
            std::printf("%-14s devices answering: %5d  found: %5d  unread at window end: %5d  "
                        "last read: %6.1f x one device's\n",
                        c.name, c.count, run.found, run.unread, double(run.lastReadMs) / double(baselineMs));
            complete += run.found == c.count ? 1 : 0;
        }
        std::printf("%-14s %d devices: all found in %d of %d searches\n", c.name, c.count, complete, runs);
        allFound = allFound && complete == runs;
    }
    lab.runInLan([&] { delete device; });
    std::printf("%s\n", allFound ? "all devices found" : "DEVICES MISSED");
    return allFound ? 0 : 1;
}
