// Parameter files from the main window: export then show gives the same
// values, every refusal with its text, Cancel changes nothing, and imports
// against fake devices on their own loopback addresses with shortened
// timings, each ending with exactly one result box.
#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "windowchild.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "fakeupgradeserver.h"
#include "forms/vznormalsingleparamform.h"
#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzgeneralcfgitem.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/vzradarimportthread.h"
#include "transfer/vzupgradethread.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using Identity = FakeBlocks::NetIdentity;

namespace {

// The identity fields of the first model-table entry with this name.
bool setModel(FakeBlocks::NetIdentity &id, const QString &model)
{
    // Walks the type manager's entries in order and stops at the first name match. If no entry
    // matches, the function returns false and leaves type, subType, vendor and idFlags as they
    // were. identity() ignores that result, so an unknown model name yields a device with default
    // identity fields.
    for (const stDeviceType *entry : VzDeviceTypeManager::instance()->entries()) {
        if (entry->name == model) {
            id.type = entry->type;
            id.subType = entry->subType;
            id.vendor = entry->vendor;
            // Packs the variant bit into bit 0 and the variant above it, truncated to one byte.
            // For example, variantBit 1 and variant 2 give 1 | 4 = 5.
            id.idFlags = quint8(entry->variantBit | (entry->variant << 1));
            return true;
        }
    }
    return false;
}

Identity identity(const QString &ip, const QString &model = DeviceModelNames::RDM_J03())
{
    Identity id;
    id.ip = ip;
    id.serial = 0xC000 + ip.section('.', 3).toUInt();
    id.mac = QByteArray::fromHex("00AA00CC00") + char(ip.section('.', 3).toInt());
    id.name = "dev " + ip.toLatin1();
    setModel(id, model);
    return id;
}

// Devices found by a TCP probe, so that a network write goes to their own address.
stRadarSearchResonse record(const Identity &id)
{
    stRadarSearchResonse rec;
    // The record is built as if found by a TCP search on DEVICE_PORT at the identity's own IP.
    // Later row clicks and writes therefore go to the FakeDevice listening on that address.
    stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_TCP, rec, id.ip, DEVICE_PORT);
    return rec;
}

// Raw bytes of the stored packet struct, so that tests can compare the selected device byte for
// byte before and after an action.
QByteArray bytesOf(const stRadarSearchResonse &rec)
{
    return QByteArray(reinterpret_cast<const char *>(&rec.packet), sizeof(rec.packet));
}

// XORs every byte with PARAM_FILE_KEY. Applying it twice gives the input back, and an empty input
// stays empty. Tests use it to build file contents exactly as an export is expected to write them.
QByteArray scrambled(const QByteArray &plain)
{
    QByteArray out = plain;
    for (char &c : out)
        c = char(quint8(c) ^ quint8(PARAM_FILE_KEY));
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Truncate matters when an existing, longer file is reused. Success requires every byte to be
    // written, and an empty array counts as success.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    // A missing or unreadable file reads as an empty array, the same result as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What a form's editable widgets show, in child order; the clocks, which may
// follow the PC's time, are left out.
QStringList shownValues(QWidget *form)
{
    // findChildren is recursive, so nested group boxes are included, each entry prefixed with its
    // object name. Widgets hidden relative to the form are skipped, so two layouts of the same
    // form give different lists. QDateTimeEdit is excluded before the spin-box test, because it is
    // a QAbstractSpinBox too.
    QStringList values;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(form) || qobject_cast<QDateTimeEdit *>(w))
            continue;
        if (auto *box = qobject_cast<QAbstractSpinBox *>(w))
            values << w->objectName() + '=' + box->text();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            values << w->objectName() + '=' + combo->currentText();
        else if (auto *edit = qobject_cast<QLineEdit *>(w); edit && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
            values << w->objectName() + '=' + edit->text();
    }
    return values;
}

} // namespace

// Each slot builds its own FakeDevice on a distinct loopback address and a fresh MainWindow, so
// devices and windows never carry over between tests. Only the language controller and the
// temporary directory are shared.
class tst_mainwindow_paramfiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exportThenShowGivesTheSameValues();
    void exportFailureIsReported();
    void refusals_data();
    void refusals();
    void cancelChangesNothing();
    void importNeedsTheBoardBlockOfTheDevice();
    void importWritesTheMergedBlocks();
    void importOfADeviceThatDoesNotComeBack();
    void controlUnitsAndMaintenanceBoards_data();
    void controlUnitsAndMaintenanceBoards();
    void importAfterShowAndNoBoardWriteWhileItRuns();
    void shownFileSendsNothing_data();
    void shownFileSendsNothing();

private:
    template <typename T>
    static T *child(QObject &w, const char *name) { return windowChild<T>(w, QString::fromLatin1(name)); }
    // Calls the table slot directly for column 0, without a mouse event. Each call reselects the
    // row, which triggers the board read that several tests count as a received frame.
    static void click(MainWindow &w, int row) { w.on_tableWidget_RadarInfo_cellClicked(row, 0); }
    // All files live in one temporary directory for the whole run. Data-driven tests name their
    // files after the data tag so rows do not overwrite each other.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    static void shortenImport(MainWindow &w, int limitMs)
    {
        // Only the limit varies between tests; 1500 ms is used where the import should fail or be
        // refused quickly, and 5000 ms where it must complete.
        w.importer()->setTimings(20, 200, limitMs, 600, 300);
    }

    // Kept alive for the whole run so that every message text compared below is the English one.
    VzLangueController m_langue;
    QTemporaryDir m_dir;
};

void tst_mainwindow_paramfiles::initTestCase()
{
    // Switches to English before any window is built; every text assertion depends on this.
    m_langue.sltLanguageChanged(LANGUE_EN);
    registerVzMetaTypes();
    QVERIFY(m_dir.isValid());
}

void tst_mainwindow_paramfiles::exportThenShowGivesTheSameValues()
{
    // The two devices answer with different board blocks (3 and 40), so selecting the second
    // visibly changes the form and the later comparison with the first form is meaningful.
    const QByteArray board = FakeBlocks::radarBoardBlock(3);
    FakeDevice first(QStringLiteral("127.0.0.70"));
    first.setReply(CMD_GET_BOARD_PARAM, board);
    QVERIFY(first.start());
    FakeDevice second(QStringLiteral("127.0.0.71"));
    second.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(40));
    QVERIFY(second.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    const Identity firstId = identity("127.0.0.70");
    // Rows follow the record order, so row 0 is the device at .70 and row 1 the one at .71.
    w.slt_radarSeachFinish({record(firstId), record(identity("127.0.0.71"))});
    click(w, 0);
    const QStringList firstForm = shownValues(w.radarParamForm());
    const QString firstName = child<QLineEdit>(w, "le_Name")->text();
    QCOMPARE(firstName, QStringLiteral("dev 127.0.0.70"));

    // An existing, longer, world-readable file is replaced and narrowed.
    const QString file = path("radar.set");
    // A 1000-byte file with an "other" read bit set. After export it must hold exactly the new
    // contents, and only owner read and write permissions.
    QVERIFY(writeFile(file, QByteArray(1000, 'x')));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    // BoxRecorder answers each file dialog from this queue; one path is queued per dialog
    // expected.
    boxes.paths << file;
    w.on_pb_Export_clicked();
    QCOMPARE(boxes.fileRequests.size(), 1);
    QCOMPARE(boxes.fileRequests.at(0).kind, VzMessageBox::SaveFile);
    QCOMPARE(boxes.fileRequests.at(0).caption, QStringLiteral("Select files"));
    QCOMPARE(boxes.fileRequests.at(0).filter, QStringLiteral("*.set"));
    QCOMPARE(boxes.texts(), QStringList({"Save successfully !"}));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
    // The export is the selected device's network block followed by the board block it just read,
    // scrambled as a whole.
    QCOMPARE(readFile(file), scrambled(FakeBlocks::netBlock(firstId) + board));
    // The User bits are masked out because they describe the current user, who owns the file, and
    // so they mirror the Owner bits.
    QCOMPARE(QFileInfo(file).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Another device selected, then the file shown: its values, not the device's.
    click(w, 1);
    QVERIFY(shownValues(w.radarParamForm()) != firstForm);
    // Frame and selection snapshots taken before the show, to prove it sends nothing and leaves
    // the selection alone.
    const int framesBefore = first.receivedFrames().size() + second.receivedFrames().size();
    const stRadarSearchResonse selected = w.selectedDevice();
    boxes.paths << file;
    boxes.boxes.clear();
    w.on_pb_ImportShow_clicked();
    QCOMPARE(boxes.fileRequests.last().kind, VzMessageBox::OpenFile);
    QVERIFY(boxes.boxes.isEmpty());
    // The form now matches the exported device's values, although row 1 is still the selected
    // device.
    QCOMPARE(shownValues(w.radarParamForm()), firstForm);
    QCOMPARE(child<QLineEdit>(w, "le_Name")->text(), firstName);
    QCOMPARE(child<QLineEdit>(w, "le_IPV4")->text(), QStringLiteral("127.0.0.70"));
    QVERIFY(w.radarParamForm()->isEnabled());
    // While a file is shown, the network group, the upgrade group, and the ModifyNet and GPS
    // buttons are disabled; only the parameter form stays enabled.
    QVERIFY(!child<QGroupBox>(w, "groupBox")->isEnabled());
    QVERIFY(!child<QGroupBox>(w, "groupBox_UpData")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "pb_ModifyNet")->isEnabled());
    QVERIFY(!child<QPushButton>(w, "pb_GetCurrentGPS")->isEnabled());
    QCOMPARE(first.receivedFrames().size() + second.receivedFrames().size(), framesBefore);
    QCOMPARE(bytesOf(w.selectedDevice()), bytesOf(selected));

    // A file of a J13 radar is shown in the J13 layout, whatever is selected.
    QByteArray j13Net = FakeBlocks::netBlock(identity("127.0.0.72", DeviceModelNames::RDM_J13()));
    const QString j13 = path("j13.set");
    QVERIFY(writeFile(j13, scrambled(j13Net + board)));
    boxes.paths << j13;
    w.on_pb_ImportShow_clicked();
    QVERIFY(boxes.boxes.isEmpty());
    // Layout is chosen from the file's model rather than the selected device's: the second
    // single-parameter group is visible, the first hidden.
    QVERIFY(child<QGroupBox>(*w.radarParamForm(), "groupBox_Single_2")->isVisible());
    QVERIFY(!child<QGroupBox>(*w.radarParamForm(), "groupBox_Single")->isVisible());
}

void tst_mainwindow_paramfiles::exportFailureIsReported()
{
    FakeDevice device(QStringLiteral("127.0.0.73"));
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(5));
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.73"))});
    click(w, 0);
    // The folder does not exist, so opening for write fails and the error box must be the only
    // result; no file may appear.
    const QString missing = path("no such folder/radar.set");
    boxes.paths << missing;
    w.on_pb_Export_clicked();
    QCOMPARE(boxes.texts(), QStringList({"Save failed!"}));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Error"));
    QVERIFY(!QFile::exists(missing));

    // Cancelled: nothing at all.
    boxes.boxes.clear();
    w.on_pb_Export_clicked();
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_mainwindow_paramfiles::refusals_data()
{
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("showText");
    // Rows whose import text is the bare "Length" text are refused before the confirmation
    // question is asked.
    QTest::addColumn<QString>("importText"); // after the question, except for the first check

    const QByteArray radarNet = FakeBlocks::netBlock(identity("127.0.0.74"));
    const QByteArray radarBoard = FakeBlocks::radarBoardBlock(8);
    QByteArray badNet = radarNet;
    // Flips one bit of byte 112 of the network block so its stored checksum no longer matches. The
    // length stays correct, so the checksum test is reached.
    badNet[112] = char(badNet.at(112) ^ 1);
    QByteArray badBoard = radarBoard;
    // The same for byte 91 of the board block; the network block is intact, so only the board
    // check can fail.
    badBoard[91] = char(badBoard.at(91) ^ 1);
    const QByteArray vortaNet = FakeBlocks::netBlock(identity("127.0.0.74", DeviceModelNames::VORTA_H6()));
    const QByteArray maintenanceNet = FakeBlocks::netBlock(identity("127.0.0.74", DeviceModelNames::OMB_Q_RA()));

    const QString length = QStringLiteral("Parameter file is abnormal! Length");
    const QString anomaly = QStringLiteral("Parameter file is abnormal! Length anomaly");
    const QString check = QStringLiteral("Parameter file is abnormal! Abnormal check value");
    QTest::newRow("empty") << QByteArray() << anomaly << length;
    // One byte shorter than the 116-byte network block used in the later expectations; both paths
    // refuse it on length.
    QTest::newRow("115 bytes") << radarNet.left(115) << anomaly << length;
    QTest::newRow("network checksum") << badNet + radarBoard << check << check;
    // A radar network block with no board block passes the first length check. It then fails on
    // length after the question is answered.
    QTest::newRow("radar without board") << radarNet << anomaly << anomaly;
    QTest::newRow("board checksum") << radarNet + badBoard << check << check;
    // A control-unit network block joined to a radar-size board block gives a total length that
    // does not fit a control unit. Both show and import refuse it on length.
    QTest::newRow("control unit in 208 bytes") << vortaNet + radarBoard << anomaly << anomaly;
    // Showing a maintenance-board file is allowed, so the show column is empty. Importing it onto
    // the selected radar is refused as another kind of device.
    QTest::newRow("other kind of device") << maintenanceNet + radarBoard << QString()
                                          << QStringLiteral("The parameter file is for another kind of device!");
}

void tst_mainwindow_paramfiles::refusals()
{
    QFETCH(QByteArray, plain);
    QFETCH(QString, showText);
    QFETCH(QString, importText);

    FakeDevice device(QStringLiteral("127.0.0.74"));
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(6));
    device.setEcho(CMD_MODIFY_NET);
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    // Keeps any import the test might accidentally start short, so the 200 ms wait below is enough
    // to see that none is running.
    shortenImport(w, 1500);
    w.slt_radarSeachFinish({record(identity("127.0.0.74"))});
    click(w, 0);
    const QByteArray selected = bytesOf(w.selectedDevice());
    const QStringList form = shownValues(w.radarParamForm());
    // Frames before the show; the end of the test expects exactly one more.
    const int frames = device.receivedFrames().size();
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + ".set");
    QVERIFY(writeFile(file, scrambled(plain)));

    boxes.paths << file;
    w.on_pb_ImportShow_clicked();
    // An empty showText means the file is accepted for display, so no box at all may appear.
    if (showText.isEmpty()) {
        QVERIFY(boxes.boxes.isEmpty());
    } else {
        QCOMPARE(boxes.texts(), QStringList({showText}));
        QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Warning);
        QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
        // Nothing changed on the screen either.
        QCOMPARE(shownValues(w.radarParamForm()), form);
        QVERIFY(child<QPushButton>(w, "pb_ModifyNet")->isEnabled());
    }

    // Reselecting the row leaves show mode before the import, and adds the one board read counted
    // at the end.
    click(w, 0);
    boxes.boxes.clear();
    boxes.paths << file;
    w.on_pb_Import_clicked();
    // The question precedes every refusal except the early length one. For "empty" and "115
    // bytes", the expected list holds only the refusal text.
    const bool asked = importText != QStringLiteral("Parameter file is abnormal! Length");
    QStringList expected;
    if (asked)
        expected << QStringLiteral("Do you want to import parameters? Importing parameters requires radar restart. "
                                   "Please wait for a while");
    expected << importText;
    QCOMPARE(boxes.texts(), expected);
    QCOMPARE(boxes.boxes.last().title, QStringLiteral("Tips"));
    QCOMPARE(bytesOf(w.selectedDevice()), selected);
    QTest::qWait(200);
    QVERIFY(!w.importer()->isImporting());
    // Refused imports send nothing: the only new frame since the snapshot is the second click's
    // board read.
    QCOMPARE(device.receivedFrames().size(), frames + 1); // the second row click's read only
}

void tst_mainwindow_paramfiles::cancelChangesNothing()
{
    FakeDevice device(QStringLiteral("127.0.0.75"));
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(11));
    device.setEcho(CMD_MODIFY_NET);
    device.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(identity("127.0.0.75"))});
    click(w, 0);
    const QByteArray selected = bytesOf(w.selectedDevice());
    // Exporting before the cancelled import gives a reference file for the member block held by
    // the window.
    boxes.paths << path("before.set");
    w.on_pb_Export_clicked();

    Identity other = identity("127.0.0.76");
    other.name = "another name";
    const QString file = path("cancel.set");
    QVERIFY(writeFile(file, scrambled(FakeBlocks::netBlock(other) + FakeBlocks::radarBoardBlock(60))));
    boxes.boxes.clear();
    boxes.paths << file;
    // The question is answered with Cancel, so the import stops after that single box.
    boxes.answers << QMessageBox::Cancel;
    w.on_pb_Import_clicked();
    QCOMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Question);
    QCOMPARE(boxes.boxes.at(0).buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(bytesOf(w.selectedDevice()), selected);

    // The member block is unchanged too: a new export gives the same file.
    boxes.paths << path("after.set");
    w.on_pb_Export_clicked();
    // A second export matching the first shows that the cancelled import did not merge the file
    // into the stored blocks.
    QCOMPARE(readFile(path("after.set")), readFile(path("before.set")));
    QTest::qWait(300);
    QVERIFY(!w.importer()->isImporting());
    // One frame in total, the row click's board read; neither export nor the cancelled import
    // reaches the device.
    QCOMPARE(device.receivedFrames().size(), 1);
}

void tst_mainwindow_paramfiles::importNeedsTheBoardBlockOfTheDevice()
{
    // The board read of the row click gets no answer: the block to merge
    // into is not this device's, so nothing is imported.
    const Identity id = identity("127.0.0.69");
    // No reply is set for the board read, so the row click's read fails and one box reports it.
    FakeDevice device(id.ip);
    device.setEcho(CMD_MODIFY_NET);
    QVERIFY(device.start());
    BoxRecorder boxes;
    MainWindow w;
    w.slt_radarSeachFinish({record(id)});
    click(w, 0);
    QCOMPARE(boxes.texts().size(), 1); // the failed read
    const QByteArray selected = bytesOf(w.selectedDevice());

    const QString file = path("unread.set");
    QVERIFY(writeFile(file, scrambled(FakeBlocks::netBlock(id) + FakeBlocks::radarBoardBlock(31))));
    boxes.boxes.clear();
    boxes.paths << file;
    w.on_pb_Import_clicked();
    QCOMPARE(boxes.texts().size(), 2);
    // The import is refused because no board block was read for this device. The selection is
    // unchanged, and no frame follows the failed read.
    QCOMPARE(boxes.texts().last(), QStringLiteral("The board parameters of the selected device have not been read!"));
    QCOMPARE(bytesOf(w.selectedDevice()), selected);
    QTest::qWait(300);
    QVERIFY(!w.importer()->isImporting());
    QCOMPARE(device.receivedFrames().size(), 1);
}

void tst_mainwindow_paramfiles::importWritesTheMergedBlocks()
{
    // An extended device: the network block goes back in the standard format
    // with the length of that format.
    Identity id = identity("127.0.0.77");
    // The device reports in the extended format. The expected write below is cut to the 116-byte
    // standard length.
    id.extended = true;
    const QByteArray deviceBoard = FakeBlocks::radarBoardBlock(13);
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, deviceBoard);
    device.setEcho(CMD_MODIFY_NET);
    device.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    shortenImport(w, 5000);
    w.slt_radarSeachFinish({record(id)});
    click(w, 0);

    Identity fileId = identity("127.0.0.79");
    fileId.name = "imported name";
    // File-only values in the flags byte and bytes 50 and 51, resealed so the file passes its
    // checksum. They then show up in the merged block sent to the device.
    fileId.idFlags |= 0x10;
    QByteArray fileNet = FakeBlocks::netBlock(fileId);
    fileNet[50] = 1;
    fileNet[51] = 3;
    FakeBlocks::sealNetBlock(fileNet);
    const QByteArray fileBoard = FakeBlocks::radarBoardBlock(99);
    const QString file = path("import.set");
    QVERIFY(writeFile(file, scrambled(fileNet + fileBoard)));

    boxes.paths << file;
    w.on_pb_Import_clicked();
    QCOMPARE(boxes.boxes.size(), 1); // the question; the import runs
    const QString done = QStringLiteral("Radar:127.0.0.77Imported parameters successfully !");
    // The import runs asynchronously; the result box is awaited for up to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 2, 10000);
    QCOMPARE(boxes.texts().last(), done);
    QCOMPARE(boxes.boxes.last().kind, VzMessageBox::Information);
    QCOMPARE(boxes.boxes.last().title, QStringLiteral("Information"));

    // The network block: the device's own, with the file's flags, vendor,
    // protocol, format and name, standard marker and length.
    QByteArray net = FakeBlocks::netBlock(id).left(116);
    net[4] = char(CMD_MODIFY_NET);
    net.replace(8, 4, QByteArray::fromHex("6800e803"));
    net.replace(16, 2, fileNet.mid(16, 2));
    net.replace(50, 2, fileNet.mid(50, 2));
    net.replace(68, 40, fileNet.mid(68, 40));
    FakeBlocks::sealNetBlock(net);
    // The board block: the device's, with the file's settings.
    QByteArray board = deviceBoard;
    board[4] = char(CMD_MODIFY_BOARD);
    board.replace(52, 22, fileBoard.mid(52, 22));
    board.replace(80, 4, fileBoard.mid(80, 4));
    board.replace(88, 3, fileBoard.mid(88, 3));
    FakeBlocks::sealBoardBlock(board);

    QList<QByteArray> writes;
    for (const QByteArray &frame : device.receivedFrames()) {
        if (quint8(frame.at(4)) != CMD_GET_BOARD_PARAM)
            writes << frame;
    }
    // Only the two writes are sent, in order network then board; any board reads are filtered out
    // first.
    QCOMPARE(writes, QList<QByteArray>({net, board}));
    // After success, the selected device's stored packet holds the block that was written.
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(&w.selectedDevice().packet), 116), net);

    // Exactly one result, then a new search (which empties the list first).
    QCOMPARE(w.devices().size(), 1);
    // The list is still full right after the result, then empties when the new search starts. The
    // one-second wait checks that no second result box follows.
    QTRY_VERIFY_WITH_TIMEOUT(w.devices().isEmpty(), 3000);
    QTest::qWait(1000);
    QCOMPARE(boxes.texts().size(), 2);
}

void tst_mainwindow_paramfiles::importOfADeviceThatDoesNotComeBack()
{
    const Identity id = identity("127.0.0.78");
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(14));
    device.setEcho(CMD_MODIFY_NET);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    shortenImport(w, 1500);
    w.slt_radarSeachFinish({record(id)});
    click(w, 0);
    FakeDevice::Answer silent;
    silent.silent = true;
    // After the row click's read succeeded, later board reads go unanswered, so the import can
    // start but cannot finish.
    device.setAnswer(CMD_GET_BOARD_PARAM, silent);

    const QString file = path("gone.set");
    QVERIFY(writeFile(file, scrambled(FakeBlocks::netBlock(id) + FakeBlocks::radarBoardBlock(15))));
    boxes.paths << file;
    w.on_pb_Import_clicked();
    QCOMPARE(boxes.boxes.size(), 1);

    // A second import while this one runs is refused.
    boxes.paths << file;
    // Issued while the first import is still running; it is refused immediately with the wait
    // text, which is the second box.
    w.on_pb_Import_clicked();
    QCOMPARE(boxes.texts().last(), QStringLiteral("Importing parameters, please wait until the import ends!"));

    // The third box is the failure, which arrives within the limit set above. A further second
    // with no new box shows that there is exactly one result.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.boxes.size(), 3, 10000);
    QCOMPARE(boxes.texts().last(), QStringLiteral("Radar:127.0.0.78Import board parameters failed!"));
    QTest::qWait(1000);
    QCOMPARE(boxes.boxes.size(), 3);
    // The failed import never sends a board write.
    for (const QByteArray &frame : device.receivedFrames())
        QVERIFY(quint8(frame.at(4)) != CMD_MODIFY_BOARD);
}

void tst_mainwindow_paramfiles::controlUnitsAndMaintenanceBoards_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("deviceBoard");
    QTest::addColumn<QByteArray>("fileBoard");
    QTest::addColumn<QString>("form");
    // Each pair is an inclusive byte range copied from the file into the expected board block. For
    // example, {12, 27} copies 27 − 12 + 1 = 16 bytes.
    QTest::addColumn<QVector<int>>("taken"); // pairs of first and last byte from the file
    QTest::addColumn<int>("checksumAt");

    QTest::newRow("control unit") << "127.0.0.66" << DeviceModelNames::VORTA_H6() << FakeBlocks::vortaBoardBlock(21)
                                  << FakeBlocks::vortaBoardBlock(77) << "vzVORTASingleParamForm"
                                  << QVector<int>{12, 111, 120, 175, 188, 203, 212, 217} << 320;
    QTest::newRow("maintenance board") << "127.0.0.67" << DeviceModelNames::OMB_Q_RA()
                                       << FakeBlocks::radarBoardBlock(21) << FakeBlocks::radarBoardBlock(77)
                                       << "vzMaintenanceBoardSingleParamForm" << QVector<int>{12, 27} << 91;
}

void tst_mainwindow_paramfiles::controlUnitsAndMaintenanceBoards()
{
    QFETCH(QString, ip);
    QFETCH(QString, model);
    QFETCH(QByteArray, deviceBoard);
    QFETCH(QByteArray, fileBoard);
    QFETCH(QString, form);
    QFETCH(QVector<int>, taken);
    QFETCH(int, checksumAt);

    const Identity id = identity(ip, model);
    FakeDevice device(ip);
    device.setReply(CMD_GET_BOARD_PARAM, deviceBoard);
    device.setEcho(CMD_MODIFY_NET);
    device.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    shortenImport(w, 5000);
    w.slt_radarSeachFinish({record(id)});
    click(w, 0);
    QWidget *boardForm = nullptr;
    // Finds the board form by class name; the last match wins. It must be visible while the radar
    // form is hidden.
    for (QWidget *candidate : w.findChildren<QWidget *>()) {
        if (QString::fromLatin1(candidate->metaObject()->className()) == form)
            boardForm = candidate;
    }
    QVERIFY(boardForm && boardForm->isVisible());
    QVERIFY(!w.radarParamForm()->isVisible());
    const QStringList shown = shownValues(boardForm);

    // Export, a refresh that clears the forms, then the file shown again.
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + ".set");
    boxes.paths << file;
    w.on_pb_Export_clicked();
    QCOMPARE(boxes.texts(), QStringList({"Save successfully !"}));
    // Export writes the device's network block and the board block as read, the same layout as for
    // radars.
    QCOMPARE(readFile(file), scrambled(FakeBlocks::netBlock(id) + deviceBoard));
    // The refresh clears the forms, so the later comparison can only succeed if the show really
    // refilled them from the file.
    w.on_pb_Dec_clicked();
    QVERIFY(shownValues(boardForm) != shown);
    boxes.paths << file;
    w.on_pb_ImportShow_clicked();
    QCOMPARE(boxes.texts().size(), 1);
    QVERIFY(boardForm->isVisible() && boardForm->isEnabled());
    QCOMPARE(shownValues(boardForm), shown);
    QCOMPARE(child<QLineEdit>(w, "le_IPV4")->text(), ip);
    QVERIFY(!child<QGroupBox>(w, "groupBox")->isEnabled());
    QVERIFY(!child<QGroupBox>(w, "groupBox_UpData")->isEnabled());

    // Import of another device's file: the file's settings into the block read.
    Identity other = identity(QStringLiteral("127.0.0.79"), model);
    other.name = "settings";
    const QString otherFile = path(QString::fromLatin1(QTest::currentDataTag()) + " other.set");
    QVERIFY(writeFile(otherFile, scrambled(FakeBlocks::netBlock(other) + fileBoard)));
    // A new search and row click leave show mode and re-read the board block that the import
    // merges into.
    w.slt_radarSeachFinish({record(id)});
    click(w, 0);
    boxes.boxes.clear();
    boxes.paths << otherFile;
    w.on_pb_Import_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 2, 10000);
    QCOMPARE(boxes.texts().last(), QStringLiteral("Radar:%1Imported parameters successfully !").arg(ip));

    QByteArray board = deviceBoard;
    board[4] = char(CMD_MODIFY_BOARD);
    for (int i = 0; i + 1 < taken.size(); i += 2)
        board.replace(taken[i], taken[i + 1] - taken[i] + 1, fileBoard.mid(taken[i], taken[i + 1] - taken[i] + 1));
    // Recomputes the checksum byte at its layout-specific position, summing from byte 0 with the
    // count the fake uses for that layout: 88 when the checksum sits at 91, 320 otherwise.
    board[checksumAt] = char(FakeBlocks::byteSum(board, 0, checksumAt == 91 ? 88 : 320));
    QByteArray net = FakeBlocks::netBlock(id);
    net[4] = char(CMD_MODIFY_NET);
    // For these devices, the expected network write keeps the whole device block and takes only
    // the 40 bytes from 68 from the file.
    net.replace(68, 40, FakeBlocks::netBlock(other).mid(68, 40));
    FakeBlocks::sealNetBlock(net);
    QList<QByteArray> writes;
    for (const QByteArray &frame : device.receivedFrames()) {
        if (quint8(frame.at(4)) != CMD_GET_BOARD_PARAM)
            writes << frame;
    }
    QCOMPARE(writes, QList<QByteArray>({net, board}));
    // A short wait with no new box confirms that the import reported exactly once.
    QTest::qWait(800);
    QCOMPARE(boxes.texts().size(), 2);
}

void tst_mainwindow_paramfiles::importAfterShowAndNoBoardWriteWhileItRuns()
{
    const Identity id = identity("127.0.21.40");
    const QByteArray deviceBoard = FakeBlocks::radarBoardBlock(40);
    FakeDevice device(id.ip);
    device.setReply(CMD_GET_BOARD_PARAM, deviceBoard);
    device.setEcho(CMD_MODIFY_NET);
    device.setEcho(CMD_MODIFY_BOARD);
    QVERIFY(device.start());

    BoxRecorder boxes;
    MainWindow w;
    shortenImport(w, 5000);
    w.slt_radarSeachFinish({record(id)});
    click(w, 0);
    // A successful read gives no box, so every later count starts from zero.
    QVERIFY(boxes.boxes.isEmpty());

    // A file shown first changes neither the selection nor the block read:
    // the import of that file goes ahead.
    const QByteArray fileBoard = FakeBlocks::radarBoardBlock(41);
    const QString file = path("shown-then-imported.set");
    QVERIFY(writeFile(file, scrambled(FakeBlocks::netBlock(identity("127.0.21.41")) + fileBoard)));
    boxes.paths << file;
    // Showing the file changes neither the selection nor the stored board block, so the import
    // below still merges into this device's own block.
    w.on_pb_ImportShow_clicked();
    QVERIFY(boxes.boxes.isEmpty());
    boxes.paths << file;
    w.on_pb_Import_clicked();
    QCOMPARE(boxes.boxes.size(), 1); // the question; the import runs

    // While it runs, the board buttons write nothing to that device.
    w.on_pb_ModifySingleBoardParameter_clicked();
    w.on_pb_SolidifySingleBoardParameter_clicked();
    const QString wait = QStringLiteral("Importing parameters, please wait until the import ends!");
    QCOMPARE(boxes.texts().mid(1), QStringList({wait, wait}));

    // The fourth box is the success result.
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts().size(), 4, 10000);
    QCOMPARE(boxes.texts().last(), QStringLiteral("Radar:127.0.21.40Imported parameters successfully !"));
    // The only board write is the import's: the device's block with the file's settings.
    QByteArray board = deviceBoard;
    board[4] = char(CMD_MODIFY_BOARD);
    board.replace(52, 22, fileBoard.mid(52, 22));
    board.replace(80, 4, fileBoard.mid(80, 4));
    board.replace(88, 3, fileBoard.mid(88, 3));
    FakeBlocks::sealBoardBlock(board);
    // Collects both modify and solidify frames; the single expected entry shows that the refused
    // buttons sent neither.
    QList<QByteArray> boardWrites;
    for (const QByteArray &frame : device.receivedFrames()) {
        if (quint8(frame.at(4)) == CMD_MODIFY_BOARD || quint8(frame.at(4)) == CMD_SOLIDIFY_BOARD)
            boardWrites << frame;
    }
    QCOMPARE(boardWrites, QList<QByteArray>({board}));
}

void tst_mainwindow_paramfiles::shownFileSendsNothing_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QByteArray>("board");
    QTest::newRow("radar file") << DeviceModelNames::RDM_J03() << FakeBlocks::radarBoardBlock(5);
    QTest::newRow("control-unit file") << DeviceModelNames::VORTA_H6() << FakeBlocks::vortaBoardBlock(5);
    QTest::newRow("maintenance-board file") << DeviceModelNames::OMB_Q_RA() << FakeBlocks::radarBoardBlock(5);
    // A model with no board block: the file is the network block alone.
    QTest::newRow("file of a model without a board block") << DeviceModelNames::CTU_D57() << QByteArray();
}

// While the panel shows a file, no button reaches the device clicked
// before: "Get GPS position" and the upgrade are off for every kind of
// file, until the next row click.
void tst_mainwindow_paramfiles::shownFileSendsNothing()
{
    // The device answers board reads, so the row click succeeds and enables the GPS and upgrade
    // controls before the show.
    QFETCH(QString, model);
    QFETCH(QByteArray, board);
    const Identity radar = identity(QStringLiteral("127.9.1.1"));
    FakeDevice device(radar.ip);
    device.setReply(CMD_GET_BOARD_PARAM, FakeBlocks::radarBoardBlock(2));
    QVERIFY(device.start());
    QByteArray image = FakeUpgradeServer::makeImage(3000, 7);
    // The device type goes into the first two bytes, low byte first. This keeps the image's type
    // the same as the radar's, so nothing but the disabled controls stops the upgrade.
    image[0] = char(radar.type & 0xFF);
    image[1] = char(radar.type >> 8);
    const QString imagePath = path(QStringLiteral("radar-image.bin"));
    QVERIFY(writeFile(imagePath, image));
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()) + " shown.set");
    QVERIFY(writeFile(file, scrambled(FakeBlocks::netBlock(identity(QStringLiteral("127.9.1.2"), model)) + board)));

    BoxRecorder boxes;
    MainWindow w;
    w.show();
    w.slt_radarSeachFinish({record(radar)});
    click(w, 0);
    auto *gps = child<QPushButton>(w, "pb_GetCurrentGPS");
    auto *upgrade = child<QPushButton>(w, "pb_Upgrade");
    auto *upgradeGroup = child<QGroupBox>(w, "groupBox_UpData");
    QVERIFY(gps->isEnabled());
    QVERIFY(upgradeGroup->isEnabled());
    // The path is filled so that an enabled upgrade button would have everything needed to start.
    child<QLineEdit>(w, "le_File_Path")->setText(imagePath);

    boxes.paths << file;
    w.on_pb_ImportShow_clicked();
    QVERIFY(boxes.boxes.isEmpty());
    QVERIFY(!gps->isEnabled());
    QVERIFY(!upgradeGroup->isEnabled());
    const int frames = device.receivedFrames().size();
    // Real mouse clicks on disabled buttons are dropped by Qt. The 300 ms wait gives any stray
    // request time to arrive before the counts are checked.
    QTest::mouseClick(gps, Qt::LeftButton);
    QTest::mouseClick(upgrade, Qt::LeftButton);
    QTest::qWait(300);
    QVERIFY(!w.upgrader()->isRunning());
    QCOMPARE(device.receivedFrames().size(), frames);
    // A single connection, so neither the GPS request nor the upgrade opened a new one.
    QCOMPARE(device.connectionCount(), 1); // the row click's board read
    QVERIFY(boxes.boxes.isEmpty());

    // The next row click shows the device again, with its commands.
    click(w, 0);
    QVERIFY(gps->isEnabled());
    QVERIFY(upgradeGroup->isEnabled());
}

QTEST_MAIN(tst_mainwindow_paramfiles)
#include "tst_mainwindow_paramfiles.moc"
