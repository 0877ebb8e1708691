/*
 * Exercises transfers of control-unit configuration files: backups of every file type, and
 * green-wave download and upload of ControlSet.xml and GreenRoad.xml. Refused, partial, missing
 * and malformed replies are covered too. Most tests run vzVortaFileThread through FileOwner
 * against a FakeFileDevice that serves or receives files and records the frames it got. FileOwner
 * records every log line and, on the finished signal, stops the run, quits the loop and waits for
 * the thread. Checks compare exact log lines, the files written under a temporary folder and the
 * bytes that reached the device. namesAndTexts and strayFrames use vzVortaFileGet directly, the
 * first for its name tables, the second feeding bytes with no device.
 */
#include "transfer/vzvortafileget.h"
#include "transfer/vzvortafilethread.h"
#include "fakefiledevice.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

// Control-unit configuration files: backup, green-wave download and upload,
// against the fake file device on 127.0.0.146-155 and 127.0.0.157.
class tst_vortafile : public QObject
{
    Q_OBJECT
private slots:
    void namesAndTexts();
    void backupOfAllFiles();
    void deviceNamesStayInsideTheFolder_data();
    void deviceNamesStayInsideTheFolder();
    void refusedAndUnsavedFiles();
    void greenWaveRoundTrip_data();
    void greenWaveRoundTrip();
    void downloadPartsOutOfTurn_data();
    void downloadPartsOutOfTurn();
    void uploadParts_data();
    void uploadParts();
    void uploadMissingAndRefused();
    void replyWithNothingOutstanding();
    void transportFaults_data();
    void transportFaults();
    void strayFrames();
};

namespace {

// An owner as the batch page is: it shows every line and, at the end, stops
// the run and waits for the thread.
struct FileOwner {
    vzVortaFileThread thread;
    QStringList lines;
    int finished = 0;
    // Latches true if a log or finished slot runs off the application's main thread.
    bool wrongThread = false;

    // The third interval comes from errorMs, 1500 by default; transportFaults passes 800 so
    // failing rows end sooner.
    FileOwner(int errorMs = 1500)
    {
        thread.setIntervals(20, 100, errorMs);
        QObject::connect(&thread, &vzVortaFileThread::sglVortaFileLog, [this](const QString &line) {
            wrongThread |= QThread::currentThread() != qApp->thread();
            lines << line;
        });
        // Stop, quit, then wait, so the thread has finished by the time run returns.
        QObject::connect(&thread, &vzVortaFileThread::sglVortaFileFinished, [this] {
            wrongThread |= QThread::currentThread() != qApp->thread();
            ++finished;
            emit thread.sglStop();
            thread.quit();
            thread.wait();
        });
    }

    // Clears the previous run's lines and count so one owner can run several times, then polls up
    // to 20 s for the end and 200 ms more for a second end or a late line.
    void run(const QString &ip, const QString &folder, const QString &name, int op, int greenType)
    {
        lines.clear();
        finished = 0;
        // Always port 4001; op and greenType choose backup, green download or green upload and the
        // level folder.
        thread.setParams(ip, 4001, folder, name, op, greenType);
        thread.start();
        QElapsedTimer clock;
        clock.start();
        while (finished == 0 && clock.elapsed() < 20000)
            QTest::qWait(5);
        QTest::qWait(200);
    }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    // Creates missing parent folders, so tests can place files under level and address folders
    // that do not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList filesUnder(const QString &dir)
{
    QStringList out;
    // Recurses and lists hidden and system files too, so a file written anywhere under dir shows.
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(dir).relativeFilePath(it.next());
    out.sort();
    return out;
}

// A file whose bytes a text conversion would change: NUL, 0xB5, CR LF, a
// broken UTF-8 sequence.
QByteArray fileBytes(int type, int size = 40)
{
    // The type goes into the head, so files of different types differ.
    QByteArray bytes = QByteArray("<cfg type=\"") + QByteArray::number(type) + "\">";
    bytes += QByteArray::fromHex("00b50d0ae4b8ff0a");
    // Filler letters depend on position and type; e.g. type 17 has a 15-byte head and 8 special
    // bytes, so fileBytes(17) adds 17 letters to reach 40 bytes.
    while (bytes.size() < size)
        bytes += char('a' + (bytes.size() * 7 + type) % 26);
    // Cuts to size, so a size below the head's length gives a prefix and 0 gives an empty file.
    return bytes.left(size);
}

} // namespace

void tst_vortafile::namesAndTexts()
{
    const QList<FileType> backup = vzVortaFileGet::backupFiles();
    QCOMPARE(backup.size(), 26);
    QStringList names;
    for (FileType t : backup)
        names << vzVortaFileGet::fileName(t);
    // Positions 16 to 26 of the backup order, in order.
    QCOMPARE(names.mid(15, 11), (QStringList{"Line16.txt", "ControlSet.xml", "Semaphore.xml", "AddFunSet.xml",
                                             "GreenRoad.xml", "GetComCarSet.xml", "ControlSet_T.xml",
                                             "GreenRoad_T.xml", "FixedTime.xml", "CongestionControl.xml",
                                             "RoadConfig.xml"}));
    QCOMPARE(names.first(), QStringLiteral("Line1.txt"));
    QCOMPARE(vzVortaFileGet::greenFiles(), (QList<FileType>{FILE_CONTROL_SET, FILE_GREEN_ROAD}));
    // The PC-side name of GreenRoad carries a _1 suffix the device name lacks.
    QCOMPARE(vzVortaFileGet::pcFileName(FILE_GREEN_ROAD), QStringLiteral("GreenRoad_1.xml"));
    // Type 19 has no device name and hence no local path.
    QCOMPARE(vzVortaFileGet::fileName(FileType(19)), QString());
    QCOMPARE(vzVortaFileGet::localFileName(FileType(19), "/d"), QString());
    QCOMPARE(vzVortaFileGet::localFileName(FILE_LINE3, "/d"), QStringLiteral("/d/Line3.txt"));
    // Code 5 has its own text; 8 and 255 fall back to one shared text.
    QCOMPARE(vzVortaFileGet::fileErrorText(5), QStringLiteral("配置文件不存在"));
    QCOMPARE(vzVortaFileGet::fileErrorText(8), QStringLiteral("未知错误"));
    QCOMPARE(vzVortaFileGet::fileErrorText(255), QStringLiteral("未知错误"));
    // The request for type 17 carries the checksum 5 + 2 + 17.
    QCOMPARE(quint8(FakeFileDevice::fileRequest(17).at(10)), quint8(0x18));
}

void tst_vortafile::backupOfAllFiles()
{
    FakeFileDevice device(QStringLiteral("127.0.0.146"));
    for (FileType t : vzVortaFileGet::backupFiles())
        device.files.insert(t, fileBytes(t, 30 + t));
    QVERIFY(device.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    FileOwner owner;
    owner.run(device.ip(), folder.path(), QStringLiteral("K1"), VORTA_OP_BACKUP, GREEN_NONE);
    QCOMPARE(owner.finished, 1);
    QVERIFY(!owner.wrongThread);
    QVERIFY2(device.errors().isEmpty(), qPrintable(device.errors().join('\n')));

    QStringList expectedLines;
    QStringList expectedFiles;
    QList<QByteArray> expectedFrames;
    for (FileType t : vzVortaFileGet::backupFiles()) {
        const QString pc = vzVortaFileGet::pcFileName(t);
        // Per file, first the saved path relative to the chosen folder, then the device name; the
        // folder is the address with dots as underscores, an underscore and the name.
        expectedLines << QStringLiteral("/127_0_0_146_K1/%1接收成功").arg(pc)
                      << QStringLiteral("%1获取成功").arg(vzVortaFileGet::fileName(t));
        expectedFiles << QStringLiteral("127_0_0_146_K1/") + pc;
        expectedFrames << FakeFileDevice::fileRequest(t);
        QCOMPARE(readAll(folder.filePath(QStringLiteral("127_0_0_146_K1/") + pc)), device.files.value(t));
    }
    // A single closing line, with no failure count, when every file arrived.
    expectedLines << QStringLiteral("获取完成");
    QCOMPARE(owner.lines, expectedLines);
    expectedFiles.sort();
    QCOMPARE(filesUnder(folder.path()), expectedFiles);
    // One request per type in backup order, nothing asked twice.
    QCOMPARE(device.frames(), expectedFrames);
}

void tst_vortafile::deviceNamesStayInsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("dir");
    // Separators, colon, star and control characters become underscores while dots stay, so
    // "../../x" ends up as one folder name inside the chosen one.
    QTest::newRow("../../x") << "../../x" << "127_0_0_147_.._.._x";
    QTest::newRow("a/b") << "a/b" << "127_0_0_147_a_b";
    QTest::newRow("back slash, colon, star") << "a\\b:c*" << "127_0_0_147_a_b_c_";
    QTest::newRow("control characters") << QStringLiteral("x\ny\tz") << "127_0_0_147_x_y_z";
    // An empty name leaves the trailing underscore.
    QTest::newRow("empty") << "" << "127_0_0_147_";
    QTest::newRow("Chinese") << QStringLiteral("路口一") << QStringLiteral("127_0_0_147_路口一");
}

void tst_vortafile::deviceNamesStayInsideTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, dir);

    FakeFileDevice device(QStringLiteral("127.0.0.147"));
    device.files.insert(FILE_LINE1, fileBytes(1));
    device.files.insert(FILE_GREEN_ROAD, fileBytes(20));
    QVERIFY(device.start());
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // Nested inside root so that a file escaping the chosen folder, even upward, would appear in
    // filesUnder(root).
    const QString chosen = root.filePath(QStringLiteral("a/b/chosen"));
    QVERIFY(QDir().mkpath(chosen));

    FileOwner owner;
    owner.run(device.ip(), chosen, name, VORTA_OP_BACKUP, GREEN_NONE);
    QCOMPARE(owner.finished, 1);
    QCOMPARE(filesUnder(root.path()),
             (QStringList{QStringLiteral("a/b/chosen/%1/GreenRoad_1.xml").arg(dir),
                          QStringLiteral("a/b/chosen/%1/Line1.txt").arg(dir)}));
    // Only two of the 26 types are served; the other 24 fail.
    QCOMPARE(owner.lines.last(), QStringLiteral("获取完成，24个文件失败"));
}

void tst_vortafile::refusedAndUnsavedFiles()
{
    FakeFileDevice device(QStringLiteral("127.0.0.148"));
    for (FileType t : vzVortaFileGet::backupFiles())
        device.files.insert(t, fileBytes(t));
    // Code 9 has no text of its own and gets the shared fallback in the expected line below.
    device.script().fileResults.insert(FILE_LINE3, 5);
    device.script().fileResults.insert(FILE_ROAD_CONFIG, 9);
    QVERIFY(device.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Line5.txt cannot be written: its place is a folder.
    QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("127_0_0_148_R/Line5.txt"))));

    FileOwner owner;
    owner.run(device.ip(), folder.path(), QStringLiteral("R"), VORTA_OP_BACKUP, GREEN_NONE);
    QCOMPARE(owner.finished, 1);
    QVERIFY(owner.lines.contains(QStringLiteral("Line3.txt获取失败,错误码:配置文件不存在")));
    QVERIFY(owner.lines.contains(QStringLiteral("RoadConfig.xml获取失败,错误码:未知错误")));
    QVERIFY(owner.lines.contains(QStringLiteral("/127_0_0_148_R/Line5.txt保存失败")));
    QVERIFY(!owner.lines.contains(QStringLiteral("Line5.txt获取成功")));
    QVERIFY(!owner.lines.contains(QStringLiteral("/127_0_0_148_R/Line5.txt接收成功")));
    // Two refused files and one unsaved file make three.
    QCOMPARE(owner.lines.last(), QStringLiteral("获取完成，3个文件失败"));
    // Every type was asked for, in order, the refused ones included.
    QCOMPARE(device.requestedFiles().size(), 26);
    QCOMPARE(readAll(folder.filePath(QStringLiteral("127_0_0_148_R/Line4.txt"))), fileBytes(4));
    // A refused file leaves nothing on disk.
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("127_0_0_148_R/Line3.txt"))));
}

void tst_vortafile::greenWaveRoundTrip_data()
{
    QTest::addColumn<int>("greenType");
    QTest::addColumn<QString>("level");
    QTest::newRow("single point") << int(GREEN_SINGLE_POINT) << QStringLiteral("单点");
    QTest::newRow("green wave") << int(GREEN_WAVE) << QStringLiteral("绿波");
}

void tst_vortafile::greenWaveRoundTrip()
{
    QFETCH(int, greenType);
    QFETCH(QString, level);

    // Downloaded from one control unit, multi-part ...
    FakeFileDevice source(QStringLiteral("127.0.0.149"));
    source.files.insert(FILE_CONTROL_SET, fileBytes(17, 2500));
    source.files.insert(FILE_GREEN_ROAD, fileBytes(20, 700));
    // Makes the 2500-byte ControlSet.xml arrive in several parts.
    source.script().filePartSize = 1000;
    QVERIFY(source.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    FileOwner owner;
    // The name plays no part in green-wave folders, which are level then address.
    owner.run(source.ip(), folder.path(), QStringLiteral("ignored"), VORTA_OP_GREEN_DOWNLOAD, greenType);
    const QString dir = level + QStringLiteral("/127_0_0_149");
    QCOMPARE(owner.lines, (QStringList{"/" + dir + "/ControlSet.xml接收成功", "ControlSet.xml获取成功",
                                       "/" + dir + "/GreenRoad_1.xml接收成功", "GreenRoad.xml获取成功", "获取完成"}));
    QCOMPARE(filesUnder(folder.path()), (QStringList{dir + "/ControlSet.xml", dir + "/GreenRoad_1.xml"}));
    QCOMPARE(readAll(folder.filePath(dir + "/ControlSet.xml")), source.files.value(FILE_CONTROL_SET));

    // ... and uploaded from the same place to another, given the same address.
    source.stop();
    FakeFileDevice target(QStringLiteral("127.0.0.149"));
    QVERIFY(target.start());
    owner.run(target.ip(), folder.path(), QStringLiteral("ignored"), VORTA_OP_GREEN_UPLOAD, greenType);
    QCOMPARE(owner.lines, (QStringList{"ControlSet.xml下发成功", "GreenRoad.xml下发成功", "下发完成"}));
    QVERIFY2(target.errors().isEmpty(), qPrintable(target.errors().join('\n')));
    // Byte-exact after the round trip through disk, including the NUL, CR LF and broken UTF-8
    // bytes from fileBytes.
    QCOMPARE(target.uploadedFiles().value(FILE_CONTROL_SET), source.files.value(FILE_CONTROL_SET));
    QCOMPARE(target.uploadedFiles().value(FILE_GREEN_ROAD), source.files.value(FILE_GREEN_ROAD));
}

using Parts = QList<QPair<int, int>>;

void tst_vortafile::downloadPartsOutOfTurn_data()
{
    QTest::addColumn<Parts>("parts"); // (number, count) of each part of ControlSet.xml
    QTest::addColumn<bool>("saved");
    // Only a complete run 1, 2, 3 of 3 is saved; a gap, a repeat, a changed count, a number past
    // the count or part 0 rejects the file.
    QTest::newRow("1, 2, 3 of 3") << Parts{{1, 3}, {2, 3}, {3, 3}} << true;
    QTest::newRow("2, 3 of 3") << Parts{{2, 3}, {3, 3}} << false;
    QTest::newRow("1, 3 of 3") << Parts{{1, 3}, {3, 3}} << false;
    QTest::newRow("part 1 twice") << Parts{{1, 3}, {1, 3}, {2, 3}, {3, 3}} << false;
    QTest::newRow("part 2 twice") << Parts{{1, 3}, {2, 3}, {2, 3}, {3, 3}} << false;
    QTest::newRow("the count changes") << Parts{{1, 3}, {2, 2}} << false;
    QTest::newRow("a number past the count") << Parts{{1, 2}, {3, 2}, {2, 2}} << false;
    QTest::newRow("one part numbered 0") << Parts{{0, 0}} << false;
}

void tst_vortafile::downloadPartsOutOfTurn()
{
    QFETCH(Parts, parts);
    QFETCH(bool, saved);

    FakeFileDevice device(QStringLiteral("127.0.0.157"));
    device.files.insert(FILE_CONTROL_SET, fileBytes(17, 90));
    device.files.insert(FILE_GREEN_ROAD, fileBytes(20, 70));
    // 90 bytes in 30-byte parts, with the row's list setting the number and count of each part
    // sent.
    device.script().filePartSize = 30;
    device.script().fileParts.insert(FILE_CONTROL_SET, parts);
    QVERIFY(device.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString dir = QStringLiteral("单点/127_0_0_157");
    const QByteArray old("the file saved before");
    // Saved by an earlier run, to show that a rejected download leaves it untouched.
    QVERIFY(writeAll(folder.filePath(dir + "/ControlSet.xml"), old));

    FileOwner owner;
    owner.run(device.ip(), folder.path(), QString(), VORTA_OP_GREEN_DOWNLOAD, GREEN_SINGLE_POINT);
    QCOMPARE(owner.finished, 1);
    const QStringList green{"/" + dir + "/GreenRoad_1.xml接收成功", "GreenRoad.xml获取成功"};
    if (saved) {
        QCOMPARE(owner.lines, QStringList({"/" + dir + "/ControlSet.xml接收成功", "ControlSet.xml获取成功"}) + green
                                  + QStringList({"获取完成"}));
        QCOMPARE(readAll(folder.filePath(dir + "/ControlSet.xml")), device.files.value(FILE_CONTROL_SET));
    } else {
        // Nothing saved for it, the old file as it was; the next file goes on.
        QCOMPARE(owner.lines, QStringList({"ControlSet.xml获取失败,分包缺失或乱序"}) + green
                                  + QStringList({"获取完成，1个文件失败"}));
        QCOMPARE(readAll(folder.filePath(dir + "/ControlSet.xml")), old);
    }
    QCOMPARE(readAll(folder.filePath(dir + "/GreenRoad_1.xml")), device.files.value(FILE_GREEN_ROAD));
    // Each file requested once, even after a rejected download.
    QCOMPARE(device.requestedFiles(), QList<int>({FILE_CONTROL_SET, FILE_GREEN_ROAD}));
}

void tst_vortafile::uploadParts_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("parts");
    // With 65531 bytes per part, 0 bytes still make one empty part, 65532 make 65531 + 1, and 2 *
    // 65531 + 70 make three parts.
    QTest::newRow("0 bytes") << 0 << QList<int>{0};
    QTest::newRow("exactly one part") << 65531 << QList<int>{65531};
    QTest::newRow("one part and one byte") << 65532 << QList<int>{65531, 1};
    QTest::newRow("three parts") << 2 * 65531 + 70 << QList<int>{65531, 65531, 70};
}

void tst_vortafile::uploadParts()
{
    QFETCH(int, size);
    QFETCH(QList<int>, parts);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QByteArray control = fileBytes(17, size);
    // Green-wave upload reads from the level folder, then the address with underscores.
    const QString dir = folder.filePath(QStringLiteral("绿波/127_0_0_150/"));
    QVERIFY(writeAll(dir + "ControlSet.xml", control));
    QVERIFY(writeAll(dir + "GreenRoad_1.xml", fileBytes(20, 10)));

    FakeFileDevice device(QStringLiteral("127.0.0.150"));
    QVERIFY(device.start());
    FileOwner owner;
    owner.run(device.ip(), folder.path(), QString(), VORTA_OP_GREEN_UPLOAD, GREEN_WAVE);
    QCOMPARE(owner.lines, (QStringList{"ControlSet.xml下发成功", "GreenRoad.xml下发成功", "下发完成"}));
    QVERIFY2(device.errors().isEmpty(), qPrintable(device.errors().join('\n')));
    QCOMPARE(device.uploadParts(FILE_CONTROL_SET), parts);
    QCOMPARE(device.uploadedFiles().value(FILE_CONTROL_SET), control);
    // The first part's head, byte by byte.
    const QByteArray first = device.frames().first();
    // Parts are numbered from 1 and the head carries the part count; for 0 bytes this is
    // filePart(17, empty, 1, 1).
    QCOMPARE(first, FakeFileDevice::filePart(17, control.left(parts.first()), parts.size(), 1));
}

void tst_vortafile::uploadMissingAndRefused()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeAll(folder.filePath(QStringLiteral("单点/127_0_0_151/GreenRoad_1.xml")), fileBytes(20)));
    // Only in another kind's folder: not found.
    QVERIFY(writeAll(folder.filePath(QStringLiteral("绿波/127_0_0_151/ControlSet.xml")), fileBytes(17)));

    FakeFileDevice device(QStringLiteral("127.0.0.151"));
    // Code 4 refuses GreenRoad; its text appears in the expected line.
    device.script().fileResults.insert(FILE_GREEN_ROAD, 4);
    QVERIFY(device.start());
    FileOwner owner;
    owner.run(device.ip(), folder.path(), QString(), VORTA_OP_GREEN_UPLOAD, GREEN_SINGLE_POINT);
    QCOMPARE(owner.lines, (QStringList{"ControlSet.xml 未找到，请检查后再试", "GreenRoad.xml下发失败,错误码:校验码错误",
                                       "下发完成，2个文件失败"}));
    // Only GreenRoad reached the device.
    QCOMPARE(device.uploadedFiles().keys(), QList<int>{FILE_GREEN_ROAD});

    // Neither file there: both reported, and the end says so.
    QTemporaryDir empty;
    // Same owner and device, with a folder that holds nothing.
    owner.run(device.ip(), empty.path(), QString(), VORTA_OP_GREEN_UPLOAD, GREEN_WAVE);
    QCOMPARE(owner.lines, (QStringList{"ControlSet.xml 未找到，请检查后再试", "GreenRoad.xml 未找到，请检查后再试",
                                       "下发完成，2个文件失败"}));
}

void tst_vortafile::replyWithNothingOutstanding()
{
    // The reply to the first request comes again while the engine waits
    // before its second request, and the reply to the last comes again
    // after the end.
    for (int k : {1, 2}) {
        FakeFileDevice device(QStringLiteral("127.0.0.152"));
        device.files.insert(FILE_CONTROL_SET, fileBytes(17));
        device.files.insert(FILE_GREEN_ROAD, fileBytes(20));
        // k = 1 repeats the first reply and k = 2 the second, which is the last since only two
        // files are requested.
        device.script().lateDuplicateOf = k;
        device.script().lateDuplicateDelayMs = 60;
        QVERIFY(device.start());
        QTemporaryDir folder;

        vzVortaFileThread thread;
        thread.setIntervals(250, 100, 1500);
        QStringList lines;
        int finished = 0;
        connect(&thread, &vzVortaFileThread::sglVortaFileLog, [&](const QString &l) { lines << l; });
        connect(&thread, &vzVortaFileThread::sglVortaFileFinished, [&] { ++finished; });
        thread.setParams(device.ip(), 4001, folder.path(), QString(), VORTA_OP_GREEN_DOWNLOAD, GREEN_WAVE);
        thread.start();
        QTRY_COMPARE_WITH_TIMEOUT(finished, 1, 10000);
        // Time for a late duplicate after the end to arrive and, if mishandled, add a line or a
        // second finished.
        QTest::qWait(400);
        QCOMPARE(finished, 1);
        // Two lines per file plus the closing line.
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.last(), QStringLiteral("获取完成"));
        QCOMPARE(readAll(folder.filePath(QStringLiteral("绿波/127_0_0_152/ControlSet.xml"))), fileBytes(17));
        QCOMPARE(readAll(folder.filePath(QStringLiteral("绿波/127_0_0_152/GreenRoad_1.xml"))), fileBytes(20));
        QCOMPARE(device.requestedFiles(), (QList<int>{FILE_CONTROL_SET, FILE_GREEN_ROAD}));
        // Without FileOwner the thread is stopped by hand before it leaves scope.
        emit thread.sglStop();
        thread.quit();
        thread.wait();
    }
}

void tst_vortafile::transportFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("saved");

    // Only the noisy row gets both files; silence or a drop keeps only ControlSet.xml, and no
    // device or endless noise keeps none.
    QTest::newRow("split replies, junk and noise frames") << "noisy" << "获取完成" << 2;
    QTest::newRow("silence") << "silent from 2" << "下载文件异常/连接雷达异常" << 1;
    QTest::newRow("dropped connection") << "drop at 2" << "下载文件异常/连接雷达异常" << 1;
    QTest::newRow("no device") << "no device" << "下载文件异常/连接雷达异常" << 0;
    QTest::newRow("stray frames for longer than the file may take") << "endless noise" << "下载文件异常/连接雷达异常" << 0;
}

void tst_vortafile::transportFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, last);
    QFETCH(int, saved);

    FakeFileDevice device(QStringLiteral("127.0.0.153"));
    device.files.insert(FILE_CONTROL_SET, fileBytes(17, 3000));
    device.files.insert(FILE_GREEN_ROAD, fileBytes(20, 100));
    auto &s = device.script();
    // 3000 bytes in parts of 1200 make ControlSet.xml a multi-part download.
    s.filePartSize = 1200;
    if (fault == "noisy") {
        s.replyChunks = {3, 9, 1, 40, 7};
        s.chunkDelayMs = 3;
        s.junkBefore = QByteArray::fromHex("55aa5a");
        s.noiseFrames = QByteArray::fromHex("55aa5aa5050101010400000000000000")    // another command
                        + QByteArray::fromHex("55aa5aa50201010102000000ffff");      // shorter than its head
    } else if (fault == "endless noise") {
        // A stray frame every 50 ms, for 5 s before the reply.
        for (int i = 0; i < 100; ++i) {
            s.noiseFrames += QByteArray::fromHex("55aa5aa5050101010400000000000000");
            s.replyChunks << 16;
        }
        s.chunkDelayMs = 50;
    } else if (fault == "silent from 2") {
        s.silentFrom = 2;
    } else if (fault == "drop at 2") {
        s.dropAt = 2;
    }
    if (fault != "no device")
        QVERIFY(device.start());
    QTemporaryDir folder;
    // 800 ms instead of 1500, to end the failing rows sooner.
    FileOwner owner(800);
    owner.run(device.ip(), folder.path(), QString(), VORTA_OP_GREEN_DOWNLOAD, GREEN_SINGLE_POINT);
    QCOMPARE(owner.finished, 1);
    QCOMPARE(owner.lines.last(), last);
    QCOMPARE(filesUnder(folder.path()).size(), saved);
    // The one saved file is ControlSet.xml, complete.
    if (saved > 0)
        QCOMPARE(readAll(folder.filePath(QStringLiteral("单点/127_0_0_153/ControlSet.xml"))),
                 device.files.value(FILE_CONTROL_SET));
}

void tst_vortafile::strayFrames()
{
    QTemporaryDir folder;
    vzVortaFileGet engine;
    QStringList lines;
    connect(&engine, &vzVortaFileGet::sglVortaFileLog, [&](const QString &l) { lines << l; });
    // The engine is used without a thread, and receiveBytes feeds it bytes directly.
    engine.prepare(QStringLiteral("127.0.0.159"), 1, folder.path(), QString(), VORTA_OP_BACKUP, GREEN_NONE);

    // Nothing asked for yet: a whole reply is passed over.
    QByteArray reply = QByteArray::fromHex("55aa5aa50201010106000000050002010a0b");
    engine.receiveBytes(reply);
    QCOMPARE(lines, QStringList());
    // The whole reply is dropped, not kept for later.
    QCOMPARE(engine.bufferedBytes(), 0);

    // Without a frame head only a possible partial head is kept; a head
    // whose length is shorter than its own head is passed over.
    engine.receiveBytes(QByteArray(200000, 'q') + QByteArray::fromHex("55aa"));
    // After 200 000 junk bytes and two that may start a head, at most three bytes remain, however
    // much junk came.
    QVERIFY(engine.bufferedBytes() <= 3);
    // These bytes complete the kept start into a head whose length is too short; it must yield no
    // line and no file.
    engine.receiveBytes(QByteArray::fromHex("5aa5020101010000000000000000000000"));
    QCOMPARE(lines, QStringList());
    QCOMPARE(filesUnder(folder.path()), QStringList());
}

QTEST_MAIN(tst_vortafile)
#include "tst_vortafile.moc"
