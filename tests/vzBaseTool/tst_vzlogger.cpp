/*
 * Tests VzLogger, whose lines reach their files some time after writeLog returns, so each check
 * waits for the file contents with QTRY. The tests cover file creation and naming, the
 * application-wide instance, line formatting, and whole, ordered lines from two threads. They also
 * cover switching to a new file past a size limit and writing every queued line when a logger is
 * destroyed. The helpers list a folder's log files in opening order and turn them into lines, so
 * content spread over several files can be checked as one sequence.
 */
#include <QtTest>

#include "vzBaseTool/vzlogger.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCodec>

#include <memory>

namespace {

// Captures the opening time to the second and an optional number after it.
const QRegularExpression FILE_NAME(
    QStringLiteral("^Log_(\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2})(?:_(\\d+))?\\.log$"));

// Log files of a folder in the order they were opened: by time, then suffix.
QStringList logFiles(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files);
    // Timestamps are fixed-width and zero-padded, so comparing them as strings orders by time;
    // ties go by suffix, where a missing suffix reads as 0 and sorts first, e.g. _2 comes after
    // the bare name.
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const auto ma = FILE_NAME.match(a);
        const auto mb = FILE_NAME.match(b);
        if (ma.captured(1) != mb.captured(1))
            return ma.captured(1) < mb.captured(1);
        return ma.captured(2).toInt() < mb.captured(2).toInt();
    });
    QStringList paths;
    for (const QString &name : names)
        paths << folder + QLatin1Char('/') + name;
    return paths;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList fileContents(const QString &folder)
{
    QStringList contents;
    for (const QString &path : logFiles(folder))
        contents << QString::fromUtf8(readFile(path));
    return contents;
}

// Every line of every file, in file order. A file always ends with a whole line.
QStringList allLines(const QString &folder)
{
    QStringList lines;
    for (const QString &content : fileContents(folder)) {
        if (content.isEmpty())
            continue;
        // A file ending mid-line yields a one-item list that matches no expected count or content,
        // so the test fails visibly.
        if (!content.endsWith(QLatin1Char('\n')))
            return {QStringLiteral("<file ends inside a line>")};
        // The final line feed is dropped first, so split does not add an empty last line.
        lines << content.left(content.size() - 1).split(QLatin1Char('\n'));
    }
    return lines;
}

QString numberedLine(int number, int length)
{
    // For number 42 and length 30 this gives "00000042 " followed by 21 x; the fixed-width number
    // lets each line be checked by its index.
    QString line = QStringLiteral("%1 ").arg(number, 8, 10, QLatin1Char('0'));
    return line.leftJustified(length, QLatin1Char('x'));
}

} // namespace

class tst_vzlogger : public QObject
{
    Q_OBJECT

private slots:
    void firstLineCreatesFolderAndFile();
    void singletonWritesUnderApplicationDir();
    void formatLineKeepsPercentTexts();
    void twoThreadsKeepLinesWholeAndInOrder();
    void switchesAboveLimitWithinOneSecond();
    void rollsOverPastTenMiB();
    void shutDownWritesQueuedLines();
};

void tst_vzlogger::firstLineCreatesFolderAndFile()
{
    // The file is UTF-8 whatever the locale says.
    QTextCodec *localeCodec = QTextCodec::codecForLocale();
    // Chinese text cannot be written through a Latin-1 codec, so the byte comparison below shows
    // the file is UTF-8.
    QTextCodec::setCodecForLocale(QTextCodec::codecForName("ISO-8859-1"));
    auto restoreCodec = qScopeGuard([localeCodec] { QTextCodec::setCodecForLocale(localeCodec); });

    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/Log");
    QDateTime before = QDateTime::currentDateTime();
    // File names hold whole seconds, so the lower bound is rounded down to its second; otherwise a
    // file opened in the same second could look too early.
    before = before.addMSecs(-before.time().msec());
    VzLogger logger(folder);
    const QDateTime after = QDateTime::currentDateTime();

    // The file exists right after construction, before any line is written.
    const QStringList files = logFiles(folder);
    QCOMPARE(files.size(), 1);
    const auto match = FILE_NAME.match(QFileInfo(files.first()).fileName());
    QVERIFY2(match.hasMatch() && match.captured(2).isEmpty(), qPrintable(files.first()));
    const QDateTime opened = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
    QVERIFY2(opened >= before && opened <= after, qPrintable(match.captured(1)));

    const QString line = VzLogger::formatLine(QStringLiteral("vzBaseTool\\Test"), 42,
                                              QStringLiteral("firstLine"),
                                              QStringLiteral("设备 ok"));
    QVERIFY2(QRegularExpression(QStringLiteral(
                 "^\\[\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{3}\\]"
                 "\\[vzBaseTool\\\\Test:42\\]\\[firstLine\\]设备 ok$"))
                 .match(line).hasMatch(),
             qPrintable(line));
    logger.writeLog(line);
    // The line lands later, so QTRY retries until the file holds exactly that line plus a line
    // feed.
    QTRY_COMPARE(readFile(files.first()), (line + QLatin1Char('\n')).toUtf8());
}

void tst_vzlogger::singletonWritesUnderApplicationDir()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/Log");
    // The time in milliseconds keeps the marker unique among lines left in the shared folder by
    // earlier runs.
    const QString marker = QStringLiteral("singleton marker %1").arg(QDateTime::currentMSecsSinceEpoch());
    VzLogger::instance()->writeLog(marker);
    QCOMPARE(VzLogger::instance(), VzLogger::instance());

    QString written;
    QTRY_VERIFY([&] {
        for (const QString &path : logFiles(folder)) {
            if (readFile(path).contains(marker.toUtf8()))
                written = path;
        }
        return !written.isEmpty();
    }());
    QFile::remove(written);
    // rmdir fails on a non-empty folder, so files from other runs stay.
    QDir().rmdir(folder); // only when no other file is left
}

void tst_vzlogger::formatLineKeepsPercentTexts()
{
    const QString line = VzLogger::formatLine(QStringLiteral("src%4"), 7, QStringLiteral("fn%5"),
                                              QStringLiteral("msg %1 %3"));
    // Placeholders such as %1 in the source, function or message come through as given, so the
    // texts are not run through a second substitution.
    QVERIFY2(line.endsWith(QStringLiteral("][src%4:7][fn%5]msg %1 %3")), qPrintable(line));
}

void tst_vzlogger::twoThreadsKeepLinesWholeAndInOrder()
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/Log");
    VzLogger logger(folder);
    const int perThread = 20000;

    // Each thread numbers its own lines from 0; the 40 x let a torn or mixed line show up as a
    // pattern mismatch.
    auto producer = [&logger, perThread](int id) {
        for (int i = 0; i < perThread; ++i)
            logger.writeLog(QStringLiteral("T%1 %2 %3").arg(id).arg(i, 6, 10, QLatin1Char('0')).arg(QString(40, QLatin1Char('x'))));
    };
    QScopedPointer<QThread> a(QThread::create(producer, 1));
    QScopedPointer<QThread> b(QThread::create(producer, 2));
    a->start();
    b->start();
    QVERIFY(a->wait(30000));
    QVERIFY(b->wait(30000));

    // Waits until all 40000 lines are on disk, across however many files there are.
    QTRY_COMPARE_WITH_TIMEOUT(allLines(folder).size(), 2 * perThread, 20000);
    const QRegularExpression whole(QStringLiteral("^T([12]) (\\d{6}) x{40}$"));
    // Indexed by thread id 1 or 2, with slot 0 unused; each line must carry the next number
    // expected for its thread.
    int next[3] = {0, 0, 0};
    for (const QString &line : allLines(folder)) {
        const auto m = whole.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        const int id = m.captured(1).toInt();
        QCOMPARE(m.captured(2).toInt(), next[id]);
        ++next[id];
    }
    QCOMPARE(next[1], perThread);
    QCOMPARE(next[2], perThread);
}

void tst_vzlogger::switchesAboveLimitWithinOneSecond()
{
    // Each line is 100 bytes with its line feed. A file of exactly the limit
    // stays current; the batch that passes it is the last one in the file.
    // The three files are opened within a few milliseconds, so usually within
    // one second: none may truncate an earlier one.
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/Log");
    VzLogger logger(folder);
    logger.setMaxSize(100);

    const QString a(99, QLatin1Char('a')), b(99, QLatin1Char('b')), c(99, QLatin1Char('c')),
        d(99, QLatin1Char('d')), e(99, QLatin1Char('e'));
    auto nl = [](const QString &s) { return s + QLatin1Char('\n'); };

    logger.writeLog(a);
    // 100 bytes equal the limit of 100, so the file stays current.
    QTRY_COMPARE(fileContents(folder), QStringList() << nl(a));
    logger.writeLog(b);
    // a and b make 200 bytes, above the limit, so right after that write a new, still empty file
    // is opened.
    QTRY_COMPARE(fileContents(folder), QStringList() << nl(a) + nl(b) << QString());
    logger.writeLog(c);
    QTRY_COMPARE(fileContents(folder), QStringList() << nl(a) + nl(b) << nl(c));
    logger.writeLog(d);
    QTRY_COMPARE(fileContents(folder), QStringList() << nl(a) + nl(b) << nl(c) + nl(d) << QString());
    logger.writeLog(e);
    QTRY_COMPARE(fileContents(folder), QStringList() << nl(a) + nl(b) << nl(c) + nl(d) << nl(e));

    // Every name, with a suffix or without, must still match FILE_NAME.
    for (const QString &path : logFiles(folder))
        QVERIFY2(FILE_NAME.match(QFileInfo(path).fileName()).hasMatch(), qPrintable(path));
}

void tst_vzlogger::rollsOverPastTenMiB()
{
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/Log");
    VzLogger logger(folder);

    const int length = 1023; // 1 KiB with the line feed
    // 1023 characters plus the line feed make 1024 bytes, so 10 * 1024 + 8 lines come to 10 MiB
    // and 8 KiB.
    const int firstPart = 10 * 1024 + 8; // a little over 10 MiB
    const int secondPart = 100;
    for (int i = 0; i < firstPart; ++i)
        logger.writeLog(numberedLine(i, length));
    // The second file appears once the first has passed LOG_MAX_SIZE.
    QTRY_COMPARE_WITH_TIMEOUT(logFiles(folder).size(), 2, 20000);
    for (int i = firstPart; i < firstPart + secondPart; ++i)
        logger.writeLog(numberedLine(i, length));
    QTRY_COMPARE_WITH_TIMEOUT(allLines(folder).size(), firstPart + secondPart, 20000);

    const QStringList files = logFiles(folder);
    QCOMPARE(files.size(), 2);
    QVERIFY(QFileInfo(files.at(0)).size() > VzLogger::LOG_MAX_SIZE);
    // At least the 100 later lines; lines of the first part written after the switch may be there
    // too.
    QVERIFY(QFileInfo(files.at(1)).size() >= qint64(secondPart) * (length + 1));
    QVERIFY(QFileInfo(files.at(1)).size() <= VzLogger::LOG_MAX_SIZE);

    const QStringList lines = allLines(folder);
    // Numbers run on across both files, so the i-th line overall must be numbered i.
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i) != numberedLine(i, length))
            QFAIL(qPrintable(QStringLiteral("line %1 wrong: %2").arg(i).arg(lines.at(i).left(20))));
    }
}

void tst_vzlogger::shutDownWritesQueuedLines()
{
    // Two loggers in a row on one folder, each destroyed right after its
    // lines were handed in: every line is written and the second file, likely
    // opened within the same second, leaves the first one whole.
    QTemporaryDir tmp;
    const QString folder = tmp.path() + QStringLiteral("/Log");
    const int perLogger = 5000;
    for (int run = 0; run < 2; ++run) {
        // Each run's numbers follow on from the last one: run 0 writes 0 to 5000, run 1 writes
        // 5001 to 10001.
        auto logger = std::make_unique<VzLogger>(folder);
        logger->writeLog(numberedLine(run * (perLogger + 1), 30));
        // the writer is polling now
        QTRY_COMPARE(allLines(folder).size(), run * (perLogger + 1) + 1);
        for (int i = 1; i <= perLogger; ++i)
            logger->writeLog(numberedLine(run * (perLogger + 1) + i, 30));
        // Destroyed right after 5000 lines were handed in; all of them must still reach the file.
        logger.reset();
    }

    // Two files show that the second logger neither reused nor truncated the first one's file.
    QCOMPARE(logFiles(folder).size(), 2);
    const QStringList lines = allLines(folder);
    QCOMPARE(lines.size(), 2 * (perLogger + 1));
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), numberedLine(i, 30));
}

QTEST_MAIN(tst_vzlogger)
#include "tst_vzlogger.moc"
