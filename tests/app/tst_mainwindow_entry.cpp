// What the user enters in the main window is what the device gets: a network
// write that would leave the device without an address is refused before
// anything is sent, and every edit of a fixed device text holds only what
// its field stores. Writes go to a fake device on its own loopback address.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "forms/vzvortasingleparamform.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCodec>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

namespace {

const QChar LEI(0x96F7); // 雷, two bytes in GBK

// A radar found by a TCP probe, so that its network write goes to its own address.
stRadarSearchResonse tcpRecord(const QString &ip, bool extended = false)
{
    Identity id;
    id.ip = ip;
    id.serial = 0x2100 + ip.section('.', 3).toUInt();
    id.extended = extended;
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_TCP, rec, ip);
    return rec;
}

// Types the text key by key, as a keyboard or an input method delivers it.
void type(QWidget *widget, const QString &text)
{
    // Sends a press and a release carrying the text with Key_unknown, so the line edit inserts
    // each character through its own key handling and any limit on the edit applies per character.
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

QList<QByteArray> framesOf(const FakeDevice &device, quint8 cmd)
{
    QList<QByteArray> frames;
    for (const QByteArray &frame : device.receivedFrames()) {
        // Byte 4 of a received frame holds its command.
        if (quint8(frame.at(4)) == cmd)
            frames << frame;
    }
    return frames;
}

} // namespace

class tst_mainwindow_entry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void networkWriteWithoutAddressIsRefused_data();
    void networkWriteWithoutAddressIsRefused();
    void textEditsHoldWhatTheirFieldStores_data();
    void textEditsHoldWhatTheirFieldStores();
    void typedNameIsWrittenAsShown();

private:
    template <typename T>
    static T *child(QObject &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }

    VzLangueController m_langue;
};

void tst_mainwindow_entry::initTestCase()
{
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
}

// Three ways to leave the address field without an address: cleared in code, set to zeros, or
// erased by keys.
void tst_mainwindow_entry::networkWriteWithoutAddressIsRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("emptied") << "clear";
    QTest::newRow("0.0.0.0") << "zeros";
    QTest::newRow("cleared by keys") << "keys";
}

void tst_mainwindow_entry::networkWriteWithoutAddressIsRefused()
{
    QFETCH(QString, how);
    const QString ip = QStringLiteral("127.0.21.10");
    FakeDevice device(ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(5));
    device.setEcho(CMD_MODIFY_NET); // would accept anything
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    // A TCP record, so the network write goes to the fake device's own address.
    w.slt_radarSeachTcpFinish(tcpRecord(ip));
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(boxes.boxes.isEmpty());

    auto *address = child<QLineEdit>(w, "le_IPV4");
    if (how == QLatin1String("clear")) {
        address->clear();
    } else if (how == QLatin1String("zeros")) {
        address->setText(QStringLiteral("0.0.0.0"));
    } else {
        // Select-all then Backspace may leave an empty field or zeros, depending on the edit; both
        // must be refused.
        address->setFocus();
        address->selectAll();
        QTest::keyClick(address, Qt::Key_Backspace);
        QVERIFY2(address->text().isEmpty() || address->text() == QLatin1String("0.0.0.0"),
                 qPrintable(address->text()));
    }
    // Both write buttons run the same check before anything is sent.
    for (const char *button : {"pb_ModifyNet", "pb_SolidifyNet"}) {
        boxes.boxes.clear();
        child<QPushButton>(w, button)->click(); // solidify is hidden in this edition
        QCOMPARE(boxes.texts(), QStringList({"The IPV4 address cannot be empty or 0.0.0.0"}));
        QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Information);
        QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
    }
    // Long enough for any frame already sent to arrive.
    QTest::qWait(400);
    QCOMPARE(framesOf(device, CMD_MODIFY_NET).size() + framesOf(device, CMD_SOLIDIFY_NET).size(), 0);
    // The last iteration's refusal is the only box left, so no success box followed.
    QCOMPARE(boxes.boxes.size(), 1); // never "Modification successfully"

    // With an address again the write goes out.
    address->setText(ip);
    boxes.boxes.clear();
    child<QPushButton>(w, "pb_ModifyNet")->click();
    // With the address back, the write goes out and the echo brings the success box.
    QTRY_COMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    QCOMPARE(framesOf(device, CMD_MODIFY_NET).size(), 1);
}

void tst_mainwindow_entry::textEditsHoldWhatTheirFieldStores_data()
{
    QTest::addColumn<QString>("where"); // "window" or "vorta"
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("shown");

    // Name fields keep room for a NUL in their 40 bytes: 39 ASCII characters or 19 two-byte
    // characters (38 bytes).
    const QString name39 = QString(39, QLatin1Char('n'));
    QTest::newRow("name, 60 letters") << "window" << "le_Name" << QString(60, QLatin1Char('n')) << false << name39;
    QTest::newRow("name, 20 Chinese characters") << "window" << "le_Name" << QString(20, LEI) << false
                                                 << QString(19, LEI);
    // 38 bytes plus a two-byte character would leave no room for the NUL, so both LEI are dropped
    // whole, never split.
    QTest::newRow("name, a character that would be cut in two")
        << "window" << "le_Name" << QString(38, QLatin1Char('n')) + LEI + LEI << false << QString(38, QLatin1Char('n'));
    QTest::newRow("name, pasted") << "window" << "le_Name" << QString(60, QLatin1Char('p')) << true
                                  << QString(39, QLatin1Char('p'));
    // The IPv6 texts fill their 40 bytes without a NUL.
    QTest::newRow("IPv6 address") << "window" << "le_IPV6" << QString(50, QLatin1Char('1')) << false
                                  << QString(40, QLatin1Char('1'));
    QTest::newRow("IPv6 gateway") << "window" << "le_GateWayIPV6" << QString(50, QLatin1Char('2')) << true
                                  << QString(40, QLatin1Char('2'));
    // The platform and NTP fields also keep 39 bytes; 25 LEI shrink to 19.
    QTest::newRow("main platform address") << "vorta" << "lineEdit_Platfom_Main_Address"
                                           << QString(45, QLatin1Char('m')) << false << QString(39, QLatin1Char('m'));
    QTest::newRow("backup platform address") << "vorta" << "lineEdit_Platfom_Second_Address" << QString(25, LEI)
                                             << false << QString(19, LEI);
    QTest::newRow("NTP server") << "vorta" << "lineEdit_ntp_sever_addr" << QString(45, QLatin1Char('t')) << true
                                << QString(39, QLatin1Char('t'));
}

void tst_mainwindow_entry::textEditsHoldWhatTheirFieldStores()
{
    QFETCH(QString, where);
    QFETCH(QString, edit);
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, shown);

    // The window's panel takes input once it shows a device.
    FakeDevice device(QStringLiteral("127.0.21.12"));
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(7));
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachTcpFinish(tcpRecord(device.ip(), true));
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(boxes.boxes.isEmpty());
    // A standalone form, not the window's, for the "vorta" rows.
    vzVORTASingleParamForm vorta;
    QObject &owner = where == QLatin1String("window") ? static_cast<QObject &>(w) : vorta;
    auto *line = windowChild<QLineEdit>(owner, edit);
    QVERIFY(line);
    line->clear();
    if (paste) {
        QApplication::clipboard()->setText(typed);
        line->paste();
    } else {
        type(line, typed);
    }
    QCOMPARE(line->text(), shown);

    // A character that does not fit, typed in the middle, is dropped.
    line->setCursorPosition(3);
    type(line, QString(LEI));
    QCOMPARE(line->text(), shown);
    QCOMPARE(line->cursorPosition(), 3);
}

void tst_mainwindow_entry::typedNameIsWrittenAsShown()
{
    const QString ip = QStringLiteral("127.0.21.11");
    FakeDevice device(ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(6));
    device.setEcho(CMD_MODIFY_NET);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachTcpFinish(tcpRecord(ip));
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    auto *name = child<QLineEdit>(w, "le_Name");
    // Select all, so typing replaces the name the device sent.
    name->selectAll();
    type(name, QString(20, LEI));
    // 20 LEI would need 40 bytes plus a NUL, so the edit keeps 19.
    QCOMPARE(name->text(), QString(19, LEI));

    child<QPushButton>(w, "pb_ModifyNet")->click();
    QTRY_COMPARE(boxes.texts(), QStringList({"Modification successfully"}));
    const QList<QByteArray> writes = framesOf(device, CMD_MODIFY_NET);
    QCOMPARE(writes.size(), 1);
    // The name field sits at offset 68 of the written frame and spans 40 bytes.
    const QByteArray field = writes.at(0).mid(68, 40);
    const QByteArray gbk = QTextCodec::codecForName("GBK")->fromUnicode(name->text());
    // The GBK bytes of the shown text are followed by their NUL, so the device stores exactly what
    // is shown.
    QCOMPARE(field.left(gbk.size() + 1), gbk + '\0');
    QCOMPARE(QTextCodec::codecForName("GBK")->toUnicode(field.left(field.indexOf('\0'))), name->text());
}

QTEST_MAIN(tst_mainwindow_entry)
#include "tst_mainwindow_entry.moc"
