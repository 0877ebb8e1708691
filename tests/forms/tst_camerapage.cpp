// One camera page: the option record shown and written back (unchanged
// unless the user edits it in modify mode), a camera's block shown and
// cleared, and the camera's firmware upgrade against a fake upgrade server.
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakecameras.h"
#include "fakeupgradeserver.h"
#include "forms/vzcamerashowinfoparamform.h"
#include "transfer/vzupgradethread.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// Copies exactly sizeof(RespondPacket) bytes from the front of the block, so the block must be at
// least that long; any bytes past that size are ignored.
RespondPacket packetOf(const QByteArray &block)
{
    RespondPacket p;
    std::memcpy(&p, block.constData(), sizeof(p));
    return p;
}

// Fields go in record order: board type, resolution, focus, sensor. For example, option('A', 0, 2,
// 9) becomes the bytes 41 00 02 09.
stCameraOption option(quint8 boardType, quint8 resolution, quint8 focus, quint8 sensor)
{
    return stCameraOption{char(boardType), resolution, focus, sensor};
}

QByteArray bytesOf(const stCameraOption &o)
{
    // Gives the record's raw bytes in memory order, so toHex() of the result can be compared with
    // the expected hex strings.
    return QByteArray(reinterpret_cast<const char *>(&o), sizeof(o));
}

// What the user does: pick an item of a list.
void choose(QComboBox *box, int index)
{
    // setCurrentIndex never emits activated, because Qt emits that signal only for user picks, so
    // the signal is emitted here by hand to stand in for a mouse choice.
    box->setCurrentIndex(index);
    emit box->activated(index);
}

} // namespace

class tst_camerapage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void optionsShownAndWrittenBackUnchanged_data();
    void optionsShownAndWrittenBackUnchanged();
    void modifyModeWritesOnlyEdits();
    void viewModeAllowsNoEdit();
    void blockShownThenCleared();
    void upgradeRefused_data();
    void upgradeRefused();
    void upgradeToTheEnd_data();
    void upgradeToTheEnd();

private:
    template <typename T>
    static T *child(QWidget &w, const char *name) { return w.findChild<T *>(QString::fromLatin1(name)); }
    QString writeFile(const QString &name, const QByteArray &bytes);

    VzLangueController m_langue;
    // Scratch directory for firmware files; QTemporaryDir deletes it, with its contents, when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

void tst_camerapage::initTestCase()
{
    // English is selected first because every expected combo text and message box string below is
    // an English one.
    m_langue.sltLanguageChanged(LANGUE_EN);
    QVERIFY(m_dir.isValid());
}

QString tst_camerapage::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    // If the file cannot be opened nothing is written, yet the path is still returned.
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
    return path;
}

void tst_camerapage::optionsShownAndWrittenBackUnchanged_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("resolution");
    QTest::addColumn<QString>("fix");
    QTest::addColumn<QString>("fixType"); // empty: no selection
    QTest::addColumn<QString>("sensor");
    // Byte 2 of each record picks the lens as the rows show: 0 is fixed focus, 1 is zoom 50mm, 2
    // is zoom 120mm, and any other value leaves cb_Fix empty. Resolution 0 and 1 show 400W and
    // 800W; sensor 0 and 1 show sc450l and sc800sl.
    QTest::newRow("fixed focus") << QByteArray::fromHex("41000000") << "A" << "400W" << "Fixed focus" << "50mm"
                                 << "sc450l";
    QTest::newRow("zoom 120mm") << QByteArray::fromHex("42010201") << "B" << "800W" << "Zoom" << "120mm"
                                << "sc800sl";
    QTest::newRow("zoom 50mm, no board type") << QByteArray::fromHex("00000100") << "" << "400W" << "Zoom"
                                              << "50mm" << "sc450l";
    QTest::newRow("values outside the lists") << QByteArray::fromHex("5A07FFC8") << "Z" << "" << "" << ""
                                              << "";
    QTest::newRow("lens 3") << QByteArray::fromHex("43010300") << "C" << "800W" << "" << "" << "sc450l";
    QTest::newRow("lone GBK lead byte") << QByteArray::fromHex("8F000000") << "" << "400W"
                                        << "Fixed focus" << "50mm" << "sc450l";
}

void tst_camerapage::optionsShownAndWrittenBackUnchanged()
{
    QFETCH(QByteArray, record);
    QFETCH(QString, type);
    QFETCH(QString, resolution);
    QFETCH(QString, fix);
    QFETCH(QString, fixType);
    QFETCH(QString, sensor);
    vzCameraShowInfoParamForm page;
    // A page that showed 120 mm before.
    page.setCameraOption(option('Q', 1, 2, 1));
    stCameraOption shown;
    std::memcpy(&shown, record.constData(), 4);
    // Checks that toUInt32 packs byte 0 lowest: 42 01 02 01 gives 0x01020142.
    QCOMPARE(shown.toUInt32(), quint32(quint8(record[0])) | quint32(quint8(record[1])) << 8
                                   | quint32(quint8(record[2])) << 16 | quint32(quint8(record[3])) << 24);
    QCOMPARE(bytesOf(stCameraOption::fromUInt32(shown.toUInt32())), record);
    page.setCameraOption(shown);
    // The board type text is compared only for bytes below 0x80; the 8F row leaves le_Type
    // unchecked and tests only that its record goes back unchanged.
    if (quint8(record[0]) < 0x80)
        QCOMPARE(child<QLineEdit>(page, "le_Type")->text(), type);
    QCOMPARE(child<QComboBox>(page, "cb_Resolution")->currentText(), resolution);
    QCOMPARE(child<QComboBox>(page, "cb_Fix")->currentText(), fix);
    // cb_FixType is compared only for zoom or an unknown lens, so the 50mm given in fixed focus
    // rows is never checked.
    if (fix == QLatin1String("Zoom") || fix.isEmpty())
        QCOMPARE(child<QComboBox>(page, "cb_FixType")->currentText(), fixType);
    QCOMPARE(child<QComboBox>(page, "cb_Sersor")->currentText(), sensor);

    // In either mode, nothing edited: the record goes back byte for byte.
    for (bool modify : {false, true}) {
        page.setModifyEnabled(modify);
        // out starts as the shown record, so a write that touched any unedited field would change
        // the hex.
        stCameraOption out = shown;
        page.getCameraOption(&out);
        QCOMPARE(bytesOf(out).toHex(), record.toHex());
    }
}

void tst_camerapage::modifyModeWritesOnlyEdits()
{
    vzCameraShowInfoParamForm page;
    page.setModifyEnabled(true);
    auto *fix = child<QComboBox>(page, "cb_Fix");
    auto *fixType = child<QComboBox>(page, "cb_FixType");
    auto *resolution = child<QComboBox>(page, "cb_Resolution");
    auto *sensor = child<QComboBox>(page, "cb_Sersor");
    auto *type = child<QLineEdit>(page, "le_Type");

    // Lens 2 (120 mm) and a sensor the list cannot show; the user picks
    // fixed focus and the other resolution.
    const stCameraOption read = option('A', 0, 2, 9);
    page.setCameraOption(read);
    // In modify mode, cb_FixType is enabled while the shown lens is a zoom one.
    QVERIFY(fixType->isEnabled());
    choose(fix, 0);
    // Picking fixed focus disables cb_FixType but leaves its 120mm text in place, which the write
    // has to ignore.
    QVERIFY(!fixType->isEnabled());
    QCOMPARE(fixType->currentText(), QStringLiteral("120mm"));
    choose(resolution, 1);
    // Sensor 9 matches no list item, so it survives in out only if the page leaves that byte
    // alone.
    stCameraOption out = read;
    page.getCameraOption(&out);
    QCOMPARE(bytesOf(out).toHex(), QByteArray("41010009")); // lens 0 whatever cb_FixType holds; sensor as read

    // An emptied board type writes 0; a picked item that equals the shown
    // one still counts as the user's choice.
    page.setCameraOption(option('A', 1, 0, 7));
    type->clear();
    // QLineEdit::clear emits no textEdited, so the edit signal is sent by hand.
    emit type->textEdited(QString());
    choose(resolution, 1);
    out = option('A', 1, 0, 7);
    page.getCameraOption(&out);
    // The only difference from the read record is the board type byte, which goes from 41 to 00.
    QCOMPARE(bytesOf(out).toHex(), QByteArray("00010007"));

    // Zoom on a lens the lists did not know picks 50 mm; a new record forgets the edits.
    page.setCameraOption(option('B', 1, 9, 1));
    // Focus 9 matches no item, so cb_Fix shows no selection.
    QCOMPARE(fix->currentIndex(), -1);
    choose(fix, 1);
    QCOMPARE(fixType->currentText(), QStringLiteral("50mm"));
    out = option('B', 1, 9, 1);
    page.getCameraOption(&out);
    // Zoom with 50mm writes focus 1, the same byte the "zoom 50mm" data row reads; board type,
    // resolution and sensor stay as read.
    QCOMPARE(bytesOf(out).toHex(), QByteArray("42010101"));
    choose(sensor, 0);
    // The sensor pick comes before the new setCameraOption; the expected last byte 01 rather than
    // 00 shows it was dropped.
    page.setCameraOption(option('B', 1, 9, 1));
    out = option('B', 1, 9, 1);
    page.getCameraOption(&out);
    QCOMPARE(bytesOf(out).toHex(), QByteArray("42010901"));

    // Board type entered as a letter.
    type->setText(QStringLiteral("C"));
    emit type->textEdited(QStringLiteral("C"));
    // out still holds the earlier 42 01 09 01 record; only its board type is checked, which
    // becomes 0x43 for the typed letter.
    page.getCameraOption(&out);
    QCOMPARE(quint8(out.boardType), quint8('C'));
}

void tst_camerapage::viewModeAllowsNoEdit()
{
    vzCameraShowInfoParamForm page;
    page.setCameraOption(option('A', 0, 1, 0));
    // A new page starts in view mode, with le_Type read-only and all four combo boxes disabled.
    QVERIFY(child<QLineEdit>(page, "le_Type")->isReadOnly());
    for (const char *name : {"cb_Fix", "cb_FixType", "cb_Resolution", "cb_Sersor"})
        QVERIFY2(!child<QComboBox>(page, name)->isEnabled(), name);
    // Even a signal that reached a view-mode page changes nothing written.
    choose(child<QComboBox>(page, "cb_Resolution"), 1);
    stCameraOption out = option('A', 0, 1, 0);
    page.getCameraOption(&out);
    QCOMPARE(bytesOf(out).toHex(), QByteArray("41000100"));

    page.setModifyEnabled(true);
    QVERIFY(!child<QLineEdit>(page, "le_Type")->isReadOnly());
    QVERIFY(child<QComboBox>(page, "cb_FixType")->isEnabled());
    page.setModifyEnabled(false);
    QVERIFY(!child<QComboBox>(page, "cb_FixType")->isEnabled());
}

void tst_camerapage::blockShownThenCleared()
{
    vzCameraShowInfoParamForm page;
    auto *upgrade = child<QPushButton>(page, "pb_UpgradeCamera");
    // With no block shown, the upgrade button starts disabled.
    QVERIFY(!upgrade->isEnabled());
    QByteArray block = FakeCameras::cameraBlock(1, 0x1302);
    const QByteArray gbkName = QByteArray::fromHex("C9E3CFF1BBFA"); // 摄像机
    // The 40 bytes at offset 68 are replaced by the name padded with NULs, so the block keeps its
    // length.
    block.replace(68, 40, gbkName.leftJustified(40, '\0'));
    // Sealing runs only after the name is written in, so it covers the final bytes.
    FakeBlocks::sealNetBlock(block);
    page.setCameraParam(packetOf(block), true);

    const QList<QPair<const char *, QString>> texts = {
        {"le_IPV4_Camera", "192.168.7.12"},
        {"le_SubNetMask_Camera", "255.255.255.0"},
        {"le_GateWay_Camera", "192.168.7.1"},
        {"le_Firmware_Version_Camera", "A11"},
        {"le_Software_Version_Camera", "4.4.5.AB.2.1"},
        {"le_SN_Camera", "CA000002"},
        {"le_Name_Camera", QString::fromUtf8("摄像机")},
    };
    for (const auto &t : texts)
        QCOMPARE(child<QLineEdit>(page, t.first)->text(), t.second);
    QVERIFY(!child<QLineEdit>(page, "le_DeviceIdentify_Camera")->text().isEmpty());
    // MAC spin boxes show two lowercase hex digits, with a leading zero, as 01 shows.
    QCOMPARE(child<QSpinBox>(page, "sb_Mac1_Camera")->text(), QStringLiteral("0a"));
    QCOMPARE(child<QSpinBox>(page, "sb_Mac5_Camera")->text(), QStringLiteral("ab"));
    QCOMPARE(child<QSpinBox>(page, "sb_Mac6_Camera")->text(), QStringLiteral("01"));
    QVERIFY(upgrade->isEnabled());
    QVERIFY(child<QCheckBox>(page, "cb_NewUpdataProtocol")->isEnabled());

    page.setCameraParam(RespondPacket(), false);
    for (const auto &t : texts)
        QVERIFY2(child<QLineEdit>(page, t.first)->text().isEmpty(), t.first);
    QCOMPARE(child<QSpinBox>(page, "sb_Mac5_Camera")->value(), 0);
    QVERIFY(!upgrade->isEnabled());
    QVERIFY(!page.showsCamera());
    // Clearing empties the widgets but keeps the last camera; its serial 0xCA000002 is the number
    // behind the SN text CA000002.
    QVERIFY(page.hasKeptCamera());
    QCOMPARE(page.keptCamera().serial, 0xCA000002u);
}

void tst_camerapage::upgradeRefused_data()
{
    QTest::addColumn<QByteArray>("file"); // empty: no path; "missing": a path to nothing
    QTest::addColumn<QString>("box");
    QByteArray other(40, 'x');
    // The first two bytes are 02 14, while the image that later succeeds starts 02 13, which is
    // 0x1302 read low byte first, the value passed to cameraBlock.
    other[0] = 0x02;
    other[1] = 0x14;
    QTest::newRow("no file chosen") << QByteArray() << "Please select firmware";
    QTest::newRow("missing file") << QByteArray("missing") << "Failed to read firmware";
    QTest::newRow("11 bytes") << QByteArray(11, '\x02') << "File format error";
    QTest::newRow("other device type") << other << "The device ID does not match,  upgrade failed";
}

void tst_camerapage::upgradeRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, box);
    BoxRecorder boxes;
    vzCameraShowInfoParamForm page;
    page.setCameraParam(packetOf(FakeCameras::cameraBlock(0, 0x1302)), true);
    page.setUpgradeTarget(QStringLiteral("127.0.0.181"), FakeCameras::port(0));
    // Progress is preset to 30 so a reset shows: only the no-file row leaves it at 30.
    child<QProgressBar>(page, "pg_Upgrade")->setValue(30);
    if (!file.isEmpty()) {
        // Each file is named after its data tag with spaces made underscores, so rows never share
        // a file; the missing row gets a path but no file.
        const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        if (file != "missing")
            writeFile(QFileInfo(path).fileName(), file);
        child<QLineEdit>(page, "le_File_Path")->setText(path);
    }
    child<QPushButton>(page, "pb_UpgradeCamera")->click();
    QCOMPARE(boxes.texts(), QStringList({box}));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Information"));
    QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Information);
    QCOMPARE(child<QProgressBar>(page, "pg_Upgrade")->value(), file.isEmpty() ? 30 : 0);
    // A refusal starts nothing: there is no upgrade flag and no running thread, and the button
    // stays usable for another try.
    QVERIFY(!page.isUpgrading());
    QVERIFY(!page.upgrader()->isRunning());
    QVERIFY(child<QPushButton>(page, "pb_UpgradeCamera")->isEnabled());
}

void tst_camerapage::upgradeToTheEnd_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<bool>("clearedMeanwhile");
    QTest::addColumn<QString>("box");
    QTest::newRow("success") << true << false << "Upgrade firmware Successful";
    QTest::newRow("success, camera gone meanwhile") << true << true << "Upgrade firmware Successful";
    QTest::newRow("nobody listening") << false << false << "Upgrade firmware Timeout";
}

void tst_camerapage::upgradeToTheEnd()
{
    QFETCH(bool, serverUp);
    QFETCH(bool, clearedMeanwhile);
    QFETCH(QString, box);
    // The old protocol connects to the camera's own port (here camera 1).
    const QString ip = QStringLiteral("127.0.0.182");
    const quint16 port = FakeCameras::port(1);
    QByteArray image = FakeUpgradeServer::makeImage(6000, 5);
    image[0] = 0x02;
    image[1] = 0x13;
    const QString path = writeFile(QStringLiteral("camera.bin"), image);
    // The server is built in every row but started only when serverUp, so the nobody-listening row
    // has no listener at that address and port.
    FakeUpgradeServer server(ip, port, FakeUpgradeServer::OldProtocol);
    if (serverUp)
        QVERIFY(server.start());

    BoxRecorder boxes;
    vzCameraShowInfoParamForm page;
    // Both intervals are set before any upgrade starts; the timeout row has to reach its box
    // within the 20000 ms wait below.
    page.upgrader()->setReconnectInterval(50);
    page.upgrader()->setErrorInterval(600);
    page.setCameraParam(packetOf(FakeCameras::cameraBlock(1, 0x1302)), true);
    page.setUpgradeTarget(ip, port);
    // The queued path answers the file dialog that pb_SelectFile opens; the request's caption and
    // filter are checked afterwards.
    boxes.paths << path;
    child<QPushButton>(page, "pb_SelectFile")->click();
    QCOMPARE(boxes.fileRequests.size(), 1);
    QCOMPARE(boxes.fileRequests.at(0).caption, QStringLiteral("Select files"));
    QCOMPARE(boxes.fileRequests.at(0).filter, QStringLiteral("*.bin"));
    QCOMPARE(child<QLineEdit>(page, "le_File_Path")->text(), path);

    // The spy exists before the click, so it records every progress value, and the last one must
    // be 100.
    QSignalSpy progress(page.upgrader(), &VzUpgradeThread::sglDSPSendValue);
    child<QPushButton>(page, "pb_UpgradeCamera")->click();
    QVERIFY(page.isUpgrading());
    for (const char *name : {"pb_UpgradeCamera", "pb_SelectFile"})
        QVERIFY2(!child<QPushButton>(page, name)->isEnabled(), name);
    QVERIFY(!child<QCheckBox>(page, "cb_NewUpdataProtocol")->isEnabled());
    // A new valid block shown meanwhile leaves the upgrade controls off.
    page.setCameraParam(packetOf(FakeCameras::cameraBlock(1, 0x1302)), true);
    QVERIFY(!child<QPushButton>(page, "pb_UpgradeCamera")->isEnabled());
    if (clearedMeanwhile)
        page.setCameraParam(RespondPacket(), false);

    QTRY_VERIFY_WITH_TIMEOUT(!boxes.boxes.isEmpty(), 20000);
    QCOMPARE(boxes.texts(), QStringList({box}));
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Information"));
    if (serverUp) {
        QVERIFY2(server.errors().isEmpty(), qPrintable(server.errors().join('\n')));
        QVERIFY(server.complete());
        // The server must have received the whole image unchanged, including its two forced
        // leading bytes.
        QCOMPARE(server.image(), image);
        QCOMPARE(progress.last().first().toInt(), 100);
    }
    QVERIFY(!page.isUpgrading());
    // Progress goes back to 0 at the end in every row, whether success or timeout.
    QCOMPARE(child<QProgressBar>(page, "pg_Upgrade")->value(), 0);
    QVERIFY(child<QPushButton>(page, "pb_SelectFile")->isEnabled());
    // The upgrade controls come back only for a camera the page shows.
    QCOMPARE(child<QPushButton>(page, "pb_UpgradeCamera")->isEnabled(), !clearedMeanwhile);
    QCOMPARE(child<QCheckBox>(page, "cb_NewUpdataProtocol")->isEnabled(), !clearedMeanwhile);

    // One end per upgrade: a late repeat shows no second box.
    QMetaObject::invokeMethod(page.upgrader(), "sglDSPChanged", Q_ARG(bool, true));
    // The wait lets any delivery of that repeat run before the box count is checked.
    QTest::qWait(100);
    QCOMPARE(boxes.boxes.size(), 1);
}

QTEST_MAIN(tst_camerapage)
#include "tst_camerapage.moc"
