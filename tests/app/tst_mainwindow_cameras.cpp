// Cameras behind a radar from the main window: a row click reads exactly the
// cameras of the radar's count on their ports, the camera button shows the
// dialog, a network write carries the camera options as read (or as the user
// changed them in modify mode), and a click on another row while the cameras
// are read is refused.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakecameras.h"
#include "fakedevice.h"
#include "forms/vzcameraparamformedialog.h"
#include "forms/vzcamerashowinfoparamform.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

namespace {

// An extended radar of a model with cameras, with option records of its own.
Identity cameraRadar(const QString &ip, quint8 count)
{
    // makeExtendedRadar first fills in a camera-capable radar; the address, serial, MAC and camera
    // count set after it are what differ from one test to the next.
    Identity id;
    FakeBlocks::makeExtendedRadar(id, true);
    id.ip = ip;
    id.serial = 0xC000 + ip.section('.', 3).toUInt();
    id.mac = QByteArray::fromHex("00AA00CC00") + char(ip.section('.', 3).toInt());
    id.cameraCount = count;
    return id;
}

QByteArray blockOf(const Identity &id)
{
    // Options are written for three camera records, and a later test checks that they come back
    // byte for byte.
    QByteArray block = FakeBlocks::netBlock(id);
    FakeBlocks::setCameraOption(block, 0, 'A', 7, 1, 0);   // a resolution the list cannot show
    FakeBlocks::setCameraOption(block, 1, 0x8F, 1, 9, 200); // nothing the lists can show
    FakeBlocks::setCameraOption(block, 2, 'C', 0, 2, 1);
    return block;
}

// The channel tells the parser which search the record is taken to come from, broadcast or TCP.
stRadarSearchResonse record(const QByteArray &block, int channel, const QString &ip)
{
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(block, channel, rec, ip);
    return rec;
}

// The camera dialog is a top-level widget, not a child of the window, so it is found among the
// application's top-level widgets; returns null if there is none.
vzCameraParamFormeDialog *cameraDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<vzCameraParamFormeDialog *>(w))
            return dialog;
    }
    return nullptr;
}

QString pageName(int i)
{
    // Dereferences the dialog and page i without a check, so the dialog must already exist.
    return cameraDialog()->page(i)->findChild<QLineEdit *>(QStringLiteral("le_Name_Camera"))->text();
}

} // namespace

class tst_mainwindow_cameras : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowClickReadsTheCamerasOfTheCount();
    void standardBlockReadsOneCamera();
    void networkWriteCarriesCameraOptions();
    void rowClickWhileCamerasAreReadIsRefused();
    void newerRecordDuringTheCameraRead();

private:
    template <typename T>
    static T *child(MainWindow &w, const char *name) { return w.findChild<T *>(QString::fromLatin1(name)); }
    // Registers four fake cameras, indexes 0 to 3, each with its own block, so the radar's count
    // alone decides how many get queried.
    static void startCameras(FakeCameras &cameras)
    {
        for (int i = 0; i < 4; ++i)
            cameras.addCamera(i, FakeCameras::cameraBlock(i));
    }

    VzLangueController m_langue;
};

void tst_mainwindow_cameras::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
}

void tst_mainwindow_cameras::rowClickReadsTheCamerasOfTheCount()
{
    // Count code 0x0B, which the combo shows as "B" and which the test expects to mean two
    // cameras.
    const Identity id = cameraRadar(QStringLiteral("127.0.0.189"), 0x0B);
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QVERIFY(device.start());
    FakeCameras cameras(id.ip);
    startCameras(cameras);
    QVERIFY(cameras.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    // The dialog exists as soon as the window is shown but stays hidden until the camera button is
    // clicked.
    QVERIFY(cameraDialog());
    // The camera button stays disabled until a row's cameras have been read.
    QVERIFY(!child<QPushButton>(w, "pb_CameraParam")->isEnabled());
    w.slt_radarSeachFinish({record(blockOf(id), SEARCH_BROADCAST, id.ip)});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(boxes.boxes.isEmpty());

    // Code B: two cameras, on ports 4008 and 4108 of the radar.
    QCOMPARE(child<QComboBox>(w, "cb_CameraNum")->currentText(), QStringLiteral("B"));
    QVERIFY(child<QComboBox>(w, "cb_CameraNum")->isVisible());
    QVERIFY(child<QLineEdit>(w, "le_DeviceIdentify")->text().endsWith(QStringLiteral("AB")));
    // Only cameras 0 and 1 are queried, one frame each, although four are registered.
    QCOMPARE(cameras.queried(), QList<int>({0, 1}));
    QCOMPARE(cameras.frameCount(), 2);
    QVERIFY(!cameraDialog()->isVisible());
    QVERIFY(child<QPushButton>(w, "pb_CameraParam")->isEnabled());
    child<QPushButton>(w, "pb_CameraParam")->click();
    QVERIFY(cameraDialog()->isVisible());
    // Page 1 shows for the second camera; page 2 stays hidden because the count allows two.
    QVERIFY(cameraDialog()->page(1)->isVisible());
    QVERIFY(!cameraDialog()->page(2)->isVisible());
    QCOMPARE(pageName(0), QStringLiteral("camera 1"));
    QCOMPARE(pageName(1), QStringLiteral("camera 2"));

    // The next row click hides the dialog again.
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(!cameraDialog()->isVisible());
    // The second click reads both cameras again, so the frame count goes from 2 to 4.
    QCOMPARE(cameras.frameCount(), 4);
}

void tst_mainwindow_cameras::standardBlockReadsOneCamera()
{
    Identity id = cameraRadar(QStringLiteral("127.0.0.190"), 0);
    // With extended off, the test expects a single camera to be read and no count combo.
    id.extended = false;
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QVERIFY(device.start());
    FakeCameras cameras(id.ip);
    startCameras(cameras);
    QVERIFY(cameras.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(FakeBlocks::netBlock(id), SEARCH_BROADCAST, id.ip)});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(!child<QComboBox>(w, "cb_CameraNum")->isVisible());
    QVERIFY(child<QPushButton>(w, "pb_CameraParam")->isEnabled());
    QCOMPARE(cameras.queried(), QList<int>({0}));
    QCOMPARE(pageName(0), QStringLiteral("camera 1"));
}

void tst_mainwindow_cameras::networkWriteCarriesCameraOptions()
{
    const Identity id = cameraRadar(QStringLiteral("127.0.0.191"), 2);
    const QByteArray block = blockOf(id);
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    device.setEcho(CMD_MODIFY_NET);
    QVERIFY(device.start());
    FakeCameras cameras(id.ip);
    startCameras(cameras);
    QVERIFY(cameras.start());

    BoxRecorder boxes;
    MainWindow w;
    // The record arrives as a TCP search answer; the window is never shown in this test.
    w.slt_radarSeachTcpFinish(record(block, SEARCH_TCP, id.ip));
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    // Net writes are picked out by their 332-byte size, which sets them apart from the board read
    // request, and the last such frame is the latest write.
    const auto lastWrite = [&] {
        QByteArray written;
        for (const QByteArray &frame : device.receivedFrames()) {
            if (frame.size() == 332)
                written = frame;
        }
        return written;
    };

    // Unchanged: every option byte as the radar sent it.
    child<QPushButton>(w, "pb_ModifyNet")->click();
    // The write completes asynchronously, so the test waits up to 3 seconds for its box.
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 3000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    // The unchanged write is the read block with the modify command, resealed.
    QByteArray expected = FakeBlocks::withCmd(block, CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(expected);
    QCOMPARE(lastWrite().toHex(), expected.toHex());

    // Modify mode: the user picks the second camera's resolution and the
    // first camera's lens; only those bytes change.
    emit w.sglModifyCameraChanged(true);
    // The title suffix confirms that the window entered modify mode.
    QVERIFY(w.windowTitle().endsWith(QStringLiteral("_Modify Camera Parameter Version")));
    auto *resolution = cameraDialog()->page(1)->findChild<QComboBox *>(QStringLiteral("cb_Resolution"));
    resolution->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only for user choices, so it is
    // emitted by hand to reach the form's handler.
    emit resolution->activated(0);
    auto *lens = cameraDialog()->page(0)->findChild<QComboBox *>(QStringLiteral("cb_FixType"));
    lens->setCurrentIndex(1);
    emit lens->activated(1);
    boxes.boxes.clear();
    child<QPushButton>(w, "pb_ModifyNet")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 3000);
    // Resolution index 0 on page 1 writes 0 at byte 213, and lens index 1 on page 0 writes 2 at
    // byte 210; both edits come before the reseal.
    expected[213] = 0;
    expected[210] = 2;
    FakeBlocks::sealNetBlock(expected);
    QCOMPARE(lastWrite().toHex(), expected.toHex());
    // Turning modify mode off removes the title suffix again.
    emit w.sglModifyCameraChanged(false);
    QVERIFY(!w.windowTitle().contains(QStringLiteral("_Modify Camera Parameter Version")));
}

void tst_mainwindow_cameras::rowClickWhileCamerasAreReadIsRefused()
{
    const Identity a = cameraRadar(QStringLiteral("127.0.0.192"), 2);
    const Identity b = cameraRadar(QStringLiteral("127.0.0.193"), 1);
    FakeDevice deviceA(a.ip);
    deviceA.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QVERIFY(deviceA.start());
    FakeDevice deviceB(b.ip);
    deviceB.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(2));
    QVERIFY(deviceB.start());
    FakeCameras camerasA(a.ip);
    // The slow answer is split into chunks with 600 ms between them, so that the camera read lasts
    // long enough for the polling timer to catch it.
    FakeDevice::Answer slow;
    slow.chunks = {30};
    slow.chunkDelayMs = 600;
    for (int i = 0; i < 2; ++i) {
        slow.bytes = FakeCameras::cameraBlock(i);
        camerasA.addCamera(i, slow.bytes)->setAnswer(0x00, slow);
    }
    QVERIFY(camerasA.start());
    FakeCameras camerasB(b.ip);
    startCameras(camerasB);
    QVERIFY(camerasB.start());

    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachTcpFinish(record(blockOf(a), SEARCH_TCP, a.ip));
    w.slt_radarSeachTcpFinish(record(blockOf(b), SEARCH_TCP, b.ip));
    // Once the cameras are being read, a click on radar B's row comes in.
    bool clickedDuringCameras = false;
    QTimer poll;
    // Every 50 ms the timer checks whether the dialog is querying, and at the first tick that
    // finds it so, it clicks radar B's row once.
    connect(&poll, &QTimer::timeout, &w, [&] {
        if (!cameraDialog()->isQuerying())
            return;
        poll.stop();
        clickedDuringCameras = true;
        w.on_tableWidget_RadarInfo_cellClicked(1, 0);
    });
    poll.start(50);
    // The timer can fire only while this click is still running, so the click must keep processing
    // events while the cameras are read.
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    poll.stop();
    QVERIFY(clickedDuringCameras);
    // B's click is refused: A stays selected, B's device and cameras get no connection or frame,
    // and the pages still belong to A.
    QCOMPARE(w.selectedDevice().ip, a.ip);
    QCOMPARE(deviceB.connectionCount(), 0);
    QCOMPARE(camerasB.frameCount(), 0);
    QCOMPARE(pageName(0), QStringLiteral("camera 1"));
    QCOMPARE(pageName(1), QStringLiteral("camera 2"));
    QCOMPARE(cameraDialog()->page(0)->upgradeIp(), a.ip);
}

// A newer record of the radar (a probe's answer) that arrives while its
// cameras are read leaves the read going: every page shows its camera. A
// newer record with another camera count has the cameras read again.
void tst_mainwindow_cameras::newerRecordDuringTheCameraRead()
{
    Identity id = cameraRadar(QStringLiteral("127.0.24.194"), 3);
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QVERIFY(device.start());
    FakeCameras cameras(id.ip);
    FakeDevice::Answer slow;
    slow.chunks = {30};
    // Delayed answers for all four cameras, so that a record can arrive while the read is still
    // going.
    slow.chunkDelayMs = 300;
    for (int i = 0; i < 4; ++i) {
        slow.bytes = FakeCameras::cameraBlock(i);
        cameras.addCamera(i, slow.bytes)->setAnswer(0x00, slow);
    }
    QVERIFY(cameras.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachTcpFinish(record(blockOf(id), SEARCH_TCP, id.ip));
    // Only the name changes, so this newer record keeps the count of three.
    id.name = QByteArrayLiteral("renamed");
    const QByteArray renamed = blockOf(id);
    bool probedDuringCameras = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &w, [&] {
        if (!cameraDialog()->isQuerying())
            return;
        poll.stop();
        probedDuringCameras = true;
        // A newer record for the same address arrives while the cameras are still being read.
        w.slt_radarSeachTcpFinish(record(renamed, SEARCH_TCP, id.ip));
    });
    poll.start(50);
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    poll.stop();
    QVERIFY(probedDuringCameras);
    // The name field takes the newer record, yet the queried list stays 0, 1, 2 and every page
    // keeps its camera.
    QCOMPARE(child<QLineEdit>(w, "le_Name")->text(), QStringLiteral("renamed"));
    QCOMPARE(cameras.queried(), QList<int>({0, 1, 2}));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pageName(i), QStringLiteral("camera %1").arg(i + 1));

    // Four cameras now: once this answer is taken, the four are read.
    id.cameraCount = 4;
    // A record with a changed count starts a new read of all four cameras, and the slow answers
    // make the test wait up to 5 seconds for it.
    w.slt_radarSeachTcpFinish(record(blockOf(id), SEARCH_TCP, id.ip));
    QCOMPARE(child<QComboBox>(w, "cb_CameraNum")->currentText(), QStringLiteral("4"));
    QTRY_COMPARE_WITH_TIMEOUT(pageName(3), QStringLiteral("camera 4"), 5000);
    // The read is over only once the window reports no busy device call; after it, the first three
    // pages still show their cameras.
    QTRY_VERIFY(!w.isDeviceCallBusy());
    for (int i = 0; i < 3; ++i)
        QCOMPARE(pageName(i), QStringLiteral("camera %1").arg(i + 1));
    // isVisibleTo checks page 3 relative to the dialog, which itself may be hidden.
    QVERIFY(cameraDialog()->page(3)->isVisibleTo(cameraDialog()));
    QVERIFY(boxes.boxes.isEmpty());
}

QTEST_MAIN(tst_mainwindow_cameras)
#include "tst_mainwindow_cameras.moc"
