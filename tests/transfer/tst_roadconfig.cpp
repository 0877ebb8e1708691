/*
 * Tests the lane-configuration (.rdc) file and its TCP transfer at three levels. The first is
 * LmRoadConfigVisitor's static save and load of the written and stream file forms, with their
 * refusal codes. The second runs downloads and commits through vzLmRoadConfigVisitorThread, driven
 * by LaneOwner against a FakeFileDevice whose script injects faults. The third drives the engine
 * directly. m_block is built once in initTestCase, and every transfer is compared against it. Each
 * device case uses its own loopback address so fake devices never share one. Downloads land in
 * folder/<ip with dots as underscores>/<same>.rdc, and commits read that same path.
 */
#include "transfer/lmroadconfigvisitor.h"
#include "transfer/vzlmroadconfigvisitorthread.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "fakefiledevice.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

// The lane-configuration file and its transfer, against the fake file device
// on 127.0.0.140-145.
class tst_roadconfig : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void saveThenLoad();
    void loadRefusals_data();
    void loadRefusals();
    void failedWriteKeepsTheOldFile();
    void downloadByteExact();
    void downloadFaults_data();
    void downloadFaults();
    void downloadNotSaved();
    void commitByteExact_data();
    void commitByteExact();
    void commitFaults_data();
    void commitFaults();
    void streamedDownload_data();
    void streamedDownload();
    void strayBytesChangeNothing();
    void oneAddressForBoardAndLane();

private:
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Holds the files of the file-format cases; transfer cases make their own temporary folders so
    // filesUnder sees only their output.
    QTemporaryDir m_dir;
    // The reference block of ROAD_CONFIG_SIZE bytes, whose last byte is its checksum. The commit
    // case shows the size: 129 packets of 1000 bytes plus a last one of 984 give 129984.
    QByteArray m_block;
};

namespace {

// An owner as the batch page is: it records every report and, on the first,
// ends the run.
struct LaneOwner {
    vzLmRoadConfigVisitorThread thread;
    QStringList reports;
    // Set if any report arrives off the GUI thread; it is ORed in, so one wrong report is enough
    // to fail.
    bool wrongThread = false;

    LaneOwner()
    {
        // 400 ms limits make the silence and trickle faults end within a fraction of run()'s 15 s
        // wait.
        thread.setLinkCheckTimeout(400);
        thread.setReplyTimeout(400);
        // Every report, success or error, stops the thread at once, so only the first report of a
        // run ends the transfer. Any later one still lands in reports and fails the single-entry
        // comparisons.
        auto note = [this](const QString &what) {
            wrongThread |= QThread::currentThread() != qApp->thread();
            reports << what;
            // quit() then wait() block the caller until the thread has finished, so the next run()
            // can start it again.
            thread.quit();
            thread.wait();
        };
        // Success reports are plain words. The error signals are prefixed "download: " or "commit:
        // " so a test can tell which direction failed from the text alone.
        QObject::connect(&thread, &vzLmRoadConfigVisitorThread::sglDownloadSucceed, [note] { note("downloaded"); });
        QObject::connect(&thread, &vzLmRoadConfigVisitorThread::sglCommitFinished, [note] { note("committed"); });
        QObject::connect(&thread, &vzLmRoadConfigVisitorThread::sglDownloadError,
                         [note](const QString &e) { note("download: " + e); });
        QObject::connect(&thread, &vzLmRoadConfigVisitorThread::sglCommitError,
                         [note](const QString &e) { note("commit: " + e); });
    }

    // Runs one transfer, waits for its report and a quiet moment after it.
    void run(const QString &ip, bool upload, const QString &folder)
    {
        // Cleared first so a report left over from an earlier run on the same owner cannot end the
        // wait loop.
        reports.clear();
        // Port 4001 is fixed; upload true runs a commit from the folder, false a download into it.
        thread.setParams(ip, 4001, upload, folder);
        thread.start();
        QElapsedTimer clock;
        clock.start();
        // Polls every 5 ms for up to 15 s. If nothing comes, reports stays empty and the caller's
        // comparison fails instead of hanging.
        while (reports.isEmpty() && clock.elapsed() < 15000)
            QTest::qWait(5);
        // The extra 500 ms after the first report lets a second, unwanted report (for example from
        // a late duplicate reply) arrive before the caller compares.
        QTest::qWait(500);
    }
};

// An unreadable or missing file gives an empty array, which never equals a non-empty expected
// file.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Relative paths of every file, hidden ones included, in all subfolders, sorted. A leftover
// temporary or partial file therefore shows up in the comparison.
QStringList filesUnder(const QString &dir)
{
    QStringList out;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

} // namespace

void tst_roadconfig::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_block = FakeFileDevice::makeRoadConfig(7);
    // Bytes that a text conversion would change.
    m_block[100] = '\0';
    m_block[101] = char(0xB5);
    // The checksum is recomputed after the edits above, so the block stays valid.
    m_block[ROAD_CONFIG_SIZE - 1] = char(FakeFileDevice::roadChecksum(m_block));
}

QString tst_roadconfig::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Returns an empty path if the file cannot be opened or is written short, which the caller
    // checks.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_roadconfig::saveThenLoad()
{
    const QString path = m_dir.filePath(QStringLiteral("saved.rdc"));
    // 1 means saved; the bytes on disk must match the written form produced by rdcFile().
    QCOMPARE(LmRoadConfigVisitor::saveConfigFile(path, m_block.constData()), 1);
    QCOMPARE(readAll(path), FakeFileDevice::rdcFile(m_block));

    // Filled with 'x' so a load that reports success without copying the block is caught by the
    // comparison.
    QByteArray loaded(ROAD_CONFIG_SIZE, 'x');
    QCOMPARE(LmRoadConfigVisitor::loadConfigFile(path, loaded.data()), 1);
    QCOMPARE(loaded, m_block);

    // Saving again replaces the file.
    const QByteArray other = FakeFileDevice::makeRoadConfig(8);
    // A second save over an existing file must leave exactly the new content, with nothing of the
    // old left over.
    QCOMPARE(LmRoadConfigVisitor::saveConfigFile(path, other.constData()), 1);
    QCOMPARE(readAll(path), FakeFileDevice::rdcFile(other));
}

void tst_roadconfig::loadRefusals_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("result");

    // Three copies of the written form, each with one header byte changed (13, 11 and 10), each
    // expected to be refused with -2.
    const QByteArray written = FakeFileDevice::rdcFile(m_block);
    QByteArray byte13 = written;
    byte13[13] = 1;
    QByteArray noNul = written;
    noNul[11] = ' ';
    QByteArray tag = written;
    tag[10] = 'H';

    QTest::newRow("written form") << written << 1;
    QTest::newRow("stream form") << FakeFileDevice::rdcStreamFile("ROAD_CONFIG", m_block) << 1;
    // The stream form tolerates trailing bytes after the block.
    QTest::newRow("stream form, bytes after the block")
        << FakeFileDevice::rdcStreamFile("ROAD_CONFIG", m_block) + QByteArray(50, 'z') << 1;
    QTest::newRow("written form, byte 13 not zero") << byte13 << -2;
    QTest::newRow("written form, no NUL after the tag") << noNul << -2;
    QTest::newRow("written form, tag one letter off") << tag << -2;
    QTest::newRow("stream form, tag one letter off") << FakeFileDevice::rdcStreamFile("ROAD_CONFIH", m_block) << -2;
    // Codes seen here: -1 missing file, -2 a bad header or size, -3 a stream whose block is short.
    // 129983 is one byte less than the 129984-byte block.
    QTest::newRow("stream form, 129983 bytes") << FakeFileDevice::rdcStreamFile("ROAD_CONFIG", m_block.left(129983))
                                               << -3;
    QTest::newRow("stream form, cut inside the block")
        << FakeFileDevice::rdcStreamFile("ROAD_CONFIG", m_block).left(1000) << -3;
    QTest::newRow("stream form, string length past the end") << QByteArray::fromHex("7fffffff0052") << -2;
    QTest::newRow("empty file") << QByteArray() << -2;
    // The written form has a fixed size: even one byte short is a header-level refusal (-2), not
    // the -3 of a short stream.
    QTest::newRow("written form less one byte") << written.left(ROAD_FILE_SIZE - 1) << -2;
}

void tst_roadconfig::loadRefusals()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, result);
    const QString path = writeFile(QStringLiteral("refusal.rdc"), bytes);
    QVERIFY(!path.isEmpty());
    QByteArray loaded(ROAD_CONFIG_SIZE, 'x');
    QCOMPARE(LmRoadConfigVisitor::loadConfigFile(path, loaded.data()), result);
    // The block is only compared on success; after a refusal its content is left unchecked.
    if (result == 1)
        QCOMPARE(loaded, m_block);
    // Every row also checks that a path with no file gives -1.
    QCOMPARE(LmRoadConfigVisitor::loadConfigFile(m_dir.filePath(QStringLiteral("missing.rdc")), loaded.data()), -1);
}

void tst_roadconfig::failedWriteKeepsTheOldFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lane.rdc"));
    const QByteArray old = FakeFileDevice::rdcFile(FakeFileDevice::makeRoadConfig(3));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(old), qint64(old.size()));
    }

    // Writes past 64 KiB fail while the limit holds.
    rlimit saved;
    // The current limit is kept so it can be restored after the save.
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of killing the test
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 65536 bytes is about half the size of the written file, so the save fails partway through.
    small.rlim_cur = 65536;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const int result = LmRoadConfigVisitor::saveConfigFile(path, m_block.constData());
    // The limit and handler are restored before any QCOMPARE. A failing QCOMPARE returns from the
    // function and would leave the process unable to write large files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // -2 is a failed write. The old content must survive intact, and no temporary file may remain
    // beside it.
    QCOMPARE(result, -2);
    QCOMPARE(readAll(path), old);
    QCOMPARE(filesUnder(dir.path()), QStringList{QStringLiteral("lane.rdc")});

    // A place that cannot be opened: the path is a folder.
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("folder.rdc"))));
    // -1 is a file that cannot be opened, here because a folder has that name.
    QCOMPARE(LmRoadConfigVisitor::saveConfigFile(dir.filePath(QStringLiteral("folder.rdc")), m_block.constData()), -1);
}

void tst_roadconfig::downloadByteExact()
{
    FakeFileDevice device(QStringLiteral("127.0.0.140"));
    device.roadConfig = m_block;
    QVERIFY(device.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    // Default script: the block is served in the device's normal packet size.
    LaneOwner owner;
    owner.run(device.ip(), false, folder.path());
    QCOMPARE(owner.reports, QStringList{QStringLiteral("downloaded")});
    QVERIFY(!owner.wrongThread);
    QVERIFY2(device.errors().isEmpty(), qPrintable(device.errors().join('\n')));

    // One request per packet: 1, a middle one, the last, and all between.
    const QList<QByteArray> frames = device.frames();
    // One request frame per packet, ROAD_COMMIT_PACKETS (130) in all. Frame index 66 is packet 67,
    // since frames are numbered from 1.
    QCOMPARE(frames.size(), ROAD_COMMIT_PACKETS);
    QCOMPARE(frames.first(), QByteArray::fromHex("55aa5aa5020101010400000002000100"));
    QCOMPARE(frames.at(66), FakeFileDevice::laneDownloadRequest(67));
    QCOMPARE(frames.last(), QByteArray::fromHex("55aa5aa5020101820400000002000100"));
    // Every request is checked in order, so a skipped, repeated or reordered request fails.
    for (int k = 1; k <= frames.size(); ++k)
        QCOMPARE(frames.at(k - 1), FakeFileDevice::laneDownloadRequest(k));

    const QString file = folder.filePath(QStringLiteral("127_0_0_140/127_0_0_140.rdc"));
    // The download creates exactly one file in a per-address folder, named from the IP with dots
    // replaced by underscores.
    QCOMPARE(filesUnder(folder.path()), QStringList{QStringLiteral("127_0_0_140/127_0_0_140.rdc")});
    QCOMPARE(readAll(file), FakeFileDevice::rdcFile(m_block));
}

void tst_roadconfig::downloadFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("report");

    // Both a wrong packet number and a short block give the same size-mismatch message. The error
    // flag gives the packet-number message.
    QTest::newRow("wrong packet number") << "wrong number at 3" << "download: 下载车道数据文件大小不匹配";
    QTest::newRow("error flag") << "error at 2" << "download: 下载车道收到数据包序号错误";
    QTest::newRow("bad block checksum") << "bad checksum" << "download: 下载车道校验错误";
    QTest::newRow("short block") << "short" << "download: 下载车道数据文件大小不匹配";
    QTest::newRow("silence") << "silent from 5" << "download: 下载车道等待数据超时";
    QTest::newRow("reply trickling in") << "trickle at 1" << "download: 下载车道等待数据超时";
    QTest::newRow("dropped connection") << "drop at 4" << "download: 下载车道连接错误";
    QTest::newRow("no device") << "no device" << "download: 下载车道连接错误";
    // The last two rows inject disturbances the transfer must absorb, so they still expect
    // success.
    QTest::newRow("split replies, noise frames and junk") << "noisy" << "downloaded";
    QTest::newRow("duplicate of the last reply") << "late duplicate" << "downloaded";
}

void tst_roadconfig::downloadFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, report);

    FakeFileDevice device(QStringLiteral("127.0.0.141"));
    device.roadConfig = m_block;
    auto &s = device.script();
    // 4000-byte packets: 32 × 4000 = 128000, plus a last packet of 1984 bytes, gives 33.
    s.lanePacketSize = 4000;   // 33 packets, to keep the run short
    if (fault == "wrong number at 3")
        s.laneWrongNumberAt = 3;
    else if (fault == "error at 2")
        s.laneErrorAt = 2;
    else if (fault == "bad checksum")
        s.laneBadChecksum = true;
    else if (fault == "short")
        s.laneShortBy = 1;
    else if (fault == "silent from 5")
        s.silentFrom = 5;
    else if (fault == "drop at 4")
        s.dropAt = 4;
    else if (fault == "trickle at 1") {
        // Each byte well within the reply limit, the whole reply far beyond it.
        for (int i = 0; i < 300; ++i)
            s.replyChunks << 1;
        // 300 one-byte pieces 100 ms apart take about 30 s. Each gap is under the 400 ms reply
        // timeout, but the whole reply is not, so the timeout must cover the complete reply, not
        // the gap between bytes.
        s.chunkDelayMs = 100;
    } else if (fault == "noisy") {
        // Replies are cut into pieces of 3, 14, 1 and 500 bytes, so the frame head itself is
        // split.
        s.replyChunks = {3, 14, 1, 500};
        s.chunkDelayMs = 2;
        // A partial head arrives before the real reply, so the reader must resynchronise on the
        // next full head.
        s.junkBefore = QByteArray::fromHex("55aa5a0000");
        s.noiseFrames = QByteArray::fromHex("55aa5aa5010101010400e803000000ff")   // another command
                        + QByteArray::fromHex("55aa5aa502010101020000000000");    // too short for its head
    } else if (fault == "late duplicate") {
        // Packet 33 is the last one at this packet size; its copy arrives 100 ms after the run's
        // report, within the 500 ms quiet wait.
        s.lateDuplicateOf = 33;
        s.lateDuplicateDelayMs = 100;
    }
    // The "no device" row leaves the device unstarted, so the connection is refused.
    if (fault != "no device")
        QVERIFY(device.start());

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    LaneOwner owner;
    owner.run(device.ip(), false, folder.path());
    QCOMPARE(owner.reports, QStringList{report});
    QVERIFY(!owner.wrongThread);
    QVERIFY2(device.errors().isEmpty(), qPrintable(device.errors().join('\n')));
    // On success the file must be byte-exact; on any failure no file may be left behind, not even
    // a partial one.
    if (report == "downloaded")
        QCOMPARE(readAll(folder.filePath(QStringLiteral("127_0_0_141/127_0_0_141.rdc"))),
                 FakeFileDevice::rdcFile(m_block));
    else
        QCOMPARE(filesUnder(folder.path()), QStringList());
}

void tst_roadconfig::downloadNotSaved()
{
    FakeFileDevice device(QStringLiteral("127.0.0.142"));
    device.roadConfig = m_block;
    // 20000-byte packets: six full packets plus one of 9984 bytes, so the download finishes
    // quickly before the save fails.
    device.script().lanePacketSize = 20000;
    QVERIFY(device.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The lane file's place is taken by a folder.
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("127_0_0_142/127_0_0_142.rdc"))));

    LaneOwner owner;
    owner.run(device.ip(), false, folder.path());
    // The block arrives but cannot be written, because a folder already has the file's name. The
    // run reports that and leaves no file.
    QCOMPARE(owner.reports, QStringList{QStringLiteral("download: 下载成功，保存失败")});
    QCOMPARE(filesUnder(folder.path()), QStringList());
}

void tst_roadconfig::commitByteExact_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<int>("replyCmd");
    // The commit accepts either 0x12 or 0x22 as the reply command; each row pairs one with one
    // file form.
    QTest::newRow("written form, replies 0x12") << "written" << 0x12;
    QTest::newRow("stream form, replies 0x22") << "stream" << 0x22;
}

void tst_roadconfig::commitByteExact()
{
    QFETCH(QString, form);
    QFETCH(int, replyCmd);

    // The file's last byte is wrong: the commit sends the block's checksum there.
    QByteArray inFile = m_block;
    // Adding 1 through quint8 wraps 0xFF to 0x00, so the stored byte always differs from the real
    // checksum.
    inFile[ROAD_CONFIG_SIZE - 1] = char(quint8(inFile.at(ROAD_CONFIG_SIZE - 1)) + 1);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("127_0_0_143"))));
    {
        QFile f(folder.filePath(QStringLiteral("127_0_0_143/127_0_0_143.rdc")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(form == "written" ? FakeFileDevice::rdcFile(inFile)
                                  : FakeFileDevice::rdcStreamFile("ROAD_CONFIG", inFile));
    }

    FakeFileDevice device(QStringLiteral("127.0.0.143"));
    device.script().commitReplyCmd = quint8(replyCmd);
    QVERIFY(device.start());
    LaneOwner owner;
    owner.run(device.ip(), true, folder.path());
    QCOMPARE(owner.reports, QStringList{QStringLiteral("committed")});
    QVERIFY2(device.errors().isEmpty(), qPrintable(device.errors().join('\n')));

    // The device assembles the block it received. It must equal m_block, so the commit has put the
    // correct checksum back in the last byte.
    QCOMPARE(device.committedBlock(), m_block);
    const QList<QByteArray> frames = device.frames();
    QCOMPARE(frames.size(), ROAD_COMMIT_PACKETS);
    // The first two, the last two, and packets 66 and 67. Packet 67 starts at 66000, the first
    // offset past 65535, where the 16-bit field wraps to 66000 − 65536 = 464.
    for (int k : {1, 2, 66, 67, 129, 130})
        QCOMPARE(frames.at(k - 1), FakeFileDevice::laneCommitPacket(m_block, k));
    // The last packet: 984 bytes, length 988, offset field 63464 (129000 cut to 16 bits).
    const QByteArray last = frames.last();
    QCOMPARE(last.size(), 16 + 984);
    QCOMPARE(last.mid(4, 12), QByteArray::fromHex("22018282dc03e8f702000100"));
    QCOMPARE(frames.at(66).mid(10, 2), QByteArray::fromHex("d001"));   // packet 67: 464
}

void tst_roadconfig::commitFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("packets");

    // packets is how many commit packets the device received. A rejected packet 5 still counts,
    // but a drop at 7 leaves only 6.
    QTest::newRow("refused packet") << "reject at 5" << "commit: 上传车道收到无效回复" << 5;
    QTest::newRow("silence") << "silent from 3" << "commit: 上传车道等待回复超时" << 3;
    QTest::newRow("dropped connection") << "drop at 7" << "commit: 上传车道连接错误" << 6;
    QTest::newRow("replies of 15 bytes, then the 16th") << "split 15" << "committed" << 130;
    QTest::newRow("no lane file") << "no file" << "commit: 加载配置文件错误" << 0;
    QTest::newRow("lane file refused") << "bad file" << "commit: 加载配置文件错误" << 0;
}

void tst_roadconfig::commitFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, report);
    QFETCH(int, packets);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // "no file" writes nothing, so the commit fails at loading before any connection.
    if (fault != "no file") {
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("127_0_0_144"))));
        QFile f(folder.filePath(QStringLiteral("127_0_0_144/127_0_0_144.rdc")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes = FakeFileDevice::rdcFile(m_block);
        // One header byte changed, so the file load refuses it as in the loadRefusals rows.
        if (fault == "bad file")
            bytes[14] = 1;
        f.write(bytes);
    }
    FakeFileDevice device(QStringLiteral("127.0.0.144"));
    auto &s = device.script();
    if (fault == "reject at 5")
        s.commitRejectAt = 5;
    else if (fault == "silent from 3")
        s.silentFrom = 3;
    else if (fault == "drop at 7")
        s.dropAt = 7;
    else if (fault == "split 15") {
        // Each 16-byte reply arrives as 15 bytes and then its last byte, so the commit must wait
        // for the complete frame before judging it.
        s.replyChunks = {15};
        s.chunkDelayMs = 1;
    }
    QVERIFY(device.start());

    LaneOwner owner;
    owner.run(device.ip(), true, folder.path());
    QCOMPARE(owner.reports, QStringList{report});
    QCOMPARE(device.commitPackets().size(), packets);
    // When the file cannot be loaded, the commit must not even connect to the device.
    if (packets == 0)
        QCOMPARE(device.connectionCount(), 0);
    QVERIFY2(device.errors().isEmpty(), qPrintable(device.errors().join('\n')));
}

void tst_roadconfig::streamedDownload_data()
{
    QTest::addColumn<QString>("fault");
    // Each row lists the reports expected from one download: -1 for success, otherwise the error
    // code.
    QTest::addColumn<QList<int>>("reports");   // codes; -1 success

    QTest::newRow("whole block") << "" << QList<int>{-1};
    QTest::newRow("packet checksum") << "sum at 5" << QList<int>{ROAD_DL_CHECKSUM};
    QTest::newRow("error flag") << "error at 4" << QList<int>{ROAD_DL_BAD_PACKET};
    QTest::newRow("packet number") << "wrong number at 6" << QList<int>{ROAD_DL_SIZE};
    QTest::newRow("short block") << "short" << QList<int>{ROAD_DL_SIZE};
}

void tst_roadconfig::streamedDownload()
{
    QFETCH(QString, fault);
    QFETCH(QList<int>, reports);

    FakeFileDevice device(QStringLiteral("127.0.0.145"));
    device.roadConfig = m_block;
    auto &s = device.script();
    // 3000-byte packets written in 7000-byte pieces, so packet frames straddle the reads.
    s.lanePacketSize = 3000;
    s.replyChunks = {7000, 7000, 7000};   // frames cut across writes
    s.chunkDelayMs = 2;
    if (fault == "sum at 5")
        s.laneBadPacketSumAt = 5;
    else if (fault == "error at 4")
        s.laneErrorAt = 4;
    else if (fault == "wrong number at 6")
        s.laneWrongNumberAt = 6;
    else if (fault == "short")
        s.laneShortBy = 10;
    QVERIFY(device.start());

    LmRoadConfigVisitor engine;
    engine.setReplyTimeout(400);
    QList<int> got;
    connect(&engine, &LmRoadConfigVisitor::sglDownloadSucceed, [&] { got << -1; });
    connect(&engine, &LmRoadConfigVisitor::sglDownloadError, [&](int code) { got << code; });
    // Uses the engine without the thread; reports are counted by the two lambdas above.
    engine.startDownload(device.ip(), device.port(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!got.isEmpty(), 10000);
    // A 300 ms pause after the first report lets a second report show up in got before the
    // comparison.
    QTest::qWait(300);
    QCOMPARE(got, reports);
    // The engine must be idle after either outcome.
    QVERIFY(!engine.isBusy());
    // Exactly one request is sent whatever the fault, so the whole block is streamed without
    // further requests.
    QCOMPARE(device.frames(), QList<QByteArray>{QByteArray::fromHex("55aa5aa5020101010400 0a00 06000103")});
    if (got == QList<int>{-1})
        QCOMPARE(engine.roadConfig(), m_block);
}

void tst_roadconfig::strayBytesChangeNothing()
{
    // No transfer: a reply changes nothing.
    LmRoadConfigVisitor engine;
    // One counter for all four report signals, so any report at all fails the checks below.
    int reports = 0;
    connect(&engine, &LmRoadConfigVisitor::sglDownloadSucceed, [&] { ++reports; });
    connect(&engine, &LmRoadConfigVisitor::sglDownloadError, [&] { ++reports; });
    connect(&engine, &LmRoadConfigVisitor::sglCommitFinished, [&] { ++reports; });
    connect(&engine, &LmRoadConfigVisitor::sglCommitError, [&] { ++reports; });
    QByteArray reply = QByteArray::fromHex("55aa5aa50201828204000000020001ff");
    engine.receiveBytes(reply);
    QCOMPARE(reports, 0);
    // With no transfer running, the incoming bytes are dropped rather than buffered.
    QCOMPARE(engine.bufferedBytes(), 0);

    // While a request is outstanding: bytes without a frame head are not
    // kept beyond a possible partial head, and a head whose length field is
    // shorter than its own head is passed over.
    engine.startDownload(QStringLiteral("127.0.0.159"), 1, 0);
    engine.sltConnected();
    engine.sltSendTimeout();
    // 100000 bytes with no head are dropped. Only the trailing 3 bytes, a possible start of a
    // head, stay buffered.
    engine.receiveBytes(QByteArray(100000, 'x') + QByteArray::fromHex("55aa5a"));
    QCOMPARE(engine.bufferedBytes(), 3);
    // These bytes complete the head, but its length field is smaller than the head itself. It is
    // skipped without a report, and the engine stays busy.
    engine.receiveBytes(QByteArray::fromHex("a5020101010000000000000000000000"));
    QCOMPARE(reports, 0);
    QVERIFY(engine.isBusy());
}

void tst_roadconfig::oneAddressForBoardAndLane()
{
    // A device that answers board reads and serves its lane block on one port.
    FakeDevice device(QStringLiteral("127.0.0.154"));
    const QByteArray board = FakeBlocks::radarBoardBlock(4);
    // The device answers command 0x01 with the board block, on the same address that serves the
    // lane file.
    device.setReply(0x01, board);
    FakeFileDevice files(device.ip());
    files.roadConfig = m_block;
    files.script().lanePacketSize = 30000;
    // The lane file is served through the same FakeDevice, on its port.
    files.serveOn(device);
    QVERIFY(device.start());

    QTcpSocket socket;
    QByteArray answer;
    connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    socket.connectToHost(device.ip(), device.port());
    QTRY_COMPARE(socket.state(), QAbstractSocket::ConnectedState);
    socket.write(FakeBlocks::header(0x01, 0));
    // The board read must return the board block exactly, with no lane data mixed in.
    QTRY_COMPARE(answer, board);
    // This connection is closed before the lane download opens its own.
    socket.abort();

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    LaneOwner owner;
    owner.run(device.ip(), false, folder.path());
    QCOMPARE(owner.reports, QStringList{QStringLiteral("downloaded")});
    QCOMPARE(readAll(folder.filePath(QStringLiteral("127_0_0_154/127_0_0_154.rdc"))), FakeFileDevice::rdcFile(m_block));
    // The file device's script recorded no protocol error while sharing the port.
    QVERIFY2(files.errors().isEmpty(), qPrintable(files.errors().join('\n')));
}

QTEST_MAIN(tst_roadconfig)
#include "tst_roadconfig.moc"
