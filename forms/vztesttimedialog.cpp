/*
 * Runs a time-synchronisation exchange with one radar over TCP. The Test button starts a connect
 * attempt, and a connect timer limits how long it may take. Once connected, a single-shot send
 * timer sends the first request 100 ms later, and each request starts a reply timer. sltReadyRead
 * passes the bytes to stTimeTestReply::receive, which keeps a split answer in `received` until the
 * rest arrives. It then fills the receive widgets and either re-arms the send timer (ptp) or
 * disconnects. Disconnect, socket error and reply timeout all end in toIdle.
 */
#include "vztesttimedialog.h"
#include "ui_vztesttimedialog.h"

#include "vzBaseTool/stframeheader.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/sttimetestreply.h"
#include "widgets/txipaddressedit.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>

namespace {
// Period at which the local clock is copied into the send-time field while the local-time box is
// checked.
constexpr int CLOCK_INTERVAL_MS = 1000;
// Pause between the connected signal and the first request; sltConnected arms the send timer with
// it.
constexpr int FIRST_REQUEST_DELAY_MS = 100;
// Answers are 40 bytes; a read never holds more than this.
constexpr int MAX_READ = 4096;
} // namespace

vzTestTimeDialog::vzTestTimeDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_vzTestTimeDialog)
    , connectTimer(new QTimer(this))
    , clockTimer(new QTimer(this))
    , socket(new QTcpSocket(this))
    , sendTimer(new QTimer(this))
    , replyTimer(new QTimer(this))
{
    // setupUi must come first: every connect below and the last call in this constructor use ui
    // widgets.
    ui->setupUi(this);
    connect(clockTimer, &QTimer::timeout, this, &vzTestTimeDialog::sltGetTimerout);
    connect(connectTimer, &QTimer::timeout, this, &vzTestTimeDialog::sltTimerout);
    // Caps the socket's own read buffer, so a device that floods the line cannot grow it without
    // limit between reads.
    socket->setReadBufferSize(MAX_READ);
    connect(socket, &QTcpSocket::connected, this, &vzTestTimeDialog::sltConnected);
    connect(socket, &QTcpSocket::disconnected, this, &vzTestTimeDialog::sltDisConnected);
    connect(socket, &QAbstractSocket::errorOccurred, this, &vzTestTimeDialog::sltSockectError);
    connect(socket, &QTcpSocket::readyRead, this, &vzTestTimeDialog::sltReadyRead);
    // Single-shot, so each connect or answer schedules exactly one next request; a repeating timer
    // would keep sending without waiting for answers.
    sendTimer->setSingleShot(true);
    connect(sendTimer, &QTimer::timeout, this, &vzTestTimeDialog::sltSendTimerout);
    replyTimer->setSingleShot(true);
    connect(replyTimer, &QTimer::timeout, this, &vzTestTimeDialog::replyTimedOut);
    // The slot is called directly so the combo's initial index gets the same enable rules and time
    // reset as a later change.
    on_cb_SendOperType_currentIndexChanged(ui->cb_SendOperType->currentIndex());
}

vzTestTimeDialog::~vzTestTimeDialog()
{
    // No signal of the socket may reach a half-destroyed dialog.
    socket->disconnect(this);
    // Because the signals were just cut, abort closes the connection without calling back into
    // this dialog.
    socket->abort();
    delete ui;
}

void vzTestTimeDialog::setRadarIp(const QString &ip)
{
    radarIp = ip;
}

void vzTestTimeDialog::on_pb_Test_clicked()
{
    // An old connection or pending attempt is dropped first so two connects never overlap. A
    // partial answer from it is discarded so it is not joined to the new connection's bytes.
    if (socket->state() != QAbstractSocket::UnconnectedState)
        socket->abort();
    replyTimer->stop();
    received.clear();
    // Octets with a leading zero are decimal here, never octal.
    const QString normalized = txIpAddressEdit::normalizeIp(radarIp);
    // If normalizeIp yields empty text, the address is tried exactly as entered.
    socket->connectToHost(normalized.isEmpty() ? radarIp : normalized, DEVICE_PORT, QIODevice::ReadWrite,
                          QAbstractSocket::AnyIPProtocol);
    // sltConnected stops this timer; if it fires first, sltTimerout abandons the attempt.
    connectTimer->start(connectTimeoutMs);
}

void vzTestTimeDialog::on_pb_Stop_clicked()
{
    sendTimer->stop();
    replyTimer->stop();
    // The disconnected signal that follows runs toIdle, which restores the buttons.
    socket->disconnectFromHost();
}

void vzTestTimeDialog::on_cb_SendOperType_currentIndexChanged(int index)
{
    // The interval only matters for repeated ptp requests, the server address only for NTP, and
    // the local-clock box only for setting the system time. The received time is reset to
    // 1970-01-01 00:00 so an old answer is not shown as current.
    ui->sb_Span->setEnabled(index == TIME_OP_PTP);
    ui->dte_RecvTime->setDateTime(QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0)));
    ui->le_SendNTPServer->setEnabled(index == TIME_OP_NTP);
    ui->cb_GetLoacleTime->setEnabled(index == TIME_OP_SET_SYSTEM_TIME);
}

void vzTestTimeDialog::sltTimerout()
{
    // The connect timer repeats, so it is stopped here to give exactly one warning.
    connectTimer->stop();
    socket->abort();
    VzMessageBox::warning(this, tr("错误"), tr("连接雷达超时"));
}

void vzTestTimeDialog::sltSendTimerout()
{
    // The timer can still fire after the connection dropped; nothing is sent then and no reply
    // wait starts.
    if (socket->state() != QAbstractSocket::ConnectedState)
        return;
    const int oper = ui->cb_SendOperType->currentIndex();
    // The server bytes stay zero for every operation except NTP.
    quint8 ntp[4] = {0, 0, 0, 0};
    if (oper == TIME_OP_NTP)
        ui->le_SendNTPServer->getIpBytes(ntp[0], ntp[1], ntp[2], ntp[3]);
    socket->write(stTimeTestRequest::frame(quint16(oper), ntp, ui->dte_SendTime->dateTime()));
    // A valid answer in sltReadyRead stops this; otherwise replyTimedOut ends the exchange.
    replyTimer->start(replyTimeoutMs);
}

void vzTestTimeDialog::sltConnected()
{
    connectTimer->stop();
    // Test stays disabled until toIdle. Stop is enabled only for ptp, the one operation that
    // repeats on its own.
    ui->pb_Test->setEnabled(false);
    if (ui->cb_SendOperType->currentIndex() == TIME_OP_PTP)
        ui->pb_Stop->setEnabled(true);
    received.clear();
    // The first request goes out from sltSendTimerout, not here, so it passes the same
    // connected-state check as every later one.
    sendTimer->start(FIRST_REQUEST_DELAY_MS);
}

void vzTestTimeDialog::toIdle()
{
    // Stopping both timers means no request goes out and no time-out warning appears once the
    // exchange has ended.
    sendTimer->stop();
    replyTimer->stop();
    ui->pb_Test->setEnabled(true);
    ui->pb_Stop->setEnabled(false);
}

void vzTestTimeDialog::sltDisConnected()
{
    toIdle();
}

void vzTestTimeDialog::sltSockectError()
{
    toIdle();
}

// A request whose answer did not come: the exchange ends, and the user can
// test again.
void vzTestTimeDialog::replyTimedOut()
{
    // abort drops the connection at once rather than waiting for pending writes to finish.
    socket->abort();
    toIdle();
    VzMessageBox::warning(this, tr("错误"), tr("雷达响应超时"));
}

void vzTestTimeDialog::sltReadyRead()
{
    static const char *const errorTexts[] = {
        QT_TR_NOOP("无错误"),
        QT_TR_NOOP("不支持的操作类型"),
        QT_TR_NOOP("IP校验错误"),
    };
    // An answer split across reads counts once its last piece is in.
    const QVector<stTimeTestReply::Answer> answers = stTimeTestReply::receive(received, socket->readAll());
    // The first invalid answer in a read stops both timers and disconnects; later invalid ones in
    // the same read are only skipped.
    bool wrongFrame = false;
    for (const stTimeTestReply::Answer &answer : answers) {
        if (!answer.valid) {
            if (!wrongFrame) {
                wrongFrame = true;
                sendTimer->stop();
                replyTimer->stop();
                socket->disconnectFromHost();
            }
            continue;
        }
        replyTimer->stop();
        // An operation type past the list's end clears the selection instead of showing a wrong
        // item; for example, with 4 items, type 7 gives index -1.
        ui->cb_RecvOperType->setCurrentIndex(answer.operType < ui->cb_RecvOperType->count() ? answer.operType : -1);
        ui->le_RecvTimeZone->setText(tr(answer.timeZone.constData()));
        // An invalid radar time leaves the previous display in place.
        if (answer.radarTime.isValid())
            ui->dte_RecvTime->setDateTime(answer.radarTime);
        ui->lb_GPS->setText(answer.gpsValid ? tr("有效") : tr("无效"));
        ui->lb_RadarErrorInfo->setText(answer.errorCode < 3 ? tr(errorTexts[answer.errorCode]) : QString());

        // In ptp mode the next request follows after the interval in the spin box, but only while
        // still connected. Any other operation ends after one answer, and the disconnect leads to
        // toIdle.
        if (ui->cb_SendOperType->currentIndex() == TIME_OP_PTP) {
            if (socket->state() == QAbstractSocket::ConnectedState)
                sendTimer->start(ui->sb_Span->value());
        } else {
            sendTimer->stop();
            socket->disconnectFromHost();
        }
    }
    // One box for a read, however many wrong frames it held.
    if (wrongFrame) {
        // A valid answer later in the same read may have re-armed the send timer in ptp mode, so
        // it is stopped again after the loop.
        sendTimer->stop();
        VzMessageBox::information(this, tr("提示"), tr("帧类型或命令错误"));
    }
}

void vzTestTimeDialog::on_cb_GetLoacleTime_stateChanged(int)
{
    // The checked state is read from the box rather than from the signal's argument.
    if (ui->cb_GetLoacleTime->isChecked())
        clockTimer->start(CLOCK_INTERVAL_MS);
    else
        clockTimer->stop();
}

void vzTestTimeDialog::sltGetTimerout()
{
    // Overwrites any time the user typed, once a second, for as long as the box stays checked.
    ui->dte_SendTime->setDateTime(QDateTime::currentDateTime());
}
