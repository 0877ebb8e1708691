// The camera dialog: pages for a camera count, the cameras read on their
// own ports of the radar's address (exactly the ports of the count), a
// silent or faulty camera's page cleared, a later query taking over from one
// that waits, and the option records written into a radar's block.
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakecameras.h"
#include "fakeupgradeserver.h"
#include "forms/vzcameraparamformedialog.h"
#include "forms/vzcamerashowinfoparamform.h"
#include "transfer/vzupgradethread.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/vzparamclient.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>


namespace {

// An extended radar block with `count` cameras and distinct option records.
stRadarSearchResonse radar(const QString &ip, quint8 count, quint8 boardTypeBase = 'A')
{
    FakeBlocks::NetIdentity id;
    id.ip = ip;
    id.extended = true;
    id.cameraCount = count;
    QByteArray block = FakeBlocks::netBlock(id);
    // All four option records are written whatever the count, each with its own board type: base
    // 'A' gives cameras 0 to 3 the types 'A', 'B', 'C' and 'D'. The second fields cycle as i % 2
    // and i % 3, so neighbouring records differ.
    for (int i = 0; i < 4; ++i)
        FakeBlocks::setCameraOption(block, i, quint8(boardTypeBase + i), quint8(i % 2), quint8(i % 3), 0);
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(block, SEARCH_BROADCAST, rec);
    return rec;
}

// Reads the name from the page's line edit, found by object name, so checks follow what the page
// displays.
QString shownName(vzCameraShowInfoParamForm *page)
{
    return page->findChild<QLineEdit *>(QStringLiteral("le_Name_Camera"))->text();
}

QString shownType(vzCameraShowInfoParamForm *page)
{
    return page->findChild<QLineEdit *>(QStringLiteral("le_Type"))->text();
}

// isHidden is used rather than isVisible because the dialog is never shown in these tests. In that
// state isVisible would be false for every page, while isHidden reflects only the dialog's own
// show and hide calls.
QList<bool> visiblePages(const vzCameraParamFormeDialog &d)
{
    QList<bool> list;
    for (int i = 0; i < 4; ++i)
        list << !d.page(i)->isHidden();
    return list;
}

} // namespace

// QtTest runs each private slot as one test, with initTestCase before the rest. Slots ending in
// _data supply the rows for the slot of the same name.
class tst_cameradialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesForCount_data();
    void pagesForCount();
    void queryReadsTheCamerasOfTheCount();
    void camerasOfEitherFormatShownAndUpgraded();
    void faultyCameraLeavesItsPageCleared_data();
    void faultyCameraLeavesItsPageCleared();
    void laterQueryTakesOver();
    void dialogGoneWhileReading();
    void optionsIntoTheBlock();

private:
    // Switched to English once, so the window title and message texts can be compared as English
    // strings.
    VzLangueController m_langue;
};

void tst_cameradialog::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
}

void tst_cameradialog::pagesForCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("pages");
    // Each row pairs a count with the number of visible pages. Counts 0 to 4 show that many pages,
    // and 5, 8 and 17 show all four. Codes 9 to 13 show the count minus 9, so 12 gives 3. The
    // value 255 gives 3 and -1 gives none.
    for (const auto &row : QList<QPair<int, int>>{
             {0, 0}, {1, 1}, {2, 2}, {4, 4}, {9, 0}, {10, 1}, {12, 3}, {13, 4}, {5, 4}, {8, 4}, {17, 4}, {255, 3}, {-1, 0}})
        QTest::addRow("%d", row.first) << row.first << row.second;
}

void tst_cameradialog::pagesForCount()
{
    QFETCH(int, count);
    QFETCH(int, pages);
    // Cameras listen on every port: without a query none is asked.
    FakeCameras cameras(QStringLiteral("127.0.0.183"));
    // All four cameras listen, so a frame count of 0 proves no query was sent rather than that
    // nobody could answer.
    for (int i = 0; i < 4; ++i)
        cameras.addCamera(i, FakeCameras::cameraBlock(i));
    QVERIFY(cameras.start());
    vzCameraParamFormeDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Camera parameter"));
    // Showing four pages first makes the following call actually hide the pages beyond the count
    // under test.
    dialog.showCamera(4, radar(QStringLiteral("127.0.0.183"), 4), false);
    // The block gets quint8(count), so -1 becomes 255 there. The rows for -1 (0 pages) and 255 (3
    // pages) therefore show that the page count follows the first argument, not the block.
    dialog.showCamera(count, radar(QStringLiteral("127.0.0.183"), quint8(count)), false);
    QList<bool> expected;
    for (int i = 0; i < 4; ++i)
        expected << (i < pages);
    QCOMPARE(visiblePages(dialog), expected);
    // Gives any stray asynchronous frame time to arrive before the count is checked.
    QTest::qWait(50);
    QCOMPARE(cameras.frameCount(), 0);
}

void tst_cameradialog::queryReadsTheCamerasOfTheCount()
{
    const QString ip = QStringLiteral("127.0.0.184");
    FakeCameras cameras(ip);
    for (int i = 0; i < 4; ++i)
        cameras.addCamera(i, FakeCameras::cameraBlock(i));
    QVERIFY(cameras.start());
    vzCameraParamFormeDialog dialog;
    dialog.showCamera(2, radar(ip, 2), true);

    // Count 2 queries only ports 0 and 1; cameras 2 and 3 listen but are never asked.
    QCOMPARE(cameras.queried(), QList<int>({0, 1}));
    for (int i : {0, 1}) {
        QCOMPARE(cameras.camera(i)->receivedFrames(), QList<QByteArray>({FakeBlocks::header(0x00, 0)}));
        QCOMPARE(shownName(dialog.page(i)), QStringLiteral("camera %1").arg(i + 1));
        // The type comes from the radar's option record, not from the camera: 'A' + i, so page 1
        // shows "B".
        QCOMPARE(shownType(dialog.page(i)), QString(QChar('A' + i)));
        QCOMPARE(dialog.page(i)->upgradeIp(), ip);
        // Each camera's upgrade port steps by 100: camera 0 uses 4008 and camera 1 uses 4108.
        QCOMPARE(dialog.page(i)->upgradePort(), quint16(4008 + 100 * i));
        QVERIFY(dialog.page(i)->findChild<QPushButton *>(QStringLiteral("pb_UpgradeCamera"))->isEnabled());
    }
    QCOMPARE(visiblePages(dialog), QList<bool>({true, true, false, false}));

    // Count 0 asks nobody; code 13 (4 pages) asks all four.
    dialog.showCamera(0, radar(ip, 0), true);
    QCOMPARE(cameras.frameCount(), 2);
    // Code 13 maps to four pages, so all four cameras are asked. Two earlier frames plus four new
    // ones gives 6.
    dialog.showCamera(13, radar(ip, 13), true);
    QCOMPARE(cameras.queried(), QList<int>({0, 1, 2, 3}));
    QCOMPARE(cameras.frameCount(), 6);
    QCOMPARE(shownName(dialog.page(3)), QStringLiteral("camera 4"));
}

void tst_cameradialog::camerasOfEitherFormatShownAndUpgraded()
{
    // Camera 0 answers with the standard block, camera 1 with the extended one.
    const QString ip = QStringLiteral("127.0.0.195");
    FakeCameras cameras(ip);
    cameras.addCamera(0, FakeCameras::cameraBlock(0));
    // The extended camera block is 332 bytes, with the type 0x5A01.
    const QByteArray extended = FakeCameras::cameraBlock(1, 0x5A01, true);
    QCOMPARE(extended.size(), 332);
    cameras.addCamera(1, extended);
    QVERIFY(cameras.start());
    vzCameraParamFormeDialog dialog;
    dialog.showCamera(2, radar(ip, 2), true);
    for (int i : {0, 1}) {
        QVERIFY2(dialog.page(i)->showsCamera(), qPrintable(QString::number(i)));
        QCOMPARE(shownName(dialog.page(i)), QStringLiteral("camera %1").arg(i + 1));
        QCOMPARE(dialog.page(i)->findChild<QLineEdit *>(QStringLiteral("le_SN_Camera"))->text(),
                 QStringLiteral("CA00000%1").arg(i + 1));
        QVERIFY(dialog.page(i)->findChild<QPushButton *>(QStringLiteral("pb_UpgradeCamera"))->isEnabled());
    }

    // The extended camera's upgrade starts and runs to its end on its port.
    cameras.camera(1)->stop();
    FakeUpgradeServer server(ip, FakeCameras::port(1), FakeUpgradeServer::OldProtocol);
    QVERIFY(server.start());
    QTemporaryDir dir;
    QByteArray image = FakeUpgradeServer::makeImage(3000, 7);
    // The first two image bytes carry the type 0x5A01 low byte first.
    image[0] = 0x01; // the camera's type, 0x5A01
    image[1] = 0x5A;
    QFile file(dir.filePath(QStringLiteral("camera.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(image) == image.size());
    file.close();
    // Supplies the file that Select File picks and records the texts of the message boxes raised.
    BoxRecorder boxes;
    boxes.paths << file.fileName();
    vzCameraShowInfoParamForm *page = dialog.page(1);
    // Short reconnect and error intervals keep the upgrade run within the test's timeout.
    page->upgrader()->setReconnectInterval(50);
    page->upgrader()->setErrorInterval(600);
    page->findChild<QPushButton *>(QStringLiteral("pb_SelectFile"))->click();
    page->findChild<QPushButton *>(QStringLiteral("pb_UpgradeCamera"))->click();
    QVERIFY(page->isUpgrading());
    // The upgrade ends with exactly one message box; up to 20 s is allowed for it.
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 20000);
    QCOMPARE(boxes.texts(), QStringList({QStringLiteral("Upgrade firmware Successful")}));
    QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
    // The server must have received the image byte for byte.
    QCOMPARE(server.image(), image);
}

void tst_cameradialog::faultyCameraLeavesItsPageCleared_data()
{
    QTest::addColumn<FakeDevice::Answer>("answer");
    QTest::addColumn<bool>("listening");
    // Each row is the answer that camera 1 gives on the second query. The listening flag says
    // whether the camera is still there to give it.
    const QByteArray good = FakeCameras::cameraBlock(1);
    FakeDevice::Answer a;
    QTest::newRow("nothing listening") << a << false;
    a.silent = true;
    QTest::newRow("silent") << a << true;
    a = FakeDevice::Answer();
    a.bytes = good;
    // The checksum byte is altered and not resealed, so only the checksum is wrong.
    a.bytes[112] = char(a.bytes[112] + 1);
    QTest::newRow("wrong checksum") << a << true;
    a.bytes = good;
    // The answer is cut off after 100 bytes.
    a.truncateTo = 100;
    QTest::newRow("too short") << a << true;
    a = FakeDevice::Answer();
    a.bytes = FakeBlocks::withCmd(good, 0x01);
    // Resealing keeps the checksum right, so the command is the only fault.
    FakeBlocks::sealNetBlock(a.bytes);
    QTest::newRow("other command") << a << true;
    a.bytes = good;
    // This row alters the length field.
    a.bytes[8] = 50; // a length field that is not the block's
    FakeBlocks::sealNetBlock(a.bytes);
    QTest::newRow("wrong length field") << a << true;

    // The extended block is judged by its own checksum (byte 328) and length.
    const QByteArray extended = FakeCameras::cameraBlock(1, 0x5A01, true);
    a = FakeDevice::Answer();
    a.bytes = extended;
    // Altering byte 328 of the 332-byte block breaks its checksum alone.
    a.bytes[328] = char(a.bytes[328] + 1);
    QTest::newRow("extended, wrong checksum at 328") << a << true;
    a.bytes = extended;
    // Bytes 8 and 9 hold the length low byte first, so 104, 0 means 104. That is the standard
    // length placed on an extended block.
    a.bytes[8] = char(104);
    a.bytes[9] = 0;
    FakeBlocks::sealNetBlock(a.bytes);
    QTest::newRow("extended marker, standard length") << a << true;
    a.bytes = FakeCameras::cameraBlock(1);
    // 0x40 and 0x01 make 0x0140, which is 320. The extended bytes from 116 on are then appended to
    // a standard block.
    a.bytes[8] = char(0x40); // 320
    a.bytes[9] = char(0x01);
    a.bytes += extended.mid(116);
    FakeBlocks::sealNetBlock(a.bytes);
    QTest::newRow("extended length without the marker") << a << true;
    a.bytes = extended;
    a.truncateTo = 200;
    QTest::newRow("extended, too short") << a << true;
}

void tst_cameradialog::faultyCameraLeavesItsPageCleared()
{
    QFETCH(FakeDevice::Answer, answer);
    QFETCH(bool, listening);
    const QString ip = QStringLiteral("127.0.0.185");
    FakeCameras cameras(ip);
    cameras.addCamera(0, FakeCameras::cameraBlock(0));
    FakeDevice *second = cameras.addCamera(1, FakeCameras::cameraBlock(1));
    QVERIFY(cameras.start());
    vzCameraParamFormeDialog dialog;
    // A 400 ms timeout keeps the silent and not-listening rows short.
    dialog.setQueryTimeout(400);
    dialog.showCamera(2, radar(ip, 2), true);
    // The first query succeeds, so page 1 has content that the failing query must clear.
    QCOMPARE(shownName(dialog.page(1)), QStringLiteral("camera 2"));

    // The second camera now fails: its page is cleared, stays visible and
    // keeps the radar's option record.
    if (listening)
        second->setAnswer(0x00, answer);
    else
        second->stop();
    // Base 'K' makes camera 1's record 'L'. The cleared page must still take the new radar's
    // option record.
    dialog.showCamera(2, radar(ip, 2, 'K'), true);
    QCOMPARE(shownName(dialog.page(0)), QStringLiteral("camera 1"));
    QVERIFY(shownName(dialog.page(1)).isEmpty());
    QVERIFY(!dialog.page(1)->showsCamera());
    QVERIFY(!dialog.page(1)->findChild<QPushButton *>(QStringLiteral("pb_UpgradeCamera"))->isEnabled());
    QVERIFY(!dialog.page(1)->isHidden());
    QCOMPARE(shownType(dialog.page(1)), QStringLiteral("L"));
}

void tst_cameradialog::laterQueryTakesOver()
{
    // Radar A's cameras answer slowly; while the first one is on its way a
    // query of radar B (one camera) comes in.
    FakeCameras camerasA(QStringLiteral("127.0.0.186"));
    // Each camera of radar A sends its first 20 bytes and then waits 700 ms before sending the
    // rest.
    FakeDevice::Answer slow;
    slow.bytes = FakeCameras::cameraBlock(0);
    slow.chunks = {20};
    slow.chunkDelayMs = 700;
    for (int i = 0; i < 2; ++i)
        camerasA.addCamera(i, FakeCameras::cameraBlock(i))->setAnswer(0x00, slow);
    QVERIFY(camerasA.start());
    FakeCameras camerasB(QStringLiteral("127.0.0.187"));
    QByteArray blockB = FakeCameras::cameraBlock(0);
    // Bytes 68 to 76 are replaced with "B camera" and a terminating zero, then resealed. This lets
    // radar B's camera be told apart by its shown name.
    blockB.replace(68, 9, QByteArray("B camera\0", 9));
    FakeBlocks::sealNetBlock(blockB);
    camerasB.addCamera(0, blockB);
    QVERIFY(camerasB.start());

    vzCameraParamFormeDialog dialog;
    bool wasQuerying = false;
    // At 600 ms, camera 0's answer is still incomplete. The timer records that a query is running
    // and starts radar B's query inside the first call's wait.
    QTimer::singleShot(600, &dialog, [&] {
        wasQuerying = dialog.isQuerying();
        dialog.showCamera(1, radar(QStringLiteral("127.0.0.187"), 1, 'X'), true);
    });
    // This call returns only after radar B's query has run. Radar A's query must then be dropped
    // rather than resumed.
    dialog.showCamera(2, radar(QStringLiteral("127.0.0.186"), 2), true);
    QVERIFY(wasQuerying);
    QVERIFY(!dialog.isQuerying());
    // Only radar B shows: its camera and option record, and one page.
    QCOMPARE(shownName(dialog.page(0)), QStringLiteral("B camera"));
    QCOMPARE(shownType(dialog.page(0)), QStringLiteral("X"));
    QCOMPARE(dialog.page(0)->upgradeIp(), QStringLiteral("127.0.0.187"));
    QCOMPARE(visiblePages(dialog), QList<bool>({true, false, false, false}));
    QVERIFY(shownName(dialog.page(1)).isEmpty());
    // Page 1 is hidden and empty but holds radar B's second record: base 'X' + 1 gives 'Y'.
    QCOMPARE(shownType(dialog.page(1)), QStringLiteral("Y"));
    // Radar A's second camera was never asked.
    QCOMPARE(camerasA.queried(), QList<int>({0}));
}

void tst_cameradialog::dialogGoneWhileReading()
{
    FakeCameras cameras(QStringLiteral("127.0.0.194"));
    FakeDevice::Answer slow;
    slow.bytes = FakeCameras::cameraBlock(0);
    slow.chunks = {20};
    slow.chunkDelayMs = 500;
    // Camera 0 sends 20 bytes and then waits 500 ms, so the deletion at 700 ms comes while its
    // answer is still being read.
    cameras.addCamera(0, slow.bytes)->setAnswer(0x00, slow);
    cameras.addCamera(1, FakeCameras::cameraBlock(1));
    QVERIFY(cameras.start());
    auto *dialog = new vzCameraParamFormeDialog;
    QTimer::singleShot(700, [dialog] { delete dialog; });
    // This call returns after the dialog is deleted, and the test never touches the pointer again.
    dialog->showCamera(2, radar(QStringLiteral("127.0.0.194"), 2), true);
    // Nothing of the dialog was used after it had gone; no further camera was asked.
    QTest::qWait(100);
    QCOMPARE(cameras.queried(), QList<int>({0}));
}

void tst_cameradialog::optionsIntoTheBlock()
{
    vzCameraParamFormeDialog dialog;
    stRadarSearchResonse rec = radar(QStringLiteral("127.0.0.188"), 2);
    // A byte copy of the packet, used as the reference for the comparisons below.
    QByteArray raw(reinterpret_cast<const char *>(&rec.packet), sizeof(rec.packet));
    // Each camera has a four-byte option record starting at 208 + 4 × i. The fields are board
    // type, resolution, lens and sensor, so 209 is camera 0's resolution and 214 is camera 1's
    // lens.
    raw[209] = 7; // camera 0: a resolution the list cannot show
    raw[214] = 5; // camera 1: a lens the lists cannot show
    std::memcpy(&rec.packet, raw.constData(), raw.size());
    dialog.showCamera(2, rec, false);
    // Pages filled from the block as a query would (no camera listens).
    dialog.setQueryTimeout(100);
    dialog.showCamera(2, rec, true);
    // Turns editing on; every page, including those beyond the count, must allow changes.
    dialog.sltModifyCameraChanged(true);
    for (int i = 0; i < 4; ++i)
        QVERIFY(dialog.page(i)->findChild<QComboBox *>(QStringLiteral("cb_Resolution"))->isEnabled());

    // Nothing edited: every record goes back as read, whatever the count.
    for (int count : {0, 1, 2, 4, 7}) {
        RespondPacketEx out = rec.packet;
        dialog.getCameraOptions(&out, count);
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(&out), sizeof(out)).toHex(), raw.toHex());
    }
    // Edits on pages 0 and 1; count 1 writes only bytes 208..211.
    for (int i : {0, 1}) {
        auto *sensor = dialog.page(i)->findChild<QComboBox *>(QStringLiteral("cb_Sersor"));
        sensor->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which only user interaction does in Qt, so the
        // signal is emitted by hand.
        emit sensor->activated(1);
    }
    RespondPacketEx out = rec.packet;
    // Count 1 writes only camera 0's record, so only its sensor byte at 211 changes.
    dialog.getCameraOptions(&out, 1);
    QByteArray expected = raw;
    expected[211] = 1;
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&out), sizeof(out)).toHex(), expected.toHex());
    out = rec.packet;
    dialog.getCameraOptions(&out, 2);
    // Count 2 also writes camera 1's sensor byte at 215.
    expected[215] = 1;
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&out), sizeof(out)).toHex(), expected.toHex());
    // With a null target and a count of 2, the call must return without crashing.
    dialog.getCameraOptions(nullptr, 2);
}

QTEST_MAIN(tst_cameradialog)
#include "tst_cameradialog.moc"
