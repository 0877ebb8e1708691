// Device texts are written only as the device can store them: a text kept
// from a device's own bytes that GBK cannot read (shown as a stand-in
// character) and edited is refused with a box naming the characters, and
// nothing is sent; left as read, it goes back byte for byte. Fake devices on
// their own loopback addresses, real key presses.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "forms/vzvortasingleparamform.h"
#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/vzradarmanager.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

namespace {

const QString TUNNEL = QStringLiteral("隧道");
// A lead byte whose second byte is no trail byte: no GBK character, shown as
// a stand-in, then the "!".
const QByteArray UNREADABLE("\x81!");

QByteArray gbk(const QString &text)
{
    char field[40];
    VzByteTool::toDeviceText(field, int(sizeof(field)), text);
    return QByteArray(field);
}

// Selects the whole text and types text key by key.
void retype(QLineEdit *edit, const QString &text)
{
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QList<QByteArray> framesOf(const FakeDevice &device, quint8 cmd)
{
    QList<QByteArray> frames;
    for (const QByteArray &frame : device.receivedFrames()) {
        if (frame.size() > 4 && quint8(frame.at(4)) == cmd)
            frames << frame;
    }
    return frames;
}

const QString REFUSED = QStringLiteral("The device cannot store these characters; remove them and write again: %1");

} // namespace

class tst_mainwindow_devicetexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deviceName();
    void controlUnitTexts();

private:
    template <typename T>
    static T *child(QObject &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }

    VzLangueController m_langue;
};

void tst_mainwindow_devicetexts::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
}

void tst_mainwindow_devicetexts::deviceName()
{
    Identity id;
    id.ip = QStringLiteral("127.0.31.10");
    id.serial = 0x3110;
    id.mac = QByteArray::fromHex("00AA00DD310A");
    QByteArray net = FakeBlocks::netBlock(id);
    const QByteArray name = gbk(TUNNEL) + UNREADABLE;
    net.replace(68, name.size() + 1, name + '\0');
    FakeBlocks::sealNetBlock(net);

    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(10));
    device.keepNetBlock(net);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    stRadarSearchResonse rec;
    QVERIFY(stRadarSearchResonse::fromBlock(net, SEARCH_TCP, rec, id.ip));
    w.slt_radarSeachTcpFinish(rec);
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    auto *edit = child<QLineEdit>(w, "le_Name");
    const QString shown = edit->text();
    QCOMPARE(shown.left(2), TUNNEL);
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown.at(3), QLatin1Char('!'));
    const QString standIn = shown.mid(2, 1);
    QVERIFY(!VzByteTool::deviceTextUnstorable(standIn).isEmpty());
    auto *modify = child<QPushButton>(w, "pb_ModifyNet");
    QSignalSpy answerWindows(w.manager(), &VzRadarManager::sigSeachFinished);

    // Name left as read: written back byte for byte.
    modify->click();
    QTRY_COMPARE_WITH_TIMEOUT(answerWindows.size(), 1, 5000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QCOMPARE(device.keptNetBlock().mid(68, name.size() + 1), name + '\0');

    // Edited around the stand-in: refused, nothing sent, the text stays.
    boxes.boxes.clear();
    const int writes = framesOf(device, CMD_MODIFY_NET).size();
    edit->end(false);
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_1, QStringLiteral("1"), Qt::NoModifier);
    QCOMPARE(edit->text(), shown + QLatin1Char('1'));
    modify->click();
    QCOMPARE(boxes.texts(), QStringList({REFUSED.arg(standIn)}));
    QTest::qWait(100);
    QCOMPARE(framesOf(device, CMD_MODIFY_NET).size(), writes);
    QCOMPARE(edit->text(), shown + QLatin1Char('1'));

    // Retyped in Chinese that GBK holds: written as typed.
    boxes.boxes.clear();
    retype(edit, TUNNEL + QStringLiteral("测试"));
    modify->click();
    QTRY_COMPARE_WITH_TIMEOUT(answerWindows.size(), 2, 5000);
    QCOMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    const QByteArray written = gbk(TUNNEL + QStringLiteral("测试"));
    QCOMPARE(device.keptNetBlock().mid(68, written.size() + 1), written + '\0');
}

void tst_mainwindow_devicetexts::controlUnitTexts()
{
    Identity id;
    id.ip = QStringLiteral("127.0.31.11");
    id.serial = 0x3111;
    id.mac = QByteArray::fromHex("00CC00DD310B");
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->name == DeviceModelNames::SGC_M7()) {
            id.type = entry->type;
            id.subType = entry->subType;
        }
    }
    QByteArray board = FakeBlocks::vortaBoardBlock(11);
    const QByteArray platform = QByteArray("plat") + UNREADABLE;
    board.replace(24, platform.size() + 1, platform + '\0');
    FakeBlocks::sealBoardBlock(board);
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, board);
    device.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    stRadarSearchResonse rec;
    QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, rec, id.ip));
    w.slt_radarSeachFinish({rec});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    auto *form = w.findChild<vzVORTASingleParamForm *>();
    QVERIFY(form && form->isVisible());
    auto *edit = child<QLineEdit>(*form, "lineEdit_Platfom_Main_Address");
    const QString shown = edit->text();
    QCOMPARE(shown.left(4), QStringLiteral("plat"));
    QCOMPARE(shown.size(), 6);
    const QString standIn = shown.mid(4, 1);
    QVERIFY(!VzByteTool::deviceTextUnstorable(standIn).isEmpty());
    auto *modify = child<QPushButton>(w, "pb_ModifySingleBoardParameter");

    // Edited around the stand-in: refused, nothing sent.
    edit->end(false);
    QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_X, QStringLiteral("x"), Qt::NoModifier);
    modify->click();
    QCOMPARE(boxes.texts(), QStringList({REFUSED.arg(standIn)}));
    QCOMPARE(framesOf(device, CMD_MODIFY_BOARD).size(), 0);

    // Retyped: written as typed, the rest of the field as read.
    boxes.boxes.clear();
    retype(edit, QStringLiteral("plat.cn"));
    modify->click();
    QCOMPARE(boxes.texts(), QStringList({"Modified board parameters successfully!"}));
    const QList<QByteArray> writes = framesOf(device, CMD_MODIFY_BOARD);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.at(0).mid(24, 8), QByteArray("plat.cn\0", 8));
}

QTEST_MAIN(tst_mainwindow_devicetexts)
#include "tst_mainwindow_devicetexts.moc"
