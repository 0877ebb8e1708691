// The main window against fake devices on the other side of a veth pair in
// network namespaces of the test's own: search by broadcast, the table, a
// row click that reads the board block over TCP, and writes.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "fakeudpdevice.h"
#include "netnslab.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "vzRadarScanner/vzradarsearchbase.h"
#include "widgets/txipaddressedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

class tst_mainwindow_ns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void refreshShowsLanDevices();
    void rowClickAndNetworkWriteOverBroadcast();
    void writeFromAStaleBindAddressFails();
    void newAddressMovesTheRow();
    void manyAnswersCloseTogether_data();
    void manyAnswersCloseTogether();

private:
    static Identity identity(int n, bool extended);
    static QStringList column(MainWindow &w, int c);

    VzLangueController m_langue;
    NetnsLab m_lab;
    FakeUdpDevice *m_udp = nullptr;
};

Identity tst_mainwindow_ns::identity(int n, bool extended)
{
    Identity id;
    id.serial = 0xA000 + quint32(n);
    id.ip = QStringLiteral("10.213.0.%1").arg(20 + n);
    id.mask = QStringLiteral("255.255.255.0");
    id.gateway = QStringLiteral("10.213.0.254");
    id.mac = QByteArray::fromHex("00C0FFEE00") + char(n);
    id.extended = extended;
    id.name = QByteArray("lane") + QByteArray::number(n);
    return id;
}

QStringList tst_mainwindow_ns::column(MainWindow &w, int c)
{
    QStringList texts;
    auto *t = w.findChild<QTableWidget *>("tableWidget_RadarInfo");
    for (int row = 0; row < t->rowCount(); ++row)
        texts << t->item(row, c)->text();
    return texts;
}

void tst_mainwindow_ns::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
    QString why;
    if (!m_lab.setUp(&why))
        QSKIP(qPrintable(QStringLiteral("network namespaces unavailable: ") + why));
    bool started = false;
    m_lab.runInLan([&] {
        m_udp = new FakeUdpDevice;
        started = m_udp->start();
    });
    QVERIFY(started);
}

void tst_mainwindow_ns::cleanupTestCase()
{
    m_lab.runInLan([this] {
        delete m_udp;
        m_udp = nullptr;
    });
}

void tst_mainwindow_ns::refreshShowsLanDevices()
{
    m_lab.runInLan([&] {
        m_udp->replyMode = FakeUdpDevice::Broadcast;
        m_udp->searchAnswers = {FakeBlocks::netBlock(identity(1, false)), FakeBlocks::netBlock(identity(2, true)),
                                FakeBlocks::netBlock(identity(3, false)),
                                FakeBlocks::netBlock(identity(1, false))}; // seen twice
    });

    MainWindow w;
    w.show();
    // The LAN address comes before the loopback address.
    auto *bind = w.findChild<QComboBox *>("comboBox_IP");
    QCOMPARE(bind->itemText(0), QString::fromLatin1(NetnsLab::PC_ADDRESS));
    QCOMPARE(bind->itemText(bind->count() - 1), QStringLiteral("127.0.0.1"));
    w.manager()->searcher(SEARCH_BROADCAST)->setWindowInterval(600);

    w.findChild<QPushButton *>("pb_Dec")->click();
    auto *table = w.findChild<QTableWidget *>("tableWidget_RadarInfo");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 3, 3000);
    QCOMPARE(column(w, 0), QStringList({"10.213.0.21", "10.213.0.22", "10.213.0.23"}));
    QCOMPARE(column(w, 1), QStringList({"00-C0-FF-EE-00-01", "00-C0-FF-EE-00-02", "00-C0-FF-EE-00-03"}));
    QCOMPARE(column(w, 2), QStringList({"A001", "A002", "A003"}));
    const QString model = w.devices().at(0).modelName();
    QVERIFY(!model.isEmpty());
    QCOMPARE(column(w, 3), QStringList({model, model, model}));

    // The request went out by broadcast from the chosen address.
    QList<QHostAddress> senders;
    m_lab.runInLan([&] { senders = m_udp->senders; });
    QVERIFY(senders.contains(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS))));

    // A second refresh starts from an empty table.
    m_lab.runInLan([&] { m_udp->searchAnswers = {FakeBlocks::netBlock(identity(3, false))}; });
    w.findChild<QPushButton *>("pb_Dec")->click();
    QCOMPARE(table->rowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 3000);
    QCOMPARE(column(w, 0), QStringList({"10.213.0.23"}));
}

void tst_mainwindow_ns::rowClickAndNetworkWriteOverBroadcast()
{
    const QByteArray found = FakeBlocks::netBlock(identity(1, false));
    const QByteArray board = FakeBlocks::radarBoardBlock(8);
    FakeDevice *tcp = nullptr;
    bool started = false;
    QVERIFY(m_lab.addLanAddress(21));
    m_lab.runInLan([&] {
        m_udp->replyMode = FakeUdpDevice::Unicast;
        m_udp->searchAnswers = {found};
        m_udp->received.clear();
        m_udp->onWrite = [](const QByteArray &written) { return QList<QByteArray>{written}; };
        tcp = new FakeDevice(QStringLiteral("10.213.0.21"));
        tcp->setReply(CMD_GET_BOARD_PARAM, board);
        started = tcp->start();
    });
    QVERIFY(started);

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.manager()->searcher(SEARCH_BROADCAST)->setWindowInterval(600);
    w.findChild<QPushButton *>("pb_Dec")->click();
    auto *table = w.findChild<QTableWidget *>("tableWidget_RadarInfo");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 3000);

    // The row click reads the board block across the veth pair.
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(w.findChild<QWidget *>("groupBox")->isEnabled());
    QList<QByteArray> frames;
    m_lab.runInLan([&] { frames = tcp->receivedFrames(); });
    QCOMPARE(frames.size(), 1);
    QCOMPARE(quint8(frames.at(0).at(4)), quint8(CMD_GET_BOARD_PARAM));

    // A new name goes back by broadcast; the device's echo means success.
    w.findChild<QLineEdit *>("le_Name")->setText(QStringLiteral("north"));
    w.findChild<QPushButton *>("pb_ModifyNet")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 3000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
    QByteArray written;
    m_lab.runInLan([&] {
        for (const QByteArray &datagram : m_udp->received) {
            if (datagram.size() == 116)
                written = datagram;
        }
        m_udp->onWrite = nullptr;
        delete tcp;
    });
    QByteArray expected = FakeBlocks::withCmd(found, CMD_MODIFY_NET);
    expected.replace(68, 6, QByteArray("north", 6));
    FakeBlocks::sealNetBlock(expected);
    QCOMPARE(written.toHex(), expected.toHex());
    // A network write is not followed by a search.
    QTest::qWait(800);
    QCOMPARE(table->rowCount(), 1);
}

void tst_mainwindow_ns::writeFromAStaleBindAddressFails()
{
    // The device would echo any block: a write that left from another local
    // address and came back to us would look accepted.
    const QByteArray found = FakeBlocks::netBlock(identity(1, false));
    m_lab.runInLan([&] {
        m_udp->replyMode = FakeUdpDevice::Unicast;
        m_udp->searchAnswers = {found};
        m_udp->received.clear();
        m_udp->onWrite = [](const QByteArray &written) { return QList<QByteArray>{written}; };
    });

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.manager()->searcher(SEARCH_BROADCAST)->setWindowInterval(600);
    stRadarSearchResonse record;
    QVERIFY(stRadarSearchResonse::fromBlock(found, SEARCH_BROADCAST, record, QStringLiteral("10.213.0.21")));
    w.slt_radarSeachFinish({record});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0); // no board server: the read fails
    boxes.boxes.clear();

    // An address that was on the PC earlier (a DHCP change, an unplugged adapter).
    auto *bind = w.findChild<QComboBox *>("comboBox_IP");
    bind->addItem(QStringLiteral("10.213.0.77"));
    bind->setCurrentIndex(bind->count() - 1);
    w.findChild<QLineEdit *>("le_Name")->setText(QStringLiteral("north"));
    w.findChild<QPushButton *>("pb_ModifyNet")->click();
    const QStringList missing{QStringLiteral("The binding IP address is not on any network interface of this computer")};
    QCOMPARE(boxes.texts(), missing); // at once
    QTest::qWait(1000);
    QCOMPARE(boxes.texts(), missing); // and never "Modification successfully"

    // A refresh from that address fails the same way.
    w.findChild<QPushButton *>("pb_Dec")->click();
    QCOMPARE(boxes.texts(), missing + missing);
    QTest::qWait(800);
    QCOMPARE(w.findChild<QTableWidget *>("tableWidget_RadarInfo")->rowCount(), 0);
    int received = -1;
    m_lab.runInLan([&] {
        received = m_udp->received.size();
        m_udp->onWrite = nullptr;
    });
    QCOMPARE(received, 0);
}

// The panel's device answers its own write from the new address it was
// given: its one row moves there, still selected and shown.
void tst_mainwindow_ns::newAddressMovesTheRow()
{
    const QByteArray found = FakeBlocks::netBlock(identity(4, false));
    const QByteArray neighbour = FakeBlocks::netBlock(identity(5, false));
    m_lab.runInLan([&] {
        m_udp->replyMode = FakeUdpDevice::Unicast;
        m_udp->searchAnswers = {found, neighbour};
        m_udp->received.clear();
        m_udp->onWrite = [](const QByteArray &written) { return QList<QByteArray>{written}; };
    });

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.manager()->searcher(SEARCH_BROADCAST)->setWindowInterval(600);
    w.findChild<QPushButton *>("pb_Dec")->click();
    auto *table = w.findChild<QTableWidget *>("tableWidget_RadarInfo");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 2, 3000);
    w.on_tableWidget_RadarInfo_cellClicked(0, 0); // no board server: the read fails
    QCOMPARE(w.selectedDevice().ip, QStringLiteral("10.213.0.24"));
    boxes.boxes.clear();

    w.findChild<txIpAddressEdit *>("le_IPV4")->setIpAddress(QStringLiteral("10.213.0.44"));
    QSignalSpy windows(w.manager(), &VzRadarManager::sigSeachFinished);
    w.findChild<QPushButton *>("pb_ModifyNet")->click();
    QTRY_COMPARE_WITH_TIMEOUT(windows.size(), 1, 3000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QCOMPARE(column(w, 0), QStringList({"10.213.0.44", "10.213.0.25"}));
    QCOMPARE(w.devices().size(), 2);
    QCOMPARE(w.selectedDevice().ip, QStringLiteral("10.213.0.44"));
    QCOMPARE(table->currentRow(), 0);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(w.findChild<QLineEdit *>("le_IPV4")->text(), QStringLiteral("10.213.0.44"));
    QCOMPARE(table->item(0, 1)->background(), QBrush());
    m_lab.runInLan([&] { m_udp->onWrite = nullptr; });
}

// Hundreds of devices answering a search within a few milliseconds, spread
// out or in one burst: every search lists every one of them.
void tst_mainwindow_ns::manyAnswersCloseTogether_data()
{
    QTest::addColumn<int>("spacingUs");
    QTest::newRow("one every 50 us") << 50;
    QTest::newRow("one every 100 us") << 100;
    QTest::newRow("one burst") << 0;
}

void tst_mainwindow_ns::manyAnswersCloseTogether()
{
    QFETCH(int, spacingUs);
    constexpr int devices = 300;
    QList<QByteArray> answers;
    for (int n = 0; n < devices; ++n) {
        Identity id = identity(0, n % 3 == 0);
        id.serial = 0xB0000 + quint32(n);
        id.ip = QStringLiteral("10.215.%1.%2").arg(n / 200).arg(n % 200 + 1);
        id.mac = QByteArray::fromHex("02BB00") + char(n >> 16) + char(n >> 8) + char(n);
        answers << FakeBlocks::netBlock(id);
    }
    m_lab.runInLan([&] {
        m_udp->replyMode = FakeUdpDevice::Unicast;
        m_udp->searchAnswers = answers;
        m_udp->answerSpacingUs = spacingUs;
    });

    // The program's own answer window: a shorter one measures the machine
    // (a sanitizer build on a loaded machine reads a few hundred answers in
    // about a second), not the reading.
    MainWindow w;
    w.show();
    auto *table = w.findChild<QTableWidget *>("tableWidget_RadarInfo");
    QSignalSpy windows(w.manager(), &VzRadarManager::sigSeachFinished);
    for (int search = 0; search < 10; ++search) {
        w.findChild<QPushButton *>("pb_Dec")->click();
        QTRY_COMPARE_WITH_TIMEOUT(windows.size(), search + 1, SEARCH_WINDOW_MS + 3000);
        QCOMPARE(windows.last().first().value<QVector<stRadarSearchResonse>>().size(), devices);
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), devices, 3000);
    }
    m_lab.runInLan([&] { m_udp->answerSpacingUs = 0; });
}

QTEST_MAIN(tst_mainwindow_ns)
#include "tst_mainwindow_ns.moc"
