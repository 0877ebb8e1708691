// The main window against a hostile upgrade peer: a device that accepts the
// new protocol's connection and drops it after every query. The upgrade ends
// once, as a failure with its text, and the upgrade buttons come back. Runs
// in a network namespace of its own (the window's searches are broadcasts);
// the device is on 127.0.0.135.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "fakeupgradeserver.h"
#include "hostilepeer.h"
#include "netnslab.h"
#include "transfer/vzupgradethread.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

class tst_mainwindow_hostile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void droppingUpgradePeerGivesTheButtonsBack();

private:
    VzLangueController m_langue;
    QTemporaryDir m_dir;
};

void tst_mainwindow_hostile::initTestCase()
{
    QString why;
    if (!NetnsLab::isolate(&why))
        QSKIP(qPrintable(QStringLiteral("network namespaces unavailable: ") + why));
    m_langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    registerVzMetaTypes();
    QVERIFY(m_dir.isValid());
}

void tst_mainwindow_hostile::droppingUpgradePeerGivesTheButtonsBack()
{
    FakeBlocks::NetIdentity id;
    id.ip = QStringLiteral("127.0.0.135");
    const QByteArray block = FakeBlocks::netBlock(id);
    // The image's device flag is the device's type, so that the window lets it go.
    QByteArray image = FakeUpgradeServer::makeImage(6000);
    image[0] = char(id.type & 0xFF);
    image[1] = char(id.type >> 8);
    const QString path = m_dir.filePath(QStringLiteral("radar.bin"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(image);
    }

    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(1));
    QVERIFY(device.start());
    HostilePeer peer(id.ip, UPGRADE_PORT);
    peer.onData = [](QTcpSocket *socket, const QByteArray &) { socket->disconnectFromHost(); };
    QVERIFY(peer.start());

    BoxRecorder boxes;
    MainWindow w;
    stRadarSearchResonse rec;
    stRadarSearchResonse::fromBlock(block, SEARCH_BROADCAST, rec);
    w.slt_radarSeachFinish({rec});
    w.on_tableWidget_RadarInfo_cellClicked(0, 0);
    QVERIFY(boxes.boxes.isEmpty());
    boxes.paths << path;
    w.findChild<QPushButton *>("pb_SelectFile")->click();
    w.findChild<QCheckBox *>("cb_NewUpdataProtocol")->setChecked(true);
    w.upgrader()->setReconnectInterval(100);

    auto *upgrade = w.findChild<QPushButton *>("pb_Upgrade");
    QElapsedTimer clock;
    clock.start();
    upgrade->click();
    QVERIFY(!upgrade->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 10000);
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(boxes.texts(), QStringList({QStringLiteral("Upgrade firmware Failed")}));
    QTRY_COMPARE(w.findChild<QLabel *>("lb_State")->text(),
                 QStringLiteral("The upgrade connection was lost too many times"));
    QVERIFY(upgrade->isEnabled());
    QVERIFY(w.findChild<QPushButton *>("pb_SelectFile")->isEnabled());
    // Once: no second box, no further connection.
    const int connections = peer.connections();
    QTest::qWait(600);
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(peer.connections(), connections);
}

QTEST_MAIN(tst_mainwindow_hostile)
#include "tst_mainwindow_hostile.moc"
