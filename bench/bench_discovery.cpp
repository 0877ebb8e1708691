// One broadcast search answered by 1, 100 and 1,000 fake devices on the lan
// side of the test's own namespaces. Prints devices found out of devices
// answering and the time from the request to the last record.
#include "vzRadarScanner/vzradarmanager.h"
#include "vzRadarScanner/vzradarscanner.h"
#include "fakeblocks.h"
#include "fakeudpdevice.h"
#include "netnslab.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerVzMetaTypes();
    NetnsLab lab;
    QString why;
    if (!lab.setUp(&why)) {
        std::printf("skipped: network namespaces unavailable: %s\n", qPrintable(why));
        return 0;
    }
    FakeUdpDevice *device = nullptr;
    lab.runInLan([&] {
        device = new FakeUdpDevice;
        device->start(false);
    });

    bool allFound = true;
    for (int count : {1, 100, 1000}) {
        QList<QByteArray> answers;
        for (int i = 0; i < count; ++i) {
            FakeBlocks::NetIdentity id;
            id.serial = quint32(0x10000 + i);
            id.ip = QStringLiteral("10.214.%1.%2").arg(i / 250).arg(i % 250 + 1);
            id.mac = QByteArray::fromHex("02aa") + char(i >> 24) + char(i >> 16) + char(i >> 8) + char(i);
            id.extended = (i % 2) == 1;
            answers << FakeBlocks::netBlock(id);
        }
        lab.runInLan([&] { device->searchAnswers = answers; });

        VzRadarManager manager;
        manager.bind(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
        QElapsedTimer clock;
        qint64 lastRecord = 0;
        int found = 0;
        QEventLoop loop;
        QObject::connect(&manager, &VzRadarManager::sigSeachFinished, &loop,
                         [&](const QVector<stRadarSearchResonse> &records) {
                             found = records.size();
                             loop.quit();
                         });
        // The time of the last record: poll the searcher's socket activity through readyRead.
        auto *scanner = static_cast<VzRadarScanner *>(manager.searcher(SEARCH_BROADCAST));
        QObject::connect(scanner->findChild<QUdpSocket *>(), &QUdpSocket::readyRead, &loop,
                         [&] { lastRecord = clock.elapsed(); }, Qt::QueuedConnection);
        clock.start();
        manager.search(SEARCH_BROADCAST, 0);
        loop.exec();
        std::printf("devices answering: %5d  found: %5d  request to last record: %4lld ms  (window %d ms)\n",
                    count, found, static_cast<long long>(lastRecord), SEARCH_WINDOW_MS);
        allFound = allFound && found == count;
    }
    lab.runInLan([&] { delete device; });
    std::printf("%s\n", allFound ? "all devices found" : "DEVICES MISSED");
    return allFound ? 0 : 1;
}
