// The selected device from the main window: the row click reads its board
// block from a fake device on its own loopback address, the form writes it
// back, network blocks go out over TCP, and the firmware upgrade starts from
// the upgrade group. Exact bytes are checked on the fake device's side.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "fakeudpdevice.h"
#include "fakeupgradeserver.h"
#include "netnslab.h"
#include "forms/vznormalsingleparamform.h"
#include "transfer/vzupgradethread.h"
#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>
#include <cstring>

using Identity = FakeBlocks::NetIdentity;

namespace {

// Type and sub-type of the first model-table entry with this name.
bool typeOf(const QString &model, quint16 &type, quint16 &subType)
{
    // Walks the model table in order and stops at the first entry whose name matches. On no match
    // it returns false and leaves type and subType as they were, and identity() ignores the
    // result. In upgradeChecks_data both start at 0, so an unknown model would give 0 there.
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->name == model) {
            type = entry->type;
            subType = entry->subType;
            return true;
        }
    }
    return false;
}

} // namespace

// Each test builds its own MainWindow and fake devices on their own 127.0.0.x addresses, so no two
// tests bind the same socket. The only state shared across tests is the search counter and the
// temporary directory for firmware files.
class tst_mainwindow_board : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs before every test function: the received searches are cleared here, and each test also
    // takes its own baseline just before the action it checks.
    void init();
    // Runs after every test function, so search answers set by one test cannot answer another
    // test's searches.
    void cleanup();
    void readThenWriteUnchangedAndOneField();
    void refusedWriteSearchesNoMore();
    void failedRead_data();
    void failedRead();
    void clickWhileReadingWaits();
    void busyBoxClosedDuringRead_data();
    void busyBoxClosedDuringRead();
    void writeAfterRefusalStartsFromRead();
    void networkWriteAfterRefusalStartsFromRead();
    void detailPanelShowsTheBlock();
    void networkWriteSendsOnlyWhatChanged();
    void networkWriteKeepsCameraCountOfItsOwnDevice();
    void upgradeChecks_data();
    void upgradeChecks();
    void upgradeRunsOnceToTheEnd();
    void sharedAddressGetsNoBoardCalls();
    void upgradeKeepsThePanelOnItsDevice();

private:
    // Builds the record through the wire format: the identity is encoded as a net block and parsed
    // back, so the window gets what a real search would deliver. The fromBlock result is not
    // checked here.
    stRadarSearchResonse record(const Identity &id, int channel = SEARCH_BROADCAST) const;
    Identity identity(const QString &ip, const QString &model = DeviceModelNames::RDM_J03()) const;
    // Calls the cell-clicked slot directly with column 0, bypassing the table's own mouse
    // handling. Any refusal seen must therefore come from the slot itself;
    // upgradeKeepsThePanelOnItsDevice uses real mouse clicks instead.
    void click(MainWindow &w, int row) { w.on_tableWidget_RadarInfo_cellClicked(row, 0); }
    template <typename T>
    static T *child(MainWindow &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }
    // Counts searches received after a baseline. The baseline must be taken right before the
    // action, since searches from earlier in the same test stay in the list.
    int searchesSince(int before) const { return m_searches->received.size() - before; }

    // Switched to English in initTestCase; every box text compared below is the English wording.
    VzLangueController m_langue;
    FakeUdpDevice *m_searches = nullptr; // counts the window's broadcast searches
    // Holds the firmware files written by the upgrade tests; QTemporaryDir removes it with the
    // test object.
    QTemporaryDir m_dir;
};

void tst_mainwindow_board::initTestCase()
{
    // The window's searches are counted on UDP 4000: in a namespace of this
    // test's own, so that the searches of tests running beside it do not count.
    QString why;
    // Without its own network namespace the search counter on UDP 4000 would also see searches
    // from other test processes, so the whole case is skipped.
    if (!NetnsLab::isolate(&why))
        QSKIP(qPrintable(QStringLiteral("network namespaces unavailable: ") + why));
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
    // Parented to the test object, so one listener counts searches for the whole run.
    m_searches = new FakeUdpDevice(this);
    QVERIFY(m_searches->start());
    // The upgrade tests write their images under m_dir, so it must exist before any test runs.
    QVERIFY(m_dir.isValid());
}

void tst_mainwindow_board::init()
{
    m_searches->received.clear();
}

void tst_mainwindow_board::cleanup()
{
    m_searches->searchAnswers.clear();
}

Identity tst_mainwindow_board::identity(const QString &ip, const QString &model) const
{
    Identity id;
    id.ip = ip;
    id.serial = 0xB000 + ip.section('.', 3).toUInt();
    id.mac = QByteArray::fromHex("00AA00BB00") + char(ip.section('.', 3).toInt());
    // Type and sub-type come from the model table, so the window's model-dependent checks, such as
    // the firmware flag, see a real entry.
    typeOf(model, id.type, id.subType);
    return id;
}

stRadarSearchResonse tst_mainwindow_board::record(const Identity &id, int channel) const
{
    stRadarSearchResonse rec;
    // The ip argument is passed along to fromBlock together with the channel.
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), channel, rec, id.ip);
    return rec;
}

void tst_mainwindow_board::readThenWriteUnchangedAndOneField()
{
    const QByteArray board = FakeBlocks::radarBoardBlock(3);
    FakeDevice device(QStringLiteral("127.0.0.80"));
    device.setReply(CMD_GET_BOARD_PARAM, board);
    // An echoed modify frame is what the window takes as acceptance. Compare
    // refusedWriteSearchesNoMore, where a reply differing from the request counts as a refusal.
    device.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(device.start());

    BoxRecorder boxes;
    QElapsedTimer sinceBox;
    // The timer restarts on each recorded box, so it measures from the success box to the next
    // search.
    boxes.onBox = [&](const VzMessageBox::Box &) { sinceBox.start(); };
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(identity("127.0.0.80"))});
    // The click returns only once the read is over; the busy box was recorded and the panels are
    // already enabled at the next line.
    click(w, 0);

    // The busy box is recorded apart from ordinary boxes. A successful read adds no ordinary box.
    QCOMPARE(boxes.busyBoxes.size(), 1);
    QCOMPARE(boxes.busyBoxes.at(0).text, QStringLiteral("Getting board parameters, please wait..."));
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(child<QGroupBox>(w, "groupBox")->isVisible());
    QVERIFY(child<QGroupBox>(w, "groupBox")->isEnabled());
    QVERIFY(child<QGroupBox>(w, "groupBox_UpData")->isEnabled());
    QVERIFY(child<QGroupBox>(w, "groupBox_Net")->isEnabled());
    QVERIFY(w.radarParamForm()->isVisible());
    QVERIFY(w.radarParamForm()->isEnabled());
    QCOMPARE(child<QLineEdit>(w, "le_IPV4")->text(), QStringLiteral("127.0.0.80"));

    // Written back unchanged: only the command byte and the checksum differ.
    const int searchesBefore = m_searches->received.size();
    child<QPushButton>(w, "pb_ModifySingleBoardParameter")->click();
    QCOMPARE(boxes.texts(), QStringList({"Modified board parameters successfully!"}));
    QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Warning);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
    // The expected frame is the block as read, with its command swapped to modify and its checksum
    // resealed. Nothing else may differ when no field was edited.
    QByteArray expected = FakeBlocks::withCmd(board, CMD_MODIFY_BOARD);
    FakeBlocks::sealBoardBlock(expected);
    QCOMPARE(device.receivedFrames().last(), expected);

    // Exactly one new search, about 500 ms after the box was closed.
    QTRY_COMPARE_WITH_TIMEOUT(searchesSince(searchesBefore), 1, 2000);
    const qint64 delay = sinceBox.elapsed();
    // Bounds around the roughly 500 ms delay: 470 ms allows timer slack, 1500 ms catches a refresh
    // that came too late.
    QVERIFY2(delay >= 470 && delay < 1500, qPrintable(QString::number(delay)));
    // 800 ms more with the count still 1 shows the refresh fired once, not repeatedly.
    QTest::qWait(800);
    QCOMPARE(searchesSince(searchesBefore), 1);
    // The refresh search empties the list and hides the detail group until devices answer again.
    QVERIFY(w.devices().isEmpty());
    QVERIFY(!child<QGroupBox>(w, "groupBox")->isVisible());

    // One field changed: only its bytes (and the checksum) differ.
    w.slt_radarSeachFinish({record(identity("127.0.0.80"))});
    click(w, 0);
    auto *height = w.radarParamForm()->findChild<QDoubleSpinBox *>("dsb_Height");
    QVERIFY(height);
    // 7.75 is exact in float, so the bytes compared below do not depend on rounding.
    height->setValue(7.75);
    child<QPushButton>(w, "pb_ModifySingleBoardParameter")->click();
    const QByteArray written = device.receivedFrames().last();
    QCOMPARE(written.size(), 92);
    const float heightValue = 7.75f;
    // Starting from the unchanged write means only bytes 32 to 35, where the height float goes in
    // native byte order, and the checksum may differ in a 92-byte frame.
    QByteArray changed = expected;
    changed.replace(32, 4, QByteArray(reinterpret_cast<const char *>(&heightValue), 4));
    FakeBlocks::sealBoardBlock(changed);
    QCOMPARE(written, changed);
}

void tst_mainwindow_board::refusedWriteSearchesNoMore()
{
    const QByteArray board = FakeBlocks::radarBoardBlock(4);
    FakeDevice device(QStringLiteral("127.0.0.81"));
    device.setReply(CMD_GET_BOARD_PARAM, board);
    // The modify reply carries the read bytes, but the request carries height 3.5, so reply and
    // request differ and the write counts as refused.
    device.setReply(CMD_MODIFY_BOARD, FakeBlocks::withCmd(board, CMD_MODIFY_BOARD)); // old bytes: not the request
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.81"))});
    click(w, 0);
    w.radarParamForm()->findChild<QDoubleSpinBox *>("dsb_Height")->setValue(3.5);
    const int searchesBefore = m_searches->received.size();
    child<QPushButton>(w, "pb_ModifySingleBoardParameter")->click();
    QCOMPARE(boxes.texts(), QStringList({"Modify board parameters failed!"}));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Error"));
    // A full second with no new search and one listed device shows a refused write triggers no
    // refresh.
    QTest::qWait(1000);
    QCOMPARE(searchesSince(searchesBefore), 0);
    QCOMPARE(w.devices().size(), 1);
}

void tst_mainwindow_board::failedRead_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<bool>("listening");
    QTest::addColumn<int>("minMs");
    // Two ways to fail: nothing bound at the address, or a started device with no reply set for
    // the board read. minMs is a lower bound on how long the click blocks before the failure box,
    // 450 ms and 2300 ms respectively.
    QTest::newRow("nothing listening") << "127.0.0.82" << false << 450;
    QTest::newRow("silent device") << "127.0.0.83" << true << 2300;
}

void tst_mainwindow_board::failedRead()
{
    QFETCH(QString, ip);
    QFETCH(bool, listening);
    QFETCH(int, minMs);
    FakeDevice device(ip);
    // Left unstarted for the first row, so nothing listens at that address.
    if (listening)
        QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(identity(ip))});
    QElapsedTimer timer;
    timer.start();
    click(w, 0);
    // Measured across the click alone, since the click blocks until the read gives up.
    QVERIFY2(timer.elapsed() >= minMs, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(boxes.texts(), QStringList({"Failed to read board parameters!"}));
    QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Warning);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Error"));
    // On a failed read the form and the detail group stay visible but disabled, and so does the
    // upgrade group.
    QVERIFY(w.radarParamForm()->isVisible());
    QVERIFY(!w.radarParamForm()->isEnabled());
    QVERIFY(child<QGroupBox>(w, "groupBox")->isVisible());
    QVERIFY(!child<QGroupBox>(w, "groupBox")->isEnabled());
    QVERIFY(!child<QGroupBox>(w, "groupBox_UpData")->isEnabled());
    // The detail panel still shows the device.
    QCOMPARE(child<QLineEdit>(w, "le_IPV4")->text(), ip);
}

void tst_mainwindow_board::clickWhileReadingWaits()
{
    const QByteArray board = FakeBlocks::radarBoardBlock(6);
    FakeDevice device(QStringLiteral("127.0.0.84"));
    FakeDevice::Answer slow;
    slow.bytes = board;
    // The board block is served in pieces with 400 ms between them, so the read is still running
    // when the timer fires at 700 ms; wasBusy confirms this.
    slow.chunks = {40};
    slow.chunkDelayMs = 400;
    device.setAnswer(CMD_GET_BOARD_PARAM, slow);
    QVERIFY(device.start());
    FakeDevice other(QStringLiteral("127.0.0.85"));
    other.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(7));
    QVERIFY(other.start());

    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.84")), record(identity("127.0.0.85"))});
    // While the first read waits: a click on the other row, a sort and a
    // refresh arrive.
    bool wasBusy = false;
    // Parented to the window and fired while click(w, 0) waits inside its own event loop. The
    // row-1 click, the header sort and the refresh all arrive during the read.
    QTimer::singleShot(700, &w, [&] {
        wasBusy = w.isDeviceCallBusy();
        click(w, 1);
        w.slots_WidgetHeadClicked(0);
        w.on_pb_Dec_clicked();
    });
    const int searchesBefore = m_searches->received.size();
    click(w, 0);
    // A true value proves the timer really ran during the read, so the assertions below describe
    // calls made while busy.
    QVERIFY(wasBusy);
    // The read finished for the device that was asked, and nothing else ran.
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(w.selectedDevice().ip, QStringLiteral("127.0.0.84"));
    // The row-1 click never reached the other device, and the selection stays on the device being
    // read.
    QCOMPARE(other.connectionCount(), 0);
    QCOMPARE(searchesSince(searchesBefore), 0);
    QVERIFY(w.radarParamForm()->isEnabled());
    // The refresh asked for meanwhile runs once the read is over.
    QTRY_COMPARE_WITH_TIMEOUT(searchesSince(searchesBefore), 1, 1000);
    QVERIFY(w.devices().isEmpty());
    // The held-back refresh runs only once.
    QTest::qWait(300);
    QCOMPARE(searchesSince(searchesBefore), 1);
}

void tst_mainwindow_board::busyBoxClosedDuringRead_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Escape") << true;
    QTest::newRow("its Ok button") << false;
}

void tst_mainwindow_board::busyBoxClosedDuringRead()
{
    QFETCH(bool, escape);
    const QByteArray board = FakeBlocks::radarBoardBlock(11);
    FakeDevice device(QStringLiteral("127.0.0.100"));
    FakeDevice::Answer slow;
    slow.bytes = board;
    slow.chunks = {40};
    slow.chunkDelayMs = 1500; // the box is closed long before the read ends
    device.setAnswer(CMD_GET_BOARD_PARAM, slow);
    QVERIFY(device.start());

    BoxRecorder boxes;
    // Lets the busy box really appear as a QMessageBox under the window, so the timer can find it
    // and close it like a user would.
    boxes.showBusyBoxes = true;
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(identity("127.0.0.100"))});
    bool closed = false;
    // At 250 ms the read is still waiting on the 1500 ms chunk delay, so the box is closed
    // mid-read.
    QTimer::singleShot(250, &w, [&] {
        const auto shown = w.findChildren<QMessageBox *>();
        QCOMPARE(shown.size(), 1);
        QMessageBox *box = shown.first();
        QVERIFY(box->isVisible());
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        closed = true;
    });
    click(w, 0);
    QVERIFY(closed);
    // Flushes pending deleteLater calls so a closed box object is really gone before findChildren
    // is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.findChildren<QMessageBox *>().isEmpty());

    // The read went on to the end and the board is shown.
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(w.radarParamForm()->isEnabled());
    QVERIFY(child<QGroupBox>(w, "groupBox")->isEnabled());
    float north = 0;
    // The form's north angle is read from bytes 12 to 15 of the block. The spin box range clamps
    // it, so the expected value is clamped to 0 to 360 as well.
    std::memcpy(&north, board.constData() + 12, 4);
    QCOMPARE(w.radarParamForm()->findChild<QDoubleSpinBox *>("dsb_NorthAngle")->value(),
             qBound(0.0, double(north), 360.0));

    // A second click shows a new box and closes it itself.
    device.setReply(CMD_GET_BOARD_PARAM, board);
    click(w, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Two busy boxes in total, and none left under the window: the box from a normal read is
    // closed by the window itself.
    QCOMPARE(boxes.busyBoxes.size(), 2);
    QVERIFY(w.findChildren<QMessageBox *>().isEmpty());
}

void tst_mainwindow_board::writeAfterRefusalStartsFromRead()
{
    QByteArray board = FakeBlocks::radarBoardBlock(12);
    const float azimuth = 45.5f;
    // Offset 12 is the field shown in dsb_NorthAngle. The block is resealed because its checksum
    // covers the changed bytes.
    board.replace(12, 4, QByteArray(reinterpret_cast<const char *>(&azimuth), 4));
    FakeBlocks::sealBoardBlock(board);
    FakeDevice device(QStringLiteral("127.0.0.101"));
    device.setReply(CMD_GET_BOARD_PARAM, board);
    device.setReply(CMD_MODIFY_BOARD, FakeBlocks::withCmd(board, CMD_MODIFY_BOARD)); // refuses: not the request
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.101"))});
    click(w, 0);
    auto *north = w.radarParamForm()->findChild<QDoubleSpinBox *>("dsb_NorthAngle");
    // 99 differs from the 45.5 read, so the request differs from the fixed refusal reply and the
    // write fails.
    north->setValue(99);
    child<QPushButton>(w, "pb_ModifySingleBoardParameter")->click();
    QCOMPARE(boxes.texts(), QStringList({"Modify board parameters failed!"}));
    QCOMPARE(device.receivedFrames().last().mid(12, 4),
             QByteArray::fromRawData("\x00\x00\xc6\x42", 4)); // 99.0f went out

    // Back to the value read: the device gets the block as read.
    north->setValue(45.5);
    // From here the device accepts by echoing the request.
    device.setEcho(CMD_MODIFY_BOARD);
    child<QPushButton>(w, "pb_ModifySingleBoardParameter")->click();
    QCOMPARE(boxes.texts(), QStringList({"Modify board parameters failed!", "Modified board parameters successfully!"}));
    QByteArray expected = FakeBlocks::withCmd(board, CMD_MODIFY_BOARD);
    FakeBlocks::sealBoardBlock(expected);
    QCOMPARE(device.receivedFrames().last().toHex(), expected.toHex());
}

void tst_mainwindow_board::networkWriteAfterRefusalStartsFromRead()
{
    const Identity id = identity("127.0.0.102");
    const QByteArray block = FakeBlocks::netBlock(id);
    stRadarSearchResonse rec;
    // The record is taken from the same block the window later edits, so a change-free write would
    // reproduce it exactly.
    QVERIFY(stRadarSearchResonse::fromBlock(block, SEARCH_TCP, rec, id.ip));
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QByteArray refusal = FakeBlocks::withCmd(block, CMD_MODIFY_NET);
    // Flipping one bit at offset 110 and resealing gives a reply with a valid checksum that still
    // differs from the request.
    refusal[110] = char(refusal[110] ^ 0x01); // a valid block that is not the request
    FakeBlocks::sealNetBlock(refusal);
    device.setReply(CMD_MODIFY_NET, refusal);
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachTcpFinish(rec);
    click(w, 0);
    // Board frames are a different size; the last 116-byte frame is the latest net write.
    const auto written = [&] {
        QByteArray last;
        for (const QByteArray &frame : device.receivedFrames()) {
            if (frame.size() == 116)
                last = frame;
        }
        return last;
    };

    auto *name = child<QLineEdit>(w, "le_Name");
    name->setText(QStringLiteral("other"));
    child<QPushButton>(w, "pb_ModifyNet")->click();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList({"Modification failed"}), 3000);
    // The name field starts at offset 68; the six bytes are "other" and its terminating NUL.
    QCOMPARE(written().mid(68, 6), QByteArray("other", 6));
    QTest::qWait(50);

    // The name typed back as read: the device gets its name as read, and the
    // typed field counts as edited (written, the same bytes).
    name->selectAll();
    QTest::keyClicks(name, QString::fromLatin1(id.name));
    device.setEcho(CMD_MODIFY_NET);
    // Only the box from this second write is of interest; the refusal box from before is dropped.
    boxes.boxes.clear();
    child<QPushButton>(w, "pb_ModifyNet")->click();
    QTRY_VERIFY_WITH_TIMEOUT(boxes.texts().contains(QStringLiteral("Modification successfully")), 3000);
    QByteArray expected = FakeBlocks::withCmd(block, CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(expected);
    QCOMPARE(written().toHex(), expected.toHex());
}

void tst_mainwindow_board::detailPanelShowsTheBlock()
{
    Identity id = identity("127.0.0.90");
    id.extended = true;
    id.idFlags = 0x13;
    id.vendor = 0x05;
    id.mac = QByteArray::fromHex("0A1B2C3D4E5F");
    id.serial = 0x00ABCDEF;
    id.firmwareVersion = 0x1A2B;
    id.softwareVersion = QByteArray::fromHex("0102A3F4");
    QByteArray block = FakeBlocks::netBlock(id);
    // The offer masks are at bytes 48 and 49 and the selected values at 50 and 51. Two bits in
    // each mask means two entries in each list.
    block[48] = 0x06; // second and third protocol offered
    block[50] = 2;
    block[49] = 0x81; // formats 0 and 7
    block[51] = 7;
    // The IPv6 address and gateway are NUL-terminated strings at offsets 116 and 160, with the
    // prefix length at 156. All of these lie past the 116-byte basic block, which is why the
    // identity is made extended.
    block.replace(116, 8, QByteArray("fe80::1\0", 8));
    block.replace(160, 8, QByteArray("fe80::2\0", 8));
    block[156] = 64;
    FakeBlocks::sealNetBlock(block);
    stRadarSearchResonse rec;
    // With no ip argument the fields come from the block alone, and isExtend shows the longer
    // layout was parsed.
    QVERIFY(stRadarSearchResonse::fromBlock(block, SEARCH_BROADCAST, rec));
    QVERIFY(rec.isExtend);

    BoxRecorder boxes; // nothing listens: the board read fails, the panel stays
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({rec});
    click(w, 0);
    const QList<QPair<const char *, QString>> texts = {
        {"le_IPV4", "127.0.0.90"},
        {"le_SubNetMask", "255.0.0.0"},
        {"le_Firmware_Version", "1A2B"},
        {"le_SN", "ABCDEF"},
        {"le_produce", "1.1.1. 5"},
        {"le_IPV6", "fe80::1"},
        {"le_GateWayIPV6", "fe80::2"},
        {"le_SubNetMaskIPV6", "64"},
    };
    for (const auto &t : texts)
        QCOMPARE(child<QLineEdit>(w, t.first)->text(), t.second);
    // Only the end of the software version is fixed, so the check does not depend on how the
    // window prefixes it.
    QVERIFY(child<QLineEdit>(w, "le_Software_Version")->text().endsWith(".F.4.A3.2.1"));
    QCOMPARE(child<QSpinBox>(w, "sb_Mac1")->text(), QStringLiteral("0a"));
    QCOMPARE(child<QSpinBox>(w, "sb_Mac6")->text(), QStringLiteral("5f"));
    auto *protocols = child<QComboBox>(w, "cb_TargetDataProtocolType");
    QCOMPARE(protocols->count(), 2);
    QCOMPARE(protocols->currentText(), QStringLiteral("Orvane protocol"));
    auto *formats = child<QComboBox>(w, "cb_TargetDataFormat");
    QCOMPARE(formats->count(), 2);
    QCOMPARE(formats->currentText(), QStringLiteral("Target data packet 7"));
    QVERIFY(child<QLineEdit>(w, "le_IPV6")->isVisible());

    // An invalid IPv6 address stops the write with its box.
    child<QLineEdit>(w, "le_IPV6")->setText(QStringLiteral("fe80::12345"));
    boxes.boxes.clear();
    child<QPushButton>(w, "pb_ModifyNet")->click();
    QCOMPARE(boxes.texts(), QStringList({"Invalid IPV6 address"}));

    // A refresh empties and disables the panel.
    w.on_pb_Dec_clicked();
    QVERIFY(!child<QGroupBox>(w, "groupBox_Net")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "pb_ModifyNet")->isEnabled());
}

void tst_mainwindow_board::networkWriteSendsOnlyWhatChanged()
{
    Identity id = identity("127.0.0.86");
    // Thirty-nine name bytes plus the NUL fill the field, so any byte left unwritten by the new
    // name would show as an 'n'.
    id.name = QByteArray(39, 'n'); // fills the field; the last byte is the NUL
    QByteArray block = FakeBlocks::netBlock(id);
    block[48] = 0;    // no protocol offered: the list shows the first entry
    block[50] = 5;    // a protocol value the list cannot show
    block[49] = 0x0C; // formats 2 and 3 offered
    block[51] = 9;    // a format the list cannot show
    FakeBlocks::sealNetBlock(block);
    stRadarSearchResonse rec;
    QVERIFY(stRadarSearchResonse::fromBlock(block, SEARCH_TCP, rec, id.ip));

    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    device.setEcho(CMD_MODIFY_NET);
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachTcpFinish(rec);
    click(w, 0);
    // With no protocol offered, the list falls back to its first entry.
    QCOMPARE(child<QComboBox>(w, "cb_TargetDataProtocolType")->currentText(), QStringLiteral("New protocol"));

    // A Chinese name of 20 characters (40 bytes) is cut between characters.
    const QString name = QString(20, QChar(0x96F7)); // 雷
    child<QLineEdit>(w, "le_Name")->setText(name);
    child<QPushButton>(w, "pb_ModifyNet")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 3000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));

    QByteArray written;
    for (const QByteArray &frame : device.receivedFrames()) {
        if (frame.size() == 116)
            written = frame;
    }
    QCOMPARE(written.size(), 116);
    // Built from the block as read: protocol value 5 and format value 9, which the lists cannot
    // show, must go back unchanged.
    QByteArray expected = block;
    expected[4] = char(CMD_MODIFY_NET);
    const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(name.left(19));
    QCOMPARE(gbk.size(), 38);
    expected.replace(68, 39, gbk + '\0'); // 38 bytes and a NUL; byte 107 as it was
    FakeBlocks::sealNetBlock(expected);
    QCOMPARE(written.toHex(), expected.toHex());
}

void tst_mainwindow_board::networkWriteKeepsCameraCountOfItsOwnDevice()
{
    // First a camera radar with three cameras, then a radar without cameras
    // whose block says 0: its write must not carry the other count.
    Identity camera = identity("127.0.0.87");
    Identity plain = identity("127.0.0.88");
    // Both become extended radars; only the first is made a camera model, as the hasCamera checks
    // confirm.
    FakeBlocks::makeExtendedRadar(camera, true);
    FakeBlocks::makeExtendedRadar(plain, false);
    camera.cameraCount = 3;
    QVERIFY(VzDeviceTypeManager::instance()->hasCamera(camera.type, camera.subType, 0, 0, 0));
    QVERIFY(!VzDeviceTypeManager::instance()->hasCamera(plain.type, plain.subType, 0, 0, 0));

    FakeDevice cameraDevice(camera.ip);
    cameraDevice.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QVERIFY(cameraDevice.start());
    FakeDevice plainDevice(plain.ip);
    plainDevice.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(2));
    plainDevice.setEcho(CMD_MODIFY_NET);
    QVERIFY(plainDevice.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    // Both arrive as TCP search results, so both records come from their own blocks.
    w.slt_radarSeachTcpFinish(record(camera, SEARCH_TCP));
    w.slt_radarSeachTcpFinish(record(plain, SEARCH_TCP));
    click(w, 0);
    QVERIFY(child<QComboBox>(w, "cb_CameraNum")->isVisible());
    QCOMPARE(child<QComboBox>(w, "cb_CameraNum")->currentText(), QStringLiteral("3"));
    // Selecting the plain radar hides the camera list, but its combo still holds 3 from the camera
    // radar.
    click(w, 1);
    QVERIFY(!child<QComboBox>(w, "cb_CameraNum")->isVisible());

    // Written with no edits, so the frame must equal the plain radar's own block, camera count
    // included.
    child<QPushButton>(w, "pb_ModifyNet")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 3000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QByteArray written;
    for (const QByteArray &frame : plainDevice.receivedFrames()) {
        // 332 bytes is the extended net block size, which tells the net write apart from board
        // frames.
        if (frame.size() == 332)
            written = frame;
    }
    QCOMPARE(written.size(), 332);
    QByteArray expected = FakeBlocks::netBlock(plain);
    expected[4] = char(CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(expected);
    QCOMPARE(written.toHex(), expected.toHex()); // byte 206 and the options as read
}

void tst_mainwindow_board::upgradeChecks_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("file"); // empty: no file; "missing": a path to nothing
    QTest::addColumn<QString>("box");
    QTest::addColumn<bool>("pathSet");

    // Each image is a 12-byte head plus 100 bytes of filler. Its first two bytes hold the flag
    // little-endian, the field the window compares with the device type.
    const QByteArray head12 = QByteArray::fromHex("0000") + QByteArray(10, 'h');
    auto image = [&](quint16 flag) {
        QByteArray bytes = head12 + QByteArray(100, 'x');
        bytes[0] = char(flag & 0xFF);
        bytes[1] = char(flag >> 8);
        return bytes;
    };
    quint16 type = 0, sub = 0;
    typeOf(DeviceModelNames::RDM_J03(), type, sub);
    // No path: the window asks for a firmware file and the progress bar is left as it was.
    QTest::newRow("no path") << DeviceModelNames::RDM_J03() << QByteArray() << "Please select firmware" << false;
    QTest::newRow("missing file") << DeviceModelNames::RDM_J03() << QByteArray("missing") << "Failed to read firmware"
                                  << true;
    // Five bytes are shorter than the head, so the format check fails before any device check.
    QTest::newRow("5 bytes") << DeviceModelNames::RDM_J03() << QByteArray("12345") << "File format error" << true;
    // type + 1 never equals the listed device's type, so the flag mismatch box is expected.
    QTest::newRow("other device") << DeviceModelNames::RDM_J03() << image(quint16(type + 1))
                                  << "The device ID does not match,  upgrade failed" << true;
}

void tst_mainwindow_board::upgradeChecks()
{
    QFETCH(QString, model);
    QFETCH(QByteArray, file);
    QFETCH(QString, box);
    QFETCH(bool, pathSet);
    FakeDevice device(QStringLiteral("127.0.0.89"));
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.89", model))});
    click(w, 0);
    QVERIFY(boxes.boxes.isEmpty());
    // Set to 42 so the check can see whether the window reset it. With a path set it resets to 0
    // before failing; with no path it leaves 42.
    child<QProgressBar>(w, "pg_Upgrade")->setValue(42);
    if (pathSet) {
        // The file is named after the data tag with spaces replaced, for example "missing_file".
        // For the missing row nothing is written, so the path points at nothing.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        if (file != "missing") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(file);
        }
        child<QLineEdit>(w, "le_File_Path")->setText(path);
    }
    child<QPushButton>(w, "pb_Upgrade")->click();
    QCOMPARE(boxes.texts(), QStringList({box}));
    // Every failure here uses the Information title, and both buttons stay enabled afterwards.
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Information"));
    QCOMPARE(child<QProgressBar>(w, "pg_Upgrade")->value(), pathSet ? 0 : 42);
    QVERIFY(child<QPushButton>(w, "pb_Upgrade")->isEnabled());
    QVERIFY(child<QPushButton>(w, "pb_SelectFile")->isEnabled());
}

void tst_mainwindow_board::upgradeRunsOnceToTheEnd()
{
    // The image flag of the radar's sub-types 2/6 of type 0xD300 is 0x1314.
    Identity id = identity("127.0.0.89");
    id.type = 0xD300;
    id.subType = 6;
    QByteArray image(20000, '\0');
    // A byte pattern that varies along the image, so a dropped or reordered piece shows in the
    // comparison with server.image().
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7);
    // 0x14, 0x13 is 0x1314 stored little-endian.
    image[0] = 0x14;
    image[1] = 0x13;
    const QString path = m_dir.filePath("radar.bin");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(image);
    }
    // Port 4003 with the new protocol; the checkbox set below makes the window use the same
    // protocol.
    FakeUpgradeServer server(id.ip, 4003, FakeUpgradeServer::NewProtocol);
    QVERIFY(server.start());
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QVERIFY(device.start());

    BoxRecorder boxes;
    QElapsedTimer sinceBox;
    boxes.onBox = [&](const VzMessageBox::Box &) { sinceBox.start(); };
    MainWindow w;
    w.slt_radarSeachFinish({record(id)});
    click(w, 0);
    QVERIFY(boxes.boxes.isEmpty());
    // The queued path answers the file dialog opened by pb_SelectFile, and the request is recorded
    // with its filter.
    boxes.paths << path;
    child<QPushButton>(w, "pb_SelectFile")->click();
    QCOMPARE(child<QLineEdit>(w, "le_File_Path")->text(), path);
    QCOMPARE(boxes.fileRequests.at(0).filter, QStringLiteral("*.bin"));
    child<QCheckBox>(w, "cb_NewUpdataProtocol")->setChecked(true);

    // Progress values are spied on because the bar is reset to 0 at the end and no longer shows
    // them.
    QSignalSpy progress(w.upgrader(), &VzUpgradeThread::sglDSPSendValue);
    const int searchesBefore = m_searches->received.size();
    child<QPushButton>(w, "pb_Upgrade")->click();
    // Both buttons are disabled right after the click, so the upgrade runs in the background while
    // the test waits for its box.
    QVERIFY(!child<QPushButton>(w, "pb_Upgrade")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "pb_SelectFile")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 10000);
    QCOMPARE(boxes.texts(), QStringList({"Upgrade firmware Successful"}));
    QVERIFY(server.errors().isEmpty());
    // The server saw no protocol error, a complete transfer and an image identical to the file.
    QVERIFY(server.complete());
    QCOMPARE(server.image(), image);
    QVERIFY(!progress.isEmpty());
    QCOMPARE(progress.last().first().toInt(), 100);
    QCOMPARE(child<QProgressBar>(w, "pg_Upgrade")->value(), 0);
    QVERIFY(child<QPushButton>(w, "pb_Upgrade")->isEnabled());
    QVERIFY(child<QPushButton>(w, "pb_SelectFile")->isEnabled());

    // One end: a late repeat of the end signal shows no second box.
    emit w.upgrader()->sglDSPChanged(true);
    // As with a board write, one search follows the success box after about 500 ms.
    QTRY_COMPARE_WITH_TIMEOUT(searchesSince(searchesBefore), 1, 2000);
    QVERIFY(sinceBox.elapsed() >= 470);
    QTest::qWait(700);
    // Waiting 700 ms more adds neither a box nor a search for the repeated end signal.
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(searchesSince(searchesBefore), 1);
}

// Board blocks go to an address: while another listed device (another serial
// and MAC) holds the same address, the board is neither read nor written.
void tst_mainwindow_board::sharedAddressGetsNoBoardCalls()
{
    const QString sharedIp = QStringLiteral("127.0.0.95");
    FakeDevice device(sharedIp);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(5));
    device.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(device.start());
    Identity other = identity(sharedIp);
    // Same address, different serial and MAC, so the window lists two devices behind one address.
    other.serial = 0xB0FF;
    other.mac = QByteArray::fromHex("00AA00BB00FF");

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(identity(sharedIp)), record(other)});
    click(w, 0);
    // No connection at all: not even the board read is tried while the address is shared.
    QCOMPARE(device.connectionCount(), 0);
    auto *note = child<QLabel>(w, "lb_SharedAddress");
    QVERIFY(note->isVisible());
    QVERIFY(note->text().contains(QStringLiteral("same IP address")));
    QVERIFY(!w.radarParamForm()->isVisible());
    QVERIFY(!child<QGroupBox>(w, "groupBox_UpData")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "pb_CameraParam")->isEnabled());
    QVERIFY(boxes.boxes.isEmpty());
    // Calling the slot directly bypasses disabled widgets, so the refusal and its box must come
    // from the window's own check.
    w.on_pb_ModifySingleBoardParameter_clicked();
    QCOMPARE(boxes.texts(), QStringList({note->text()}));
    QCOMPARE(device.connectionCount(), 0);

    // A device of its own address is read; once a second device answers at
    // that address, its board is no longer written.
    const QString ownIp = QStringLiteral("127.0.0.96");
    FakeDevice own(ownIp);
    own.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(6));
    own.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(own.start());
    // A later search result is added to the list, which puts the new device at row 2.
    w.slt_radarSeachFinish({record(identity(ownIp))});
    click(w, 2);
    QCOMPARE(w.selectedDevice().ip, ownIp);
    // One frame, the board read, because this address is held by one device only.
    QCOMPARE(own.receivedFrames().size(), 1);
    QVERIFY(!note->isVisible());
    QVERIFY(w.radarParamForm()->isEnabled());
    Identity newcomer = identity(ownIp);
    newcomer.serial = 0xB0FE;
    newcomer.mac = QByteArray::fromHex("00AA00BB00FE");
    // A second device now answers at that address. The next write shows the note's box and sends
    // nothing, leaving one frame.
    w.slt_radarSeachTcpFinish(record(newcomer, SEARCH_TCP));
    boxes.boxes.clear();
    w.on_pb_ModifySingleBoardParameter_clicked();
    QCOMPARE(boxes.texts(), QStringList({note->text()}));
    QCOMPARE(own.receivedFrames().size(), 1);
}

// While the main window upgrades a device, a click on another row, a refresh
// and a sort are refused: the progress and the result stay under the device
// being upgraded.
void tst_mainwindow_board::upgradeKeepsThePanelOnItsDevice()
{
    const Identity id = identity("127.0.0.97");
    QByteArray image(20000, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 5);
    // The flag bytes are the device type little-endian, so the image passes the device check.
    image[0] = char(id.type & 0xFF);
    image[1] = char(id.type >> 8);
    const QString path = m_dir.filePath("slow.bin");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(image);
    }
    FakeUpgradeServer server(id.ip, 4003, FakeUpgradeServer::NewProtocol);
    FakeUpgradeServer::Script slow;
    // A 120 ms delay on each server reply keeps the upgrade running long enough for the clicks
    // below to land during it.
    slow.replyDelayMs = 120;
    server.setScript(slow);
    QVERIFY(server.start());
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(7));
    QVERIFY(device.start());
    FakeDevice other(QStringLiteral("127.0.0.98"));
    other.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(8));
    QVERIFY(other.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(id), record(identity(other.ip()))});
    click(w, 0);
    boxes.paths << path;
    child<QPushButton>(w, "pb_SelectFile")->click();
    child<QCheckBox>(w, "cb_NewUpdataProtocol")->setChecked(true);
    child<QPushButton>(w, "pb_Upgrade")->click();
    // Checked right after the click: the upgrade thread is already running.
    QVERIFY(w.upgrader()->isRunning());

    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    const QRect cell = table->visualRect(table->model()->index(1, 0));
    // A real mouse click on row 1 goes through the view. The selection, the current row and the
    // panel stay on row 0, and the other device is never contacted.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w.selectedDevice().ip, id.ip);
    QCOMPARE(child<QLineEdit>(w, "le_IPV4")->text(), id.ip);
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(other.connectionCount(), 0);

    // Neither a refresh (the button, or a delayed re-search calling its slot)
    // nor a header click takes the list or the panel from under it.
    auto *refresh = child<QPushButton>(w, "pb_Dec");
    // Refresh is disabled and header sorting is off, but the slots are called directly too, so the
    // window must refuse them itself.
    QVERIFY(!refresh->isEnabled());
    QHeaderView *header = table->horizontalHeader();
    QVERIFY(!header->sectionsClickable());
    const int searchesBefore = m_searches->received.size();
    QTest::mouseClick(refresh, Qt::LeftButton);
    w.on_pb_Dec_clicked();
    // The section shown first, which holds the IP column; clicked twice so either sort order is
    // tried.
    const int ipSection = header->logicalIndex(0);
    for (int i = 0; i < 2; ++i) { // either sort order would move the rows
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(ipSection) + 5, header->height() / 2));
        w.slots_WidgetHeadClicked(ipSection);
    }
    // Lets any deferred search or sort run before the list and the panel are checked.
    QTest::qWait(100);
    QCOMPARE(searchesSince(searchesBefore), 0);
    QCOMPARE(w.devices().size(), 2);
    QCOMPARE(w.visibleDevices().at(0).ip, id.ip);
    QCOMPARE(w.selectedDevice().ip, id.ip);
    QCOMPARE(child<QLineEdit>(w, "le_IPV4")->text(), id.ip);
    QVERIFY(child<QGroupBox>(w, "groupBox_Net")->isEnabled());
    QVERIFY(child<QGroupBox>(w, "groupBox_UpData")->isEnabled());
    QVERIFY(w.radarParamForm()->isVisible());

    // Up to 15 s, since each server reply is delayed.
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 15000);
    QCOMPARE(boxes.texts(), QStringList({"Upgrade firmware Successful"}));
    QCOMPARE(server.image(), image);
    QCOMPARE(w.selectedDevice().ip, id.ip);
    // The refresh button and header sorting are enabled again once the upgrade ends.
    QVERIFY(refresh->isEnabled());
    QVERIFY(header->sectionsClickable());

    // Over: the click goes through.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(w.selectedDevice().ip, other.ip());
    QCOMPARE(other.connectionCount(), 1);
}

QTEST_MAIN(tst_mainwindow_board)
#include "tst_mainwindow_board.moc"
