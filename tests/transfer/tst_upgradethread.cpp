/*
 * Runs VzUpgradeThread the way its owners do, against a FakeUpgradeServer on loopback and once
 * behind a FakeDevice that forwards upgrade frames to it. Owner shortens the thread's intervals
 * and records progress, error codes and end results. On the end signal it stops the run, quits the
 * thread's loop and waits for it. Owner::run sets a file or an in-memory image, then polls the
 * event loop until the first event and 150 ms more. The tests check the events, the thread signals
 * arrive on, the image the server built and the connection count across repeated runs, unusable
 * files, lost connections and a stop or delete mid-run.
 */
#include "transfer/vzupgradethread.h"
#include "vzBaseTool/stframeheader.h"
#include "fakedevice.h"
#include "fakeupgradeserver.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

// The upgrade worker thread, driven as its owners drive it, against the
// fake upgrade server on 127.0.0.60-69.
class tst_upgradethread : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void upgradeTwice_data();
    void upgradeTwice();
    void sameFileEndsBeforeCode();
    void eitherProtocolBesideTheDevicePort();
    void unusableFile_data();
    void unusableFile();
    void givenImage_data();
    void givenImage();
    void ownerStopEndsRun_data();
    void ownerStopEndsRun();

private:
    QString writeImage(const QString &name, const QByteArray &image);
    QTemporaryDir m_dir;
};

namespace {

// An owner as the main window and the batch page are: it records what the
// thread reports and, on the end, stops the run and waits for the thread.
struct Owner {
    VzUpgradeThread thread;
    QStringList events;
    QList<int> progress;
    // Latches true if any slot below runs off the application's main thread.
    bool wrongThread = false;

    Owner()
    {
        // A 50 ms reconnect and a 600 ms error interval keep failing runs short.
        thread.setReconnectInterval(50);
        thread.setErrorInterval(600);
        QObject::connect(&thread, &VzUpgradeThread::sglDSPSendValue, [this](int p) {
            wrongThread |= QThread::currentThread() != qApp->thread();
            progress << p;
        });
        QObject::connect(&thread, &VzUpgradeThread::sglErrorState, [this](uchar c) {
            wrongThread |= QThread::currentThread() != qApp->thread();
            events << QStringLiteral("code %1").arg(c);
        });
        // The owner's order: tell the run to stop, end the thread's event loop, then block until
        // it has finished, so isFinished holds once run returns.
        QObject::connect(&thread, &VzUpgradeThread::sglDSPChanged, [this](bool ok) {
            wrongThread |= QThread::currentThread() != qApp->thread();
            events << (ok ? QStringLiteral("ok") : QStringLiteral("failed"));
            emit thread.sglStop();
            thread.quit();
            thread.wait();
        });
    }

    // Starts a run and waits for its end and a quiet moment after it.
    void run(const QString &ip, quint16 port, bool newProtocol, const QString &path)
    {
        thread.setFile(path);
        start(ip, port, newProtocol);
    }
    // The same with an image that the owner has read.
    void run(const QString &ip, quint16 port, bool newProtocol, const QByteArray &image)
    {
        thread.setImage(image);
        start(ip, port, newProtocol);
    }
    void start(const QString &ip, quint16 port, bool newProtocol)
    {
        // Cleared per run, so one Owner serves several runs in a row.
        events.clear();
        progress.clear();
        thread.setParams(ip, port, newProtocol, true);
        thread.start();
        QElapsedTimer clock;
        clock.start();
        // Waits for the first event; the extra 150 ms catches what follows it, such as an error
        // code after ok.
        while (events.isEmpty() && clock.elapsed() < 10000)
            QTest::qWait(5);
        QTest::qWait(150);
    }
};

} // namespace

void tst_upgradethread::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Returns an empty string when the file cannot be opened or written in full, which callers check.
QString tst_upgradethread::writeImage(const QString &name, const QByteArray &image)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(image) != image.size())
        return QString();
    return path;
}

void tst_upgradethread::upgradeTwice_data()
{
    QTest::addColumn<bool>("newProtocol");
    QTest::addColumn<quint16>("givenPort");
    QTest::addColumn<quint16>("serverPort");

    // The old protocol keeps the given port; the new one always uses 4003.
    QTest::newRow("old protocol on port 4103") << false << quint16(4103) << quint16(4103);
    // Giving 4001 while the server listens only on 4003 shows that the new protocol ignores the
    // given port.
    QTest::newRow("new protocol, port 4001 given") << true << quint16(4001) << quint16(4003);
}

void tst_upgradethread::upgradeTwice()
{
    QFETCH(bool, newProtocol);
    QFETCH(quint16, givenPort);
    QFETCH(quint16, serverPort);

    // 3 * 2560 + 1 bytes make four packets, so progress runs 25, 50, 75, 100.
    const QByteArray image = FakeUpgradeServer::makeImage(3 * 2560 + 1, 3);
    const QString path = writeImage(QStringLiteral("twice.bin"), image);
    QVERIFY(!path.isEmpty());

    // One Owner and thread for both rounds: the second round restarts a thread that has already
    // finished.
    Owner owner;
    for (int round = 1; round <= 2; ++round) {
        // A fresh device each time, so that the second run transfers again.
        FakeUpgradeServer server(QStringLiteral("127.0.0.60"), serverPort,
                                 newProtocol ? FakeUpgradeServer::NewProtocol : FakeUpgradeServer::OldProtocol);
        QVERIFY(server.start());
        owner.run(server.ip(), givenPort, newProtocol, path);

        QCOMPARE(owner.events, QStringList{QStringLiteral("ok")});
        QVERIFY(!owner.wrongThread);
        QVERIFY(owner.thread.isFinished());
        QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
        QCOMPARE(server.image(), image);
        // Progress of each run counts up from its start (0 is not reported) and ends at 100.
        QCOMPARE(owner.progress, (QList<int>{25, 50, 75, 100}));
    }
}

// A device as vzfakedevice simulates it: one upgrade server for both
// protocols on port 4003, which also takes the old protocol's packets that
// reach the device port (4001) beside the parameter frames.
void tst_upgradethread::eitherProtocolBesideTheDevicePort()
{
    const QString ip = QStringLiteral("127.0.3.60");
    FakeDevice device(ip, DEVICE_PORT);
    FakeUpgradeServer server(ip, UPGRADE_PORT, FakeUpgradeServer::EitherProtocol);
    // Frames the device does not handle itself reach this fallback; only those whose fifth byte is
    // CMD_UPGRADE go to the upgrade server, together with the device's socket.
    device.setFallback([&server](QTcpSocket *socket, const QByteArray &frame) {
        if (quint8(frame.at(4)) == CMD_UPGRADE)
            server.serveFrame(socket, frame);
    });
    QVERIFY(device.start());
    QVERIFY(server.start());

    const struct {
        bool newProtocol;
        quint16 port;
        quint32 seed;
    } runs[] = {{false, DEVICE_PORT, 11}, {true, DEVICE_PORT, 12}, {false, UPGRADE_PORT, 13}, {true, UPGRADE_PORT, 14}};
    Owner owner;
    // One server for all four runs; its completion and image are checked after each.
    for (const auto &run : runs) {
        const QByteArray image = FakeUpgradeServer::makeImage(3 * 2560 + 1, run.seed);
        const QString path = writeImage(QStringLiteral("either%1.bin").arg(run.seed), image);
        QVERIFY(!path.isEmpty());
        owner.run(ip, run.port, run.newProtocol, path);
        const QString what = QStringLiteral("%1 protocol, port %2").arg(run.newProtocol ? "new" : "old").arg(run.port);
        QVERIFY2(owner.events == QStringList{QStringLiteral("ok")}, qPrintable(what + ": " + owner.events.join(", ")));
        QVERIFY2(server.errors().isEmpty(), qPrintable(what + ": " + server.errors().join('\n')));
        QVERIFY2(server.complete() && server.image() == image, qPrintable(what));
    }
    // Only upgrade packets reached the server through the device port.
    for (const QByteArray &frame : device.receivedFrames())
        QCOMPARE(quint8(frame.at(4)), quint8(CMD_UPGRADE));
}

void tst_upgradethread::sameFileEndsBeforeCode()
{
    FakeUpgradeServer server(QStringLiteral("127.0.0.61"), UPGRADE_PORT, FakeUpgradeServer::NewProtocol);
    // The scripted query result 70 ends the run before any data packet goes out.
    server.script().queryResults = {70};
    QVERIFY(server.start());
    const QString path = writeImage(QStringLiteral("same.bin"), FakeUpgradeServer::makeImage(5000));

    Owner owner;
    owner.run(server.ip(), UPGRADE_PORT, true, path);
    // The success comes first and the code after it, caught during the 150 ms quiet wait.
    QCOMPARE(owner.events, (QStringList{QStringLiteral("ok"), QStringLiteral("code 70")}));
    QVERIFY(owner.progress.isEmpty());
    QVERIFY(server.dataPackets().isEmpty());
}

void tst_upgradethread::unusableFile_data()
{
    QTest::addColumn<bool>("newProtocol");
    QTest::addColumn<QString>("path");

    const QString missing = m_dir.filePath(QStringLiteral("missing.bin"));
    // 11 bytes, one short of the 12-byte head.
    const QString shortImage = writeImage(QStringLiteral("short.bin"), FakeUpgradeServer::makeImage(11));
    QTest::newRow("old protocol, no such file") << false << missing;
    QTest::newRow("new protocol, no such file") << true << missing;
    QTest::newRow("old protocol, shorter than its head") << false << shortImage;
    QTest::newRow("new protocol, shorter than its head") << true << shortImage;
}

void tst_upgradethread::unusableFile()
{
    QFETCH(bool, newProtocol);
    QFETCH(QString, path);

    FakeUpgradeServer server(QStringLiteral("127.0.0.62"), UPGRADE_PORT,
                             newProtocol ? FakeUpgradeServer::NewProtocol : FakeUpgradeServer::OldProtocol);
    QVERIFY(server.start());
    Owner owner;
    owner.run(server.ip(), UPGRADE_PORT, newProtocol, path);
    QCOMPARE(owner.events, QStringList{QStringLiteral("failed")});   // and no code
    QVERIFY(owner.thread.isFinished());
    // The file is rejected before any connection is made.
    QCOMPARE(server.connectionCount(), 0);
}

void tst_upgradethread::givenImage_data()
{
    QTest::addColumn<bool>("newProtocol");
    QTest::addColumn<int>("dropAfter");
    QTest::newRow("old protocol") << false << 0;
    QTest::newRow("new protocol") << true << 0;
    QTest::newRow("new protocol, connection lost and resumed") << true << 2;
}

void tst_upgradethread::givenImage()
{
    // An image handed over by the owner goes out as given, with no file
    // behind it, also after a lost connection.
    QFETCH(bool, newProtocol);
    QFETCH(int, dropAfter);
    // Four packets, the last of 5 bytes.
    const QByteArray image = FakeUpgradeServer::makeImage(3 * 2560 + 5, 4);
    // The thread is always given DEVICE_PORT: the old protocol uses it, while the new one moves to
    // UPGRADE_PORT.
    FakeUpgradeServer server(QStringLiteral("127.0.0.63"), newProtocol ? UPGRADE_PORT : DEVICE_PORT,
                             newProtocol ? FakeUpgradeServer::NewProtocol : FakeUpgradeServer::OldProtocol);
    // With 0 one connection is expected; 2 closes the connection after packet 2, and success over
    // two connections shows the run picked up again after the loss.
    server.script().dropAfter = dropAfter;
    QVERIFY(server.start());

    Owner owner;
    owner.run(server.ip(), DEVICE_PORT, newProtocol, image);
    QCOMPARE(owner.events, QStringList{QStringLiteral("ok")});
    QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
    QCOMPARE(server.image(), image);
    QCOMPARE(server.connectionCount(), dropAfter ? 2 : 1);
}

void tst_upgradethread::ownerStopEndsRun_data()
{
    QTest::addColumn<bool>("newProtocol");
    QTest::addColumn<bool>("deleteRunning");

    QTest::newRow("old protocol, stop, quit, wait") << false << false;
    QTest::newRow("new protocol, stop, quit, wait") << true << false;
    QTest::newRow("old protocol, owner deleted") << false << true;
    QTest::newRow("new protocol, owner deleted") << true << true;
}

void tst_upgradethread::ownerStopEndsRun()
{
    QFETCH(bool, newProtocol);
    QFETCH(bool, deleteRunning);

    // The device takes packet 1 and then says nothing: the run is stopped by its owner.
    FakeUpgradeServer server(QStringLiteral("127.0.0.63"), UPGRADE_PORT,
                             newProtocol ? FakeUpgradeServer::NewProtocol : FakeUpgradeServer::OldProtocol);
    // Packet 1 is received and never answered.
    server.script().silentFrom = 1;
    QVERIFY(server.start());
    const QString path = writeImage(QStringLiteral("stopped.bin"), FakeUpgradeServer::makeImage(3 * 2560));

    // On the heap so that one row can delete it while it runs.
    auto thread = new VzUpgradeThread;
    thread->setReconnectInterval(50);
    // 5 s, far above the 1 s the stop may take, so only the owner's action can end this run.
    thread->setErrorInterval(5000);
    QStringList events;
    // Any end result would land here; none is expected after a stop or delete.
    connect(thread, &VzUpgradeThread::sglDSPChanged, this, [&events](bool ok) { events << QString::number(ok); });
    thread->setParams(server.ip(), UPGRADE_PORT, newProtocol, true);
    thread->setFile(path);
    thread->start();
    // Waits until packet 1 is on the server, so the stop hits a run in progress.
    QTRY_COMPARE_WITH_TIMEOUT(server.dataPackets().size(), 1, 3000);
    QVERIFY(server.hasOpenConnection());

    QElapsedTimer clock;
    clock.start();
    if (deleteRunning) {
        delete thread;
        thread = nullptr;
    } else {
        emit thread->sglStop();
        thread->quit();
        QVERIFY(thread->wait(2000));
    }
    // Both the stop sequence and the destructor must return within 1 s although the device never
    // answers.
    QVERIFY(clock.elapsed() < 1000);
    // The engine closed its connection before it went, and reported nothing more.
    QTRY_VERIFY_WITH_TIMEOUT(!server.hasOpenConnection(), 1000);
    // Time for a late reconnect or end signal to show.
    QTest::qWait(200);
    // No second connection was opened after the stop.
    QCOMPARE(server.connectionCount(), 1);
    QVERIFY(events.isEmpty());
    // Null after the delete branch, so this deletes only the stopped thread.
    delete thread;
}

QTEST_MAIN(tst_upgradethread)
#include "tst_upgradethread.moc"
