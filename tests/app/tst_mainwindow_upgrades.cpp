// Upgrades of one device from the three places that start them: the main
// window, its batch page and the camera pages. A device takes one upgrade at
// a time, whoever started the running one; a camera upgrade goes only to a
// radar address that no other listed device holds. Fake devices listen on
// 127.0.52.x; the main window's search after an upgrade stays inside the
// test's own network namespace.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakecameras.h"
#include "fakedevice.h"
#include "fakeupgradeserver.h"
#include "netnslab.h"
#include "windowchild.h"
#include "forms/vzcameraparamformedialog.h"
#include "forms/vzcamerashowinfoparamform.h"
#include "transfer/vzbatchprocess.h"
#include "transfer/vzupgradethread.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

namespace {

constexpr quint16 RADAR_TYPE = 0x1302;  // the type in FakeUpgradeServer::makeImage's head
constexpr quint16 CAMERA_TYPE = 0x5A01; // FakeCameras::cameraBlock's type

Identity radar(const QString &ip)
{
    Identity id;
    id.ip = ip;
    id.type = RADAR_TYPE;
    id.subType = 2;
    id.serial = 0xD000 + ip.section('.', 3).toUInt();
    id.mac = QByteArray::fromHex("00AA00DD00") + char(ip.section('.', 3).toInt());
    return id;
}

// An extended radar of a model with cameras, with one camera.
Identity cameraRadar(const QString &ip)
{
    Identity id = radar(ip);
    FakeBlocks::makeExtendedRadar(id, true);
    id.cameraCount = 1;
    return id;
}

stRadarSearchResonse record(const Identity &id, int channel = SEARCH_BROADCAST)
{
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), channel, rec, id.ip);
    return rec;
}

QByteArray imageFor(quint16 type, int size, quint32 seed)
{
    QByteArray image = FakeUpgradeServer::makeImage(size, seed);
    image[0] = char(type & 0xFF);
    image[1] = char(type >> 8);
    return image;
}

// The device's parameter port: the board block is read there, and packets of
// the old upgrade protocol that reach it go to the device's upgrade side.
void serveUpgradesOn(FakeDevice &device, FakeUpgradeServer &server)
{
    device.setFallback([&server](QTcpSocket *socket, const QByteArray &frame) {
        if (quint8(frame.at(4)) == CMD_UPGRADE)
            server.serveFrame(socket, frame);
    });
}

int upgradeFrames(const FakeDevice &device)
{
    int n = 0;
    for (const QByteArray &frame : device.receivedFrames())
        n += quint8(frame.at(4)) == CMD_UPGRADE ? 1 : 0;
    return n;
}

// Whether no upgrade holds the address (a claim made and given up at once).
bool upgradeFree(const QString &ip)
{
    VzUpgradeThread probe;
    probe.setParams(ip, DEVICE_PORT, false, true);
    return probe.claimDevice(DEVICE_PORT);
}

QString busyText(const QString &device)
{
    return QStringLiteral("Device %1 is already being upgraded; try again when that upgrade has ended").arg(device);
}

vzCameraParamFormeDialog *cameraDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<vzCameraParamFormeDialog *>(w))
            return dialog;
    }
    return nullptr;
}

} // namespace

class tst_mainwindow_upgrades : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneDeviceOneUpgrade_data();
    void oneDeviceOneUpgrade();
    void cameraAndRadarTakeTurns_data();
    void cameraAndRadarTakeTurns();
    void cameraUpgradeRefusedOnceTheAddressIsShared();

private:
    template <typename T>
    static T *child(MainWindow &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }
    template <typename T>
    static T *child(QWidget *page, const char *name) { return page->findChild<T *>(QString::fromLatin1(name)); }
    QString writeImage(const QString &name, const QByteArray &image);

    VzLangueController m_langue;
    QTemporaryDir m_dir;
};

void tst_mainwindow_upgrades::initTestCase()
{
    // The main window searches by broadcast after every upgrade.
    QString why;
    if (!NetnsLab::isolate(&why))
        QSKIP(qPrintable(QStringLiteral("network namespaces unavailable: ") + why));
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
    QVERIFY(m_dir.isValid());
}

QString tst_mainwindow_upgrades::writeImage(const QString &name, const QByteArray &image)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(image) != image.size())
        return QString();
    return path;
}

void tst_mainwindow_upgrades::oneDeviceOneUpgrade_data()
{
    QTest::addColumn<bool>("batchFirst");
    QTest::newRow("batch page first") << true;
    QTest::newRow("main window first") << false;
}

// The batch page upgrades with the new protocol (port 4003), the main window
// with the old one (the device port 4001): two ports, one device. Whichever
// starts second is refused and sends nothing; the first gets the whole image.
void tst_mainwindow_upgrades::oneDeviceOneUpgrade()
{
    QFETCH(bool, batchFirst);
    const Identity id = radar(batchFirst ? QStringLiteral("127.0.52.1") : QStringLiteral("127.0.52.2"));
    const QByteArray image = imageFor(RADAR_TYPE, 40000, batchFirst ? 1 : 2);
    const QString path = writeImage(QStringLiteral("radar%1.bin").arg(batchFirst), image);
    QVERIFY(!path.isEmpty());
    FakeUpgradeServer server(id.ip, UPGRADE_PORT, FakeUpgradeServer::EitherProtocol);
    server.script().replyDelayMs = 40;
    QVERIFY(server.start());
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    serveUpgradesOn(device, server);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    auto *page = w.findChild<vzBatchProcess *>();
    QVERIFY(page);
    page->setUpgradeIntervals(50, 3000);
    page->slt_radarSeachFinish({record(id)});
    auto *rows = page->findChild<QTableWidget *>(QStringLiteral("tableWidget"));
    page->setCellChecked(rows, 0, 0, true);
    page->findChild<QLineEdit *>(QStringLiteral("lineEdit_File"))->setText(path);
    page->findChild<QRadioButton *>(QStringLiteral("rb_NewProtocal"))->click();
    auto *process = page->findChild<QPushButton *>(QStringLiteral("pushButton_Process"));
    const auto stateText = [&] { return rows->item(0, vzBatchProcess::COL_STATE)->text(); };

    w.slt_radarSeachFinish({record(id)});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(boxes.boxes.isEmpty());
    child<QLineEdit>(w, "le_File_Path")->setText(path);
    child<QCheckBox>(w, "cb_NewUpdataProtocol")->setChecked(false);
    auto *upgrade = child<QPushButton>(w, "pb_Upgrade");
    QVERIFY(upgrade->isEnabled());

    if (batchFirst) {
        process->click();
        QTRY_COMPARE(server.connectionCount(), 1);
        upgrade->click();
        QCOMPARE(boxes.texts(), QStringList({busyText(id.ip + ":4001")}));
        QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Information"));
        QVERIFY(!w.upgrader()->isRunning());
        QVERIFY(upgrade->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(process->isEnabled(), 20000);
        QCOMPARE(stateText(), QStringLiteral("Upgrade firmware Successful"));
        QVERIFY(!page->isCellChecked(rows, 0, 0));
        QCOMPARE(boxes.boxes.size(), 1);
    } else {
        upgrade->click();
        QVERIFY(w.upgrader()->isRunning());
        QTRY_COMPARE(server.connectionCount(), 1);
        process->click();
        // No worker: the row says why, stays ticked, and the page is free.
        QTRY_COMPARE(stateText(), busyText(id.ip + ":4001"));
        QVERIFY(page->isCellChecked(rows, 0, 0));
        QVERIFY(process->isEnabled());
        QVERIFY(page->findChild<QPushButton *>(QStringLiteral("pushButton_Scan"))->isEnabled());
        QVERIFY(!page->isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 20000);
        QCOMPARE(boxes.texts(), QStringList({"Upgrade firmware Successful"}));
        QCOMPARE(upgradeFrames(device), server.frames().size());
    }
    // One session reached the device, and it holds the whole image.
    QCOMPARE(server.connectionCount(), 1);
    QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
    QVERIFY(server.complete());
    QCOMPARE(server.image(), image);
    if (batchFirst)
        QCOMPARE(upgradeFrames(device), 0);

    // Once the first upgrade's thread has ended, the device can be upgraded
    // from the other side.
    QTRY_VERIFY(upgradeFree(id.ip));
    boxes.boxes.clear();
    if (batchFirst) {
        upgrade->click();
        QVERIFY(w.upgrader()->isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 20000);
        QCOMPARE(boxes.texts(), QStringList({"Upgrade firmware Successful"}));
    } else {
        process->click();
        QTRY_VERIFY_WITH_TIMEOUT(process->isEnabled(), 20000);
        QVERIFY(!stateText().contains(QStringLiteral("being upgraded")));
        QVERIFY(boxes.boxes.isEmpty());
    }
    QCOMPARE(server.connectionCount(), 2);
}

void tst_mainwindow_upgrades::cameraAndRadarTakeTurns_data()
{
    QTest::addColumn<QString>("first");  // "radar", "camera" or "camera 0"
    QTest::addColumn<QString>("ip");
    QTest::newRow("radar (old protocol), then its camera") << "radar" << "127.0.52.10";
    QTest::newRow("camera (new protocol), then its radar") << "camera" << "127.0.52.11";
    QTest::newRow("camera 0, then camera 1 of one radar") << "camera 0" << "127.0.52.12";
}

// A radar and the cameras behind it are one address: its own upgrade (the
// old protocol on the device port), a camera's with the new protocol (the
// radar's port 4003) and a camera's with the old one (the camera's own port)
// all end at one device. While one runs, every other press is refused with
// the busy text and sends nothing, whatever its protocol; the one running
// gets its whole image. Once it has ended the others may go.
void tst_mainwindow_upgrades::cameraAndRadarTakeTurns()
{
    QFETCH(QString, first);
    QFETCH(QString, ip);
    Identity id = cameraRadar(ip);
    id.cameraCount = 2;
    const QByteArray radarImage = imageFor(id.type, 40000, 3);
    const QByteArray cameraImage = imageFor(CAMERA_TYPE, 40000, 4);
    const QString radarPath = writeImage(QStringLiteral("radar-%1.bin").arg(ip), radarImage);
    const QString cameraPath = writeImage(QStringLiteral("camera-%1.bin").arg(ip), cameraImage);
    // Every upgrade side of the device, each with a fake that keeps what it got.
    FakeUpgradeServer radarOld(id.ip, DEVICE_PORT, FakeUpgradeServer::OldProtocol);
    FakeUpgradeServer radarNew(id.ip, UPGRADE_PORT, FakeUpgradeServer::NewProtocol);
    FakeUpgradeServer cameraOld0(id.ip, FakeCameras::port(0), FakeUpgradeServer::OldProtocol);
    FakeUpgradeServer cameraOld1(id.ip, FakeCameras::port(1), FakeUpgradeServer::OldProtocol);
    for (FakeUpgradeServer *server : {&radarOld, &radarNew, &cameraOld0, &cameraOld1})
        server->script().replyDelayMs = 30;
    QVERIFY(radarNew.start());
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    serveUpgradesOn(device, radarOld);
    QVERIFY(device.start());
    FakeCameras cameras(id.ip);
    serveUpgradesOn(*cameras.addCamera(0, FakeCameras::cameraBlock(0, CAMERA_TYPE)), cameraOld0);
    serveUpgradesOn(*cameras.addCamera(1, FakeCameras::cameraBlock(1, CAMERA_TYPE)), cameraOld1);
    QVERIFY(cameras.start());
    const QList<FakeUpgradeServer *> servers{&radarOld, &radarNew, &cameraOld0, &cameraOld1};

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(id)});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(boxes.boxes.isEmpty());
    child<QPushButton>(w, "pb_CameraParam")->click();
    vzCameraShowInfoParamForm *pages[] = {cameraDialog()->page(0), cameraDialog()->page(1)};
    for (vzCameraShowInfoParamForm *page : pages) {
        QVERIFY(page->showsCamera());
        child<QLineEdit>(page, "le_File_Path")->setText(cameraPath);
    }
    child<QLineEdit>(w, "le_File_Path")->setText(radarPath);
    auto *radarUpgrade = child<QPushButton>(w, "pb_Upgrade");
    const auto pressCamera = [&](int index, bool newProtocol) {
        child<QCheckBox>(pages[index], "cb_NewUpdataProtocol")->setChecked(newProtocol);
        child<QPushButton>(pages[index], "pb_UpgradeCamera")->click();
    };

    // The first upgrade starts and reaches its device.
    FakeUpgradeServer *running = nullptr;
    QString holder;
    if (first == QLatin1String("radar")) {
        child<QCheckBox>(w, "cb_NewUpdataProtocol")->setChecked(false);
        radarUpgrade->click();
        QVERIFY(w.upgrader()->isRunning());
        running = &radarOld;
        holder = id.ip + QStringLiteral(":4001");
    } else {
        const bool newProtocol = first == QLatin1String("camera");
        pressCamera(0, newProtocol);
        QVERIFY(pages[0]->isUpgrading());
        running = newProtocol ? &radarNew : &cameraOld0;
        holder = id.ip + QStringLiteral(":4008");
    }
    QTRY_VERIFY(!running->frames().isEmpty());

    // Every other press, in either protocol, is refused and sends nothing.
    const QString busy = busyText(holder);
    QStringList refusals;
    if (first != QLatin1String("radar")) {
        for (bool newProtocol : {false, true}) {
            child<QCheckBox>(w, "cb_NewUpdataProtocol")->setChecked(newProtocol);
            radarUpgrade->click();
            QVERIFY(!w.upgrader()->isRunning());
            refusals << busy;
        }
    }
    for (int index : {0, 1}) {
        if (pages[index]->isUpgrading())
            continue;
        for (bool newProtocol : {false, true}) {
            pressCamera(index, newProtocol);
            QVERIFY(!pages[index]->isUpgrading());
            refusals << busy;
        }
    }
    QCOMPARE(boxes.texts(), refusals);
    for (const VzMessageBox::Box &box : qAsConst(boxes.boxes))
        QCOMPARE(box.title, QStringLiteral("Information"));

    // The running upgrade ends with its whole image; nothing reached any
    // other side of the device.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), refusals.size() + 1, 30000);
    QCOMPARE(boxes.texts().last(), QStringLiteral("Upgrade firmware Successful"));
    QVERIFY(running->complete());
    QCOMPARE(running->image(), running == &radarOld ? radarImage : cameraImage);
    QCOMPARE(running->connectionCount(), 1);
    for (FakeUpgradeServer *server : servers) {
        QVERIFY2(server->errors().isEmpty(), qPrintable(server->errors().join('\n')));
        if (server != running)
            QCOMPARE(server->frames().size(), 0);
    }
    QCOMPARE(upgradeFrames(device), running == &radarOld ? radarOld.frames().size() : 0);

    // Once it has ended, another side takes its turn.
    QTRY_VERIFY(upgradeFree(id.ip));
    boxes.boxes.clear();
    pressCamera(1, false);
    QVERIFY(pages[1]->isUpgrading());
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList({"Upgrade firmware Successful"}), 30000);
    QCOMPARE(cameraOld1.image(), cameraImage);
    QCOMPARE(cameraOld1.connectionCount(), 1);
}

// A second device answers at the radar's address after the row click: the
// camera upgrade could reach that device's camera, and is refused as the
// board write is.
void tst_mainwindow_upgrades::cameraUpgradeRefusedOnceTheAddressIsShared()
{
    const Identity id = cameraRadar(QStringLiteral("127.0.52.4"));
    const QString cameraPath = writeImage(QStringLiteral("camera4.bin"), imageFor(CAMERA_TYPE, 3000, 5));
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QVERIFY(device.start());
    FakeCameras cameras(id.ip);
    FakeDevice *camera = cameras.addCamera(0, FakeCameras::cameraBlock(0, CAMERA_TYPE));
    QVERIFY(cameras.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(id)});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    child<QPushButton>(w, "pb_CameraParam")->click();
    vzCameraShowInfoParamForm *page = cameraDialog()->page(0);
    QVERIFY(page->showsCamera());
    QCOMPARE(camera->receivedFrames().size(), 1);
    child<QLineEdit>(page, "le_File_Path")->setText(cameraPath);

    Identity newcomer = radar(id.ip);
    newcomer.serial = 0xD0FF;
    newcomer.mac = QByteArray::fromHex("00AA00DD00FF");
    w.slt_radarSeachTcpFinish(record(newcomer, SEARCH_TCP));
    QCOMPARE(w.devices().size(), 2);
    child<QPushButton>(page, "pb_UpgradeCamera")->click();
    const QString shared = child<QLabel>(w, "lb_SharedAddress")->text();
    QVERIFY(shared.contains(QStringLiteral("same IP address")));
    QCOMPARE(boxes.texts(), QStringList({shared}));
    QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Warning);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Error"));
    QVERIFY(!page->isUpgrading());
    QTest::qWait(300);
    QCOMPARE(camera->receivedFrames().size(), 1);
    QCOMPARE(camera->connectionCount(), 1);
}

QTEST_MAIN(tst_mainwindow_upgrades)
#include "tst_mainwindow_upgrades.moc"
