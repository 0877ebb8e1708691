/*
 * Tests the settings singleton VzGeneralCfg and its record VzGeneralCfgItem: defaults, copying, a
 * save and load round trip, loading damaged or missing files, and saving into missing or blocked
 * folders. Values are compared as compact JSON built straight from the record's nine members, so
 * any difference shows as text. The singleton is shared by every test, so each one first points it
 * at its own temporary folder with setConfigDir and sets the record's starting values. The logger
 * is sent to a temporary folder in initTestCase, so the tests can count the settings lines each
 * step adds.
 */
#include <QtTest>

#include "vzBaseTool/vzgeneralcfg.h"
#include "vzBaseTool/vzgeneralcfgitem.h"
#include "vzBaseTool/vzlogger.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The record's nine values, read from the members (not through writeJson).
QJsonObject values(const VzGeneralCfgItem &item)
{
    // QJsonObject keeps its keys sorted, so the compact text of two records matches only when
    // every value does, whatever order the keys are listed in here.
    return QJsonObject{
        {QStringLiteral("NetworkDefaultTimeout"), item.NetworkDefaultTimeout},
        {QStringLiteral("ArmDefaultConfigPort"), item.ArmDefaultConfigPort},
        {QStringLiteral("ArmDefaultUpgradePort"), item.ArmDefaultUpgradePort},
        {QStringLiteral("DeviceDefaultConnectModeIndex"), item.DeviceDefaultConnectModeIndex},
        {QStringLiteral("DefaultBindIPIndex"), item.DefaultBindIPIndex},
        {QStringLiteral("LastFirmwarePath"), item.LastFirmwarePath},
        {QStringLiteral("CrorectGps"), item.CrorectGps},
        {QStringLiteral("DefaultSearchMode"), item.DefaultSearchMode},
        {QStringLiteral("nUpdgradePacketSize"), item.nUpdgradePacketSize},
    };
}

// Writes back the values of an object like DEFAULTS or EARLIER; a key it lacks reads as 0, an
// empty string or false.
void setValues(VzGeneralCfgItem &item, const QJsonObject &v)
{
    item.NetworkDefaultTimeout = v.value(QStringLiteral("NetworkDefaultTimeout")).toInt();
    item.ArmDefaultConfigPort = v.value(QStringLiteral("ArmDefaultConfigPort")).toInt();
    item.ArmDefaultUpgradePort = v.value(QStringLiteral("ArmDefaultUpgradePort")).toInt();
    item.DeviceDefaultConnectModeIndex = v.value(QStringLiteral("DeviceDefaultConnectModeIndex")).toInt();
    item.DefaultBindIPIndex = v.value(QStringLiteral("DefaultBindIPIndex")).toInt();
    item.LastFirmwarePath = v.value(QStringLiteral("LastFirmwarePath")).toString();
    item.CrorectGps = v.value(QStringLiteral("CrorectGps")).toBool();
    item.DefaultSearchMode = v.value(QStringLiteral("DefaultSearchMode")).toInt();
    item.nUpdgradePacketSize = v.value(QStringLiteral("nUpdgradePacketSize")).toInt();
}

QByteArray text(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Captured once from a default-constructed record, so it follows whatever the constructor sets;
// defaultsAndCopies pins those values.
const QJsonObject DEFAULTS = values(VzGeneralCfgItem());

// Every value differs from its default, and the path holds non-ASCII text, a space and a percent
// sign, so a round trip shows lost values or mangled text.
const QJsonObject EARLIER{
    {QStringLiteral("NetworkDefaultTimeout"), 2500},
    {QStringLiteral("ArmDefaultConfigPort"), 5001},
    {QStringLiteral("ArmDefaultUpgradePort"), 5003},
    {QStringLiteral("DeviceDefaultConnectModeIndex"), 2},
    {QStringLiteral("DefaultBindIPIndex"), 1},
    {QStringLiteral("LastFirmwarePath"), QStringLiteral("/固件/v5.57 100%.bin")},
    {QStringLiteral("CrorectGps"), false},
    {QStringLiteral("DefaultSearchMode"), 3},
    {QStringLiteral("nUpdgradePacketSize"), 1024},
};

} // namespace

class tst_vzgeneralcfg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaultsAndCopies();
    void saveThenLoadRoundTrip();
    void loadBrokenFiles_data();
    void loadBrokenFiles();
    void saveFolders_data();
    void saveFolders();

private:
    // Settings log lines written so far.
    QStringList cfgLogLines() const;
    // Runs `action` and returns the settings log lines it added.
    template <typename F> QStringList newLogLines(F action);

    // Holds the log folder for the whole run; it must outlive every test, since lines keep being
    // written there.
    QTemporaryDir m_logDir;
};

void tst_vzgeneralcfg::initTestCase()
{
    QVERIFY(m_logDir.isValid());
    // Set before the settings singleton is first used, so its log lines land in the folder
    // cfgLogLines reads.
    VzLogger::setInstanceFolder(m_logDir.path() + QStringLiteral("/Log"));
    QVERIFY(VzGeneralCfg::instance());
    // Repeated calls must return the same object, as every test relies on sharing it.
    QCOMPARE(VzGeneralCfg::instance(), VzGeneralCfg::instance());
    QVERIFY(VzGeneralCfg::instance()->item());
}

QStringList tst_vzgeneralcfg::cfgLogLines() const
{
    QStringList lines;
    const QDir dir(m_logDir.path() + QStringLiteral("/Log"));
    // Files are read in name order and their lines joined, so the list only grows as lines are
    // appended; newLogLines takes its tail on that basis.
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            // Only lines tagged with the settings source are kept; the backslash in the tag is
            // escaped in the literal.
            if (line.contains(QStringLiteral("[vzBaseTool\\VzGeneralCfg:")))
                lines << line;
        }
    }
    return lines;
}

template <typename F> QStringList tst_vzgeneralcfg::newLogLines(F action)
{
    const int before = cfgLogLines().size();
    action();
    // The writer polls every few milliseconds; give it time for any line.
    QTest::qWait(100);
    // Everything past the earlier count is new: with 3 lines before and 4 after, the result is the
    // single last line.
    return cfgLogLines().mid(before);
}

void tst_vzgeneralcfg::defaultsAndCopies()
{
    // Keys appear in alphabetical order because QJsonObject sorts them, not in the order values()
    // lists them.
    QCOMPARE(text(DEFAULTS),
             QByteArray("{\"ArmDefaultConfigPort\":4001,\"ArmDefaultUpgradePort\":4003,"
                        "\"CrorectGps\":true,\"DefaultBindIPIndex\":0,\"DefaultSearchMode\":0,"
                        "\"DeviceDefaultConnectModeIndex\":0,\"LastFirmwarePath\":\"\","
                        "\"NetworkDefaultTimeout\":1000,\"nUpdgradePacketSize\":2560}"));

    QObject owner;
    VzGeneralCfgItem item(&owner);
    setValues(item, EARLIER);
    // The copy takes the values but not the parent: item is owned by owner, yet the copy has no
    // parent.
    const VzGeneralCfgItem copy(item);
    QCOMPARE(copy.parent(), nullptr);
    QCOMPARE(text(values(copy)), text(EARLIER));

    VzGeneralCfgItem assigned;
    assigned = item;
    QCOMPARE(text(values(assigned)), text(EARLIER));
    // Self-assignment must leave every value intact.
    assigned = assigned;
    QCOMPARE(text(values(assigned)), text(EARLIER));
}

void tst_vzgeneralcfg::saveThenLoadRoundTrip()
{
    QTemporaryDir dir;
    VzGeneralCfg *cfg = VzGeneralCfg::instance();
    // save and load use the file named config in this folder, as the path below and the checks on
    // it show.
    cfg->setConfigDir(dir.path());
    const QString path = dir.path() + QStringLiteral("/config");

    // An older, longer file is replaced as a whole.
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // A 4103-byte file, longer than what save writes; if save kept the old tail, it would
        // follow the new JSON and the byte comparison below would fail.
        old.write(QByteArray(4096, ' ') + "{\"x\":1}");
    }

    setValues(*cfg->item(), EARLIER);
    const QStringList logged = newLogLines([&] {
        cfg->save();
        // Resetting to the defaults before load makes sure the values checked afterwards come from
        // the file, not from memory.
        setValues(*cfg->item(), DEFAULTS);
        cfg->load();
    });
    // A successful save and load log nothing with the settings tag.
    QCOMPARE(logged, QStringList());
    QCOMPARE(text(values(*cfg->item())), text(EARLIER));

    // The file: indented JSON in UTF-8, the nine keys with their JSON types.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    // Exact bytes in QJsonDocument's default indented format, which also shows that nothing of the
    // old content remains.
    QCOMPARE(content, QJsonDocument(EARLIER).toJson());
    QVERIFY(content.contains(QStringLiteral("固件").toUtf8()));
    const QJsonObject stored = QJsonDocument::fromJson(content).object();
    QCOMPARE(stored.keys(), EARLIER.keys());
    for (const QString &key : stored.keys()) {
        // JSON has a single number type, so the integer fields read back as Double.
        const QJsonValue::Type expected = key == QLatin1String("LastFirmwarePath") ? QJsonValue::String
            : key == QLatin1String("CrorectGps") ? QJsonValue::Bool
                                                 : QJsonValue::Double;
        QCOMPARE(stored.value(key).type(), expected);
    }
}

void tst_vzgeneralcfg::loadBrokenFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // null: no file
    QTest::addColumn<QJsonObject>("start");
    QTest::addColumn<QJsonObject>("expected");
    QTest::addColumn<QString>("logPattern"); // empty: no log line

    // Builds what a load yields when keys are absent: zero, empty or false, except
    // nUpdgradePacketSize, which keeps its default of 2560, as the rows below expect.
    QJsonObject zeros = DEFAULTS;
    for (const QString &key : zeros.keys()) {
        if (key == QLatin1String("LastFirmwarePath"))
            zeros[key] = QString();
        else if (key == QLatin1String("CrorectGps"))
            zeros[key] = false;
        else if (key != QLatin1String("nUpdgradePacketSize"))
            zeros[key] = 0;
    }
    QJsonObject wrongTypesRead = zeros;
    // When the packet size is present but not a number, the row expects 0 instead of the default.
    wrongTypesRead[QStringLiteral("nUpdgradePacketSize")] = 0;

    // With no file, the defaults stay and one line reports the open failure.
    QTest::newRow("missing file") << QByteArray() << DEFAULTS << DEFAULTS
                                  << QStringLiteral("\\[load\\]open file fail, error:.+");
    QTest::newRow("empty object") << QByteArray("{}") << DEFAULTS << zeros << QString();
    // A top-level array starts from EARLIER yet ends at zeros, so even the packet size 1024
    // returns to 2560: none of the earlier values is kept.
    QTest::newRow("top level array") << QByteArray("[1, 2]") << EARLIER << zeros << QString();
    // Numbers written as strings, null, a bool, an array, an object, and the string "true" all
    // read as 0, empty or false; no conversion is made.
    QTest::newRow("values of the wrong type")
        << QByteArray("{\"NetworkDefaultTimeout\":\"1000\",\"ArmDefaultConfigPort\":\"4001\","
                      "\"ArmDefaultUpgradePort\":null,\"DeviceDefaultConnectModeIndex\":true,"
                      "\"DefaultBindIPIndex\":[1],\"LastFirmwarePath\":5,\"CrorectGps\":\"true\","
                      "\"DefaultSearchMode\":{},\"nUpdgradePacketSize\":\"4096\"}")
        << EARLIER << wrongTypesRead << QString();
    // Truncated JSON leaves the starting values untouched and logs one parse failure.
    QTest::newRow("not JSON") << QByteArray("{\"NetworkDefaultTimeout\": 5") << EARLIER << EARLIER
                              << QStringLiteral("\\[load\\]parse Json fail, error:.+");
}

void tst_vzgeneralcfg::loadBrokenFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QJsonObject, start);
    QFETCH(QJsonObject, expected);
    QFETCH(QString, logPattern);

    QTemporaryDir dir;
    // A null array means no file at all, which differs from the non-null contents of the other
    // rows, even "{}".
    if (!content.isNull()) {
        QFile file(dir.path() + QStringLiteral("/config"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    VzGeneralCfg *cfg = VzGeneralCfg::instance();
    cfg->setConfigDir(dir.path());
    setValues(*cfg->item(), start);

    const QStringList logged = newLogLines([&] { cfg->load(); });

    QCOMPARE(text(values(*cfg->item())), text(expected));
    if (logPattern.isEmpty()) {
        QCOMPARE(logged, QStringList());
    } else {
        QCOMPARE(logged.size(), 1);
        // Anchors the whole line: a bracketed timestamp with milliseconds, the settings tag with a
        // line number, then the row's message.
        const QRegularExpression whole(
            QStringLiteral("^\\[\\d{4}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{2}_\\d{3}\\]"
                           "\\[vzBaseTool\\\\VzGeneralCfg:\\d+\\]")
            + logPattern + QLatin1Char('$'));
        QVERIFY2(whole.match(logged.first()).hasMatch(), qPrintable(logged.first()));
    }
}

void tst_vzgeneralcfg::saveFolders_data()
{
    QTest::addColumn<QString>("subFolder");
    QTest::addColumn<bool>("configIsFolder");
    QTest::addColumn<QString>("logPattern"); // empty: saved, no log line

    // a/b does not exist under the temporary folder, so save has to create both levels before
    // writing.
    QTest::newRow("missing folders are created") << QStringLiteral("a/b") << false << QString();
    // A folder named config takes the file's place, so save cannot open the file and logs the
    // failure.
    QTest::newRow("config is a folder") << QString() << true
                                        << QStringLiteral("\\[save\\]open file fail, error:.+");
}

void tst_vzgeneralcfg::saveFolders()
{
    QFETCH(QString, subFolder);
    QFETCH(bool, configIsFolder);
    QFETCH(QString, logPattern);

    QTemporaryDir tmp;
    const QString dir = subFolder.isEmpty() ? tmp.path() : tmp.path() + QLatin1Char('/') + subFolder;
    // The child keep makes config a non-empty folder; the last check shows that save leaves it in
    // place.
    if (configIsFolder)
        QVERIFY(QDir().mkpath(dir + QStringLiteral("/config/keep")));

    VzGeneralCfg *cfg = VzGeneralCfg::instance();
    cfg->setConfigDir(dir);
    setValues(*cfg->item(), EARLIER);
    const QStringList logged = newLogLines([&] { cfg->save(); });

    if (logPattern.isEmpty()) {
        QCOMPARE(logged, QStringList());
        // Reset, then load, so the round trip proves the file landed in the new folder.
        setValues(*cfg->item(), DEFAULTS);
        cfg->load();
        QCOMPARE(text(values(*cfg->item())), text(EARLIER));
    } else {
        QCOMPARE(logged.size(), 1);
        // This pattern is not anchored, so it only has to occur somewhere in the line.
        QVERIFY2(QRegularExpression(logPattern).match(logged.first()).hasMatch(),
                 qPrintable(logged.first()));
        QVERIFY(QDir(dir + QStringLiteral("/config/keep")).exists());
    }
}

QTEST_MAIN(tst_vzgeneralcfg)
#include "tst_vzgeneralcfg.moc"
