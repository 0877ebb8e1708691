/*
 * Runs a VzRadarManager bound to the pc address against a FakeUdpDevice that lives in the lan
 * namespace built by NetnsLab. Each access to the device goes through m_lab.runInLan: it is
 * created, configured, read and deleted there. init starts a fresh device with multicast before
 * each test, and cleanup deletes it in the same namespace. Tests set the device's canned search
 * answers or its onWrite handler, then run a search or sendConfig. They check the records from
 * sigSeachFinished, the codes from sigConfigFinished, the message boxes caught by BoxRecorder and
 * the bytes the device received. initTestCase skips every test when namespaces cannot be set up.
 */
#include "vzRadarScanner/vzradarmanager.h"
#include "vzRadarScanner/vzradarscanner.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakeudpdevice.h"
#include "netnslab.h"

#include <QElapsedTimer>
#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QtTest>
#include <cstring>

// Discovery and network writes over broadcast and multicast, between a "pc"
// and a "lan" namespace made by the test itself.
class tst_discovery_ns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void broadcastSearch_data();
    void broadcastSearch();
    void ownRequestAndStrayAcksChangeNothing();
    void multicastSearch();
    void networkWrite_data();
    void networkWrite();
    void silentWriteTimesOut();
    void staleBindAddressFailsAtOnce();
    void ownDatagramIsNoAnswerWhereverItLeftFrom();

private:
    // Creates and starts the device inside the lan namespace. Returns nullptr when start fails.
    FakeUdpDevice *startDevice(bool multicast = false);
    static RespondPacketEx packetOf(const QByteArray &block);

    // Owns both namespaces for the whole test run.
    NetnsLab m_lab;
    // Set by startDevice and deleted in cleanup, both inside the lan namespace.
    FakeUdpDevice *m_device = nullptr;
};

using Identity = FakeBlocks::NetIdentity;

// n fixes serial 0x1000 + n, address 10.213.0.(20 + n), the last MAC byte and the name "dev<n>".
// For example, n = 2 gives 10.213.0.22.
static Identity identity(int n, bool extended, quint8 status = 0)
{
    Identity id;
    id.serial = 0x1000 + quint32(n);
    id.ip = QStringLiteral("10.213.0.%1").arg(20 + n);
    id.mac = QByteArray::fromHex("0011223344") + char(n);
    id.extended = extended;
    id.status = status;
    id.name = QByteArray("dev") + QByteArray::number(n);
    return id;
}

// Zero-fills the packet, then copies at most sizeof(RespondPacketEx) bytes. A shorter block leaves
// the tail zero, and a longer one is cut.
RespondPacketEx tst_discovery_ns::packetOf(const QByteArray &block)
{
    RespondPacketEx p;
    std::memset(&p, 0, sizeof(p));
    std::memcpy(&p, block.constData(), size_t(qMin(block.size(), int(sizeof(p)))));
    return p;
}

// Runs before any manager or spy is made.
void tst_discovery_ns::initTestCase()
{
    registerVzMetaTypes();
    QString why;
    // A skip in initTestCase skips every test of the class.
    if (!m_lab.setUp(&why))
        QSKIP(qPrintable(QStringLiteral("network namespaces unavailable: ") + why));
}

FakeUdpDevice *tst_discovery_ns::startDevice(bool multicast)
{
    bool ok = false;
    m_lab.runInLan([&] {
        m_device = new FakeUdpDevice;
        ok = m_device->start(multicast);
    });
    return ok ? m_device : nullptr;
}

void tst_discovery_ns::init()
{
    // A device that fails to start fails the test before its body runs.
    QVERIFY(startDevice(true));
}

void tst_discovery_ns::cleanup()
{
    // The pointer is copied into the lambda, so the delete still runs in the lan namespace with
    // the pointer taken here.
    FakeUdpDevice *device = m_device;
    m_lab.runInLan([device] { delete device; });
    m_device = nullptr;
}

void tst_discovery_ns::broadcastSearch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("extended");
    QTest::newRow("unicast answers") << int(FakeUdpDevice::Unicast) << 0;
    QTest::newRow("broadcast answers") << int(FakeUdpDevice::Broadcast) << 0;
    QTest::newRow("extended request") << int(FakeUdpDevice::Unicast) << 1;
}

// Only three of the six canned answers are valid, so records.size() == 3 shows the other three
// were dropped.
void tst_discovery_ns::broadcastSearch()
{
    QFETCH(int, mode);
    QFETCH(int, extended);

    // Byte 112 is changed after the block was sealed, so the block no longer matches its seal.
    QByteArray wrongSum = FakeBlocks::netBlock(identity(7, false));
    wrongSum[112] = char(wrongSum.at(112) + 1);
    // This answer carries command 0x10 and is resealed, so only its command sets it apart.
    const QByteArray writeAnswer = FakeBlocks::withCmd(FakeBlocks::netBlock(identity(8, false)), 0x10);
    QByteArray resealed = writeAnswer;
    FakeBlocks::sealNetBlock(resealed);
    m_lab.runInLan([&] {
        m_device->replyMode = FakeUdpDevice::ReplyMode(mode);
        m_device->searchAnswers = {
            FakeBlocks::netBlock(identity(1, false)),
            FakeBlocks::netBlock(identity(2, true)),
            FakeBlocks::netBlock(identity(3, true, 2)),   // extended fields not valid
            wrongSum,                                     // ignored
            resealed,                                     // command 0x10: ignored
            FakeBlocks::netBlock(identity(9, false)).left(100), // short: ignored
        };
    });

    VzRadarManager manager;
    manager.searcher(SEARCH_BROADCAST)->setWindowInterval(800);
    manager.bind(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    manager.search(SEARCH_BROADCAST, extended);
    QVERIFY(finished.wait(3000));

    // The first emission's first argument holds the record vector.
    const auto records = finished.first().first().value<QVector<stRadarSearchResonse>>();
    QCOMPARE(records.size(), 3);
    QStringList ips;
    for (const auto &r : records) {
        ips << r.ip;
        QCOMPARE(r.port, DEVICE_PORT);
        QCOMPARE(r.searchType, int(SEARCH_BROADCAST));
        QCOMPARE(r.isExtend, r.ip == QStringLiteral("10.213.0.22"));
    }
    ips.sort();
    QCOMPARE(ips, QStringList({"10.213.0.21", "10.213.0.22", "10.213.0.23"}));

    // The device saw exactly our request, from the chosen address.
    QByteArray request;
    QHostAddress sender;
    m_lab.runInLan([&] {
        request = m_device->received.value(0);
        sender = m_device->senders.value(0);
    });
    // The plain and extended requests differ only in their last two bytes.
    QCOMPARE(request, QByteArray::fromHex(extended ? "55aa5aa5000101010000a100" : "55aa5aa5000101010000e803"));
    QCOMPARE(sender, QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
}

void tst_discovery_ns::ownRequestAndStrayAcksChangeNothing()
{
    // A stray switch acknowledgement during a search changes no state.
    QByteArray ack = FakeBlocks::header(0xAD, 8) + QByteArray(8, '\0');
    m_lab.runInLan([&] { m_device->searchAnswers = {ack, FakeBlocks::netBlock(identity(1, false))}; });

    VzRadarManager manager;
    manager.searcher(SEARCH_BROADCAST)->setWindowInterval(600);
    manager.bind(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
    QSignalSpy states(&manager, &VzRadarManager::sigConfigState);
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    manager.search(SEARCH_BROADCAST, 0);
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.first().first().value<QVector<stRadarSearchResonse>>().size(), 1);
    // The stray reply during the search emits no sigConfigState.
    QCOMPARE(states.size(), 0);

    // During a write, the device's stray ack and our own looped-back block are
    // no answer: the write ends waiting (-2).
    QByteArray block = FakeBlocks::withCmd(FakeBlocks::netBlock(identity(1, false)), 0x10);
    FakeBlocks::sealNetBlock(block);
    // The device answers the write only with the stray reply.
    m_lab.runInLan([&] { m_device->onWrite = [ack](const QByteArray &) { return QList<QByteArray>{ack}; }; });
    BoxRecorder boxes;
    // The spy is made after sendConfig and still catches the outcome, so the outcome arrives later
    // through the event loop.
    manager.sendConfig(SEARCH_BROADCAST, packetOf(block), true);
    QSignalSpy configFinished(&manager, &VzRadarManager::sigConfigFinished);
    QVERIFY(configFinished.wait(3000));
    QCOMPARE(configFinished.size(), 1);
    // CONFIG_WAITING is the -2 named above.
    QCOMPARE(configFinished.first().first().toInt(), int(CONFIG_WAITING));
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_discovery_ns::multicastSearch()
{
    m_lab.runInLan([&] { m_device->searchAnswers = {FakeBlocks::netBlock(identity(4, true))}; });
    VzRadarManager manager;
    manager.searcher(SEARCH_MULTICAST)->setWindowInterval(800);
    manager.bind(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    // The multicast searcher's window interval was set above, and the record carries
    // SEARCH_MULTICAST.
    manager.search(5, 1); // any channel value but 0 and 2 is the multicast channel
    QVERIFY(finished.wait(3000));
    const auto records = finished.first().first().value<QVector<stRadarSearchResonse>>();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().ip, QStringLiteral("10.213.0.24"));
    QCOMPARE(records.first().searchType, int(SEARCH_MULTICAST));
    QVERIFY(records.first().isExtend);

    int onMulticastPort = 0;
    m_lab.runInLan([&] { onMulticastPort = m_device->received.size(); });
    // Only one datagram reached the device.
    QCOMPARE(onMulticastPort, 1); // the request reached the group, not the broadcast port
}

// answer names what onWrite sends back; states are the expected sigConfigFinished codes, and
// records is the size of the found list.
void tst_discovery_ns::networkWrite_data()
{
    QTest::addColumn<bool>("extended");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<int>("records");
    QTest::newRow("echo") << false << "echo" << QList<int>{0} << 1;
    QTest::newRow("bit 6 of byte 16 differs") << false << "bit6" << QList<int>{0} << 1;
    QTest::newRow("byte 110 differs") << false << "byte110" << QList<int>{-1} << 0;
    QTest::newRow("echo twice: one record") << false << "twice" << QList<int>{0} << 1;
    QTest::newRow("extended status 0") << true << "status0" << QList<int>{0} << 1;
    QTest::newRow("extended status 1") << true << "status1" << QList<int>{-1} << 0;
    QTest::newRow("another device, status 0") << true << "other" << QList<int>{-2} << 0;
    QTest::newRow("standard answer to extended block") << true << "standard" << QList<int>{-1} << 0;
}

void tst_discovery_ns::networkWrite()
{
    QFETCH(bool, extended);
    QFETCH(QString, answer);
    QFETCH(QList<int>, states);
    QFETCH(int, records);

    // Command 0x10 marks the block as a write; sealing it lets the device-side copy match byte for
    // byte later.
    QByteArray block = FakeBlocks::withCmd(FakeBlocks::netBlock(identity(5, extended)), 0x10);
    FakeBlocks::sealNetBlock(block);
    m_lab.runInLan([&] {
        // Each mode builds its answer from the written bytes and reseals it. "twice" returns
        // before resealing and sends the unchanged written block two times.
        m_device->onWrite = [answer](const QByteArray &written) {
            QByteArray a = written;
            if (answer == QLatin1String("bit6")) {
                // Flipping bit 6 of byte 16 still counts as an echo (state 0).
                a[16] = char(a.at(16) ^ 0x40);
            } else if (answer == QLatin1String("byte110")) {
                // A changed byte 110 makes the answer a failure (state -1).
                a[110] = char(a.at(110) + 1);
            } else if (answer == QLatin1String("twice")) {
                return QList<QByteArray>{a, a};
            } else if (answer.startsWith(QLatin1String("status"))) {
                // Byte 11 carries the status: 0 gives state 0 and 1 gives -1, while the changed
                // byte 50 does not matter.
                a[11] = char(answer.endsWith(QLatin1Char('1')) ? 1 : 0);
                a[50] = char(a.at(50) + 1); // other bytes may differ
            } else if (answer == QLatin1String("other")) {
                // A valid block from another identity is no answer, so the write ends waiting
                // (-2).
                a = FakeBlocks::netBlock(identity(6, true));
            } else if (answer == QLatin1String("standard")) {
                // Cut to 116 bytes, with bytes 10 and 11 set to E8 03, the values the plain search
                // request has there.
                a = written.left(116);
                a[10] = char(0xE8);
                a[11] = 0x03;
            }
            FakeBlocks::sealNetBlock(a);
            return QList<QByteArray>{a};
        };
    });

    VzRadarManager manager;
    manager.searcher(SEARCH_BROADCAST)->setWindowInterval(800);
    manager.bind(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    QSignalSpy outcome(&manager, &VzRadarManager::sigConfigFinished);
    // 0 means the block was sent.
    QCOMPARE(manager.sendConfig(SEARCH_BROADCAST, packetOf(block), true), 0);
    // A write also ends with sigSeachFinished carrying the records it found.
    QVERIFY(finished.wait(3000));
    QTRY_COMPARE(outcome.size(), states.size());
    for (int i = 0; i < states.size(); ++i)
        QCOMPARE(outcome.at(i).first().toInt(), states.at(i));
    const auto found = finished.first().first().value<QVector<stRadarSearchResonse>>();
    QCOMPARE(found.size(), records);
    // The record found after a write has isExtend false, even for an extended block.
    if (records)
        QCOMPARE(found.first().isExtend, false);

    QByteArray written;
    m_lab.runInLan([&] { written = m_device->received.value(0); });
    // The device must have received the exact sealed block.
    QCOMPARE(written, block); // 116 or 332 bytes, unchanged
}

void tst_discovery_ns::silentWriteTimesOut()
{
    // Our own valid block comes back to us as a broadcast: it is no answer.
    QByteArray block = FakeBlocks::withCmd(FakeBlocks::netBlock(identity(1, false)), 0x10);
    FakeBlocks::sealNetBlock(block);
    // No window is set, so the test waits for the manager's own window.
    VzRadarManager manager; // real 2000 ms window
    manager.bind(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
    BoxRecorder boxes;
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    QElapsedTimer clock;
    clock.start();
    // false sends the outcome to a message box, not to sigConfigFinished.
    manager.sendConfig(SEARCH_BROADCAST, packetOf(block), false);
    QVERIFY(finished.wait(4000));
    QVERIFY(clock.elapsed() >= 1800); // the window timer may fire up to 5% early
    QVERIFY(finished.first().first().value<QVector<stRadarSearchResonse>>().isEmpty());
    QTRY_COMPARE(boxes.texts(), QStringList{QStringLiteral("修改超时")});
    QCOMPARE(boxes.boxes.first().title, QStringLiteral("提示"));
    QCOMPARE(boxes.boxes.first().kind, VzMessageBox::Information);
}

void tst_discovery_ns::staleBindAddressFailsAtOnce()
{
    // The chosen address is on no interface: nothing leaves, and the
    // manager's box says why at once, for a search and for a write.
    m_lab.runInLan([&] {
        m_device->searchAnswers = {FakeBlocks::netBlock(identity(1, false))};
        m_device->onWrite = [](const QByteArray &written) { return QList<QByteArray>{written}; };
    });
    QByteArray block = FakeBlocks::withCmd(FakeBlocks::netBlock(identity(1, false)), 0x10);
    FakeBlocks::sealNetBlock(block);
    const QStringList missing{QStringLiteral("绑定的IP地址不在本机任何网卡上")};

    VzRadarManager manager;
    // This address is on no interface, so nothing can be sent from it.
    manager.bind(QHostAddress(QStringLiteral("10.213.0.77")));
    BoxRecorder boxes;
    QSignalSpy finished(&manager, &VzRadarManager::sigSeachFinished);
    manager.search(SEARCH_BROADCAST, 0);
    QCOMPARE(boxes.texts(), missing);
    QCOMPARE(boxes.boxes.first().title, QStringLiteral("提示"));
    boxes.boxes.clear();
    // A write through the box path returns -1 and shows the same text.
    QCOMPARE(manager.sendConfig(SEARCH_BROADCAST, packetOf(block), false), -1);
    QCOMPARE(boxes.texts(), missing);

    // The import worker's routing: the outcome comes as a signal, no box.
    boxes.boxes.clear();
    QSignalSpy configFinished(&manager, &VzRadarManager::sigConfigFinished);
    // With true, the same failure returns -1 and emits CONFIG_NO_INTERFACE, with no box.
    QCOMPARE(manager.sendConfig(SEARCH_BROADCAST, packetOf(block), true), -1);
    QCOMPARE(configFinished.size(), 1);
    QCOMPARE(configFinished.first().first().toInt(), int(CONFIG_NO_INTERFACE));
    QVERIFY(boxes.boxes.isEmpty());

    // Waits 700 ms, then checks that no search finished and that the device received nothing.
    QTest::qWait(700);
    QCOMPARE(finished.size(), 0);
    int received = -1;
    m_lab.runInLan([&] { received = m_device->received.size(); });
    QCOMPARE(received, 0);

    // Bound to an address of this host again, the same manager works.
    manager.bind(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
    manager.searcher(SEARCH_BROADCAST)->setWindowInterval(600);
    manager.search(SEARCH_BROADCAST, 0);
    QVERIFY(finished.wait(3000));
    QCOMPARE(finished.first().first().value<QVector<stRadarSearchResonse>>().size(), 1);
}

void tst_discovery_ns::ownDatagramIsNoAnswerWhereverItLeftFrom()
{
    QByteArray block = FakeBlocks::withCmd(FakeBlocks::netBlock(identity(1, false)), 0x10);
    FakeBlocks::sealNetBlock(block);
    VzRadarManager manager;
    manager.bind(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS)));
    // acceptsDatagram is called directly below, so the cast must succeed.
    auto *scanner = qobject_cast<VzRadarScanner *>(manager.searcher(SEARCH_BROADCAST));
    QVERIFY(scanner);
    BoxRecorder boxes;
    // The write is sent first, so the datagrams below are judged against it.
    QCOMPARE(manager.sendConfig(SEARCH_BROADCAST, packetOf(block), false), 0);

    const auto from = [](const QByteArray &data, const char *address, quint16 port) {
        QNetworkDatagram datagram(data);
        datagram.setSender(QHostAddress(QString::fromLatin1(address)), port);
        return datagram;
    };
    QByteArray other = block;
    // Flips the low bit of byte 110 and reseals, so other is valid but not equal to block.
    other[110] = char(other[110] ^ 1);
    FakeBlocks::sealNetBlock(other);
    // Our block from our port and another address of this host: ours.
    QVERIFY(!scanner->acceptsDatagram(from(block, "127.0.0.1", BROADCAST_PORT)));
    QVERIFY(!scanner->acceptsDatagram(from(block, NetnsLab::PC_ADDRESS, 4321)));
    // The device's exact echo, a simulated device on a loopback address of
    // its own or on another port, and other bytes: answers.
    QVERIFY(scanner->acceptsDatagram(from(block, NetnsLab::LAN_ADDRESS, BROADCAST_PORT)));
    QVERIFY(scanner->acceptsDatagram(from(block, "127.0.0.2", BROADCAST_PORT)));
    QVERIFY(scanner->acceptsDatagram(from(block, "127.0.0.1", 4321)));
    QVERIFY(scanner->acceptsDatagram(from(other, "127.0.0.1", BROADCAST_PORT)));
    // Nothing answered on the socket, so the write ends with the timeout box.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList{QStringLiteral("修改超时")}, 3000);
}

QTEST_MAIN(tst_discovery_ns)
#include "tst_discovery_ns.moc"
