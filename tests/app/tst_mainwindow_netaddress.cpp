// A network write sends only an address, mask and gateway that a device can
// live with: an address that is no host of its subnet, a mask with holes or
// a gateway outside the subnet is refused with a box that names the field,
// and nothing reaches the device; so are IPv6 settings that no device can
// use. The checks look only at what the user changed: a device's own values
// go back as they came. The addresses are typed into the panel key by key;
// the device is a fake on its own loopback address.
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

// An extended block (IPv6 fe80::1/64, gateway fe80::2) of a device that a
// TCP probe found at `ip`.
QByteArray extendedBlock(const QString &ip, const QString &mask = QStringLiteral("255.255.255.0"),
                         const QString &gateway = QStringLiteral("0.0.0.0"))
{
    FakeBlocks::NetIdentity id;
    id.ip = ip;
    id.mask = mask;
    id.gateway = gateway;
    id.serial = 0x5310;
    id.extended = true;
    return FakeBlocks::netBlock(id);
}

stRadarSearchResonse probedRecord(const QByteArray &block, const QString &ip)
{
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(block, SEARCH_TCP, rec, ip);
    return rec;
}

// A 40-byte IPv6 text field as the device stores it.
QByteArray ipv6Field(const QString &text)
{
    return text.toLatin1().leftJustified(40, '\0');
}

QByteArray le32(quint32 value)
{
    QByteArray bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes;
}

// The block the device holds, as a modify write carries it back.
QByteArray asWritten(QByteArray block)
{
    block[4] = char(CMD_MODIFY_NET);
    FakeBlocks::sealNetBlock(block);
    return block;
}

// Starts a fake radar that answers board reads and takes every network write.
bool startWritable(FakeDevice &device, int board)
{
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(board));
    device.setEcho(CMD_MODIFY_NET);
    return device.start();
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

// Presses modify. With a refusal: one Tips box with that text and no write
// reaches the device. Otherwise the write succeeds and the device received
// exactly one, given back in `written`.
void pressModify(QWidget *modify, const BoxRecorder &boxes, const FakeDevice &device, const QString &refusal,
                 QByteArray *written)
{
    QTest::mouseClick(modify, Qt::LeftButton);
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
    *written = writes.at(0);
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
    void networkWriteNeedsUsableIpv6_data();
    void networkWriteNeedsUsableIpv6();
    void unchangedValuesNeverBlockAWrite_data();
    void unchangedValuesNeverBlockAWrite();

private:
    template <typename T>
    static T *child(QObject &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }

    // Clicks into the edit, selects all and types the text (deletes it all
    // for an empty text).
    static void typeText(QLineEdit *edit, const QString &text)
    {
        QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }

    // Shows the window with the device listed and clicks its row.
    static void showDevice(MainWindow &w, const stRadarSearchResonse &record)
    {
        w.resize(1300, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.slt_radarSeachTcpFinish(record);
        auto *table = child<QTableWidget>(w, "tableWidget_RadarInfo");
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(0, 0)).center());
        QCOMPARE(w.selectedDevice().ip, record.ip);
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
    QVERIFY(startWritable(device, 37)); // takes any write

    BoxRecorder boxes;
    MainWindow w;
    showDevice(w, probedRecord(DEVICE_IP));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(boxes.boxes.isEmpty());

    const QList<QPair<const char *, QString>> fields = {
        {"le_IPV4", address}, {"le_SubNetMask", mask}, {"le_GateWay", gateway}};
    for (const auto &field : fields) {
        auto *edit = child<QLineEdit>(w, field.first);
        typeText(edit, field.second);
        QCOMPARE(edit->text(), field.second);
    }
    QByteArray written;
    pressModify(child<QPushButton>(w, "pb_ModifyNet"), boxes, device, refusal, &written);
    if (QTest::currentTestFailed() || !refusal.isEmpty())
        return;
    QCOMPARE(written.mid(28, 4).toHex('.'), ipBytes(address).toHex('.'));
    QCOMPARE(written.mid(32, 4).toHex('.'), ipBytes(mask).toHex('.'));
    QCOMPARE(written.mid(36, 4).toHex('.'), ipBytes(gateway).toHex('.'));
}

void tst_mainwindow_netaddress::networkWriteNeedsUsableIpv6_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refusal"); // the box's text; empty: the write goes out

    const QString address = QStringLiteral("Invalid IPV6 address");
    const QString prefix = QStringLiteral("Invalid IPV6 prefix length: it must be a whole number from 0 to 128");
    const QString gateway = QStringLiteral("Invalid IPV6 gateway");

    QTest::newRow("prefix 200") << "le_SubNetMaskIPV6" << "200" << prefix;
    QTest::newRow("prefix 99999x") << "le_SubNetMaskIPV6" << "99999x" << prefix;
    QTest::newRow("prefix -1") << "le_SubNetMaskIPV6" << "-1" << prefix;
    QTest::newRow("prefix empty") << "le_SubNetMaskIPV6" << "" << prefix;
    QTest::newRow("prefix 128") << "le_SubNetMaskIPV6" << "128" << QString();
    QTest::newRow("prefix 0") << "le_SubNetMaskIPV6" << "0" << QString();
    QTest::newRow("multicast address") << "le_IPV6" << "ff02::1" << address;
    QTest::newRow("nine groups") << "le_IPV6" << "1:2:3:4:5:6:7:8:9" << address;
    QTest::newRow("IPv4 text as address") << "le_IPV6" << "1.2.3.4" << address;
    QTest::newRow("five hex digits") << "le_IPV6" << "fe80::12345" << address;
    QTest::newRow("global address") << "le_IPV6" << "2001:db8::5" << QString();
    QTest::newRow("unspecified address") << "le_IPV6" << "::" << QString();
    QTest::newRow("no address") << "le_IPV6" << "" << QString();
    QTest::newRow("multicast gateway") << "le_GateWayIPV6" << "ff02::2" << gateway;
    QTest::newRow("IPv4 text as gateway") << "le_GateWayIPV6" << "1.2.3.4" << gateway;
    QTest::newRow("link-local gateway") << "le_GateWayIPV6" << "fe80::1" << QString();
    QTest::newRow("no gateway") << "le_GateWayIPV6" << "" << QString();
}

void tst_mainwindow_netaddress::networkWriteNeedsUsableIpv6()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);

    const QString ip = QStringLiteral("127.0.53.10");
    const QByteArray block = extendedBlock(ip);
    FakeDevice device(ip);
    QVERIFY(startWritable(device, 53)); // takes any write

    BoxRecorder boxes;
    MainWindow w;
    showDevice(w, probedRecord(block, ip));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(w.selectedDevice().isExtend);
    QVERIFY(boxes.boxes.isEmpty());

    auto *edit = child<QLineEdit>(w, field.toLatin1().constData());
    QVERIFY(edit->isVisible());
    typeText(edit, typed);
    QCOMPARE(edit->text(), typed);
    QByteArray written;
    pressModify(child<QPushButton>(w, "pb_ModifyNet"), boxes, device, refusal, &written);
    if (QTest::currentTestFailed() || !refusal.isEmpty())
        return;
    QByteArray expected = block;
    if (field == QLatin1String("le_IPV6"))
        expected.replace(116, 40, ipv6Field(typed));
    else if (field == QLatin1String("le_SubNetMaskIPV6"))
        expected.replace(156, 4, le32(typed.toUInt()));
    else
        expected.replace(160, 40, ipv6Field(typed));
    QCOMPARE(written.toHex(), asWritten(expected).toHex());
}

void tst_mainwindow_netaddress::unchangedValuesNeverBlockAWrite_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("gateway");
    QTest::addColumn<QString>("ipv6");
    QTest::addColumn<quint32>("prefix");
    QTest::addColumn<QString>("touched");
    QTest::addColumn<QString>("typed");   // typed into it; empty: the text it shows, typed again
    QTest::addColumn<QString>("refusal"); // the box once the user touched it

    // An address edit marks a field by a changed text only, so the IPv4
    // gateway is touched with another value; the IPv6 gateway is typed again.
    QTest::newRow("gateway outside the subnet")
        << "255.255.255.0" << "10.9.9.1" << "fe80::1" << 64u << "le_GateWay" << "10.9.9.2"
        << "Invalid gateway: it must be 0.0.0.0 or a host address in the subnet of the IPV4 address other than the "
           "address itself";
    QTest::newRow("mask of zeros") << "0.0.0.0" << "0.0.0.0" << "fe80::1" << 64u << "le_GateWay" << "127.0.53.1"
                                   << "Invalid subnet mask: it must be ones followed by zeros, and not 0.0.0.0";
    QTest::newRow("IPv6 prefix 200") << "255.255.255.0" << "0.0.0.0" << "fe80::1" << 200u << "le_GateWayIPV6"
                                     << QString()
                                     << "Invalid IPV6 prefix length: it must be a whole number from 0 to 128";
    QTest::newRow("multicast IPv6 address") << "255.255.255.0" << "0.0.0.0" << "ff02::1" << 64u << "le_GateWayIPV6"
                                            << QString() << "Invalid IPV6 address";
}

void tst_mainwindow_netaddress::unchangedValuesNeverBlockAWrite()
{
    QFETCH(QString, mask);
    QFETCH(QString, gateway);
    QFETCH(QString, ipv6);
    QFETCH(quint32, prefix);
    QFETCH(QString, touched);
    QFETCH(QString, typed);
    QFETCH(QString, refusal);

    const QString ip = QStringLiteral("127.0.53.11");
    QByteArray block = extendedBlock(ip, mask, gateway);
    block.replace(116, 40, ipv6Field(ipv6));
    block.replace(156, 4, le32(prefix));
    FakeBlocks::sealNetBlock(block);
    FakeDevice device(ip);
    QVERIFY(startWritable(device, 53)); // takes any write

    BoxRecorder boxes;
    MainWindow w;
    showDevice(w, probedRecord(block, ip));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(w.selectedDevice().isExtend);
    QVERIFY(boxes.boxes.isEmpty());

    // Renaming sends the device's own addresses back as they came.
    typeText(child<QLineEdit>(w, "le_Name"), QStringLiteral("renamed"));
    QTest::mouseClick(child<QPushButton>(w, "pb_ModifyNet"), Qt::LeftButton);
    QTRY_COMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QCOMPARE(netWrites(device).size(), 1);
    QByteArray expected = block;
    expected.replace(68, 8, QByteArray("renamed\0", 8));
    QCOMPARE(netWrites(device).at(0).toHex(), asWritten(expected).toHex());

    // Once the user touches a field of the group, the group is checked.
    auto *edit = child<QLineEdit>(w, touched.toLatin1().constData());
    if (typed.isEmpty())
        typed = edit->text();
    typeText(edit, typed);
    QCOMPARE(edit->text(), typed);
    QTest::mouseClick(child<QPushButton>(w, "pb_ModifyNet"), Qt::LeftButton);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully", refusal}));
    QTest::qWait(300);
    QCOMPARE(netWrites(device).size(), 1);
}

QTEST_MAIN(tst_mainwindow_netaddress)
#include "tst_mainwindow_netaddress.moc"
