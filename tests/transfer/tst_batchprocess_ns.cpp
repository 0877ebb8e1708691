// The batch page's own search against fake devices on the other side of a
// veth pair in network namespaces of the test's own.
#include "transfer/vzbatchprocess.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "vzRadarScanner/vzradarsearchbase.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakeudpdevice.h"
#include "netnslab.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

// Each test runs against one fake UDP device created in initTestCase. Every access to it goes
// through m_lab.runInLan, because it lives in the lab's LAN namespace.
class tst_batchprocess_ns : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void searchFillsList();

private:
    NetnsLab m_lab;
    VzLangueController m_langue;
    // Stays null if the lab cannot be set up. It is created, used and deleted only inside
    // runInLan.
    FakeUdpDevice *m_udp = nullptr;
};

static Identity identity(int host, quint32 serial, bool extended = false)
{
    Identity id;
    id.serial = serial;
    id.ip = QStringLiteral("10.213.0.%1").arg(host);
    id.mask = QStringLiteral("255.255.255.0");
    id.extended = extended;
    id.name = QByteArray("unit") + QByteArray::number(host);
    return id;
}

static QStringList column(QTableWidget *table, int c)
{
    QStringList texts;
    // Assumes every row has an item in column c; a missing cell would be dereferenced as null.
    for (int row = 0; row < table->rowCount(); ++row)
        texts << table->item(row, c)->text();
    return texts;
}

void tst_batchprocess_ns::initTestCase()
{
    // English is chosen before any page is built, so texts on the page are in English.
    m_langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
    QString why;
    if (!m_lab.setUp(&why))
        QSKIP(qPrintable(QStringLiteral("network namespaces unavailable: ") + why));
    bool started = false;
    // The device is created and started inside the LAN namespace, so its socket binds there and
    // not in the test's own namespace.
    m_lab.runInLan([&] {
        m_udp = new FakeUdpDevice;
        started = m_udp->start();
    });
    QVERIFY(started);
}

void tst_batchprocess_ns::cleanupTestCase()
{
    m_lab.runInLan([this] {
        delete m_udp;
        m_udp = nullptr;
    });
}

void tst_batchprocess_ns::searchFillsList()
{
    m_lab.runInLan([&] {
        m_udp->replyMode = FakeUdpDevice::Broadcast;
        // Four answers, two with serial 0xD1: .9 comes first and .41 later with the same serial.
        m_udp->searchAnswers = {FakeBlocks::netBlock(identity(40, 0xD3)), FakeBlocks::netBlock(identity(9, 0xD1, true)),
                                FakeBlocks::netBlock(identity(41, 0xD1)), // the serial of .9 again
                                FakeBlocks::netBlock(identity(12, 0xD2))};
    });

    BoxRecorder boxes;
    vzBatchProcess page;
    // The LAN address is offered before loopback, and a search starts from it.
    auto *bind = page.findChild<QComboBox *>("comboBox");
    QCOMPARE(bind->itemText(0), QString::fromLatin1(NetnsLab::PC_ADDRESS));
    QCOMPARE(bind->itemText(bind->count() - 1), QStringLiteral("127.0.0.1"));
    // A 600 ms broadcast window makes the search end well inside the 3000 ms wait below.
    page.manager()->searcher(SEARCH_BROADCAST)->setWindowInterval(600);

    auto *table = page.findChild<QTableWidget *>("tableWidget");
    page.findChild<QPushButton *>("pushButton_Scan")->click();
    // The press clears the list at once, before any answer arrives.
    QCOMPARE(table->rowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 3, 3000);
    // One row per serial (the first answer), in address order.
    QCOMPARE(column(table, 1), QStringList({"10.213.0.9", "10.213.0.12", "10.213.0.40"}));
    // Serials show as upper-case hex without a prefix: 0xD1 gives "D1".
    QCOMPARE(column(table, 3), QStringList({"D1", "D2", "D3"}));
    QCOMPARE(column(table, 2), QStringList({"unit9", "unit12", "unit40"}));
    QList<QHostAddress> senders;
    m_lab.runInLan([&] { senders = m_udp->senders; });
    // The device records the sender of each request; the search must have come from the LAN
    // address, the first entry in the combo box.
    QVERIFY(senders.contains(QHostAddress(QString::fromLatin1(NetnsLab::PC_ADDRESS))));

    // A second search starts from an empty list.
    m_lab.runInLan([&] { m_udp->searchAnswers = {FakeBlocks::netBlock(identity(12, 0xD2))}; });
    page.findChild<QPushButton *>("pushButton_Scan")->click();
    // A second press also clears the rows from the first search at once, so the single row below
    // comes only from the new answer.
    QCOMPARE(table->rowCount(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 3000);
    // BoxRecorder collects message boxes; both searches must finish without showing any.
    QVERIFY(boxes.boxes.isEmpty());
}

QTEST_MAIN(tst_batchprocess_ns)
#include "tst_batchprocess_ns.moc"
