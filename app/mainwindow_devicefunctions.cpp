/*
 * Handles the main window's device actions: adding devices by address, reading a device's GPS
 * state, switching SSH, and exporting the device table to CSV. Adding starts one TCP probe per
 * address line, and each probe reports back through a queued signal to slt_radarSeachTcpFinish.
 * The GPS and SSH actions act on currentDevice and do nothing while deviceCallBusy is set. The GPS
 * read holds a DeviceCallGuard until it returns, so other device calls are refused in the
 * meantime.
 */
#include "mainwindow.h"
#include "mainwindow_p.h"
#include "ui_mainwindow.h"

#include "forms/vzdeviceadressinputdlg.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/stgpsreply.h"
#include "vzRadarScanner/vzradarsearchertcp.h"
#include "vzRadarScanner/vzsshswitch.h"
#include "vzBaseTool/vzaddresslist.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QFile>
#include <QPointer>
#include <QTextStream>
#include <QThread>
#include <QTimer>

using namespace MainWindowPrivate;

namespace {

// Passed to sendAndReceive as the wait limit for the GPS query, in milliseconds.
constexpr int GPS_TIMEOUT_MS = 1000;
// The port the SSH switch uses when the new-port choice is made.
constexpr quint16 SSH_NEW_PORT = 4000;
// Pause before each probe, so that their starts spread out.
constexpr int PROBE_SPACING_MS = 50;

// One CSV cell: as shown, unless it holds a separator, a quote or a line
// break; then it is quoted and its quotes doubled.
QString csvCell(const QString &text)
{
    static const QString special = QStringLiteral(",\"\r\n");
    bool quote = false;
    // The scan stops at the first separator, quote or line break found.
    for (QChar c : text) {
        if (special.contains(c)) {
            quote = true;
            break;
        }
    }
    // An empty text has no special character, so it becomes an empty, unquoted cell.
    if (!quote)
        return text;
    // For example, a"b becomes "a""b": the quote is doubled, then the cell is wrapped in quotes.
    QString cell = text;
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

} // namespace

// ------------------------------------------------------ add devices

void MainWindow::on_pb_add_radar_clicked()
{
    // A second click while the probes of the first are being started is refused.
    if (addingDevices)
        return;
    // Both the dialog's exec and each pause below run nested event loops, and the window may be
    // destroyed during them. The QPointer is checked after each loop so that no member is touched
    // after that.
    const QPointer<MainWindow> self(this);
    QPointer<VzDeviceAdressInputDlg> dialog = new VzDeviceAdressInputDlg(this);
    dialog->setAddressList(addressList, addressPort);
    addingDevices = true;
    const int result = dialog->exec();
    if (!self)
        return;
    // The dialog was destroyed during exec while the window survived, so the flag is cleared here;
    // otherwise every later click would be refused.
    if (!dialog) {
        addingDevices = false;
        return;
    }
    // On reject, the previous list and port stay, and probes still start for that previous list.
    if (result == QDialog::Accepted) {
        addressList = dialog->addressList();
        addressPort = dialog->port();
    }
    delete dialog;

    // The loop runs on a copy, so the iteration is unaffected if addressList changes during the
    // nested pauses.
    const QStringList entries = addressList;
    for (const QString &line : entries) {
        QEventLoop pause;
        // Each entry waits 50 ms first. With 10 lines, the last probe starts after at least 500
        // ms.
        QTimer::singleShot(PROBE_SPACING_MS, &pause, &QEventLoop::quit);
        pause.exec();
        if (!self)
            return;
        // A line is read as a line of the batch page's device lists is, and
        // its address normalized there.
        const QString entry = VzAddressList::addressOfLine(line.toUtf8());
        if (entry.isEmpty())
            continue;
        auto *probe = new vzRadarSearcherTcp(entry, addressPort,
                                             ui->cb_protocolType->currentIndex());
        // A queued connection means the finish slot runs from this window's event loop, not inside
        // the probe's emit.
        connect(probe, &vzRadarSearcherTcp::sigSeachFinished, this, &MainWindow::slt_radarSeachTcpFinish,
                Qt::QueuedConnection);
        // The probe starts at the priority of the calling thread.
        probe->start(QThread::currentThread()->priority());
    }
    addingDevices = false;
}

// ------------------------------------------------------ GPS

void MainWindow::clearGpsFields()
{
    // The values are reset so that a failed read cannot leave the previous device's readings on
    // screen.
    for (QDoubleSpinBox *box : {ui->dsb_GPS_NorthAngle, ui->dsb_GPS_RollAngle, ui->dsb_GPS_CabrageaAngle,
                                ui->dsb_GPS_Lngitude, ui->dsb_GPS_Latidute})
        box->setValue(0);
    ui->label_GPS_STATE->setText(QString());
    // 2000-01-01 00:00 serves as the blank time, and it stays when the answer has no valid date.
    ui->dte_GPGTime->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0, 0)));
    ui->lb_GPS_LockState->setText(QString());
}

void MainWindow::on_pb_GetCurrentGPS_clicked()
{
    if (deviceCallBusy || refuseSharedAddress())
        return;
    // The guard keeps deviceCallBusy set for every return path below. Its destructor calls
    // deviceCallFinished.
    DeviceCallGuard guard(this);
    clearGpsFields();

    const QByteArray answer = VzByteTool::sendAndReceive(currentDevice.ip, DEVICE_PORT,
                                                         stGpsQuery::frame(), GPS_TIMEOUT_MS);
    const stGpsReply::Decoded gps = stGpsReply::decode(answer);
    if (gps.verdict == GPS_SHORT) {
        ui->label_GPS_STATE->setText(tr("获取失败!"));
        return;
    }
    if (gps.verdict == GPS_WRONG_FRAME) {
        ui->label_GPS_STATE->setText(tr("帧类型或命令类型错误!"));
        return;
    }

    ui->dsb_GPS_NorthAngle->setValue(gps.northAngle);
    ui->dsb_GPS_RollAngle->setValue(gps.rollAngle);
    ui->dsb_GPS_CabrageaAngle->setValue(gps.pitchAngle);
    ui->dsb_GPS_Lngitude->setValue(gps.longitude);
    ui->dsb_GPS_Latidute->setValue(gps.latitude);
    // A valid date with an invalid time is shown at midnight.
    if (gps.date.isValid())
        ui->dte_GPGTime->setDateTime(QDateTime(gps.date, gps.time.isValid() ? gps.time : QTime(0, 0, 0, 0)));
    ui->lb_GPS_LockState->setText(gps.locked ? tr("锁定") : tr("未锁定"));

    // Zero status means normal. Otherwise, each of the low four bits adds its text.
    if (gps.status == 0) {
        ui->label_GPS_STATE->setText(tr("正常"));
        return;
    }
    const QString bitTexts[] = {tr("不支持定位"), tr("未搜到星"), tr("不支持姿态获取"), tr("磁力计未校准")};
    QStringList set;
    // For example, status 0x5 sets bits 0 and 2, giving the first and third texts joined by the
    // separator. Higher bits are ignored, so a status with only those bits set leaves the label
    // empty.
    for (int bit = 0; bit < 4; ++bit) {
        if (gps.status & (1u << bit))
            set << bitTexts[bit];
    }
    ui->label_GPS_STATE->setText(set.join(tr(";")));
}

// ------------------------------------------------------ SSH, reboot

void MainWindow::switchSsh(bool on)
{
    if (deviceCallBusy)
        return;
    // The switch goes to the device the panel shows, and to nothing when it
    // shows none (after a refresh or a sort, or while it shows a file); nor
    // to an address another listed device holds.
    if (!panelShowsRow) {
        VzMessageBox::warning(this, tr("提示"), tr("请先在设备列表中选择设备"));
        return;
    }
    if (refuseSharedAddress())
        return;
    // The old-port choice uses the device's own port; otherwise the switch goes to port 4000.
    const quint16 port = ui->rb_OldPort->isChecked() ? currentDevice.port : SSH_NEW_PORT;
    // Every outcome, success included, is reported in a warning box.
    switch (VzSshSwitch::switchSsh(currentDevice.ip, port, on)) {
    case VzSshSwitch::SSH_NOT_CONNECTED:
        VzMessageBox::warning(this, tr("提示"), tr("连接雷达超时"));
        break;
    case VzSshSwitch::SSH_WRITE_FAILED:
        VzMessageBox::warning(this, tr("提示"), tr("发送失败"));
        break;
    case VzSshSwitch::SSH_SENT:
        VzMessageBox::warning(this, tr("提示"), tr("发送完成"));
        break;
    }
}

void MainWindow::on_pb_OpenSSH_clicked()
{
    switchSsh(true);
}

void MainWindow::on_pb_CloseSSH_clicked()
{
    switchSsh(false);
}

void MainWindow::sltPortChanged()
{
    // Reboot is clickable only while the new-port choice is checked.
    ui->pb_Reboot->setEnabled(ui->rb_NewPort->isChecked());
}

void MainWindow::on_pb_Reboot_clicked()
{
    // Nothing is sent to the device from here; the batch page reboots devices.
    qDebug() << "===========";
}

// ------------------------------------------------------ CSV export, change log

void MainWindow::on_pb_ExportDeviceInfo_clicked()
{
    const QString path = VzMessageBox::getSaveFileName(this, tr("选择存储文件"), QCoreApplication::applicationDirPath(),
                                                       QStringLiteral("*.csv"));
    if (path.isEmpty())
        return;

    const QTableWidget *table = ui->tableWidget_RadarInfo;
    QString text;
    QStringList cells;
    // A missing header or cell item becomes an empty cell, so every line keeps the table's column
    // count.
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem *header = table->horizontalHeaderItem(c);
        cells << csvCell(header ? header->text() : QString());
    }
    text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (int r = 0; r < table->rowCount(); ++r) {
        cells.clear();
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem *item = table->item(r, c);
            cells << csvCell(item ? item->text() : QString());
        }
        text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }

    QFile file(path);
    // Text mode turns each "\n" into the platform's line ending.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        VzMessageBox::information(this, tr("错误"), tr("打开文件失败"));
        return;
    }
    file.resize(0);
    QTextStream out(&file);
    // The text is written in GBK.
    out.setCodec("GBK");
    out << text;
    out.flush();
    // The stream status and the flush are checked before closing.
    const bool written = out.status() == QTextStream::Ok && file.flush() && file.error() == QFileDevice::NoError;
    file.close();
    // The error is checked again after close, because closing can also fail to write.
    if (!written || file.error() != QFileDevice::NoError) {
        VzMessageBox::information(this, tr("错误"), tr("写入文件失败"));
        return;
    }
    VzMessageBox::information(this, tr("提示"), tr("导出完成"));
}

void MainWindow::on_pb_ReadMe_clicked()
{
    // The same dialog member is shown each time, non-modally.
    readMeDialog.show();
}
