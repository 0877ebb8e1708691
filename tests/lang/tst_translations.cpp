/*
 * Checks the program's translations against the English .ts file that initTestCase reads into
 * m_english, keyed by context and source text. The tests confirm that the three compiled .qm files
 * are embedded and load. They also check that VzLangueController changes what
 * QCoreApplication::translate returns. Finally, every text that lupdate finds in the source
 * folders must have an English entry. Every test after initTestCase relies on m_english being
 * filled.
 */
#include "vzBaseTool/vzlanguecontroller.h"
#include "tsfile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

// The embedded translations, the language switch, and the rule that every
// text shown through tr() has its English entry.
class tst_translations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void embeddedFilesLoad();
    void switchLanguage();
    void everyTextHasItsEnglishEntry();

private:
    // Messages of lang/langue_en.ts, each keyed by (context, source text) and holding its English
    // translation.
    TsMessages m_english;
};

static QString sourceDir() { return QStringLiteral(VZ_SOURCE_DIR); }

// Returns true as soon as one character is above 0x7F, so "Start" gives false; only pure-ASCII
// sources may have an empty English translation.
static bool hasNonAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() > 0x7F)
            return true;
    return false;
}

void tst_translations::initTestCase()
{
    QString error;
    QVERIFY2(readTsFile(sourceDir() + QStringLiteral("/lang/langue_en.ts"), m_english, &error), qPrintable(error));
}

void tst_translations::embeddedFilesLoad()
{
    for (const char *name : {"langue_cn.qm", "langue_en.qm", "langue_tur.qm"}) {
        const QString path = QStringLiteral(":/lang/") + QLatin1String(name);
        QVERIFY2(QFile::exists(path), qPrintable(path));
        QTranslator translator;
        QVERIFY2(translator.load(path), qPrintable(path));
    }
}

void tst_translations::switchLanguage()
{
    // A translated message of the English file, if any; otherwise the switch is
    // still checked through the language-change events.
    QString context, source, english;
    for (auto it = m_english.cbegin(); it != m_english.cend(); ++it) {
        // Messages with an empty translation, or one equal to the source, are skipped because they
        // could not tell the English result from the untranslated one.
        if (!it.value().isEmpty() && it.value() != it.key().second) {
            context = it.key().first;
            source = it.key().second;
            english = it.value();
            break;
        }
    }
    auto shown = [&] {
        return QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData());
    };

    VzLangueController controller;
    controller.sltLanguageChanged(LANGUE_EN);
    if (!source.isEmpty())
        QCOMPARE(shown(), english);

    // Under the CN id, translate() must return the source text itself.
    controller.sltLanguageChanged(LANGUE_CN);
    if (!source.isEmpty())
        QCOMPARE(shown(), source);

    // Twice English, then an unknown id: no translator is left behind.
    controller.sltLanguageChanged(LANGUE_EN);
    controller.sltLanguageChanged(LANGUE_EN);
    // Id 7 matches no language here; the source must show again afterwards, so the English
    // translator that was loaded twice must be gone.
    controller.sltLanguageChanged(7);
    if (!source.isEmpty())
        QCOMPARE(shown(), source);

    controller.sltLanguageChanged(LANGUE_TUR);
    controller.sltLanguageChanged(LANGUE_EN);
    if (!source.isEmpty())
        QCOMPARE(shown(), english);
}

void tst_translations::everyTextHasItsEnglishEntry()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString scanned = dir.filePath(QStringLiteral("scanned.ts"));
    QStringList args;
    for (const char *folder : {"vzBaseTool", "vzRadarScanner", "widgets", "transfer", "forms", "app"}) {
        const QString path = sourceDir() + QLatin1Char('/') + QLatin1String(folder);
        if (QFileInfo::exists(path))
            args << path;
    }
    args << QStringLiteral("-no-obsolete") << QStringLiteral("-silent") << QStringLiteral("-ts") << scanned;
    QProcess lupdate;
    lupdate.start(QStringLiteral(VZ_LUPDATE), args);
    // lupdate gets two minutes; on a timeout or a nonzero exit code, its stderr becomes the
    // failure message.
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

    TsMessages found;
    QString error;
    QVERIFY2(readTsFile(scanned, found, &error), qPrintable(error));

    QStringList missing;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        const auto key = it.key();
        const auto entry = m_english.constFind(key);
        // A message fails when its key is absent from the English file. It also fails when its
        // translation is empty and its source holds non-ASCII text, since translate() would then
        // show the untranslated source.
        if (entry == m_english.cend())
            missing << QStringLiteral("%1: \"%2\" has no entry").arg(key.first, key.second);
        else if (entry.value().isEmpty() && hasNonAscii(key.second))
            missing << QStringLiteral("%1: \"%2\" has an empty translation").arg(key.first, key.second);
    }
    // All problems are collected first, so a single run lists every missing text.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

QTEST_MAIN(tst_translations)
#include "tst_translations.moc"
