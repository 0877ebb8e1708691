// The batch page, driven as a user drives it, against fake devices on
// 127.0.0.220 to 127.0.0.250 (and 127.3.x.x, 127.4.x.x for the larger
// runs); 127.0.0.222, .225, .228, .231 and .235 to .237 have nothing behind
// them. Boxes and file choosers are answered by the recorder.
#include "transfer/vzbatchprocess.h"
#include "transfer/vzfirmwareupdaternew.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/stradarsearchresonse.h"
#include "vzRadarScanner/vzconfigradar.h"
#include "widgets/obcheckboxheaderview.h"
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "fakefiledevice.h"
#include "fakeupgradeserver.h"
#include "transfer/vzgreenroadtypedialog.h"
#include "transfer/vzlmroadconfigvisitorthread.h"
#include "transfer/vzupgradethread.h"
#include "vzRadarScanner/stvortafile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QLineEdit>
#include <QtTest>

#include <memory>
#include <vector>

using Identity = FakeBlocks::NetIdentity;

// Each slot builds its own page, fakes and box recorder, so cases share only the language
// controller and the temporary folder. Fakes listen on loopback addresses of their own, so one
// case cannot reach another case's devices.
class tst_batchprocess : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void form();
    void searchRows();
    void importFile_data();
    void importFile();
    void importReadsDevices();
    void importSiteSizedList();
    void importLimit_data();
    void importLimit();
    void selectAll();
    void refusals_data();
    void refusals();
    void upgradeConfirmation();
    void pageGoneDuringBox();
    void imageChangedWhileConfirming();
    void imageTooLarge();
    void upgrade_data();
    void upgrade();
    void sshAndReboot_data();
    void sshAndReboot();
    void operationOnManyRowsRunsBounded();
    void laneDownload();
    void controlUnitBackup();
    void greenWaveDownloadAndUpload();
    void runTakesThePressState();
    void sharedAddress_data();
    void sharedAddress();
    void zeroPaddedListReachesOnlyItsDevices();
    void waitingRowsSayTheyWait();
    void cutStateShowsWholeAsTooltip();
    void listLockedWhileRunning();
    void destroyStopsWorkers_data();
    void destroyStopsWorkers();

private:
    // Writes bytes under the temporary folder, replacing any earlier file of that name. Returns
    // the path, or an empty string when the open or a full write fails.
    QString writeFile(const QString &name, const QByteArray &bytes);

    // Switched to English once in initTestCase, so every text the slots compare is the English
    // one.
    VzLangueController m_langue;
    // Holds every file written by writeFile for the whole run.
    QTemporaryDir m_dir;
};

namespace {

// Images carry their type in the first two bytes, low byte first: the hand-made heads 0213 and
// 7707 below give 0x1302 and 0x0777.
constexpr quint16 IMAGE_FLAG = 0x1302; // device type in the test images' head

Identity identity(const QString &ip, quint32 serial, quint16 type = IMAGE_FLAG)
{
    Identity id;
    id.ip = ip;
    id.serial = serial;
    id.type = type;
    id.name = QByteArray("dev") + ip.section(QLatin1Char('.'), 3).toLatin1();
    return id;
}

// Parses the same block a fake device sends as a search broadcast answer, so rows enter the page
// the way a real search's would.
stRadarSearchResonse record(const Identity &id)
{
    stRadarSearchResonse r;
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, r);
    return r;
}

// The page with one row per address, every row ticked.
void fillRows(vzBatchProcess &page, const QList<Identity> &ids)
{
    // The records go in as one answer list and the page orders them by address. Rows are therefore
    // ticked by position afterwards, not per identity.
    QVector<stRadarSearchResonse> records;
    for (const Identity &id : ids)
        records << record(id);
    page.slt_radarSeachFinish(records);
    auto *table = page.findChild<QTableWidget *>("tableWidget");
    for (int row = 0; row < table->rowCount(); ++row)
        page.setCellChecked(table, row, 0, true);
}

QTableWidget *tableOf(vzBatchProcess &page) { return page.findChild<QTableWidget *>("tableWidget"); }

// The texts of a column. A state cell is cut where its column is narrow, so
// its tooltip must carry its whole text: one that does not reads as a
// different text.
QStringList column(vzBatchProcess &page, int c)
{
    QStringList texts;
    QTableWidget *t = tableOf(page);
    for (int row = 0; row < t->rowCount(); ++row) {
        const QTableWidgetItem *item = t->item(row, c);
        // A missing item reads "(none)", which no expected list holds, so a row without a cell
        // never passes for an empty one.
        QString text = item ? item->text() : QStringLiteral("(none)");
        // Checked on every state cell: a tooltip that differs from the text is appended, so a
        // comparison with plain texts fails for that cell. Example: text Waiting with an empty
        // tooltip reads as Waiting (tooltip "").
        if (item && c == vzBatchProcess::COL_STATE && item->toolTip() != text)
            text += QStringLiteral(" (tooltip \"%1\")").arg(item->toolTip());
        texts << text;
    }
    return texts;
}

// Reads the page's own check state of column 0 for each row, in table order.
QList<bool> ticks(vzBatchProcess &page)
{
    QList<bool> list;
    QTableWidget *t = tableOf(page);
    for (int row = 0; row < t->rowCount(); ++row)
        list << page.isCellChecked(t, row, 0);
    return list;
}

int progress(vzBatchProcess &page, int row)
{
    return page.rowProgress(row);
}

// A click on a row's check box, where the page draws it: the cell's centre.
void clickRowBox(vzBatchProcess &page, int row)
{
    QTableWidget *table = tableOf(page);
    // The rect is in viewport coordinates, which is where the click is sent.
    const QPoint at = table->visualItemRect(table->item(row, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
}

QPushButton *button(vzBatchProcess &page, const char *name) { return page.findChild<QPushButton *>(name); }

void choose(vzBatchProcess &page, const char *radio)
{
    // click() toggles the radio and emits its signals, so the page reacts as it would to a user's
    // choice, port and group changes included.
    page.findChild<QRadioButton *>(radio)->click();
}

// Waits until the start button is back, and fails when it came back while a
// row still showed a text of a running worker.
bool waitForRun(vzBatchProcess &page, const QStringList &running, int timeoutMs = 20000)
{
    // Polls every 5 ms. Once the start button is enabled it reads the state column once. A text
    // from `running` still standing there means the run reported its end too early, and it returns
    // false. A timeout, after 20 s by default, also returns false.
    QElapsedTimer clock;
    clock.start();
    QPushButton *process = page.findChild<QPushButton *>("pushButton_Process");
    while (clock.elapsed() < timeoutMs) {
        if (process->isEnabled()) {
            for (const QString &text : column(page, 6)) {
                if (running.contains(text))
                    return false;
            }
            return true;
        }
        QTest::qWait(5);
    }
    return false;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads "(missing)", so it never equals expected content, not
    // even an empty file's.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

int threadCount()
{
    // Linux lists one directory per thread of this process under /proc/self/task. The slots
    // compare this count before, during and after a run to bound the worker threads and to see
    // them all end.
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

void tst_batchprocess::initTestCase()
{
    // Every slot writes into m_dir, so a folder that could not be made fails the whole run here.
    QVERIFY(m_dir.isValid());
    m_langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
}

QString tst_batchprocess::writeFile(const QString &name, const QByteArray &bytes)
{
    // Truncate replaces an earlier file of the same name; sharedAddress, for one, writes
    // shared.bin in each of its cases.
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void tst_batchprocess::form()
{
    vzBatchProcess page;
    QTableWidget *table = tableOf(page);
    QCOMPARE(table->columnCount(), 8);
    QStringList headers;
    for (int c = 0; c < 8; ++c)
        headers << table->horizontalHeaderItem(c)->text();
    // The headers are compared as the English form shows them, the lowercase "state" included.
    QCOMPARE(headers, QStringList({"Select all", "IP", "Name", "Serial number", "Device type", "Current version",
                                   "state", "Version upgrade progress"}));
    QVERIFY(qobject_cast<obCheckBoxHeaderView *>(table->horizontalHeader()));
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(page.findChild<QRadioButton *>("rb_UpdataRadar")->isChecked());
    QVERIFY(page.findChild<QRadioButton *>("rb_CommRdc")->isHidden());
    QCOMPARE(page.findChild<QSpinBox *>("spbx_cfg_port")->value(), 4001);
    QCOMPARE(page.findChild<QSpinBox *>("spbx_upgrade_port")->value(), 4001);

    // Bind addresses: LAN addresses before loopback ones.
    auto *bind = page.findChild<QComboBox *>("comboBox");
    QVERIFY(bind->count() > 0);
    bool seenLoopback = false;
    for (int i = 0; i < bind->count(); ++i) {
        const bool loopback = QHostAddress(bind->itemText(i)).isLoopback();
        QVERIFY2(!seenLoopback || loopback, qPrintable(bind->itemText(i)));
        seenLoopback |= loopback;
    }

    // The protocol choice follows the operation; the new protocol's port is 4003.
    page.show();
    choose(page, "rb_Reboot");
    // A reboot turns the protocol group off and an upgrade turns it back on.
    QVERIFY(!page.findChild<QWidget *>("groupBox")->isEnabled());
    choose(page, "rb_UpdataRadar");
    QVERIFY(page.findChild<QWidget *>("groupBox")->isEnabled());
    choose(page, "rb_NewProtocal");
    // Choosing a protocol rewrites the upgrade port: 4003 for the new protocol, then back to 4001
    // for the old one.
    QCOMPARE(page.findChild<QSpinBox *>("spbx_upgrade_port")->value(), 4003);
    choose(page, "rb_OldProtocal");
    QCOMPARE(page.findChild<QSpinBox *>("spbx_upgrade_port")->value(), 4001);
}

void tst_batchprocess::searchRows()
{
    vzBatchProcess page;
    Identity a = identity(QStringLiteral("10.0.0.30"), 0xB1);
    Identity b = identity(QStringLiteral("10.0.0.4"), 0xB2);
    b.softwareVersion = QByteArray::fromHex("0a0b0c5d");
    b.subType = 0x1c;
    b.name = QByteArray("\xb1\xb1\xbe\xa9", 4); // GBK text
    Identity again = identity(QStringLiteral("10.0.0.2"), 0xB1); // same serial as a, answered later
    // a and again share serial 0xB1 at different addresses. Only two rows result, and the row kept
    // is a's, the earlier answer.
    page.slt_radarSeachFinish({record(a), record(b), record(again)});

    QCOMPARE(column(page, 1), QStringList({"10.0.0.4", "10.0.0.30"}));
    QCOMPARE(column(page, 2), QStringList({QString::fromUtf8("北京"), "dev30"}));
    // Serials are shown in hex, so 0xB2 reads B2.
    QCOMPARE(column(page, 3), QStringList({"B2", "B1"}));
    QCOMPARE(column(page, 4).at(0), record(b).modelName());
    QVERIFY(!column(page, 4).at(0).isEmpty());
    QCOMPARE(column(page, 5).at(0), QStringLiteral("1C.5.D.C.B.A"));
    QCOMPARE(column(page, 6), QStringList({"", ""}));
    // Rows from a search start unticked, with an empty state and zero progress.
    QCOMPARE(ticks(page), QList<bool>({false, false}));
    QCOMPARE(progress(page, 0), 0);

    // A later answer list is appended below.
    page.slt_radarSeachFinish({record(identity(QStringLiteral("10.0.0.1"), 0xB3))});
    QCOMPARE(column(page, 1), QStringList({"10.0.0.4", "10.0.0.30", "10.0.0.1"}));
}

void tst_batchprocess::importFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("addresses, blanks, CR, junk")
        << "list.txt"
        << QByteArray("127.0.0.235\n   127.0.0.236 \r\n127.0.0.237\nhello\n10.0.0\n300.1.1.1\n\n127.0.0.235\n"
                      "127.000.000.236")
        << QStringList({"127.0.0.235", "127.0.0.236", "127.0.0.237", "127.0.0.235", "127.0.0.236"});
    QTest::newRow("empty file") << "empty.txt" << QByteArray() << QStringList();
    // Both of these cases leave the table as it was: the marker row "before", set in importFile,
    // is still the only row.
    QTest::newRow("capital extension ignored") << "LIST.TXT" << QByteArray("10.0.0.9\n")
                                               << QStringList({"before"});
    QTest::newRow("file cannot be opened") << "missing.txt" << QByteArray("(none)") << QStringList({"before"});
}

void tst_batchprocess::importFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, rows);
    // "(none)" as content means no file is written, so the chooser returns a path with nothing
    // behind it.
    const bool missing = content == "(none)";
    const QString path = missing ? m_dir.filePath(name) : writeFile(name, content);
    QVERIFY(!path.isEmpty());

    BoxRecorder boxes;
    vzBatchProcess page;
    // Shortened worker waits let the reads on dead addresses end well within the 15 s wait below.
    page.setWorkerWaits(200, 300);
    QVector<stRadarSearchResonse> before{record(identity(QStringLiteral("10.1.1.1"), 1))};
    page.slt_radarSeachFinish(before);
    // The marker text tells a table left alone from one replaced by the import.
    tableOf(page)->item(0, 1)->setText(QStringLiteral("before"));

    boxes.paths << path;
    button(page, "pb_ImportRadarInfo")->click();
    QCOMPARE(boxes.fileRequests.size(), 1);
    QCOMPARE(boxes.fileRequests.at(0).caption, QStringLiteral("Select device file"));
    QCOMPARE(boxes.fileRequests.at(0).filter, QStringLiteral("txt file(*.txt)"));
    QCOMPARE(column(page, 1), rows);
    // imported is true unless the first row is still the marker. Example: the empty file gives
    // rows {} and imported true, so the table is emptied. Yet no box is expected, since the box
    // also needs at least one row.
    const bool imported = rows.isEmpty() || rows.at(0) != QLatin1String("before");
    for (int row = 0; imported && row < rows.size(); ++row) {
        QCOMPARE(tableOf(page)->item(row, 2)->text(), QString());
        QCOMPARE(progress(page, row), 0);
    }
    // Nothing answers on those addresses; the reads all end, then one box.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 15000);
    // A short pause lets a late second box arrive before the boxes are counted.
    QTest::qWait(200);
    if (missing)
        QCOMPARE(boxes.texts(), QStringList({"Read data failed"}));
    else
        QCOMPARE(boxes.texts(), imported && !rows.isEmpty() ? QStringList({"Get information completely"}) : QStringList());
    QVERIFY(button(page, "pb_ImportRadarInfo")->isEnabled());
}

void tst_batchprocess::importReadsDevices()
{
    // moved answers with a block holding another address and type, so its row then shows the
    // block's address instead of the listed one.
    Identity moved = identity(QStringLiteral("10.20.30.40"), 0xC1);
    moved.type = 0x0777;
    Identity extended = identity(QStringLiteral("127.0.0.221"), 0xC2);
    extended.extended = true;
    FakeDevice one(QStringLiteral("127.0.0.220"));
    one.setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(moved));
    FakeDevice two(QStringLiteral("127.0.0.221"));
    two.setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(extended));
    QVERIFY(one.start());
    QVERIFY(two.start());
    // .222 in the middle has nothing behind it.
    const QString path = writeFile(QStringLiteral("devices.txt"), "127.0.0.220\n127.0.0.222\n127.0.0.221\n");

    BoxRecorder boxes;
    vzBatchProcess page;
    page.setWorkerWaits(200, 500);
    boxes.paths << path;
    button(page, "pb_ImportRadarInfo")->click();
    QCOMPARE(column(page, 1), QStringList({"127.0.0.220", "127.0.0.222", "127.0.0.221"}));
    // The list is locked until every read has reported.
    QVERIFY(!button(page, "pb_ImportRadarInfo")->isEnabled());
    QVERIFY(!button(page, "pushButton_Scan")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList({"Get information completely"}), 15000);
    QVERIFY(button(page, "pb_ImportRadarInfo")->isEnabled());
    QVERIFY(button(page, "pushButton_Scan")->isEnabled());

    // A device that answered shows its block (its own address); the dead
    // address keeps the file's text and empty cells.
    QCOMPARE(column(page, 1), QStringList({"10.20.30.40", "127.0.0.222", "127.0.0.221"}));
    QCOMPARE(column(page, 2), QStringList({"dev40", "", "dev221"}));
    QCOMPARE(column(page, 3), QStringList({"C1", "", "C2"}));

    // Row types: the dead row counts as 0, so an image for 0x0777 asks for it
    // and for the third row.
    const QString image = writeFile(QStringLiteral("f0777.bin"), QByteArray::fromHex("7707") + QByteArray(20, 'x'));
    page.findChild<QLineEdit *>("lineEdit_File")->setText(image);
    for (int row = 0; row < 3; ++row)
        page.setCellChecked(tableOf(page), row, 0, true);
    boxes.boxes.clear();
    // Answers go to the boxes in order: Ok for .222, Cancel for .221. The .220 row asks nothing,
    // since its block has the image's type.
    boxes.answers << QMessageBox::Ok << QMessageBox::Cancel;
    button(page, "pushButton_Process")->click();
    // Each text starts with the row's address, with no separator before the question.
    QCOMPARE(boxes.texts(), QStringList({
        "127.0.0.222The device identifier does not match the version file device identifier. Do you want to continue?",
        "127.0.0.221The device identifier does not match the version file device identifier. Do you want to continue?"}));
}

void tst_batchprocess::importSiteSizedList()
{
    // Ten thousand addresses, two of them devices that answer (the first and
    // the last line), the rest with nothing behind them: the rows come in file
    // order, never more than MAX_INFO_READERS reads run at once, every row
    // gets its own result and the box comes once, after the last read.
    Identity first = identity(QStringLiteral("127.0.0.220"), 0xD1);
    Identity last = identity(QStringLiteral("127.0.0.221"), 0xD2);
    FakeDevice one(first.ip);
    one.setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(first));
    FakeDevice two(last.ip);
    two.setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(last));
    QVERIFY(one.start());
    QVERIFY(two.start());
    constexpr int COUNT = 10000;
    QStringList addresses{first.ip};
    for (int i = 1; i < COUNT - 1; ++i)
        addresses << QStringLiteral("127.1.%1.%2").arg(i / 250).arg(i % 250 + 1);
    addresses << last.ip;
    const QString path = writeFile(QStringLiteral("site.txt"), addresses.join('\n').toLatin1());

    BoxRecorder boxes;
    vzBatchProcess page;
    page.setWorkerWaits(300, 500);
    page.resize(1000, 600);
    page.show();
    // Threads are sampled every 2 ms from here on. The peak above this baseline bounds how many
    // readers ran at once.
    const int before = threadCount();
    int peak = before;
    bool boxBeforeEnd = false;
    // Records whether any box appears while the page is still busy; the single box must come only
    // after the last read.
    boxes.onBox = [&](const VzMessageBox::Box &) { boxBeforeEnd |= page.isBusy(); };
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak = qMax(peak, threadCount()); });
    sampler.start(2);
    boxes.paths << path;
    button(page, "pb_ImportRadarInfo")->click();
    // The import ends before the reads do: the table is filled in file order first, and the
    // buttons stay locked while the reads go on.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isImporting(), 20000);
    QCOMPARE(column(page, 1), addresses);
    QVERIFY(!button(page, "pb_ImportRadarInfo")->isEnabled());
    QVERIFY(!button(page, "pushButton_Scan")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 120000);
    sampler.stop();
    QTest::qWait(100);
    QCOMPARE(boxes.texts(), QStringList({"Get information completely"}));
    QVERIFY(!boxBeforeEnd);
    QVERIFY(button(page, "pb_ImportRadarInfo")->isEnabled());
    // The readers, and a few that have reported and are still winding down.
    QVERIFY2(peak - before <= vzBatchProcess::MAX_INFO_READERS + 16,
             qPrintable(QStringLiteral("%1 threads more than before").arg(peak - before)));

    const QStringList names = column(page, 2);
    QCOMPARE(names.first(), QStringLiteral("dev220"));
    QCOMPARE(names.last(), QStringLiteral("dev221"));
    // The filter keeps non-empty names, so this passes only when all 9998 dead rows have an empty
    // name.
    QCOMPARE(names.mid(1, COUNT - 2).filter(QRegularExpression(QStringLiteral(".+"))), QStringList());
    // Each answering device was connected to once, so no row was read twice.
    QCOMPARE(one.connectionCount(), 1);
    QCOMPARE(two.connectionCount(), 1);
}

void tst_batchprocess::importLimit_data()
{
    QTest::addColumn<int>("count");
    // The limit itself is taken; one address more and the whole list is refused.
    QTest::newRow("the longest list taken") << vzBatchProcess::MAX_IMPORT_ROWS;
    QTest::newRow("one address more: refused") << vzBatchProcess::MAX_IMPORT_ROWS + 1;
}

void tst_batchprocess::importLimit()
{
    QFETCH(int, count);
    const auto address = [](int i) {
        return QStringLiteral("127.%1.%2.%3").arg(2 + i / 62500).arg(i / 250 % 250).arg(i % 250 + 1);
    };
    QByteArray list;
    for (int i = 0; i < count; ++i)
        list += address(i).toLatin1() + '\n';
    const QString path = writeFile(QStringLiteral("limit.txt"), list);
    const bool refused = count > vzBatchProcess::MAX_IMPORT_ROWS;

    BoxRecorder boxes;
    // Held by pointer so the page can be destroyed while its reads run.
    auto page = std::make_unique<vzBatchProcess>();
    page->slt_radarSeachFinish({record(identity(QStringLiteral("10.1.1.1"), 1))});
    boxes.paths << path;
    button(*page, "pb_ImportRadarInfo")->click();
    // Up to 60 s: tens of thousands of lines are parsed and, when taken, put into the table.
    QTRY_VERIFY_WITH_TIMEOUT(!page->isImporting(), 60000);
    if (refused) {
        // Refused before the table changed, and the list is free again.
        QCOMPARE(boxes.texts(), QStringList({"The address list holds more than 65536 addresses; nothing was imported"}));
        // The table still holds only the row from the search.
        QCOMPARE(column(*page, 1), QStringList({"10.1.1.1"}));
        QVERIFY(!page->isBusy());
        QVERIFY(button(*page, "pb_ImportRadarInfo")->isEnabled());
    } else {
        QVERIFY(boxes.boxes.isEmpty());
        QCOMPARE(tableOf(*page)->rowCount(), count);
        QCOMPARE(tableOf(*page)->item(count - 1, 1)->text(), address(count - 1));
        // Closing the page ends the reads that have begun.
        page.reset();
        QVERIFY(boxes.boxes.isEmpty());
    }
}

void tst_batchprocess::selectAll()
{
    vzBatchProcess page;
    page.resize(900, 400);
    page.show();
    // The header clicks below need an exposed window, so that the header has a real geometry.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    fillRows(page, {identity("10.0.0.1", 1), identity("10.0.0.2", 2), identity("10.0.0.3", 3)});
    QTableWidget *table = tableOf(page);
    for (int row = 0; row < 3; ++row)
        page.setCellChecked(table, row, 0, false);
    auto *header = qobject_cast<obCheckBoxHeaderView *>(table->horizontalHeader());
    QSignalSpy headerSpy(header, &obCheckBoxHeaderView::checkStatusChange);

    // The header's box ticks and unticks every row.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(headerSpy.size(), 1);
    QCOMPARE(ticks(page), QList<bool>({true, true, true}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(ticks(page), QList<bool>({false, false, false}));
    // A third click ticks every row again (all on, all off, all on), so unticking row 1 by hand
    // then gives {true, false, true}.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, 10));

    // Unticking one row by hand unticks the header; ticking it again ticks it.
    clickRowBox(page, 1);
    QCOMPARE(ticks(page), QList<bool>({true, false, true}));
    // The header went off when row 1 was unticked, so this click reports true and ticks every row.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(headerSpy.last().at(0).toBool(), true); // the header box was off
    QCOMPARE(ticks(page), QList<bool>({true, true, true}));
    // Unticking and ticking row 1 again turns the header back on, so the next click reports false
    // and unticks every row.
    clickRowBox(page, 1);
    clickRowBox(page, 1);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    QCOMPARE(headerSpy.last().at(0).toBool(), false); // it was on again
    QCOMPARE(ticks(page), QList<bool>({false, false, false}));
}

void tst_batchprocess::refusals_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("radio");
    QTest::addColumn<QByteArray>("image"); // "none": no path; "missing": a path without a file
    QTest::addColumn<QStringList>("texts");

    // A well-formed head: type 0x1302 low byte first, then 30 filler bytes.
    const QByteArray good = QByteArray::fromHex("0213") + QByteArray(30, 'i');
    QTest::newRow("empty table") << 0 << false << "rb_Reboot" << good << QStringList({"No effective radar"});
    QTest::newRow("nothing ticked") << 2 << false << "rb_OpenSSH" << good << QStringList({"No effective radar"});
    QTest::newRow("no image") << 2 << true << "rb_UpdataRadar" << QByteArray("none")
                              << QStringList({"Please select firmware"});
    QTest::newRow("image cannot be read") << 2 << true << "rb_UpdataRadar" << QByteArray("missing")
                                          << QStringList({"Failed to read firmware"});
    // Eleven bytes, one short of the 12-byte head that makeImage documents, make a format error.
    QTest::newRow("11-byte image") << 2 << true << "rb_UpdataRadar" << good.left(11)
                                   << QStringList({"File format error"});
    // No path is queued for the folder chooser, so it returns nothing and the download is dropped
    // without a box.
    QTest::newRow("no folder") << 2 << true << "rb_DownLoadRdc" << good << QStringList();
}

void tst_batchprocess::refusals()
{
    QFETCH(int, rows);
    QFETCH(bool, ticked);
    QFETCH(QString, radio);
    QFETCH(QByteArray, image);
    QFETCH(QStringList, texts);

    BoxRecorder boxes;
    vzBatchProcess page;
    QList<Identity> ids;
    for (int i = 0; i < rows; ++i)
        ids << identity(QStringLiteral("127.0.0.%1").arg(240 + i), quint32(i + 1));
    fillRows(page, ids);
    // With ticked false every row stays off, as the "No effective radar" cases need.
    for (int row = 0; row < rows; ++row)
        page.setCellChecked(tableOf(page), row, 0, ticked);
    choose(page, radio.toLatin1().constData());
    QString path;
    if (image == "missing")
        path = m_dir.filePath(QStringLiteral("missing.bin"));
    else if (image != "none")
        path = writeFile(QStringLiteral("refusal.bin"), image);
    page.findChild<QLineEdit *>("lineEdit_File")->setText(path);

    button(page, "pushButton_Process")->click();
    QCOMPARE(boxes.texts(), texts);
    // Every refusal is an Information box titled Information.
    for (const auto &box : boxes.boxes) {
        QCOMPARE(box.kind, VzMessageBox::Information);
        QCOMPARE(box.title, QStringLiteral("Information"));
    }
    QVERIFY(!page.isBusy());
    QVERIFY(button(page, "pushButton_Process")->isEnabled());
    QVERIFY(button(page, "pushButton_Scan")->isEnabled());
    QStringList empty;
    for (int row = 0; row < rows; ++row)
        empty << QString();
    // The state column must stay empty on every row, since a refusal starts nothing.
    QCOMPARE(column(page, 6), empty);
}

void tst_batchprocess::upgradeConfirmation()
{
    // Three ticked rows, two of another type: one box per mismatch; Cancel on
    // the second starts nothing, OK on both starts all three.
    const QString path = writeFile(QStringLiteral("confirm.bin"), FakeUpgradeServer::makeImage(40));
    BoxRecorder boxes;
    vzBatchProcess page;
    // With these intervals, runs against addresses where nothing listens in this slot end within
    // the 15 s wait at the end.
    page.setUpgradeIntervals(50, 300);
    // Only .242 has the image's type; .241 and .243 each raise a box.
    fillRows(page, {identity("127.0.0.241", 1, 0x0101), identity("127.0.0.242", 2),
                    identity("127.0.0.243", 3, 0x0202)});
    page.findChild<QLineEdit *>("lineEdit_File")->setText(path);

    // Ok for .241, Cancel for .243: one refusal among the confirmations starts no row at all.
    boxes.answers << QMessageBox::Ok << QMessageBox::Cancel;
    button(page, "pushButton_Process")->click();
    QCOMPARE(boxes.boxes.size(), 2);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
    QCOMPARE(boxes.boxes.at(0).buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QVERIFY(boxes.boxes.at(0).text.startsWith(QLatin1String("127.0.0.241The device identifier")));
    QVERIFY(boxes.boxes.at(1).text.startsWith(QLatin1String("127.0.0.243The device identifier")));
    QVERIFY(!page.isBusy());
    QVERIFY(button(page, "pushButton_Process")->isEnabled());
    QCOMPARE(column(page, 6), QStringList({"", "", ""}));

    // While a box waits, the list cannot be replaced and a second press is refused.
    boxes.boxes.clear();
    bool lockedDuringBox = true;
    int nested = 0;
    // Runs inside each box. The three buttons must be off while it waits. Only on the first box is
    // a direct second press made; nested stops later boxes from repeating it.
    boxes.onBox = [&](const VzMessageBox::Box &) {
        lockedDuringBox &= !button(page, "pb_ImportRadarInfo")->isEnabled()
            && !button(page, "pushButton_Scan")->isEnabled() && !button(page, "pushButton_Process")->isEnabled();
        if (nested++ == 0)
            page.on_pushButton_Process_clicked();
    };
    boxes.answers << QMessageBox::Ok << QMessageBox::Ok;
    button(page, "pushButton_Process")->click();
    boxes.onBox = nullptr;
    // Still two boxes, so the nested press raised none of its own.
    QCOMPARE(boxes.boxes.size(), 2);
    QVERIFY(lockedDuringBox);
    // With both confirmed, all three rows start, the matching .242 among them.
    QCOMPARE(column(page, 6), QStringList({"Upgrading in progress", "Upgrading in progress", "Upgrading in progress"}));
    // Waits for the runs to end before the page is destroyed.
    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 15000);
}

void tst_batchprocess::imageChangedWhileConfirming()
{
    // The user confirms a type mismatch for the image as it was; the file is
    // rewritten for another device type while the box waits: nothing starts.
    const QString path = writeFile(QStringLiteral("changed.bin"), FakeUpgradeServer::makeImage(40));
    BoxRecorder boxes;
    vzBatchProcess page;
    page.setUpgradeIntervals(50, 300);
    fillRows(page, {identity("127.0.0.244", 1, 0x0101)});
    page.findChild<QLineEdit *>("lineEdit_File")->setText(path);

    // Rewrites the file for type 0x0202 while the first box is open; bytes 0 and 1 hold the type.
    boxes.onBox = [&](const VzMessageBox::Box &) {
        QByteArray other = FakeUpgradeServer::makeImage(40);
        other[0] = char(0x02);
        other[1] = char(0x02);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(other);
    };
    boxes.answers << QMessageBox::Ok << QMessageBox::Ok;
    button(page, "pushButton_Process")->click();
    boxes.onBox = nullptr;
    QTRY_COMPARE(boxes.boxes.size(), 2);
    QVERIFY(boxes.boxes.at(0).text.startsWith(QLatin1String("127.0.0.244The device identifier")));
    // Two Oks were queued, yet the second box reports the read failure rather than a second
    // confirmation: the run refuses an image other than the one confirmed.
    QCOMPARE(boxes.boxes.at(1).text, QStringLiteral("Failed to read firmware"));
    QTRY_VERIFY(!page.isBusy());
    // No row has started.
    QCOMPARE(column(page, 6), QStringList({""}));
    QVERIFY(button(page, "pushButton_Process")->isEnabled());
}

void tst_batchprocess::pageGoneDuringBox()
{
    // The window is closed while a confirmation box waits: nothing of the
    // page is used afterwards and no worker starts.
    const QString path = writeFile(QStringLiteral("gone.bin"), FakeUpgradeServer::makeImage(40));
    FakeUpgradeServer server(QStringLiteral("127.0.0.238"), 4001, FakeUpgradeServer::OldProtocol);
    QVERIFY(server.start());
    BoxRecorder boxes;
    // The QPointer turns null when onBox deletes the page inside its own box.
    QPointer<vzBatchProcess> page = new vzBatchProcess;
    // Both rows have a type other than the image's, so the first row's box comes before any start.
    // Only one box appears, since the page is gone by the second row.
    fillRows(*page, {identity(server.ip(), 1, 0x0101), identity(server.ip(), 2, 0x0202)});
    page->findChild<QLineEdit *>("lineEdit_File")->setText(path);
    boxes.onBox = [&](const VzMessageBox::Box &) { delete page.data(); };
    page->on_pushButton_Process_clicked();
    QVERIFY(page.isNull());
    QCOMPARE(boxes.boxes.size(), 1);
    // Gives any stray worker time to connect; the server must see none.
    QTest::qWait(300);
    QCOMPARE(server.connectionCount(), 0);
}

void tst_batchprocess::imageTooLarge()
{
    // A sparse file one byte past what an upgrade can carry: refused when
    // chosen, and refused at the start if it was set anyway.
    const QString path = m_dir.filePath(QStringLiteral("huge.bin"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file gets a 64-byte head and is then grown by resize to MAX_IMAGE_SIZE + 1 bytes
        // without writing the tail.
        QVERIFY(file.write(FakeUpgradeServer::makeImage(64)) == 64);
        QVERIFY(file.resize(VzUpgradeThread::MAX_IMAGE_SIZE + 1));
    }
    const QString fits = writeFile(QStringLiteral("fits.bin"), FakeUpgradeServer::makeImage(64));
    const QString tooLarge = QStringLiteral("The firmware file is too large: at most %1 bytes")
                                 .arg(VzUpgradeThread::MAX_IMAGE_SIZE);

    BoxRecorder boxes;
    vzBatchProcess page;
    auto *file = page.findChild<QLineEdit *>("lineEdit_File");
    // The chooser answers the first press with the fitting file and the second with the huge one.
    boxes.paths << fits << path;
    button(page, "pushButton_SelectFPGA")->click();
    QCOMPARE(file->text(), fits);
    button(page, "pushButton_SelectFPGA")->click();
    QCOMPARE(boxes.texts(), QStringList({tooLarge}));
    // A refused choice keeps the earlier path in the field.
    QCOMPARE(file->text(), fits);

    boxes.boxes.clear();
    fillRows(page, {identity(QStringLiteral("127.0.0.239"), 1)});
    // Set by hand, past the chooser's check, so the press must refuse the file itself.
    file->setText(path);
    button(page, "pushButton_Process")->click();
    QCOMPARE(boxes.texts(), QStringList({tooLarge}));
    QVERIFY(!page.isBusy());
    QVERIFY(button(page, "pushButton_Process")->isEnabled());
    QCOMPARE(column(page, 6), QStringList({""}));
    QFile::remove(path);
}

void tst_batchprocess::upgrade_data()
{
    QTest::addColumn<bool>("newProtocol");
    QTest::newRow("old protocol") << false;
    QTest::newRow("new protocol") << true;
}

void tst_batchprocess::upgrade()
{
    QFETCH(bool, newProtocol);
    const auto protocol = newProtocol ? FakeUpgradeServer::NewProtocol : FakeUpgradeServer::OldProtocol;
    const quint16 port = newProtocol ? 4003 : 4001;
    // The old protocol uses .223 to .225 and the new one .226 to .228. B is base + 1 and the dead
    // address base + 2, so .224 and .225 for the old protocol; .225 and .228 have nothing behind
    // them.
    const QString base = newProtocol ? QStringLiteral("127.0.0.%1").arg(226) : QStringLiteral("127.0.0.%1").arg(223);
    const QString ipA = base;
    const QString ipB = QStringLiteral("127.0.0.%1").arg(base.section('.', 3).toInt() + 1);
    const QString dead = QStringLiteral("127.0.0.%1").arg(base.section('.', 3).toInt() + 2);

    // 3 × 2560 + 7 = 7687 bytes, seven past a multiple of the fake's default 2560-byte packet
    // size.
    const QByteArray image = FakeUpgradeServer::makeImage(3 * 2560 + 7, 5);
    const QString path = writeFile(QStringLiteral("batch.bin"), image);
    FakeUpgradeServer a(ipA, port, protocol);
    FakeUpgradeServer b(ipB, port, protocol);
    if (newProtocol)
        b.script().queryResults = {70}; // already holds this image
    QVERIFY(a.start());
    QVERIFY(b.start());

    BoxRecorder boxes;
    vzBatchProcess page;
    page.setUpgradeIntervals(50, 1500);
    fillRows(page, {identity(ipA, 1), identity(dead, 2), identity(ipB, 3)});
    // Rows are ordered by address, so the dead one (base + 2) comes last though it was listed
    // second.
    QCOMPARE(column(page, 1), QStringList({ipA, ipB, dead}));
    page.findChild<QLineEdit *>("lineEdit_File")->setText(path);
    if (newProtocol)
        choose(page, "rb_NewProtocal");

    button(page, "pushButton_Process")->click();
    QVERIFY(boxes.boxes.isEmpty());
    // No box, since every row has the image's type. Each row shows the running text at once, the
    // dead one included.
    QCOMPARE(column(page, 6), QStringList({"Upgrading in progress", "Upgrading in progress", "Upgrading in progress"}));
    QVERIFY(!button(page, "pushButton_Process")->isEnabled());
    QVERIFY(!button(page, "pushButton_Scan")->isEnabled());
    QVERIFY(!button(page, "pb_ImportRadarInfo")->isEnabled());

    const QString success = QStringLiteral("Upgrade firmware Successful");
    const QString secondEnd = newProtocol ? VzFirmwareUpdaterNew::errorText(70) : success;
    // The first two rows end within 10 s. With the new protocol, B ends with the text for result
    // 70, not with success.
    QTRY_COMPARE_WITH_TIMEOUT(column(page, 6).mid(0, 2), QStringList({success, secondEnd}), 10000);
    // The dead device has not ended yet: the buttons stay off.
    QCOMPARE(column(page, 6).at(2), QStringLiteral("Upgrading in progress"));
    QVERIFY(!button(page, "pushButton_Process")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 10000);
    QVERIFY(button(page, "pushButton_Scan")->isEnabled());
    QVERIFY(button(page, "pb_ImportRadarInfo")->isEnabled());

    QCOMPARE(column(page, 6), QStringList({success, secondEnd, "Upgrade firmware Timeout"}));
    // Only the row that timed out stays ticked. B is unticked even when it ended on result 70.
    QCOMPARE(ticks(page), QList<bool>({false, false, true}));
    QCOMPARE(progress(page, 0), 100);
    QVERIFY(a.complete());
    QCOMPARE(a.image(), image);
    // Any failed check of the fake is printed in the failure message.
    QVERIFY2(a.errors().isEmpty(), qPrintable(a.errors().join('\n')));
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_batchprocess::sshAndReboot_data()
{
    QTest::addColumn<QString>("radio");
    QTest::newRow("SSH on") << "rb_OpenSSH";
    QTest::newRow("SSH off") << "rb_CloseSSH";
    QTest::newRow("reboot") << "rb_Reboot";
}

void tst_batchprocess::sshAndReboot()
{
    QFETCH(QString, radio);
    const Identity idA = identity(QStringLiteral("127.0.0.229"), 0x29);
    const Identity idB = identity(QStringLiteral("127.0.0.230"), 0x30);
    FakeDevice a(idA.ip);
    FakeDevice b(idB.ip);
    // Each pair copies the identity. Both devices answer the read with their block and echo the
    // modify command.
    for (auto pair : {std::make_pair(&a, idA), std::make_pair(&b, idB)}) {
        pair.first->setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(pair.second));
        pair.first->setEcho(CMD_MODIFY_NET);
        QVERIFY(pair.first->start());
    }

    BoxRecorder boxes;
    vzBatchProcess page;
    page.setWorkerWaits(100, 600);
    // Reboot and SSH use port 4001 whatever the configuration port says.
    page.findChild<QSpinBox *>("spbx_cfg_port")->setValue(4999);
    // .231, listed second, sorts last and has nothing behind it.
    fillRows(page, {idA, identity(QStringLiteral("127.0.0.231"), 0x31), idB});
    choose(page, radio.toLatin1().constData());
    button(page, "pushButton_Process")->click();
    // The button goes off as soon as the press returns and comes back once every row has ended.
    QVERIFY(!button(page, "pushButton_Process")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 15000);
    QVERIFY(boxes.boxes.isEmpty());

    // Every row is unticked whatever its outcome; the status tells which.
    QCOMPARE(ticks(page), QList<bool>({false, false, false}));
    const QString done = radio == QLatin1String("rb_Reboot") ? QStringLiteral("Parameter configuration successful")
                                                             : QStringLiteral("Send successfully");
    // The dead address ends with a connection timeout.
    QCOMPARE(column(page, 6), QStringList({done, done, "Connected radar timeout"}));

    for (FakeDevice *device : {&a, &b}) {
        const QList<QByteArray> frames = device->receivedFrames();
        if (radio == QLatin1String("rb_Reboot")) {
            // The block as read goes back with the modify command and a new sum.
            QCOMPARE(frames.size(), 2);
            QCOMPARE(frames.at(0).toHex(), QByteArray("55aa5aa500010101" "0000e803"));
            const Identity &id = device == &a ? idA : idB;
            QByteArray expected = FakeBlocks::withCmd(FakeBlocks::netBlock(id), CMD_MODIFY_NET);
            FakeBlocks::sealNetBlock(expected);
            QCOMPARE(frames.at(1).toHex(), expected.toHex());
        } else {
            // SSH sends one 48-byte frame, built by stSshCommand for on or off, and nothing else.
            QCOMPARE(frames.size(), 1);
            QCOMPARE(frames.at(0), stSshCommand::frame(radio == QLatin1String("rb_OpenSSH")));
            QCOMPARE(frames.at(0).size(), 48);
        }
    }
}

void tst_batchprocess::operationOnManyRowsRunsBounded()
{
    // Two hundred ticked rows of devices that take the connection, and all
    // but two of them never answer: never more than MAX_RUNNING_WORKERS
    // reboots run at once, the rest start as others end, and every row gets
    // its own result.
    constexpr int COUNT = 200;
    QList<Identity> ids;
    std::vector<std::unique_ptr<FakeDevice>> devices;
    for (int i = 0; i < COUNT; ++i) {
        ids << identity(QStringLiteral("127.3.0.%1").arg(i + 1), 0x1000 + quint32(i));
        devices.push_back(std::make_unique<FakeDevice>(ids.last().ip));
        if (i == 0 || i == COUNT - 1) {
            devices.back()->setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(ids.last()));
            devices.back()->setEcho(CMD_MODIFY_NET);
        }
        QVERIFY(devices.back()->start());
    }

    BoxRecorder boxes;
    vzBatchProcess page;
    page.setWorkerWaits(300, 300);
    fillRows(page, ids);
    // The baseline is taken after the 200 fakes are listening, so the peak above it counts only
    // the page's workers and those winding down.
    const int before = threadCount();
    int peak = before;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak = qMax(peak, threadCount()); });
    sampler.start(2);
    choose(page, "rb_Reboot");
    button(page, "pushButton_Process")->click();
    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 60000);
    sampler.stop();
    QVERIFY(boxes.boxes.isEmpty());
    // The running workers, and a few that have ended and are still winding down.
    QVERIFY2(peak - before <= vzBatchProcess::MAX_RUNNING_WORKERS + 16,
             qPrintable(QStringLiteral("%1 threads more than before").arg(peak - before)));

    const QStringList states = column(page, 6);
    const QString done = QStringLiteral("Parameter configuration successful");
    QCOMPARE(states.first(), done);
    QCOMPARE(states.last(), done);
    // All 198 silent rows must show one and the same text, compared against 198 copies of row 1's
    // text.
    QCOMPARE(states.mid(1, COUNT - 2), QVector<QString>(COUNT - 2, states.at(1)).toList());
    // That text is neither success nor empty, so each silent row got a result of its own.
    QVERIFY(states.at(1) != done && !states.at(1).isEmpty());
    QVERIFY(!ticks(page).contains(true));
    // Exactly one connection per device: no row ran twice and none was skipped.
    for (const auto &device : devices)
        QCOMPARE(device->connectionCount(), 1);
}

void tst_batchprocess::laneDownload()
{
    const QByteArray blockA = FakeFileDevice::makeRoadConfig(11);
    const QByteArray blockB = FakeFileDevice::makeRoadConfig(12);
    // a and b serve road configurations built from 11 and 12. .246, listed second, sorts last and
    // has nothing behind it.
    FakeFileDevice a(QStringLiteral("127.0.0.244"));
    FakeFileDevice b(QStringLiteral("127.0.0.245"));
    a.roadConfig = blockA;
    b.roadConfig = blockB;
    QVERIFY(a.start());
    QVERIFY(b.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    BoxRecorder boxes;
    // Queued for the folder chooser that the download opens on the press.
    boxes.paths << folder.path();
    vzBatchProcess page;
    page.setTransferIntervals(20, 300, 600);
    fillRows(page, {identity(a.ip(), 1), identity("127.0.0.246", 2), identity(b.ip(), 3)});
    choose(page, "rb_DownLoadRdc");
    button(page, "pushButton_Process")->click();
    QCOMPARE(boxes.fileRequests.size(), 1);
    QCOMPARE(boxes.fileRequests.at(0).kind, VzMessageBox::ExistingDirectory);
    QCOMPARE(boxes.fileRequests.at(0).caption, QStringLiteral("Select path"));
    const QString running = QStringLiteral("downloading road file");
    // All three rows show the running text right after the press.
    QCOMPARE(column(page, 6), QStringList({running, running, running}));
    QVERIFY(!button(page, "pushButton_Process")->isEnabled());
    // Fails if the button comes back while a row still shows the running text.
    QVERIFY(waitForRun(page, {running}));

    // Good rows: their files, unticked; the dead row: the worker's text, ticked.
    const QString done = QStringLiteral("Download road file successfully");
    QCOMPARE(column(page, 6).mid(0, 2), QStringList({done, done}));
    // The dead row keeps the worker's download error text and stays ticked.
    QCOMPARE(column(page, 6).at(2), vzLmRoadConfigVisitorThread::downloadErrorText(0));
    QCOMPARE(ticks(page), QList<bool>({false, false, true}));
    // Each file lies where laneFilePath puts it for the folder and address, holding rdcFile's
    // content for that device's block.
    QCOMPARE(readAll(vzLmRoadConfigVisitorThread::laneFilePath(folder.path(), a.ip())),
             FakeFileDevice::rdcFile(blockA));
    QCOMPARE(readAll(vzLmRoadConfigVisitorThread::laneFilePath(folder.path(), b.ip())),
             FakeFileDevice::rdcFile(blockB));
    QVERIFY(a.errors().isEmpty());
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_batchprocess::controlUnitBackup()
{
    FakeFileDevice a(QStringLiteral("127.0.0.247"));
    FakeFileDevice b(QStringLiteral("127.0.0.248"));
    a.files.insert(FILE_LINE1, QByteArray("line one of A"));
    b.files.insert(FILE_LINE1, QByteArray("line one of B"));
    QVERIFY(a.start());
    QVERIFY(b.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    BoxRecorder boxes;
    boxes.paths << folder.path();
    vzBatchProcess page;
    page.setTransferIntervals(5, 200, 400);
    // .249, listed second, sorts last and has nothing behind it.
    fillRows(page, {identity(a.ip(), 1), identity("127.0.0.249", 2), identity(b.ip(), 3)});
    choose(page, "rb_DownLoadVorta");
    button(page, "pushButton_Process")->click();
    QCOMPARE(boxes.fileRequests.size(), 1);
    QVERIFY(!button(page, "pushButton_Process")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 20000);

    // Every row is unticked whatever happened; its status is the last line.
    QCOMPARE(ticks(page), QList<bool>({false, false, false}));
    const QStringList states = column(page, 6);
    for (const QString &state : states)
        QVERIFY(!state.isEmpty());
    QCOMPARE(states.at(0), states.at(1)); // the same 25 files missing on both
    // The dead row's status differs from the two devices' status.
    QVERIFY(states.at(2) != states.at(0));
    // Each device's files go into a folder named by its address, with underscores, and its name:
    // 127_0_0_247_dev247 for a.
    QCOMPARE(readAll(folder.filePath(QStringLiteral("127_0_0_247_dev247/Line1.txt"))), a.files.value(FILE_LINE1));
    QCOMPARE(readAll(folder.filePath(QStringLiteral("127_0_0_248_dev248/Line1.txt"))), b.files.value(FILE_LINE1));
    QCOMPARE(a.requestedFiles().size(), 26);
}

void tst_batchprocess::greenWaveDownloadAndUpload()
{
    FakeFileDevice device(QStringLiteral("127.0.0.250"));
    device.files.insert(FILE_CONTROL_SET, QByteArray("<control/>"));
    device.files.insert(FILE_GREEN_ROAD, QByteArray("<green/>"));
    QVERIFY(device.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    BoxRecorder boxes;
    vzBatchProcess page;
    page.setTransferIntervals(5, 300, 600);
    fillRows(page, {identity(device.ip(), 1)});
    choose(page, "rb_DownGreenRoad");

    // Answers the type dialog once it is open.
    auto answerDialog = [](bool accept) {
        // A timer with no parent, started before the press. It fires while the page's dialog
        // waits, answers the dialog once, then deletes itself. Accepting picks the green-road type
        // and presses OK; refusing closes the dialog.
        auto *poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [poll, accept] {
            auto *dialog = qobject_cast<vzGreenRoadTypeDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            poll->deleteLater();
            poll->stop();
            if (accept) {
                dialog->findChild<QRadioButton *>("rb_GreenRoad")->click();
                dialog->findChild<QPushButton *>("pb_OK")->click();
            } else {
                dialog->close();
            }
        });
        poll->start(10);
    };

    boxes.paths << folder.path();
    // With the dialog closed, nothing starts: no connection is made and the row's state stays
    // empty.
    answerDialog(false);
    button(page, "pushButton_Process")->click();
    QVERIFY(!page.isBusy());
    QVERIFY(button(page, "pushButton_Process")->isEnabled());
    QCOMPARE(column(page, 6), QStringList({""}));
    QCOMPARE(device.connectionCount(), 0);

    // Each press takes one queued folder, so a folder is queued again before each press.
    boxes.paths << folder.path();
    answerDialog(true);
    button(page, "pushButton_Process")->click();
    // Once accepted, the run is under way as soon as the press returns.
    QVERIFY(page.isBusy());
    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 20000);
    QCOMPARE(ticks(page), QList<bool>({false}));
    // Green-wave files go under a fixed top folder and the address with underscores, without the
    // device name.
    QCOMPARE(readAll(folder.filePath(QString::fromUtf8("绿波/127_0_0_250/ControlSet.xml"))), QByteArray("<control/>"));
    // Exactly these two files were asked for, control set first.
    QCOMPARE(device.requestedFiles(), (QList<int>{FILE_CONTROL_SET, FILE_GREEN_ROAD}));

    // And back to the control unit from the same folder.
    page.setCellChecked(tableOf(page), 0, 0, true);
    choose(page, "rb_CommGreenRoad");
    boxes.paths << folder.path();
    answerDialog(true);
    button(page, "pushButton_Process")->click();
    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 20000);
    QCOMPARE(ticks(page), QList<bool>({false}));
    // The upload sends back the very bytes that were downloaded.
    QCOMPARE(device.uploadedFiles().value(FILE_CONTROL_SET), QByteArray("<control/>"));
    QCOMPARE(device.uploadedFiles().value(FILE_GREEN_ROAD), QByteArray("<green/>"));
    QVERIFY2(device.errors().isEmpty(), qPrintable(device.errors().join('\n')));
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_batchprocess::runTakesThePressState()
{
    // What decides a run is what the press found: a row ticked, or a
    // protocol or port chosen, while the image is read or a dialog waits,
    // does not reach the run, and the type box covered every row that runs.
    const QByteArray image = FakeUpgradeServer::makeImage(512 * 1024, 9);
    const QString path = writeFile(QStringLiteral("press.bin"), image);
    // Each address has an old-protocol server on 4001 and a new-protocol one on 4003, so whichever
    // protocol the run uses can be counted.
    FakeUpgradeServer a(QStringLiteral("127.4.0.1"), 4001, FakeUpgradeServer::OldProtocol);
    FakeUpgradeServer aNew(a.ip(), 4003, FakeUpgradeServer::NewProtocol);
    FakeUpgradeServer b(QStringLiteral("127.4.0.2"), 4001, FakeUpgradeServer::OldProtocol);
    FakeUpgradeServer bNew(b.ip(), 4003, FakeUpgradeServer::NewProtocol);
    for (FakeUpgradeServer *server : {&a, &aNew, &b, &bNew})
        QVERIFY(server->start());

    BoxRecorder boxes;
    vzBatchProcess page;
    page.setUpgradeIntervals(50, 3000);
    page.setImageTurnLimit(32 * 1024); // the read takes many turns of the loop
    page.show();
    fillRows(page, {identity(a.ip(), 1), identity(b.ip(), 2, 0x0101)});
    // b's type differs from the image's. Left unticked, it raises no box.
    clickRowBox(page, 1); // b, of another type, is not ticked
    QCOMPARE(ticks(page), QList<bool>({true, false}));
    page.findChild<QLineEdit *>("lineEdit_File")->setText(path);

    // At 32 KiB a turn, the 512 KiB image takes at least 16 turns of the loop, and the user acts
    // during them below.
    button(page, "pushButton_Process")->click();
    QVERIFY(boxes.boxes.isEmpty());
    // Still reading the image: nothing started yet.
    QVERIFY(page.isBusy());
    QCOMPARE(column(page, 6), QStringList({"", ""}));
    // b is ticked and the new protocol chosen while the image is still being read. The port
    // follows at once, yet the run keeps the state found at the press.
    clickRowBox(page, 1);
    QCOMPARE(ticks(page), QList<bool>({true, true}));
    QTest::mouseClick(page.findChild<QRadioButton *>("rb_NewProtocal"), Qt::LeftButton);
    QCOMPARE(page.findChild<QSpinBox *>("spbx_upgrade_port")->value(), 4003);

    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 20000);
    QVERIFY(boxes.boxes.isEmpty());
    // Only a ran, over the old protocol; b stays unprocessed, with an empty state.
    QCOMPARE(column(page, 6), QStringList({"Upgrade firmware Successful", ""}));
    QVERIFY(a.complete());
    QCOMPARE(a.image(), image);
    // No connection on 4003 at a, and none at all at b.
    QCOMPARE(aNew.connectionCount(), 0);
    QCOMPARE(b.connectionCount() + bNew.connectionCount(), 0);

    // A green-wave download: a row ticked and the port changed while the
    // type dialog waits.
    FakeFileDevice c(QStringLiteral("127.4.0.3"));
    FakeFileDevice d(QStringLiteral("127.4.0.4"));
    QVERIFY(c.start());
    QVERIFY(d.start());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    vzBatchProcess green;
    green.setTransferIntervals(5, 300, 600);
    green.show();
    fillRows(green, {identity(c.ip(), 3), identity(d.ip(), 4)});
    // d is unticked before the press.
    clickRowBox(green, 1);
    choose(green, "rb_DownGreenRoad");
    boxes.paths << folder.path();
    QTimer poll;
    // Answers the type dialog only after changing the page under it: it ticks d and sets the
    // configuration port to 4999.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<vzGreenRoadTypeDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll.stop();
        green.setCellChecked(tableOf(green), 1, 0, true);
        green.findChild<QSpinBox *>("spbx_cfg_port")->setValue(4999);
        dialog->findChild<QRadioButton *>("rb_GreenRoad")->click();
        dialog->findChild<QPushButton *>("pb_OK")->click();
    });
    poll.start(10);
    button(green, "pushButton_Process")->click();
    // Right after the press, the ticks include d's tick made while the dialog waited.
    QCOMPARE(ticks(green), QList<bool>({true, true}));
    QTRY_VERIFY_WITH_TIMEOUT(button(green, "pushButton_Process")->isEnabled(), 20000);
    // The run unticks only c. d keeps its later tick and its empty state, and no connection
    // reached it.
    QCOMPARE(ticks(green), QList<bool>({false, true}));
    QCOMPARE(column(green, 6).at(1), QString());
    QVERIFY(c.connectionCount() > 0);
    QCOMPARE(d.connectionCount(), 0);
}

void tst_batchprocess::sharedAddress_data()
{
    QTest::addColumn<QString>("radio");
    QTest::addColumn<quint32>("laterSerial");  // of the later row at the address
    QTest::addColumn<QByteArray>("laterMac");
    QTest::addColumn<bool>("firstTicked");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<int>("sessions");         // at the device that holds the address

    const QByteArray mac = QByteArray::fromHex("001122334455");
    const QByteArray otherMac = QByteArray::fromHex("001122334466");
    const QString shared = QStringLiteral("Address shared with another row, not processed");
    // Each case is built once for SSH on and once for an upgrade, with that operation's success
    // text.
    for (const QString radio : {QStringLiteral("rb_OpenSSH"), QStringLiteral("rb_UpdataRadar")}) {
        const bool ssh = radio == QLatin1String("rb_OpenSSH");
        const QString done = ssh ? QStringLiteral("Send successfully") : QStringLiteral("Upgrade firmware Successful");
        const QString op = ssh ? QStringLiteral("SSH on") : QStringLiteral("upgrade");
        // Prefixes the operation, so the two radios give distinct row names.
        auto row = [&op](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(op + QLatin1String(", ") + name));
        };
        // Another device at the address: neither row reaches it, ticked
        // alone or with the other.
        row("another serial, later row alone") << radio << 2u << mac << false << QStringList({"", done, shared}) << 0;
        // Rows are first, other, later. A later row with another serial at the same address marks
        // every ticked row of that address shared, and no session reaches the device.
        row("another serial, both rows") << radio << 2u << mac << true << QStringList({shared, done, shared}) << 0;
        if (ssh)
            row("another MAC, both rows") << radio << 1u << otherMac << true << QStringList({shared, done, shared})
                                          << 0;
        // One device listed twice: its first row of the run gets one session.
        row("one device twice") << radio << 1u << mac << true << QStringList({done, done, shared}) << 1;
    }
}

void tst_batchprocess::sharedAddress()
{
    // Rows 0 and 2 hold one address, row 1 another. The device at the
    // address counts the sessions that reach it, the other one must be
    // served as usual.
    QFETCH(QString, radio);
    QFETCH(quint32, laterSerial);
    QFETCH(QByteArray, laterMac);
    QFETCH(bool, firstTicked);
    QFETCH(QStringList, states);
    QFETCH(int, sessions);
    static int run = 0; // each case on addresses of its own
    // Run 0 uses .10 and .11, run 1 uses .12 and .13, and so on.
    const QString ip = QStringLiteral("127.0.51.%1").arg(10 + 2 * run);
    const QString other = QStringLiteral("127.0.51.%1").arg(11 + 2 * run);
    ++run;
    const bool ssh = radio == QLatin1String("rb_OpenSSH");
    const Identity first = identity(ip, 1);
    Identity later = identity(ip, laterSerial);
    later.mac = laterMac;

    const QByteArray image = FakeUpgradeServer::makeImage(2 * 2560 + 3, 9);
    const QString path = writeFile(QStringLiteral("shared.bin"), image);
    FakeDevice deviceAt(ip), deviceOther(other);
    FakeUpgradeServer serverAt(ip, 4001, FakeUpgradeServer::OldProtocol);
    FakeUpgradeServer serverOther(other, 4001, FakeUpgradeServer::OldProtocol);
    // SSH cases talk to FakeDevice and upgrades to the FakeUpgradeServer on 4001; only the kind
    // the case needs is listening.
    if (ssh) {
        QVERIFY(deviceAt.start());
        QVERIFY(deviceOther.start());
    } else {
        QVERIFY(serverAt.start());
        QVERIFY(serverOther.start());
    }

    BoxRecorder boxes;
    vzBatchProcess page;
    page.setWorkerWaits(100, 600);
    page.setUpgradeIntervals(50, 1500);
    // A search's answers, then a later answer window with the later row.
    page.slt_radarSeachFinish({record(identity(other, 3)), record(first)});
    page.slt_radarSeachFinish({record(later)});
    QCOMPARE(column(page, 1), QStringList({ip, other, ip}));
    QTableWidget *table = tableOf(page);
    // Row 0 is ticked only in the cases that say so; rows 1 and 2 always are.
    page.setCellChecked(table, 0, 0, firstTicked);
    page.setCellChecked(table, 1, 0, true);
    page.setCellChecked(table, 2, 0, true);
    page.findChild<QLineEdit *>("lineEdit_File")->setText(path);
    choose(page, radio.toLatin1().constData());

    button(page, "pushButton_Process")->click();
    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 15000);
    QVERIFY(boxes.boxes.isEmpty());
    QCOMPARE(column(page, 6), states); // the tooltip says it too
    // A row that was not processed stays ticked.
    const QString shared = QStringLiteral("Address shared with another row, not processed");
    // Row 0 stays ticked only when marked shared. Row 1 is served and unticked. Row 2 is always
    // shared and stays ticked.
    QCOMPARE(ticks(page), QList<bool>({states.at(0) == shared, false, true}));
    if (ssh) {
        QTRY_COMPARE(deviceOther.functionFrames(FUNC_SSH).size(), 1);
        // The device at the address sees exactly `sessions` SSH frames and connections: one when
        // the same device is listed twice, none otherwise.
        QTRY_COMPARE(deviceAt.functionFrames(FUNC_SSH).size(), sessions);
        QCOMPARE(deviceAt.connectionCount(), sessions);
    } else {
        QCOMPARE(serverOther.image(), image);
        QCOMPARE(serverAt.connectionCount(), sessions);
        // The shared address received the image only in the one-session case.
        QCOMPARE(serverAt.image(), sessions ? image : QByteArray());
        QVERIFY2(serverAt.errors().isEmpty(), qPrintable(serverAt.errors().join('\n')));
    }
}

// Lists written from spreadsheets pad addresses with zeros. Each part is
// decimal: "127.9.0.063" is 127.9.0.63, never the octal reading 127.9.0.51,
// and "127.9.0.010" is 127.9.0.10, never 127.9.0.8.
void tst_batchprocess::zeroPaddedListReachesOnlyItsDevices()
{
    BoxRecorder boxes;
    const QByteArray image = FakeUpgradeServer::makeImage(2 * 2560 + 5, 11);
    const QString imagePath = writeFile(QStringLiteral("padded.bin"), image);
    {
        // One padded row: its network read and "Enable SSH" reach .63 only.
        const Identity real = identity(QStringLiteral("127.9.0.63"), 0x63);
        const Identity octal = identity(QStringLiteral("127.9.0.51"), 0x51);
        FakeDevice device(real.ip), decoy(octal.ip);
        device.setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(real));
        decoy.setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(octal));
        QVERIFY(device.start());
        QVERIFY(decoy.start());

        vzBatchProcess page;
        page.setWorkerWaits(100, 600);
        boxes.paths << writeFile(QStringLiteral("padded.txt"), "127.9.0.063\n");
        button(page, "pb_ImportRadarInfo")->click();
        // The padded line is shown without its zeros.
        QCOMPARE(column(page, 1), QStringList({"127.9.0.63"}));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList({"Get information completely"}), 15000);
        // The serial column reads 63, so the read reached the real device, whose serial is 0x63.
        QCOMPARE(column(page, 3), QStringList({"63"}));
        page.setCellChecked(tableOf(page), 0, 0, true);
        choose(page, "rb_OpenSSH");
        button(page, "pushButton_Process")->click();
        QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 15000);
        QCOMPARE(column(page, 6), QStringList({"Send successfully"}));
        QCOMPARE(device.functionFrames(FUNC_SSH).size(), 1);
        QCOMPARE(decoy.connectionCount(), 0);
    }
    // Only boxes of the second block are counted below.
    boxes.boxes.clear();
    {
        // "127.9.0.010" and "127.9.0.8" are two devices: one upgrade each.
        // Nothing answers their network reads, so both rows ask whether
        // to go on.
        FakeUpgradeServer ten(QStringLiteral("127.9.0.10"), UPGRADE_PORT, FakeUpgradeServer::NewProtocol);
        // No FakeDevice answers here, so the reads fail. Both rows' type is then 0, and each row
        // asks for confirmation.
        FakeUpgradeServer eight(QStringLiteral("127.9.0.8"), UPGRADE_PORT, FakeUpgradeServer::NewProtocol);
        QVERIFY(ten.start());
        QVERIFY(eight.start());

        vzBatchProcess page;
        page.setWorkerWaits(100, 300);
        page.setUpgradeIntervals(50, 1500);
        boxes.paths << writeFile(QStringLiteral("padded2.txt"), "127.9.0.010\n127.9.0.8\n");
        button(page, "pb_ImportRadarInfo")->click();
        // 010 reads as 10, not as the octal 8: two rows with two addresses.
        QCOMPARE(column(page, 1), QStringList({"127.9.0.10", "127.9.0.8"}));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts(), QStringList({"Get information completely"}), 15000);
        // The completion box is cleared so that only the two confirmations are counted.
        boxes.boxes.clear();
        for (int row = 0; row < 2; ++row)
            page.setCellChecked(tableOf(page), row, 0, true);
        page.findChild<QLineEdit *>("lineEdit_File")->setText(imagePath);
        choose(page, "rb_NewProtocal");
        boxes.answers << QMessageBox::Ok << QMessageBox::Ok;
        button(page, "pushButton_Process")->click();
        QCOMPARE(boxes.boxes.size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 15000);
        const QString success = QStringLiteral("Upgrade firmware Successful");
        QCOMPARE(column(page, 6), QStringList({success, success}));
        for (FakeUpgradeServer *server : {&ten, &eight}) {
            // One connection each, so neither row reached the other's server.
            QCOMPARE(server->connectionCount(), 1);
            QCOMPARE(server->image(), image);
            QVERIFY2(server->errors().isEmpty(), qPrintable(server->errors().join('\n')));
        }
    }
}

void tst_batchprocess::waitingRowsSayTheyWait()
{
    // Seventy lane downloads from devices that take the connection and never
    // answer: 64 run and say so, the other six wait and say that, and each
    // takes the running text when its worker starts.
    constexpr int COUNT = vzBatchProcess::MAX_RUNNING_WORKERS + 6;
    QList<Identity> ids;
    std::vector<std::unique_ptr<FakeDevice>> devices;
    for (int i = 0; i < COUNT; ++i) {
        ids << identity(QStringLiteral("127.4.1.%1").arg(i + 1), 0x2000 + quint32(i));
        devices.push_back(std::make_unique<FakeDevice>(ids.last().ip));
        // Each fake takes the connection and answers nothing, so its worker stays busy until it
        // gives up.
        QVERIFY(devices.back()->start());
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    BoxRecorder boxes;
    boxes.paths << folder.path();
    vzBatchProcess page;
    page.setTransferIntervals(5, 1000, 1500);
    fillRows(page, ids);
    choose(page, "rb_DownLoadRdc");
    const QString running = QStringLiteral("downloading road file");
    const QString waiting = QStringLiteral("Waiting");
    button(page, "pushButton_Process")->click();
    constexpr int RUNNING = vzBatchProcess::MAX_RUNNING_WORKERS;
    // Right after the press, rows 0 to MAX_RUNNING_WORKERS - 1 show the running text and the rest
    // show Waiting.
    QCOMPARE(column(page, 6).mid(0, RUNNING), QVector<QString>(RUNNING, running).toList());
    QCOMPARE(column(page, 6).mid(RUNNING), QVector<QString>(COUNT - RUNNING, waiting).toList());
    // The waiting ones start as others end, and say so.
    QTRY_VERIFY_WITH_TIMEOUT(column(page, 6).last() == running, 10000);
    QVERIFY(waitForRun(page, {running, waiting}, 30000));
    QVERIFY(!column(page, 6).contains(waiting));
}

void tst_batchprocess::cutStateShowsWholeAsTooltip()
{
    // At a laptop's width the state column cuts a long text; resting the
    // pointer on the cell shows it whole.
    const QString ip = QStringLiteral("127.0.0.225"); // nothing behind it
    const QString shared = QStringLiteral("Address shared with another row, not processed");
    BoxRecorder boxes;
    vzBatchProcess page;
    page.setWorkerWaits(100, 300);
    page.resize(1366, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Two rows at one address with different serials. The second ends marked shared, a text longer
    // than the column is wide.
    fillRows(page, {identity(ip, 1), identity(ip, 2)});
    choose(page, "rb_Reboot");
    button(page, "pushButton_Process")->click();
    QTRY_VERIFY_WITH_TIMEOUT(button(page, "pushButton_Process")->isEnabled(), 10000);
    QCOMPARE(column(page, vzBatchProcess::COL_STATE).at(1), shared);

    QTableWidget *table = tableOf(page);
    // The column is narrower than the text's width, so the cell shows the text cut.
    QVERIFY(table->columnWidth(vzBatchProcess::COL_STATE) < table->fontMetrics().horizontalAdvance(shared));
    for (int row : {0, 1}) {
        const QTableWidgetItem *item = table->item(row, vzBatchProcess::COL_STATE);
        QVERIFY(!item->text().isEmpty());
        const QPoint at = table->visualItemRect(item).center();
        // A tooltip help event at the cell's centre, as a resting pointer sends; the tooltip shown
        // must be the whole text.
        QHelpEvent help(QEvent::ToolTip, at, table->viewport()->mapToGlobal(at));
        QApplication::sendEvent(table->viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), item->text());
        // Hidden so that the next row's tooltip is read fresh.
        QToolTip::hideText();
    }
}

void tst_batchprocess::listLockedWhileRunning()
{
    // A device that answers the read but never the write keeps a reboot
    // running; meanwhile the list cannot be searched or re-imported.
    const Identity id = identity(QStringLiteral("127.0.0.232"), 0x32);
    FakeDevice slow(id.ip);
    slow.setReply(CMD_GET_NET_PARAM, FakeBlocks::netBlock(id));
    QVERIFY(slow.start());
    const QString path = writeFile(QStringLiteral("other.txt"), "10.0.0.1\n");

    BoxRecorder boxes;
    vzBatchProcess page;
    page.setWorkerWaits(100, 1500);
    fillRows(page, {identity("10.0.0.77", 0x77), id});
    // Row 0 is unticked, so only the slow device's row runs.
    page.setCellChecked(tableOf(page), 0, 0, false);
    choose(page, "rb_Reboot");
    button(page, "pushButton_Process")->click();
    QVERIFY(page.isBusy());
    QVERIFY(!button(page, "pb_ImportRadarInfo")->isEnabled());
    QVERIFY(!button(page, "pushButton_Scan")->isEnabled());

    // Even called directly, neither replaces the list.
    boxes.paths << path;
    // Called directly, past the disabled buttons: none of them may open a chooser or change the
    // list.
    page.on_pb_ImportRadarInfo_clicked();
    page.on_pushButton_Scan_clicked();
    page.on_pushButton_Process_clicked();
    QVERIFY(boxes.fileRequests.isEmpty());
    QCOMPARE(column(page, 1), QStringList({"10.0.0.77", "127.0.0.232"}));

    // The result lands on the device's own row; the other row is untouched.
    QTRY_VERIFY_WITH_TIMEOUT(!page.isBusy(), 10000);
    // Row 0, not part of the run, keeps an empty state.
    QCOMPARE(column(page, 6).at(0), QString());
    QVERIFY(column(page, 6).at(1).startsWith(QLatin1String("Receiving configuration parameters returned timeout")));
    QVERIFY(button(page, "pb_ImportRadarInfo")->isEnabled());
}

void tst_batchprocess::destroyStopsWorkers_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("upgrade") << "upgrade";
    QTest::newRow("reboot") << "reboot";
    QTest::newRow("reads after an import") << "import";
}

void tst_batchprocess::destroyStopsWorkers()
{
    QFETCH(QString, what);
    // Devices that accept and then stay silent, with the workers' default waits.
    FakeUpgradeServer upgrade(QStringLiteral("127.0.0.233"), 4001, FakeUpgradeServer::OldProtocol);
    // With silentFrom = 1 the server replies to no packet, so the upgrade hangs after connecting.
    upgrade.script().silentFrom = 1;
    FakeDevice silent(QStringLiteral("127.0.0.234"));
    QVERIFY(upgrade.start());
    QVERIFY(silent.start());
    const QString image = writeFile(QStringLiteral("destroy.bin"), FakeUpgradeServer::makeImage(9000, 2));
    // The same silent address twice, so the import starts two reads that both hang.
    const QString list = writeFile(QStringLiteral("silent.txt"), "127.0.0.234\n127.0.0.234\n");

    BoxRecorder boxes;
    // The baseline is taken before the page exists, so the workers' threads show above it.
    const int before = threadCount();
    auto *page = new vzBatchProcess;
    if (what == QLatin1String("import")) {
        boxes.paths << list;
        button(*page, "pb_ImportRadarInfo")->click();
        // Waits until both reads have connected.
        QTRY_COMPARE(silent.connectionCount(), 2);
    } else {
        fillRows(*page, {identity(what == QLatin1String("upgrade") ? upgrade.ip() : silent.ip(), 1)});
        page->findChild<QLineEdit *>("lineEdit_File")->setText(image);
        choose(*page, what == QLatin1String("upgrade") ? "rb_UpdataRadar" : "rb_Reboot");
        button(*page, "pushButton_Process")->click();
        // Waits until the worker is talking to its fake before the page is destroyed.
        if (what == QLatin1String("upgrade"))
            QTRY_VERIFY(upgrade.connectionCount() == 1);
        else
            QTRY_COMPARE(silent.receivedFrames().size(), 1);
    }
    QVERIFY(page->isBusy());
    QVERIFY(threadCount() > before);

    QElapsedTimer clock;
    clock.start();
    // Destroying the page must stop its workers within STOP_WAIT_MS rather than wait for their
    // default timeouts.
    delete page;
    QVERIFY2(clock.elapsed() < vzBatchProcess::STOP_WAIT_MS, qPrintable(QString::number(clock.elapsed())));
    // Objects queued for deferred deletion are flushed, so the thread count can return to the
    // baseline.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE(threadCount(), before);
    // No box may come from a worker that ended during teardown.
    QVERIFY(boxes.boxes.isEmpty());
}

QTEST_MAIN(tst_batchprocess)
#include "tst_batchprocess.moc"
