// A network write sends only an address, mask and gateway that a device can
// live with: an address that is no host of its subnet, a mask with holes or
// a gateway outside the subnet is refused with a box that names the field,
// and nothing reaches the device. The addresses are typed into the panel
// key by key; the device is a fake on its own loopback address.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {

const QString DEVICE_IP = QStringLiteral("127.0.37.10");

// The device as a TCP probe found it, so that its write goes to its own address.
stRadarSearchResonse probedRecord(const QString &ip)
{
    FakeBlocks::NetIdentity id;
    id.ip = ip;
    id.serial = 0x3710;
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_TCP, rec, ip);
    return rec;
}

QList<QByteArray> netWrites(const FakeDevice &device)
{
    QList<QByteArray> frames;
    for (const QByteArray &frame : device.receivedFrames()) {
        const quint8 cmd = quint8(frame.at(4));
        if (cmd == CMD_MODIFY_NET || cmd == CMD_SOLIDIFY_NET)
            frames << frame;
    }
    return frames;
}

QByteArray ipBytes(const QString &text)
{
    const quint32 value = QHostAddress(text).toIPv4Address();
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes;
}

} // namespace

class tst_mainwindow_netaddress : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void networkWriteNeedsUsableAddresses_data();
    void networkWriteNeedsUsableAddresses();

private:
    template <typename T>
    static T *child(QObject &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }

    // Clicks into the edit, selects all and types the address.
    static void typeAddress(QLineEdit *edit, const QString &address)
    {
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, address);
    }

    VzLangueController m_langue;
};

void tst_mainwindow_netaddress::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
}

void tst_mainwindow_netaddress::networkWriteNeedsUsableAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("refusal"); // the box's text; empty: the write goes out

    const QString address = QStringLiteral(
        "Invalid IPV4 address: it must be a host address of its subnet, not the subnet's network or broadcast "
        "address, 0.x.x.x, or 224.0.0.0 and above");
    const QString mask = QStringLiteral("Invalid subnet mask: it must be ones followed by zeros, and not 0.0.0.0");
    const QString gateway = QStringLiteral(
        "Invalid gateway: it must be 0.0.0.0 or a host address in the subnet of the IPV4 address other than the "
        "address itself");

    QTest::newRow("network address") << "127.0.0.0" << "255.0.0.0" << "127.0.0.1" << address;
    QTest::newRow("broadcast address") << "10.231.255.255" << "255.255.0.0" << "10.231.0.1" << address;
    QTest::newRow("limited broadcast") << "255.255.255.255" << "255.0.0.0" << "0.0.0.0" << address;
    QTest::newRow("multicast") << "224.0.0.1" << "255.255.255.0" << "0.0.0.0" << address;
    QTest::newRow("reserved") << "240.1.2.3" << "255.0.0.0" << "0.0.0.0" << address;
    QTest::newRow("this network") << "0.1.2.3" << "255.0.0.0" << "0.0.0.0" << address;
    QTest::newRow("mask with a hole") << "10.1.2.3" << "255.0.255.0" << "10.1.2.1" << mask;
    QTest::newRow("mask of zeros") << "10.1.2.3" << "0.0.0.0" << "0.0.0.0" << mask;
    QTest::newRow("mask zeros then ones") << "10.1.2.3" << "0.255.255.255" << "0.0.0.0" << mask;
    QTest::newRow("gateway outside") << "10.1.2.3" << "255.255.255.0" << "10.1.3.1" << gateway;
    QTest::newRow("gateway is the address") << "10.1.2.3" << "255.255.255.0" << "10.1.2.3" << gateway;
    QTest::newRow("gateway is the network") << "10.1.2.3" << "255.255.255.0" << "10.1.2.0" << gateway;
    QTest::newRow("gateway is the broadcast") << "10.1.2.3" << "255.255.255.0" << "10.1.2.255" << gateway;
    QTest::newRow("gateway multicast") << "10.1.2.3" << "255.0.0.0" << "224.0.0.1" << gateway;
    QTest::newRow("/32 with a gateway") << "10.1.2.3" << "255.255.255.255" << "10.1.2.1" << gateway;

    QTest::newRow("loopback device") << "127.0.0.2" << "255.0.0.0" << "127.0.0.1" << QString();
    QTest::newRow("host") << "192.168.1.254" << "255.255.255.0" << "192.168.1.1" << QString();
    QTest::newRow(".255 inside a /16") << "10.231.0.255" << "255.255.0.0" << "10.231.0.1" << QString();
    QTest::newRow("no gateway") << "10.231.255.254" << "255.255.0.0" << "0.0.0.0" << QString();
    QTest::newRow("/31 point to point") << "10.1.2.0" << "255.255.255.254" << "10.1.2.1" << QString();
    QTest::newRow("/32 without gateway") << "10.1.2.3" << "255.255.255.255" << "0.0.0.0" << QString();
}

void tst_mainwindow_netaddress::networkWriteNeedsUsableAddresses()
{
    QFETCH(QString, address);
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, refusal);

    FakeDevice device(DEVICE_IP);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(37));
    device.setEcho(CMD_MODIFY_NET); // would accept anything
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    w.resize(1300, 800);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.slt_radarSeachTcpFinish(probedRecord(DEVICE_IP));
    auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 0)).center());
    QCOMPARE(w.selectedDevice().ip, DEVICE_IP);
    QVERIFY(boxes.boxes.isEmpty());

    const QList<QPair<const char *, QString>> fields = {
        {"le_IPV4", address}, {"le_SubNetMask", mask}, {"le_GateWay", gateway}};
    for (const auto &field : fields) {
        auto *edit = child<QLineEdit>(w, field.first);
        typeAddress(edit, field.second);
        QCOMPARE(edit->text(), field.second);
    }
    QTest::mouseClick(child<QPushButton>(w, "pb_ModifyNet"), Qt::LeftButton);

    if (!refusal.isEmpty()) {
        QCOMPARE(boxes.texts(), QStringList({refusal}));
        QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Information);
        QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
        QTest::qWait(300);
        QCOMPARE(netWrites(device).size(), 0);
        QCOMPARE(boxes.boxes.size(), 1); // never "Modification successfully"
        return;
    }
    QTRY_COMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    const QList<QByteArray> writes = netWrites(device);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.at(0).mid(28, 4).toHex('.'), ipBytes(address).toHex('.'));
    QCOMPARE(writes.at(0).mid(32, 4).toHex('.'), ipBytes(mask).toHex('.'));
    QCOMPARE(writes.at(0).mid(36, 4).toHex('.'), ipBytes(gateway).toHex('.'));
}

QTEST_MAIN(tst_mainwindow_netaddress)
#include "tst_mainwindow_netaddress.moc"
