// An import into a device found by the broadcast search, across a veth pair
// in network namespaces of the test's own: the network block goes out by
// broadcast from the chosen address, the board block over TCP once the
// device answers again.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "fakeudpdevice.h"
#include "netnslab.h"
#include "vzBaseTool/vzgeneralcfgitem.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/vzradarimportthread.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "vzRadarScanner/vzradarsearchbase.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Runs one import against fakes that live in the lab's LAN namespace. The UDP fake lasts across
// the whole class, from initTestCase to cleanupTestCase, while the TCP fake lasts only for the
// test that makes it.
class tst_mainwindow_paramfiles_ns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void importOverBroadcast();

private:
    // Set to English so the message text compared after the import matches.
    VzLangueController m_langue;
    // If setUp fails, the QSKIP in initTestCase skips every test of the class.
    NetnsLab m_lab;
    // Created and deleted only inside runInLan, so it lives within the LAN namespace.
    FakeUdpDevice *m_udp = nullptr;
};

void tst_mainwindow_paramfiles_ns::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
    QString why;
    if (!m_lab.setUp(&why))
        QSKIP(qPrintable(QStringLiteral("network namespaces unavailable: ") + why));
    bool started = false;
    // A QVERIFY inside the lambda would only return from the lambda, so the result is carried out
    // through started and checked afterwards.
    m_lab.runInLan([&] {
        m_udp = new FakeUdpDevice;
        started = m_udp->start();
    });
    QVERIFY(started);
}

void tst_mainwindow_paramfiles_ns::cleanupTestCase()
{
    // Deleted inside the same namespace it was created in; after this, m_udp is null.
    m_lab.runInLan([this] {
        delete m_udp;
        m_udp = nullptr;
    });
}

void tst_mainwindow_paramfiles_ns::importOverBroadcast()
{
    // The search answers with this identity, and the file's identity is a copy of it with only the
    // name changed.
    FakeBlocks::NetIdentity id;
    id.ip = QStringLiteral("10.213.0.31");
    id.mask = QStringLiteral("255.255.255.0");
    id.gateway = QStringLiteral("10.213.0.254");
    id.mac = QByteArray::fromHex("00C0FFEE0031");
    const QByteArray found = FakeBlocks::netBlock(id);
    const QByteArray board = FakeBlocks::radarBoardBlock(8);
    FakeDevice *tcp = nullptr;
    bool started = false;
    // Adds LAN address 31 before the TCP fake starts on id.ip, whose last part is also 31.
    QVERIFY(m_lab.addLanAddress(31));
    m_lab.runInLan([&] {
        // The search gets the one block found, and each written datagram is answered by a list
        // that holds just those bytes.
        m_udp->searchAnswers = {found};
        m_udp->onWrite = [](const QByteArray &written) { return QList<QByteArray>{written}; };
        tcp = new FakeDevice(id.ip);
        tcp->setReply(CMD_GET_BOARD_PARAM, board);
        tcp->setEcho(CMD_MODIFY_BOARD);
        started = tcp->start();
    });
    QVERIFY(started);

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    // Shortens the search window and the importer's waits so the whole run fits within the
    // timeouts below.
    w.manager()->searcher(SEARCH_BROADCAST)->setWindowInterval(600);
    w.importer()->setTimings(20, 200, 5000, 600, 300);
    w.findChild<QPushButton *>("pb_Dec")->click();
    auto *table = w.findChild<QTableWidget *>("tableWidget_RadarInfo");
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 3000);
    // The row click reads the board block over TCP, which is the first of the frames counted
    // below; no message box may appear.
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(boxes.boxes.isEmpty());

    FakeBlocks::NetIdentity fileId = id;
    fileId.name = QByteArrayLiteral("from file");
    const QByteArray fileBoard = FakeBlocks::radarBoardBlock(50);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("lan.set"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        // The file holds the net block followed by the board block, with each byte XORed with
        // PARAM_FILE_KEY.
        QByteArray plain = FakeBlocks::netBlock(fileId) + fileBoard;
        for (char &c : plain)
            c = char(quint8(c) ^ quint8(PARAM_FILE_KEY));
        out.write(plain);
    }
    boxes.paths << file;
    w.on_pb_Import_clicked();
    // The import shows two boxes, and the last one reports success for the device's address.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 2, 10000);
    QCOMPARE(boxes.texts().last(), QStringLiteral("Radar:10.213.0.31Imported parameters successfully !"));

    QByteArray datagram;
    QList<QHostAddress> senders;
    QList<QByteArray> frames;
    m_lab.runInLan([&] {
        // Keeps the last received datagram of 116 bytes, which is the network block that was
        // written.
        for (const QByteArray &d : m_udp->received) {
            if (d.size() == 116)
                datagram = d;
        }
        senders = m_udp->senders;
        frames = tcp->receivedFrames();
        // Cleared before the TCP fake is deleted, so later datagrams are no longer echoed.
        m_udp->onWrite = nullptr;
        delete tcp;
    });
    // The expected datagram is the found block with the modify command and a 40-byte stretch, from
    // offset 68, taken from the file's block, then sealed again.
    QByteArray net = FakeBlocks::withCmd(found, CMD_MODIFY_NET);
    net.replace(68, 40, FakeBlocks::netBlock(fileId).mid(68, 40));
    FakeBlocks::sealNetBlock(net);
    QCOMPARE(datagram.toHex(), net.toHex());
    QVERIFY(senders.contains(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS))));
    QVERIFY(frames.size() >= 3); // the row click's read, the poll, the write
    // The expected write is the device's own board block with the modify command, and three
    // stretches taken from the file's board (offsets 52 to 73, 80 to 83 and 88 to 90). It is then
    // sealed again, and every other byte stays as the device sent it.
    QByteArray written = FakeBlocks::withCmd(board, CMD_MODIFY_BOARD);
    written.replace(52, 22, fileBoard.mid(52, 22));
    written.replace(80, 4, fileBoard.mid(80, 4));
    written.replace(88, 3, fileBoard.mid(88, 3));
    FakeBlocks::sealBoardBlock(written);
    QCOMPARE(frames.last(), written);
}

QTEST_MAIN(tst_mainwindow_paramfiles_ns)
#include "tst_mainwindow_paramfiles_ns.moc"
