// A control unit and a maintenance board found by the window's broadcast
// search, across a veth pair in network namespaces of the test's own: the
// row click reads each board block over TCP into its form, and the modify
// button writes it back. Exact bytes are checked at the fake devices.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "fakeudpdevice.h"
#include "forms/vzmaintenanceboardsingleparamform.h"
#include "forms/vzvortasingleparamform.h"
#include "netnslab.h"
#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/vzparamclient.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "vzRadarScanner/vzradarsearchbase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

// Every slot runs only once network namespaces can be set up; otherwise initTestCase skips the
// whole case.
class tst_mainwindow_boardforms_ns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void foundReadAndWrittenBack();

private:
    static Identity identity(int host, const QString &model);
    // Returns the first table row whose column 0 shows the address, or -1 when none does, so the
    // test does not depend on the order the search fills the table in.
    static int rowOf(MainWindow &w, const QString &ip);
    // Reads a device's frames from inside the LAN side, where every fake device is created,
    // started and deleted.
    QList<QByteArray> framesOf(FakeDevice *device);

    VzLangueController m_langue;
    NetnsLab m_lab;
    // The fake devices live on the heap so they can be built and deleted inside runInLan and
    // outlive the slot that starts them, until cleanupTestCase.
    FakeUdpDevice *m_udp = nullptr;
    FakeDevice *m_unit = nullptr;
    FakeDevice *m_board = nullptr;
};

Identity tst_mainwindow_boardforms_ns::identity(int host, const QString &model)
{
    Identity id;
    id.serial = 0xD000 + quint32(host);
    id.ip = QStringLiteral("10.213.0.%1").arg(host);
    id.mask = QStringLiteral("255.255.255.0");
    id.gateway = QStringLiteral("10.213.0.254");
    id.mac = QByteArray::fromHex("00D0D0D000") + char(host);
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->name == model) {
            id.type = entry->type;
            id.subType = entry->subType;
            break;
        }
    }
    return id;
}

int tst_mainwindow_boardforms_ns::rowOf(MainWindow &w, const QString &ip)
{
    auto *table = w.findChild<QTableWidget *>("tableWidget_RadarInfo");
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == ip)
            return row;
    }
    return -1;
}

QList<QByteArray> tst_mainwindow_boardforms_ns::framesOf(FakeDevice *device)
{
    QList<QByteArray> frames;
    m_lab.runInLan([&] { frames = device->receivedFrames(); });
    return frames;
}

void tst_mainwindow_boardforms_ns::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
    QString why;
    // QSKIP in initTestCase skips every slot, with the lab's reason appended to the message.
    if (!m_lab.setUp(&why))
        QSKIP(qPrintable(QStringLiteral("network namespaces unavailable: ") + why));
    // Adds LAN addresses for hosts 41 and 42, the numbers passed to identity() below.
    QVERIFY(m_lab.addLanAddress(41));
    QVERIFY(m_lab.addLanAddress(42));
}

void tst_mainwindow_boardforms_ns::cleanupTestCase()
{
    // Deletion also runs inside the LAN side; the pointers are still null if the slot never
    // created the devices, and deleting null does nothing.
    m_lab.runInLan([this] {
        delete m_udp;
        delete m_unit;
        delete m_board;
        m_udp = nullptr;
        m_unit = m_board = nullptr;
    });
}

void tst_mainwindow_boardforms_ns::foundReadAndWrittenBack()
{
    const Identity unit = identity(41, DeviceModelNames::SGC_M7());
    const Identity board = identity(42, DeviceModelNames::OMB_Q_RA());
    QByteArray unitBlock = FakeBlocks::vortaBoardBlock(31);
    unitBlock.replace(192, 4, QByteArray::fromHex("01020301"));
    FakeBlocks::sealBoardBlock(unitBlock);
    // The maintenance board's block is used exactly as built, with no edit to reseal.
    const QByteArray boardBlock = FakeBlocks::radarBoardBlock(32);

    bool started = false;
    m_lab.runInLan([&] {
        m_udp = new FakeUdpDevice;
        // The UDP device answers the window's broadcast search with both net blocks, so both rows
        // come from a real search.
        m_udp->searchAnswers = {FakeBlocks::netBlock(unit), FakeBlocks::netBlock(board)};
        m_unit = new FakeDevice(unit.ip);
        m_unit->setReply(CMD_GET_BOARD_PARAM, unitBlock);
        m_unit->setEcho(CMD_MODIFY_BOARD);
        m_board = new FakeDevice(board.ip);
        m_board->setReply(CMD_GET_BOARD_PARAM, boardBlock);
        m_board->setEcho(CMD_MODIFY_BOARD);
        // The && chain stops at the first device that fails to start.
        started = m_udp->start() && m_unit->start() && m_board->start();
    });
    QVERIFY(started);

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    QCOMPARE(w.findChild<QComboBox *>("comboBox_IP")->itemText(0), QString::fromLatin1(NetnsLab::PC_ADDRESS));
    w.manager()->searcher(SEARCH_BROADCAST)->setWindowInterval(600);
    w.findChild<QPushButton *>("pb_Dec")->click();
    // Clicking pb_Dec starts the search, and both answers must reach the table within 3 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(w.findChild<QTableWidget *>("tableWidget_RadarInfo")->rowCount(), 2, 3000);

    // The control unit: read on click, its password kept, one port changed.
    w.on_tableWidget_RadarInfo_cellClicked(rowOf(w, unit.ip), 0);
    QVERIFY(boxes.boxes.isEmpty());
    auto *unitForm = w.findChild<vzVORTASingleParamForm *>();
    QVERIFY(unitForm->isVisible() && unitForm->isEnabled());
    // One frame so far: the read request.
    QCOMPARE(framesOf(m_unit).size(), 1);
    unitForm->findChild<QSpinBox *>("spinBox__platform_Main_Port")->setValue(0x1234);
    w.findChild<QPushButton *>("pb_ModifySingleBoardParameter")->click();
    QCOMPARE(boxes.texts(), QStringList({"Modified board parameters successfully!"}));
    // withCmd sets the modify command; the seal comes after the port edit so that the checksum
    // covers it.
    QByteArray expected = FakeBlocks::withCmd(unitBlock, CMD_MODIFY_BOARD);
    // 0x1234 goes into the four bytes at offset 64 low byte first: 34 12 00 00.
    expected.replace(64, 4, QByteArray::fromHex("34120000"));
    FakeBlocks::sealBoardBlock(expected);
    QCOMPARE(framesOf(m_unit).last().toHex(' '), expected.toHex(' '));

    // The accepted write is followed by a new search that finds both again.
    auto *table = w.findChild<QTableWidget *>("tableWidget_RadarInfo");
    // The table first empties when the new search starts, then fills again with both answers.
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 0, 2000);
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 2, 3000);

    // The maintenance board: read on click, written back unchanged.
    boxes.boxes.clear();
    w.on_tableWidget_RadarInfo_cellClicked(rowOf(w, board.ip), 0);
    QVERIFY(boxes.boxes.isEmpty());
    auto *boardForm = w.findChild<vzMaintenanceBoardSingleParamForm *>();
    QVERIFY(boardForm->isVisible() && boardForm->isEnabled());
    QVERIFY(!unitForm->isVisible());
    w.findChild<QPushButton *>("pb_ModifySingleBoardParameter")->click();
    QCOMPARE(boxes.texts(), QStringList({"Modified board parameters successfully!"}));
    const QList<QByteArray> frames = framesOf(m_board);
    // The board got exactly its read and its write; the second search sent it no frames.
    QCOMPARE(frames.size(), 2);
    QCOMPARE(frames.at(0), VzParamClient::requestFrame(CMD_GET_BOARD_PARAM));
    expected = FakeBlocks::withCmd(boardBlock, CMD_MODIFY_BOARD);
    FakeBlocks::sealBoardBlock(expected);
    // Written back unchanged: only the command and the checksum differ from the block that was
    // read.
    QCOMPARE(frames.at(1).toHex(' '), expected.toHex(' '));
}

QTEST_MAIN(tst_mainwindow_boardforms_ns)
#include "tst_mainwindow_boardforms_ns.moc"
