// The time-synchronisation test dialog against a fake radar: the requests it
// sends, the answers it shows, stopping, and one request chain at a time.
#include "boxrecorder.h"
#include "fakeblocks.h"
#include "fakedevice.h"
#include "forms/vznormalsingleparamform.h"
#include "forms/vztesttimedialog.h"
#include "vzBaseTool/vzlanguecontroller.h"
#include "vzRadarScanner/sttimetestreply.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QApplication>
#include <QtTest>

using FakeBlocks::TimeAnswer;

namespace {

quint16 operOf(const QByteArray &frame)
{
    // Reads the operation field of a request frame as a little-endian 16-bit value from bytes 16
    // and 17; for example bytes 02 00 give 2. The frame must hold at least 18 bytes.
    return quint16(quint8(frame.at(16)) | (quint8(frame.at(17)) << 8));
}

// A radar that answers every time request with the operation it was asked
// for, and keeps the time each request arrived.
struct TimeRadar {
    // The fake radar the dialog connects to. The responder installed below answers each
    // time-function frame it receives.
    FakeDevice device;
    // Started in the constructor, so each value in arrivals is the number of milliseconds since
    // this TimeRadar was built.
    QElapsedTimer clock;
    // One entry per time request received, in arrival order. The tests compare neighbouring
    // entries to check the interval between requests.
    QList<qint64> arrivals;
    // How many copies of the answer go back in one reply. A value of 2 puts two complete frames
    // into a single read on the dialog's side.
    int answersPerRequest = 1;

    explicit TimeRadar(const char *ip) : device(QString::fromLatin1(ip))
    {
        clock.start();
        // The lambda captures this, so the responder stays valid only as long as this TimeRadar,
        // which also owns the device.
        device.setFunctionResponder(FUNC_TIME, [this](const QByteArray &frame) {
            arrivals << clock.elapsed();
            TimeAnswer answer;
            // Echoing the requested operation lets the dialog accept the answer for the request it
            // sent. Every other answer field keeps TimeAnswer's defaults.
            answer.operType = operOf(frame);
            QByteArray bytes;
            for (int i = 0; i < answersPerRequest; ++i)
                bytes += FakeBlocks::timeTestReply(answer);
            return bytes;
        });
    }
};

} // namespace

class tst_testtimedialog : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void startState();
    void ptpRepeatsUntilStopped();
    void switchingToGpsEndsAfterItsAnswer();
    void ntpRequestAndAnswerShown();
    void twoAnswersInOneReadScheduleOneRequest();
    void stopAndRestartKeepOneChain();
    void wrongFrameIsReported();
    void manyWrongFramesInOneReadGiveOneBox();
    void answerSplitAcrossReadsCounts();
    void missingAnswerTimesOut_data();
    void missingAnswerTimesOut();
    void refusedConnectionTimesOut();
    void closingEndsTheConnection();
    void radarFormButtonOpensIt();

private:
    // Looks up a dialog child by object name. It returns null when the name is missing, and the
    // tests dereference the result directly.
    template <typename T>
    static T *child(QDialog &d, const char *name) { return d.findChild<T *>(QString::fromLatin1(name)); }
    // Lives for the whole run. initTestCase switches it to English, and every expected title,
    // label and box text below is English.
    VzLangueController m_langue;
};

void tst_testtimedialog::initTestCase()
{
    // Runs once before every test, so that the texts compared below are the English ones.
    m_langue.sltLanguageChanged(LANGUE_EN);
}

void tst_testtimedialog::startState()
{
    vzTestTimeDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Radar timing test"));
    QVERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "pb_Stop")->isEnabled());
    QVERIFY(child<QSpinBox>(dialog, "sb_Span")->isEnabled());
    QVERIFY(!child<QLineEdit>(dialog, "le_SendNTPServer")->isEnabled());
    QVERIFY(!child<QCheckBox>(dialog, "cb_GetLoacleTime")->isEnabled());
    // Index 3 of the operation list must be the get time and time zone entry.
    QCOMPARE(child<QComboBox>(dialog, "cb_SendOperType")->itemText(3), QStringLiteral("Get the time and time zone"));

    auto *oper = child<QComboBox>(dialog, "cb_SendOperType");
    // Choosing NTP disables the interval and enables the server field. Choosing set-system-time
    // then enables the local-time box.
    oper->setCurrentIndex(TIME_OP_NTP);
    QVERIFY(!child<QSpinBox>(dialog, "sb_Span")->isEnabled());
    QVERIFY(child<QLineEdit>(dialog, "le_SendNTPServer")->isEnabled());
    oper->setCurrentIndex(TIME_OP_SET_SYSTEM_TIME);
    QVERIFY(child<QCheckBox>(dialog, "cb_GetLoacleTime")->isEnabled());
    // Before any answer arrives, the received time shows the 1970 epoch.
    QCOMPARE(child<QDateTimeEdit>(dialog, "dte_RecvTime")->dateTime(), QDateTime(QDate(1970, 1, 1), QTime(0, 0)));
}

void tst_testtimedialog::ptpRepeatsUntilStopped()
{
    TimeRadar radar("127.0.0.202");
    QVERIFY(radar.device.start());
    vzTestTimeDialog dialog;
    dialog.setRadarIp(radar.device.ip());
    // The interval is 300 ms. The arrival gaps below accept 280 ms or more, which leaves room for
    // timer jitter.
    child<QSpinBox>(dialog, "sb_Span")->setValue(300);
    child<QDateTimeEdit>(dialog, "dte_SendTime")->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    dialog.on_pb_Test_clicked();

    // Waits, up to QTRY's default timeout, for three PTP requests. The chain keeps going until
    // Stop is pressed.
    QTRY_COMPARE(radar.arrivals.size(), 3);
    QVERIFY(!child<QPushButton>(dialog, "pb_Test")->isEnabled());
    QVERIFY(child<QPushButton>(dialog, "pb_Stop")->isEnabled());
    const QList<QByteArray> frames = radar.device.functionFrames(FUNC_TIME);
    // The whole first request is compared byte for byte, including the send time set above.
    QCOMPARE(frames.at(0).toHex(), QByteArray("55aa5aa5060101011400e80316000000000000000000000024200305021407" "09"));
    // Each answer schedules one request, one interval later.
    for (int i = 1; i < 3; ++i)
        QVERIFY2(radar.arrivals.at(i) - radar.arrivals.at(i - 1) >= 280, qPrintable(QString::number(i)));
    // These values come from the default TimeAnswer the radar returns.
    QCOMPARE(child<QLabel>(dialog, "lb_GPS")->text(), QStringLiteral("valid"));
    QCOMPARE(child<QLabel>(dialog, "lb_RadarErrorInfo")->text(), QStringLiteral("No error"));
    QCOMPARE(child<QLineEdit>(dialog, "le_RecvTimeZone")->text(), QStringLiteral("UTC+8"));
    QCOMPARE(child<QDateTimeEdit>(dialog, "dte_RecvTime")->dateTime(), QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));

    child<QPushButton>(dialog, "pb_Stop")->click();
    QTRY_VERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "pb_Stop")->isEnabled());
    const int sent = radar.arrivals.size();
    // 700 ms covers more than two 300 ms intervals. A request still pending after Stop would show
    // up as a new arrival here.
    QTest::qWait(700);
    QCOMPARE(radar.arrivals.size(), sent);
}

void tst_testtimedialog::switchingToGpsEndsAfterItsAnswer()
{
    TimeRadar radar("127.0.0.203");
    QVERIFY(radar.device.start());
    vzTestTimeDialog dialog;
    dialog.setRadarIp(radar.device.ip());
    // Waits for the first PTP answer, then switches the operation while the chain is running.
    child<QSpinBox>(dialog, "sb_Span")->setValue(400);
    dialog.on_pb_Test_clicked();
    QTRY_COMPARE(radar.arrivals.size(), 1);
    child<QComboBox>(dialog, "cb_SendOperType")->setCurrentIndex(TIME_OP_GPS);

    // The next request already uses the new operation. GPS is answered once and ends the chain,
    // which is why Test becomes enabled again.
    QTRY_COMPARE(radar.arrivals.size(), 2);
    QCOMPARE(operOf(radar.device.functionFrames(FUNC_TIME).at(1)), quint16(TIME_OP_GPS));
    QTRY_VERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
    QCOMPARE(child<QComboBox>(dialog, "cb_RecvOperType")->currentIndex(), int(TIME_OP_GPS));
    // 600 ms is longer than the 400 ms interval, so any further request would have arrived by now.
    QTest::qWait(600);
    QCOMPARE(radar.arrivals.size(), 2);
}

void tst_testtimedialog::ntpRequestAndAnswerShown()
{
    FakeDevice device(QStringLiteral("127.0.0.204"));
    TimeAnswer answer;
    answer.operType = TIME_OP_NTP;
    // An error code of 5 leaves the error label empty. A gpsState of 1 is shown as invalid, while
    // the default answer is shown as valid.
    answer.errorCode = 5;
    answer.gpsState = 1;
    answer.timeZone = QByteArrayLiteral("GMT+0800");
    device.setFunctionReply(FUNC_TIME, FakeBlocks::timeTestReply(answer));
    QVERIFY(device.start());

    vzTestTimeDialog dialog;
    dialog.setRadarIp(QStringLiteral("127.000.000.204")); // leading zeros are decimal
    child<QComboBox>(dialog, "cb_SendOperType")->setCurrentIndex(TIME_OP_NTP);
    child<QLineEdit>(dialog, "le_SendNTPServer")->setText(QStringLiteral("10.0.0.5"));
    dialog.on_pb_Test_clicked();

    QTRY_COMPARE(device.functionFrames(FUNC_TIME).size(), 1);
    // Compares the eight bytes that start at the operation field read by operOf. These bytes
    // follow the NTP operation and the server typed above.
    QCOMPARE(device.functionFrames(FUNC_TIME).at(0).mid(16, 8).toHex(), QByteArray("020000000a000005"));
    QTRY_COMPARE(child<QLabel>(dialog, "lb_GPS")->text(), QStringLiteral("invalid"));
    QCOMPARE(child<QLabel>(dialog, "lb_RadarErrorInfo")->text(), QString());
    QCOMPARE(child<QLineEdit>(dialog, "le_RecvTimeZone")->text(), QStringLiteral("GMT+0800"));
    QCOMPARE(child<QComboBox>(dialog, "cb_RecvOperType")->currentIndex(), int(TIME_OP_NTP));
    QTRY_VERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
}

void tst_testtimedialog::twoAnswersInOneReadScheduleOneRequest()
{
    TimeRadar radar("127.0.0.205");
    // Every reply carries two answer frames.
    radar.answersPerRequest = 2;
    QVERIFY(radar.device.start());
    vzTestTimeDialog dialog;
    dialog.setRadarIp(radar.device.ip());
    child<QSpinBox>(dialog, "sb_Span")->setValue(200);
    dialog.on_pb_Test_clicked();
    // A 200 ms interval over 1500 ms allows about seven requests in one chain. If the chain
    // doubled every round, the count would pass 8 within the first few rounds.
    QTest::qWait(1500);
    dialog.on_pb_Stop_clicked();
    // Two answers per request would double the requests each round if each
    // answer started a request of its own.
    QVERIFY2(radar.arrivals.size() >= 4 && radar.arrivals.size() <= 8, qPrintable(QString::number(radar.arrivals.size())));
}

void tst_testtimedialog::stopAndRestartKeepOneChain()
{
    TimeRadar radar("127.0.0.206");
    QVERIFY(radar.device.start());
    vzTestTimeDialog dialog;
    dialog.setRadarIp(radar.device.ip());
    child<QSpinBox>(dialog, "sb_Span")->setValue(400);
    // Each round starts the chain, waits for one answer so that the next request is pending, and
    // then stops it.
    for (int round = 0; round < 3; ++round) {
        dialog.on_pb_Test_clicked();
        QTRY_VERIFY(child<QPushButton>(dialog, "pb_Stop")->isEnabled());
        const int before = radar.arrivals.size();
        QTRY_COMPARE(radar.arrivals.size(), before + 1); // an answer is in, the next request pending
        // The short wait lets the dialog handle the answer and schedule its next request, so Stop
        // lands while a request is pending.
        QTest::qWait(50);
        child<QPushButton>(dialog, "pb_Stop")->click();
        QTRY_VERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
    }
    const int before = radar.arrivals.size();
    dialog.on_pb_Test_clicked();
    // With a 400 ms interval, 1400 ms allows requests near 0, 400, 800 and 1200 ms, which gives 3
    // or 4. A leftover timer from an earlier round would add arrivals, or close a gap below 370
    // ms.
    QTest::qWait(1400);
    dialog.on_pb_Stop_clicked();
    const QList<qint64> chain = radar.arrivals.mid(before);
    QVERIFY2(chain.size() >= 3 && chain.size() <= 4, qPrintable(QString::number(chain.size())));
    for (int i = 1; i < chain.size(); ++i)
        QVERIFY2(chain.at(i) - chain.at(i - 1) >= 370, qPrintable(QString::number(chain.at(i) - chain.at(i - 1))));
}

void tst_testtimedialog::wrongFrameIsReported()
{
    FakeDevice device(QStringLiteral("127.0.0.207"));
    TimeAnswer wrong;
    // A wrong function number makes the first frame of the reply unacceptable. The good
    // GET_TIME_ZONE answer follows it in the same reply.
    wrong.function = 21;
    TimeAnswer good;
    good.operType = TIME_OP_GET_TIME_ZONE;
    device.setFunctionReply(FUNC_TIME, FakeBlocks::timeTestReply(wrong) + FakeBlocks::timeTestReply(good));
    QVERIFY(device.start());

    BoxRecorder boxes;
    vzTestTimeDialog dialog;
    dialog.setRadarIp(device.ip());
    dialog.on_pb_Test_clicked();
    // BoxRecorder collects the message boxes the dialog raises. Exactly one is expected.
    QTRY_COMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Information);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Tips"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("Frame type or command error"));
    // The good answer after it in the same read is still shown.
    QCOMPARE(child<QComboBox>(dialog, "cb_RecvOperType")->currentIndex(), int(TIME_OP_GET_TIME_ZONE));
    QTRY_VERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
    QTest::qWait(300);
    // Only the first request went out: the wrong frame does not start another, and the time-zone
    // answer ends the chain.
    QCOMPARE(device.functionFrames(FUNC_TIME).size(), 1);
}

void tst_testtimedialog::refusedConnectionTimesOut()
{
    BoxRecorder boxes;
    vzTestTimeDialog dialog;
    // The 300 ms connect timeout keeps the wait short, since nothing listens at this address.
    dialog.setConnectTimeout(300);
    dialog.setRadarIp(QStringLiteral("127.0.0.208")); // nothing listens there
    dialog.on_pb_Test_clicked();
    QTRY_COMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Warning);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Error"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("Connected radar timeout"));
    // After the connect timeout Test is usable again without any further action.
    QVERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
}

void tst_testtimedialog::closingEndsTheConnection()
{
    FakeDevice device(QStringLiteral("127.0.0.209"));
    QVERIFY(device.start()); // never answers: the connection stays open
    auto *dialog = new vzTestTimeDialog;
    dialog->setRadarIp(device.ip());
    // GPS sends a single request. The device takes it and never answers, so the connection stays
    // open while the dialog is alive.
    child<QComboBox>(*dialog, "cb_SendOperType")->setCurrentIndex(TIME_OP_GPS);
    dialog->on_pb_Test_clicked();
    QTRY_COMPARE(device.functionFrames(FUNC_TIME).size(), 1);
    QCOMPARE(device.openConnectionCount(), 1);
    delete dialog;
    // Deleting the dialog has to close its connection, so the device's count of open connections
    // falls to 0.
    QTRY_COMPARE(device.openConnectionCount(), 0);
}

void tst_testtimedialog::radarFormButtonOpensIt()
{
    FakeDevice device(QStringLiteral("127.0.0.219"));
    QVERIFY(device.start());
    FakeBlocks::NetIdentity id;
    id.ip = device.ip();
    stRadarSearchResonse record;
    // Builds a search record for the fake device's address, so that the form targets that radar.
    QVERIFY(stRadarSearchResonse::fromBlock(FakeBlocks::netBlock(id), SEARCH_BROADCAST, record, id.ip));
    vzNormalSingleParamForm form;
    form.setDevice(record);

    bool opened = false;
    // A zero-delay timer runs inside the modal loop that the button click opens. That is how the
    // lambda can reach the dialog as the active modal widget.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<vzTestTimeDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        opened = true;
        child<QComboBox>(*dialog, "cb_SendOperType")->setCurrentIndex(TIME_OP_GET_TIME_ZONE);
        dialog->on_pb_Test_clicked();
        QTRY_COMPARE(device.functionFrames(FUNC_TIME).size(), 1); // to the selected radar
        // Rejecting the dialog ends the modal loop, so the click below returns.
        dialog->reject();
    });
    form.findChild<QPushButton *>(QStringLiteral("pb_TestTime"))->click();
    // Proves that the lambda ran, which shows that the button opened the dialog as a modal widget.
    QVERIFY(opened);
    // Closing the dialog also closes its connection to the radar.
    QTRY_COMPARE(device.openConnectionCount(), 0);
}

void tst_testtimedialog::manyWrongFramesInOneReadGiveOneBox()
{
    FakeDevice device(QStringLiteral("127.0.21.50"));
    TimeAnswer wrong;
    wrong.cmd = 0x07;
    // Each 40-byte answer gets 8 zero bytes appended, and each frame carries the wrong command.
    const QByteArray frame = FakeBlocks::timeTestReply(wrong) + QByteArray(8, '\0'); // 48 bytes
    device.setFunctionReply(FUNC_TIME, frame.repeated(85));                        // 4080 bytes
    QVERIFY(device.start());

    BoxRecorder boxes;
    vzTestTimeDialog dialog;
    dialog.setRadarIp(device.ip());
    dialog.on_pb_Test_clicked();
    // Eighty-five wrong frames arriving together give one box, not one per frame.
    QTRY_COMPARE(boxes.boxes.size(), 1);
    QTRY_VERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
    QTest::qWait(300);
    // After a further 300 ms there is still only the one box.
    QCOMPARE(boxes.texts(), QStringList({"Frame type or command error"}));
}

void tst_testtimedialog::answerSplitAcrossReadsCounts()
{
    FakeDevice device(QStringLiteral("127.0.21.51"));
    TimeAnswer answer;
    answer.operType = TIME_OP_GPS;
    answer.gpsState = 1;
    FakeDevice::Answer pieces;
    // Two junk bytes precede the frame and must be skipped. The frame then arrives in pieces with
    // 60 ms between them.
    pieces.bytes = QByteArray("xy") + FakeBlocks::timeTestReply(answer);
    pieces.chunks = {3, 12, 20}; // the head itself is split
    pieces.chunkDelayMs = 60;
    device.setFunctionAnswer(FUNC_TIME, pieces);
    QVERIFY(device.start());

    BoxRecorder boxes;
    vzTestTimeDialog dialog;
    dialog.setRadarIp(device.ip());
    child<QComboBox>(dialog, "cb_SendOperType")->setCurrentIndex(TIME_OP_GPS);
    dialog.on_pb_Test_clicked();
    // The answer is shown once all of its pieces have been joined.
    QTRY_COMPARE(child<QLabel>(dialog, "lb_GPS")->text(), QStringLiteral("invalid"));
    QCOMPARE(child<QComboBox>(dialog, "cb_RecvOperType")->currentIndex(), int(TIME_OP_GPS));
    QCOMPARE(child<QLineEdit>(dialog, "le_RecvTimeZone")->text(), QStringLiteral("UTC+8"));
    QTRY_VERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled()); // one answer ends "gps"
    // Neither the junk bytes nor the split frame is reported as a wrong frame.
    QVERIFY(boxes.boxes.isEmpty());
}

void tst_testtimedialog::missingAnswerTimesOut_data()
{
    // One row per operation: PTP repeats its requests, while GPS sends one.
    QTest::addColumn<int>("oper");
    QTest::newRow("ptp") << int(TIME_OP_PTP);
    QTest::newRow("gps") << int(TIME_OP_GPS);
}

void tst_testtimedialog::missingAnswerTimesOut()
{
    QFETCH(int, oper);
    FakeDevice device(QStringLiteral("127.0.21.52"));
    QVERIFY(device.start()); // takes the request, never answers

    BoxRecorder boxes;
    vzTestTimeDialog dialog;
    // The 400 ms reply timeout keeps the wait short. The device takes the request and never
    // answers.
    dialog.setReplyTimeout(400);
    dialog.setRadarIp(device.ip());
    child<QComboBox>(dialog, "cb_SendOperType")->setCurrentIndex(oper);
    dialog.on_pb_Test_clicked();
    QTRY_COMPARE(device.functionFrames(FUNC_TIME).size(), 1);
    QVERIFY(!child<QPushButton>(dialog, "pb_Test")->isEnabled());
    // Stop is enabled while waiting only for PTP, the repeating operation.
    QCOMPARE(child<QPushButton>(dialog, "pb_Stop")->isEnabled(), oper == TIME_OP_PTP);

    QTRY_COMPARE(boxes.boxes.size(), 1);
    QCOMPARE(boxes.boxes.at(0).kind, VzMessageBox::Warning);
    QCOMPARE(boxes.boxes.at(0).title, QStringLiteral("Error"));
    QCOMPARE(boxes.boxes.at(0).text, QStringLiteral("Radar response timeout"));
    QVERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
    QVERIFY(!child<QPushButton>(dialog, "pb_Stop")->isEnabled());
    // After the timeout the dialog resets both buttons and drops its connection.
    QTRY_COMPARE(device.openConnectionCount(), 0);

    // Test works again: a new connection and request.
    device.setFunctionReply(FUNC_TIME, FakeBlocks::timeTestReply());
    child<QComboBox>(dialog, "cb_SendOperType")->setCurrentIndex(TIME_OP_GPS);
    child<QPushButton>(dialog, "pb_Test")->click();
    QTRY_COMPARE(device.functionFrames(FUNC_TIME).size(), 2);
    QTRY_VERIFY(child<QPushButton>(dialog, "pb_Test")->isEnabled());
    // 600 ms is longer than the 400 ms reply timeout, so a second timeout would already have added
    // a box.
    QTest::qWait(600);
    QCOMPARE(boxes.boxes.size(), 1);
}

// Creates the QApplication that the widgets need, then runs every private slot in order.
QTEST_MAIN(tst_testtimedialog)
#include "tst_testtimedialog.moc"
