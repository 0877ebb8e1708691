#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QtTest>

// Every source folder includes only from its own folder and the folders below
// it. From the bottom up:
//   vzBaseTool      frames, bytes, settings, log, texts, the request client
//   vzRadarScanner  the device protocol: blocks, clients, searchers, workers
//   widgets         reusable widgets
//   transfer        firmware upgrade and transfers (may use widgets)
//   forms           parameter forms and dialogs (may use widgets and transfer)
//   app             the main window and the program
// The middle folders are ordered so that they cannot form a circle.
class tst_layers : public QObject
{
    Q_OBJECT
private slots:
    void rankOfInclude_data();
    void rankOfInclude();
    void everyIncludePointsDown();
};

static const QStringList LAYERS = {QStringLiteral("vzBaseTool"), QStringLiteral("vzRadarScanner"),
                                   QStringLiteral("widgets"),    QStringLiteral("transfer"),
                                   QStringLiteral("forms"),      QStringLiteral("app")};

// The folder an include names: "dir/file.h" names dir; a bare "file.h" names
// the including file's own folder when it lies there, otherwise nothing of ours
// (generated headers such as ui_*.h).
static QString includedFolder(const QString &root, const QString &ownFolder, const QString &include)
{
    const int slash = include.indexOf(QLatin1Char('/'));
    if (slash > 0)
        return include.left(slash);
    if (QFile::exists(root + QLatin1Char('/') + ownFolder + QLatin1Char('/') + include))
        return ownFolder;
    return QString();
}

// The include lines of a file that climb to a higher layer.
static QStringList climbingIncludes(const QString &root, const QString &folder, const QByteArray &text)
{
    static const QRegularExpression includeLine(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                                QRegularExpression::MultilineOption);
    const int own = LAYERS.indexOf(folder);
    QStringList bad;
    auto it = includeLine.globalMatch(QString::fromUtf8(text));
    while (it.hasNext()) {
        const QString include = it.next().captured(1);
        const QString target = includedFolder(root, folder, include);
        const int rank = LAYERS.indexOf(target);
        if (rank > own)
            bad << include;
    }
    return bad;
}

void tst_layers::rankOfInclude_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("climbing");
    QTest::newRow("down") << "forms" << QByteArray("#include \"vzRadarScanner/x.h\"\n") << QStringList();
    QTest::newRow("own folder, bare") << "vzBaseTool" << QByteArray("#include \"vzbytetool.h\"\n") << QStringList();
    QTest::newRow("generated") << "app" << QByteArray("#include \"ui_mainwindow.h\"\n") << QStringList();
    QTest::newRow("system") << "vzBaseTool" << QByteArray("#include <app/x.h>\n") << QStringList();
    QTest::newRow("up to forms") << "vzRadarScanner" << QByteArray("#include \"forms/stx.h\"\n")
                                 << QStringList{"forms/stx.h"};
    QTest::newRow("base to protocol") << "vzBaseTool" << QByteArray("  #  include \"vzRadarScanner/c.h\"\n")
                                      << QStringList{"vzRadarScanner/c.h"};
    QTest::newRow("widgets to transfer") << "widgets" << QByteArray("#include \"transfer/t.h\"\n")
                                         << QStringList{"transfer/t.h"};
    QTest::newRow("transfer to widgets") << "transfer" << QByteArray("#include \"widgets/w.h\"\n") << QStringList();
}

void tst_layers::rankOfInclude()
{
    QFETCH(QString, folder);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, climbing);
    QCOMPARE(climbingIncludes(QStringLiteral(VZ_SOURCE_DIR), folder, text), climbing);
}

void tst_layers::everyIncludePointsDown()
{
    const QString root = QStringLiteral(VZ_SOURCE_DIR);
    int files = 0;
    QStringList faults;
    for (const QString &folder : LAYERS) {
        QDirIterator it(root + QLatin1Char('/') + folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            ++files;
            for (const QString &include : climbingIncludes(root, folder, file.readAll()))
                faults << QDir(root).relativeFilePath(path) + QStringLiteral(" includes ") + include;
        }
    }
    QVERIFY2(files > 0, "no source files found");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_layers)
#include "tst_layers.moc"
