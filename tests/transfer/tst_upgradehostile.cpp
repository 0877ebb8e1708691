// Both upgrade engines against peers that misbehave over real sockets, on
// 127.0.0.130 to 127.0.0.134: a stream of frame heads (the cost of parsing
// must stay linear, the reply time-out must hold and a stop must be quick),
// and a peer that drops every connection before a packet gets through (the
// new protocol must give up once, with an error code).
#include "hostilepeer.h"
#include "fakeupgradeserver.h"
#include "transfer/stupgradepackets.h"
#include "transfer/vzfirmwareupdater.h"
#include "transfer/vzfirmwareupdaternew.h"
#include "vzBaseTool/stframeheader.h"

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>

namespace {

constexpr int kReplyMs = 1500;

// Longest pause of the event loop, measured with a 10 ms timer.
class LoopWatch : public QObject
{
public:
    LoopWatch()
    {
        m_clock.start();
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { m_longest = qMax(m_longest, m_clock.restart()); });
        m_timer.start(10);
    }
    qint64 longestGapMs() const { return m_longest; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// About 4 MiB of frame heads that no engine takes: each is skipped 4 bytes on.
QByteArray streamOfHeads(quint8 cmd)
{
    QByteArray unit = QByteArray::fromHex("55aa5aa5") + char(cmd) + QByteArray::fromHex("010101 0000 0000 0700");
    QByteArray all;
    all.reserve(4 * 1024 * 1024 + unit.size());
    while (all.size() < 4 * 1024 * 1024)
        all += unit;
    return all;
}

QByteArray queryReply(int packetSize, quint8 result)
{
    QByteArray r(44, '\0');
    r.replace(0, 8, QByteArray::fromHex("55aa5aa505010101"));
    r[8] = char(32);
    r[12] = char(UPG_GET_PROTOCOL);
    r[14] = char(packetSize & 0xFF);
    r[15] = char(packetSize >> 8);
    r[16] = char(result);
    return r;
}

} // namespace

class tst_upgradehostile : public QObject
{
    Q_OBJECT
private slots:
    void newEngineStreamOfHeads();
    void oldEngineStreamOfHeads();
    void droppingPeerEndsOnce_data();
    void droppingPeerEndsOnce();
};

void tst_upgradehostile::newEngineStreamOfHeads()
{
    const QByteArray heads = streamOfHeads(CMD_UPGRADE);
    HostilePeer peer(QStringLiteral("127.0.0.130"), UPGRADE_PORT);
    peer.onData = [&heads](QTcpSocket *socket, const QByteArray &) { socket->write(heads); };
    QVERIFY(peer.start());

    VzFirmwareUpdaterNew engine;
    QList<bool> ends;
    QObject::connect(&engine, &VzFirmwareUpdaterNew::sglDSPChanged, [&ends](bool ok) { ends << ok; });
    engine.setReconnectInterval(50);
    engine.setReplyTimeout(kReplyMs);
    engine.setHost(peer.ip(), UPGRADE_PORT);
    LoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    engine.loadData(FakeUpgradeServer::makeImage(8000), true);
    // The query goes out after 50 + 100 ms; its reply time-out then holds.
    QTRY_VERIFY_WITH_TIMEOUT(!ends.isEmpty(), kReplyMs + 3000);
    QVERIFY2(clock.elapsed() < 150 + kReplyMs + 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ends, QList<bool>({false}));
    QVERIFY2(watch.longestGapMs() < 500, qPrintable(QString::number(watch.longestGapMs())));
    QVERIFY(engine.bufferedBytes() < 44);
    clock.restart();
    engine.stop();
    QVERIFY(clock.elapsed() < 200);
}

void tst_upgradehostile::oldEngineStreamOfHeads()
{
    const QByteArray heads = streamOfHeads(CMD_FUNCTION);
    HostilePeer peer(QStringLiteral("127.0.0.131"), 4005);
    peer.onData = [&heads](QTcpSocket *socket, const QByteArray &) { socket->write(heads); };
    QVERIFY(peer.start());

    VzFirmwareUpdater engine(false);
    QList<bool> ends;
    QObject::connect(&engine, &VzFirmwareUpdater::sglDSPChanged, [&ends](bool ok) { ends << ok; });
    engine.setReconnectInterval(50);
    engine.setConnectTimeout(kReplyMs);
    engine.setPacketTimeout(kReplyMs);
    engine.setLastPacketTimeout(kReplyMs);
    engine.setHost(peer.ip(), peer.port());
    LoopWatch watch;
    QElapsedTimer clock;
    clock.start();
    engine.loadData(FakeUpgradeServer::makeImage(8000));
    QTRY_VERIFY_WITH_TIMEOUT(!ends.isEmpty(), kReplyMs + 3000);
    QVERIFY2(clock.elapsed() < 150 + kReplyMs + 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ends, QList<bool>({false}));
    QVERIFY2(watch.longestGapMs() < 500, qPrintable(QString::number(watch.longestGapMs())));
    QVERIFY(engine.bufferedBytes() < 12);
    clock.restart();
    engine.stop();
    QVERIFY(clock.elapsed() < 200);
}

void tst_upgradehostile::droppingPeerEndsOnce_data()
{
    QTest::addColumn<int>("dropOn"); // 0 on connection, 1 after the query, 2 after the confirm
    QTest::newRow("drops every connection at once") << 0;
    QTest::newRow("drops after every query") << 1;
    QTest::newRow("drops after every confirm") << 2;
}

void tst_upgradehostile::droppingPeerEndsOnce()
{
    QFETCH(int, dropOn);

    HostilePeer peer(QStringLiteral("127.0.0.%1").arg(132 + dropOn), UPGRADE_PORT);
    peer.onConnection = [dropOn](QTcpSocket *socket) {
        if (dropOn == 0)
            socket->disconnectFromHost();
    };
    peer.onData = [dropOn](QTcpSocket *socket, const QByteArray &data) {
        const int type = data.size() >= 14 ? quint8(data.at(12)) : -1;
        if (dropOn == 2 && type == UPG_GET_PROTOCOL) {
            socket->write(queryReply(1024, UPG_OK));
            return;
        }
        socket->disconnectFromHost();
    };
    QVERIFY(peer.start());

    VzFirmwareUpdaterNew engine;
    QList<bool> ends;
    QList<int> codes;
    QObject::connect(&engine, &VzFirmwareUpdaterNew::sglDSPChanged, [&ends](bool ok) { ends << ok; });
    QObject::connect(&engine, &VzFirmwareUpdaterNew::sglErrorState, [&codes](uchar c) { codes << c; });
    engine.setReconnectInterval(100);
    engine.setHost(peer.ip(), UPGRADE_PORT);   // the reply time-outs keep their 20 s
    QElapsedTimer clock;
    clock.start();
    engine.loadData(FakeUpgradeServer::makeImage(8000), true);
    // Each attempt: 100 ms to reconnect, 100 ms to the first packet.
    const int bound = (VzFirmwareUpdaterNew::MAX_LOST_CONNECTIONS + 1) * 200 + 2000;
    QTRY_VERIFY_WITH_TIMEOUT(!ends.isEmpty(), bound);
    QVERIFY2(clock.elapsed() < bound, qPrintable(QString::number(clock.elapsed())));
    QTest::qWait(500);   // no second end, no further connection
    QCOMPARE(ends, QList<bool>({false}));
    QCOMPARE(codes, QList<int>({int(UPG_CONNECTION_LOST)}));
    QCOMPARE(peer.connections(), VzFirmwareUpdaterNew::MAX_LOST_CONNECTIONS + 1);
    QVERIFY(!VzFirmwareUpdaterNew::errorText(UPG_CONNECTION_LOST).isEmpty());
}

QTEST_MAIN(tst_upgradehostile)
#include "tst_upgradehostile.moc"
