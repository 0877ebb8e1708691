// The batch page's run: the operation choice, the image of an upgrade read
// in slices, the confirmation, the start of one worker per row of the press
// and the workers' results.
#include "vzbatchprocess.h"
#include "ui_vzbatchprocess.h"

#include "stfirmwarehead.h"
#include "vzBaseTool/vzaddresslist.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/stvortafile.h"
#include "vzRadarScanner/vzconfigradar.h"
#include "vzRadarScanner/vzsharedaddress.h"
#include "vzfirmwareupdaternew.h"
#include "vzgreenroadtypedialog.h"
#include "vzlmroadconfigvisitorthread.h"
#include "vzupgradethread.h"
#include "vzvortafilethread.h"
#include "vzworkerpool.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>

void vzBatchProcess::sltTypeChanged()
{
    ui->groupBox->setEnabled(ui->rb_UpdataRadar->isChecked());
}

void vzBatchProcess::sltProtocalChanged()
{
    ui->spbx_upgrade_port->setValue(ui->rb_NewProtocal->isChecked() ? UPGRADE_PORT : DEVICE_PORT);
}

void vzBatchProcess::on_pushButton_SelectFPGA_clicked()
{
    QPointer<vzBatchProcess> self(this);
    const QString path = VzMessageBox::getOpenFileName(this, tr("选择文件"), QString(), QStringLiteral("*.bin"));
    if (!self || path.isEmpty())
        return;
    // An image that no upgrade could carry is refused at once.
    const QFileInfo info(path);
    if (info.exists() && !imageSizeAccepted(info.size()))
        return;
    ui->lineEdit_File->setText(path);
}

void vzBatchProcess::imageStep()
{
    QElapsedTimer clock;
    clock.start();
    bool failed = false;
    const qint64 size = imageData.size();
    const qint64 turnEnd = imageTurnLimit > 0 ? qMin(size, imageRead + imageTurnLimit) : size;
    while (imageRead < turnEnd && clock.elapsed() < IMPORT_SLICE_MS) {
        const qint64 n = imageFile->read(imageData.data() + imageRead, qMin(IMAGE_PIECE, turnEnd - imageRead));
        if (n <= 0) {
            failed = true;
            break;
        }
        imageRead += n;
    }
    if (!failed && imageRead < size) {
        imageTimer.start(0, this);
        return;
    }
    imageTimer.stop();
    imageFile.reset();
    const QByteArray image = std::move(imageData);
    imageData = QByteArray();
    imageRead = 0;
    preparing = false;
    const RunPlan plan = std::move(imageRun);
    imageRun = RunPlan();
    stFirmwareHead head;
    if (failed || !stFirmwareHead::fromImage(image, head) || head.devFlag != plan.devFlag) {
        updateButtons();
        VzMessageBox::information(this, tr("信息"), tr("读取固件失败"), QMessageBox::Ok);
        return;
    }
    startWorkers(plan, image);
    updateButtons();
}

bool vzBatchProcess::imageSizeAccepted(qint64 size)
{
    if (size <= VzUpgradeThread::MAX_IMAGE_SIZE)
        return true;
    VzMessageBox::information(this, tr("信息"),
                              tr("固件文件过大,最大%1字节").arg(VzUpgradeThread::MAX_IMAGE_SIZE),
                              QMessageBox::Ok);
    return false;
}

vzBatchProcess::Operation vzBatchProcess::currentOperation() const
{
    if (ui->rb_DownLoadRdc->isChecked())
        return OP_LANE_DOWNLOAD;
    if (ui->rb_CommRdc->isChecked())
        return OP_LANE_UPLOAD;
    if (ui->rb_DownLoadVorta->isChecked())
        return OP_VORTA_BACKUP;
    if (ui->rb_DownGreenRoad->isChecked())
        return OP_GREEN_DOWNLOAD;
    if (ui->rb_CommGreenRoad->isChecked())
        return OP_GREEN_UPLOAD;
    if (ui->rb_Reboot->isChecked())
        return OP_REBOOT;
    if (ui->rb_OpenSSH->isChecked())
        return OP_SSH_ON;
    if (ui->rb_CloseSSH->isChecked())
        return OP_SSH_OFF;
    return OP_UPGRADE;
}

QVector<vzBatchProcess::RunRow> vzBatchProcess::tickedRows() const
{
    QVector<RunRow> rows;
    // Who holds each address, over every row of the list, ticked or not: a
    // command for a row must not reach another device listed at its address.
    VzSharedAddress holders;
    const QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *ipItem = table->item(row, COL_IP);
        const QString ip = ipItem ? ipItem->text() : QString();
        holders.add(ip, rowIdentities.value(row));
        if (!isRowTicked(row))
            continue;
        const QTableWidgetItem *nameItem = table->item(row, COL_NAME);
        rows.append({row, ip, nameItem ? nameItem->text() : QString(), rowTypes.value(row, 0)});
    }
    for (RunRow &r : rows)
        r.sharedAddress = holders.isShared(r.ip, rowIdentities.value(r.row));
    return rows;
}

bool vzBatchProcess::confirmUpgrade(const QVector<RunRow> &rows, quint16 devFlag)
{
    // Exactly the rows of the run are asked about.
    QPointer<vzBatchProcess> self(this);
    for (const RunRow &r : rows) {
        if (r.type == devFlag)
            continue;
        const QMessageBox::StandardButton answer =
            VzMessageBox::information(this, tr("提示"), tr("%1设备标识与版本文件设备标识不符,是否继续？").arg(r.ip),
                                      QMessageBox::Cancel | QMessageBox::Ok);
        if (!self || answer != QMessageBox::Ok)
            return false;
    }
    return bool(self);
}

void vzBatchProcess::on_pushButton_Process_clicked()
{
    // One press at a time, and none while a run is on.
    if (preparing || operating())
        return;

    // Everything that decides the run is taken now: what changes while the
    // boxes wait or the image is read does not reach it.
    RunPlan plan;
    plan.rows = tickedRows();
    if (plan.rows.isEmpty()) {
        VzMessageBox::information(this, tr("信息"), tr("无有效雷达"), QMessageBox::Ok);
        return;
    }
    plan.op = currentOperation();
    plan.imagePath = ui->lineEdit_File->text();
    plan.newProtocol = ui->rb_NewProtocal->isChecked();
    plan.upgradePort = quint16(ui->spbx_upgrade_port->value());
    plan.cfgPort = quint16(ui->spbx_cfg_port->value());
    const Operation op = plan.op;
    QPointer<vzBatchProcess> self(this);
    // While boxes and dialogs wait, the list and the buttons stay as they are.
    preparing = true;
    updateButtons();
    auto refuse = [&self] {
        if (self) {
            self->preparing = false;
            self->updateButtons();
        }
    };

    plan.greenType = GREEN_NONE;
    switch (op) {
    case OP_UPGRADE: {
        const QString &path = plan.imagePath;
        if (path.isEmpty()) {
            VzMessageBox::information(this, tr("信息"), tr("请选择升级固件"), QMessageBox::Ok);
            return refuse();
        }
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly)) {
            VzMessageBox::information(this, tr("信息"), tr("读取固件失败"), QMessageBox::Ok);
            return refuse();
        }
        if (!imageSizeAccepted(file->size()))
            return refuse();
        const QByteArray head = file->read(FIRMWARE_HEAD_SIZE);
        stFirmwareHead firmwareHead;
        if (!stFirmwareHead::fromImage(head, firmwareHead)) {
            VzMessageBox::information(this, tr("信息"), tr("文件格式错误"), QMessageBox::Ok);
            return refuse();
        }
        if (!confirmUpgrade(plan.rows, firmwareHead.devFlag))
            return refuse();
        plan.devFlag = firmwareHead.devFlag;
        // The image is read once, a slice per turn of the event loop, and
        // every worker shares it read-only; the workers start when it is in.
        // The file may have changed while the boxes were open: its size is
        // taken again, and its head must still name the confirmed type.
        if (!file->seek(0)) {
            VzMessageBox::information(this, tr("信息"), tr("读取固件失败"), QMessageBox::Ok);
            return refuse();
        }
        if (!imageSizeAccepted(file->size()))
            return refuse();
        imageFile = std::move(file);
        imageData = QByteArray();
        imageData.resize(int(imageFile->size()));
        imageRead = 0;
        imageRun = std::move(plan);
        imageStep();
        return;
    }
    case OP_LANE_DOWNLOAD:
    case OP_LANE_UPLOAD:
    case OP_VORTA_BACKUP:
    case OP_GREEN_DOWNLOAD:
    case OP_GREEN_UPLOAD:
        plan.folder = VzMessageBox::getExistingDirectory(this, tr("选择路径"));
        if (!self || plan.folder.isEmpty())
            return refuse();
        if (op == OP_GREEN_DOWNLOAD || op == OP_GREEN_UPLOAD) {
            vzGreenRoadTypeDialog dialog;
            const int answer = dialog.exec();
            if (!self || answer != QDialog::Accepted)
                return refuse();
            plan.greenType = dialog.fileType();
        }
        break;
    case OP_REBOOT:
    case OP_SSH_ON:
    case OP_SSH_OFF:
        break;
    }

    preparing = false;
    startWorkers(plan, QByteArray());
    updateButtons();
}

void vzBatchProcess::startWorkers(const RunPlan &plan, const QByteArray &image)
{
    keepFocusOn(ui->pushButton_Scan, false);
    keepFocusOn(ui->pushButton_Process, false);

    QSet<QString> held; // addresses that a row of this run already works on
    for (const RunRow &r : plan.rows) {
        // A row whose address another device of the list holds gets no
        // session: it could reach that device. Two rows of one device: only
        // the first gets a session, the other is left as not done.
        const QString key = VzAddressList::addressKey(r.ip);
        if (r.sharedAddress || (!key.isEmpty() && held.contains(key))) {
            setStateText(r.row, tr("地址与其他行相同,未处理"));
            continue;
        }
        held.insert(key);
        const QTableWidgetItem *state = ui->tableWidget->item(r.row, COL_STATE);
        addWorker(plan, r, image, state ? state->text() : QString());
    }
}

void vzBatchProcess::addWorker(const RunPlan &plan, const RunRow &r, const QByteArray &image, const QString &before)
{
    const int row = r.row;
    const Operation op = plan.op;
    // A device that an upgrade holds (the main window's, a camera page's or
    // one of this page) gets no second one: its packets would mix with the
    // running session's at the device. The row says so and gets no worker.
    VzUpgradeThread *upgrade = nullptr;
    if (op == OP_UPGRADE) {
        upgrade = new VzUpgradeThread;
        upgrade->setParams(r.ip, plan.upgradePort, plan.newProtocol, true);
        QString busyDevice;
        if (!upgrade->claimDevice(DEVICE_PORT, &busyDevice)) {
            delete upgrade;
            setStateText(row, VzUpgradeThread::busyText(busyDevice));
            return;
        }
    }
    // A row whose worker must wait for a running one to end says so, and
    // shows the running text (or again its own) once its worker starts; the
    // others show the running text at once.
    const bool waits = pool->isFull();
    if (waits)
        setStateText(row, tr("等待处理"));
    auto showOnStart = [this, row, waits](const QString &text) -> std::function<void()> {
        if (waits)
            return [this, row, text] { setStateText(row, text); };
        if (!text.isNull())
            setStateText(row, text);
        return nullptr;
    };

    switch (op) {
    case OP_UPGRADE: {
        if (QTableWidgetItem *bar = ui->tableWidget->item(row, COL_PROGRESS))
            bar->setData(PROGRESS_ROLE, 0);
        VzUpgradeThread *w = upgrade;
        w->setObjectName(QString::number(row));
        connect(w, &VzUpgradeThread::sglDSPSendValue, this, [this, row](int value) { setProgress(row, value); });
        connect(w, &VzUpgradeThread::sglDSPChanged, this, [this, w, row](bool b) { upgradeEnded(w, row, b); });
        // The result code follows the end, while the ended worker still exists.
        connect(w, &VzUpgradeThread::sglErrorState, this,
                [this, row](quint8 state) { setStateText(row, VzFirmwareUpdaterNew::errorText(state)); });
        // Every worker shares the one image read for this press.
        w->setImage(image);
        w->setReconnectInterval(upgradeWaits.reconnectMs);
        w->setErrorInterval(upgradeWaits.errorMs);
        pool->add(w, WORK_OPERATION, row, showOnStart(tr("正在升级")), [w] {
            emit w->sglStop();
            w->quit();
        });
        break;
    }
    case OP_REBOOT:
    case OP_SSH_ON:
    case OP_SSH_OFF: {
        const int mode = op == OP_REBOOT ? vzConfigRadar::MODE_REBOOT
            : op == OP_SSH_ON            ? vzConfigRadar::MODE_SSH_ON
                                         : vzConfigRadar::MODE_SSH_OFF;
        auto *w = new vzConfigRadar(r.ip, DEVICE_PORT, mode);
        if (readerWaits.connectMs > 0)
            w->setConnectWait(readerWaits.connectMs);
        if (readerWaits.answerMs > 0)
            w->setAnswerWait(readerWaits.answerMs);
        w->setObjectName(QString::number(row));
        connect(w, &vzConfigRadar::sglGetFinish, this, [this, row](QString info) { setStateText(row, info); });
        connect(w, &QThread::finished, this, [this, w, row] { configEnded(w, row); });
        connect(w, &QThread::finished, w, &QObject::deleteLater);
        pool->add(w, WORK_OPERATION, row, showOnStart(waits ? before : QString()), [w] {
            w->sltStop();
            w->requestInterruption();
        }, true);
        break;
    }
    case OP_LANE_DOWNLOAD:
    case OP_LANE_UPLOAD: {
        const bool upload = op == OP_LANE_UPLOAD;
        auto *w = new vzLmRoadConfigVisitorThread;
        w->setObjectName(QString::number(row));
        connect(w, &vzLmRoadConfigVisitorThread::sglDownloadSucceed, this,
                [this, w, row] { laneEnded(w, row, tr("下载车道成功"), true); });
        connect(w, &vzLmRoadConfigVisitorThread::sglDownloadError, this,
                [this, w, row](QString error) { laneEnded(w, row, error, false); });
        connect(w, &vzLmRoadConfigVisitorThread::sglCommitFinished, this,
                [this, w, row] { laneEnded(w, row, tr("上传车道成功"), true); });
        connect(w, &vzLmRoadConfigVisitorThread::sglCommitError, this,
                [this, w, row](QString error) { laneEnded(w, row, error, false); });
        w->setParams(r.ip, plan.cfgPort, upload, plan.folder);
        w->setLinkCheckTimeout(transferWaits.connectMs);
        w->setReplyTimeout(transferWaits.replyMs);
        pool->add(w, WORK_OPERATION, row, showOnStart(upload ? tr("正在上传车道") : tr("正在下载车道")),
                  [w] { w->quit(); });
        break;
    }
    case OP_VORTA_BACKUP:
    case OP_GREEN_DOWNLOAD:
    case OP_GREEN_UPLOAD: {
        const int fileOp = op == OP_VORTA_BACKUP ? VORTA_OP_BACKUP
            : op == OP_GREEN_DOWNLOAD            ? VORTA_OP_GREEN_DOWNLOAD
                                                 : VORTA_OP_GREEN_UPLOAD;
        auto *w = new vzVortaFileThread;
        w->setObjectName(QString::number(row));
        w->setParams(r.ip, plan.cfgPort, plan.folder, r.name, fileOp, plan.greenType);
        w->setIntervals(transferWaits.sendMs, transferWaits.connectMs, transferWaits.replyMs);
        connect(w, &vzVortaFileThread::sglVortaFileFinished, this, [this, w, row] { vortaFileEnded(w, row); });
        connect(w, &vzVortaFileThread::sglVortaFileLog, this,
                [this, w, row](QString log) { vortaFileLog(w, row, log); });
        pool->add(w, WORK_OPERATION, row, showOnStart(waits ? before : QString()), [w] {
            emit w->sglStop();
            w->quit();
        });
        break;
    }
    }
}

// ---- results --------------------------------------------------------------

void vzBatchProcess::upgradeEnded(VzUpgradeThread *w, int row, bool b)
{
    if (!pool->take(w))
        return;
    emit w->sglStop();
    pool->retire(w);
    flushProgress();
    setStateText(row, tr("升级固件%1").arg(b ? tr("成功") : tr("超时")));
    if (b)
        untickRow(row);
    updateButtons();
}

void vzBatchProcess::laneEnded(vzLmRoadConfigVisitorThread *w, int row, const QString &text, bool done)
{
    if (!pool->take(w))
        return;
    pool->retire(w);
    updateButtons();
    setStateText(row, text);
    // A failed row stays ticked, so a second press retries it.
    if (done)
        untickRow(row);
}

void vzBatchProcess::vortaFileEnded(vzVortaFileThread *w, int row)
{
    if (!pool->take(w))
        return;
    emit w->sglStop();
    pool->retire(w);
    // The status keeps the last log line, which tells how it went.
    untickRow(row);
    updateButtons();
}

void vzBatchProcess::vortaFileLog(vzVortaFileThread *w, int row, const QString &log)
{
    if (pool->contains(w))
        setStateText(row, log);
}

void vzBatchProcess::configEnded(vzConfigRadar *w, int row)
{
    if (!pool->take(w))
        return;
    untickRow(row);
    updateButtons();
}

// The result slots of a worker that reports to them directly; the page's own
// workers report through the connections made in addWorker.

void vzBatchProcess::sltBurningFirmwareState(bool b)
{
    upgradeEnded(qobject_cast<VzUpgradeThread *>(sender()), senderRow(), b);
}

void vzBatchProcess::sltUpdaterState(uchar state)
{
    if (qobject_cast<VzUpgradeThread *>(sender()))
        setStateText(senderRow(), VzFirmwareUpdaterNew::errorText(state));
}

void vzBatchProcess::sltDownloadSucceed()
{
    laneEnded(qobject_cast<vzLmRoadConfigVisitorThread *>(sender()), senderRow(), tr("下载车道成功"), true);
}

void vzBatchProcess::sltDownloadError(QString error)
{
    laneEnded(qobject_cast<vzLmRoadConfigVisitorThread *>(sender()), senderRow(), error, false);
}

void vzBatchProcess::sltCommitFinished()
{
    laneEnded(qobject_cast<vzLmRoadConfigVisitorThread *>(sender()), senderRow(), tr("上传车道成功"), true);
}

void vzBatchProcess::sltCommitError(QString error)
{
    sltDownloadError(error);
}

void vzBatchProcess::sltVortaFileFinished()
{
    vortaFileEnded(qobject_cast<vzVortaFileThread *>(sender()), senderRow());
}

void vzBatchProcess::sltVortaFileLog(QString log)
{
    vortaFileLog(qobject_cast<vzVortaFileThread *>(sender()), senderRow(), log);
}

void vzBatchProcess::sltConfigFinish(QString info)
{
    if (qobject_cast<vzConfigRadar *>(sender()))
        setStateText(senderRow(), info);
}

void vzBatchProcess::sltFinish()
{
    configEnded(qobject_cast<vzConfigRadar *>(sender()), senderRow());
}
