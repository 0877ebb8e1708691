// The device table rebuild and a sort with 1,000 and 5,000 devices, each
// beside a plain fill of a QTableWidget with the same texts in the same run.
// Run offscreen: QT_QPA_PLATFORM=offscreen build/bench/bench_table
#include "app/mainwindow.h"
#include "fakeblocks.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTableWidget>
#include <cstdio>

namespace {

QVector<stRadarSearchResonse> makeDevices(int count)
{
    QVector<stRadarSearchResonse> devices;
    devices.reserve(count);
    for (int i = 0; i < count; ++i) {
        FakeBlocks::NetIdentity id;
        id.serial = 0x10000000u + quint32(i) * 7919u % 100003u;
        id.ip = QStringLiteral("10.%1.%2.%3").arg((i >> 16) & 0xFF).arg((i * 37 >> 8) & 0xFF).arg(i & 0xFF);
        id.mac = QByteArray::fromHex("00C0") + char(i >> 24) + char(i >> 16) + char(i >> 8) + char(i);
        id.name = QByteArray("radar") + QByteArray::number(i);
        stRadarSearchResonse rec;
        stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, rec);
        devices << rec;
    }
    return devices;
}

// Best of a few runs, in milliseconds.
template <typename F>
double best(F f, int runs = 5)
{
    double min = 1e18;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        f();
        min = qMin(min, t.nsecsElapsed() / 1e6);
    }
    return min;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    VzLangueController langue;
    langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();

    std::printf("%8s %12s %12s %8s %12s %8s\n", "devices", "plain ms", "rebuild ms", "ratio", "sort ms", "ratio");
    for (int count : {1000, 5000}) {
        const QVector<stRadarSearchResonse> devices = makeDevices(count);
        MainWindow window;
        window.show();
        window.slt_radarSeachFinish(devices);

        // The same texts the window shows, computed once, so the plain fill
        // measures only the widget.
        const DeviceColumn columns[4] = {COL_IP, COL_MAC, COL_SERIAL, COL_DEVICE_TYPE};
        QVector<QStringList> texts;
        for (const auto &dev : devices) {
            QStringList row;
            for (DeviceColumn c : columns)
                row << MainWindow::cellText(dev, c);
            texts << row;
        }
        QTableWidget plain;
        plain.setColumnCount(4);
        plain.show();
        const double plainMs = best([&] {
            plain.clearContents();
            plain.setRowCount(0);
            plain.setRowCount(texts.size());
            for (int r = 0; r < texts.size(); ++r) {
                for (int c = 0; c < 4; ++c)
                    plain.setItem(r, c, new QTableWidgetItem(texts.at(r).at(c)));
            }
        });
        const double rebuildMs = best([&] { window.sltUpDataList(); });
        // Header clicks on the serial column alternate the direction.
        const double sortMs = best([&] { window.slots_WidgetHeadClicked(2); });
        std::printf("%8d %12.1f %12.1f %8.2f %12.1f %8.2f\n", count, plainMs, rebuildMs, rebuildMs / plainMs, sortMs,
                    sortMs / plainMs);
    }
    return 0;
}
