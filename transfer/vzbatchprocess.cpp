#include "vzbatchprocess.h"
#include "ui_vzbatchprocess.h"

#include "stfirmwarehead.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/vzconfigradar.h"
#include "vzRadarScanner/vzdevicesort.h"
#include "vzRadarScanner/vzgetradarnewconfig.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "vzRadarScanner/stvortafile.h"
#include "vzfirmwareupdaternew.h"
#include "vzgreenroadtypedialog.h"
#include "vzlmroadconfigvisitorthread.h"
#include "vzupgradethread.h"
#include "vzvortafilethread.h"
#include "widgets/obcheckboxheaderview.h"
#include "widgets/txipaddressedit.h"

#include <QCheckBox>
#include <QTimerEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <algorithm>
#include <cstring>

namespace {

QString hexUpper(uint value)
{
    return QString::number(value, 16).toUpper();
}

// One fusion style for every row check box, released with the application.
QStyle *rowCheckStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("fusion"));
        if (style)
            style->setParent(QCoreApplication::instance());
    }
    return style;
}

RespondPacket standardBlock(const RespondPacketEx &packet)
{
    RespondPacket p;
    std::memcpy(&p, &packet, sizeof(p));
    return p;
}

} // namespace

vzBatchProcess::vzBatchProcess(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::vzBatchProcess)
{
    ui->setupUi(this);

    qRegisterMetaType<RespondPacket>("RespondPacket");
    registerVzMetaTypes();

    header = new obCheckBoxHeaderView(COL_CHECK, 10, 2, 20, 20, Qt::Horizontal, this);
    header->setStretchLastSection(true);
    ui->tableWidget->setHorizontalHeader(header);
    connect(header, &obCheckBoxHeaderView::checkStatusChange, this, &vzBatchProcess::sltCheckStatusChanged);
    header->setDefaultSectionSize(150);

    ui->comboBox->addItems(VzRadarManager::bindAddresses());

    radarManager = new VzRadarManager;
    connect(radarManager, &VzRadarManager::sigSeachFinished, this, &vzBatchProcess::slt_radarSeachFinish);

    for (QRadioButton *rb : {ui->rb_UpdataRadar, ui->rb_DownLoadRdc, ui->rb_CommRdc, ui->rb_DownLoadVorta,
                             ui->rb_Reboot, ui->rb_OpenSSH, ui->rb_CloseSSH, ui->rb_DownGreenRoad,
                             ui->rb_CommGreenRoad})
        connect(rb, &QRadioButton::clicked, this, &vzBatchProcess::sltTypeChanged);
    connect(ui->rb_NewProtocal, &QRadioButton::clicked, this, &vzBatchProcess::sltProtocalChanged);
    connect(ui->rb_OldProtocal, &QRadioButton::clicked, this, &vzBatchProcess::sltProtocalChanged);

    // Lane upload is never offered here.
    ui->rb_CommRdc->hide();
}

vzBatchProcess::~vzBatchProcess()
{
    stopWorkers();
    delete radarManager;
    delete ui;
}

void vzBatchProcess::setWorkerWaits(int connectMs, int answerMs)
{
    connectWaitMs = connectMs;
    answerWaitMs = answerMs;
}

void vzBatchProcess::setUpgradeIntervals(int reconnectMs, int errorMs)
{
    upgradeReconnectMs = reconnectMs;
    upgradeErrorMs = errorMs;
}

void vzBatchProcess::setTransferIntervals(int sendMs, int connectMs, int replyMs)
{
    transferSendMs = sendMs;
    transferConnectMs = connectMs;
    transferReplyMs = replyMs;
}

bool vzBatchProcess::isBusy() const
{
    return !upgradeThreads.isEmpty() || !laneThreads.isEmpty() || !vortaFileThreads.isEmpty()
        || !configThreads.isEmpty() || !infoThreads.isEmpty();
}

void vzBatchProcess::updateButtons()
{
    const bool operating = !upgradeThreads.isEmpty() || !laneThreads.isEmpty() || !vortaFileThreads.isEmpty()
        || !configThreads.isEmpty();
    // The list stays as it is while any worker may still write into a row.
    const bool listFree = !operating && infoThreads.isEmpty() && !preparing;
    ui->pushButton_Scan->setEnabled(listFree);
    ui->pb_ImportRadarInfo->setEnabled(listFree);
    ui->pushButton_Process->setEnabled(!operating && !preparing);
}

void vzBatchProcess::retire(QThread *w)
{
    // The window does not wait here for the thread to wind down: with many
    // workers ending at once those waits would add up on the GUI thread.
    // The thread is deleted once it has finished (or by the destructor).
    w->quit();
    endingThreads.append(w);
    QPointer<QThread> guard(w);
    connect(w, &QThread::finished, this, [this, guard] {
        if (guard && endingThreads.removeOne(guard.data()))
            guard->deleteLater();
    });
    if (w->isFinished() && endingThreads.removeOne(w))
        w->deleteLater();
}

void vzBatchProcess::stopWorkers()
{
    for (VzUpgradeThread *w : qAsConst(upgradeThreads)) {
        emit w->sglStop();
        w->quit();
    }
    for (vzLmRoadConfigVisitorThread *w : qAsConst(laneThreads))
        w->quit();
    for (vzVortaFileThread *w : qAsConst(vortaFileThreads)) {
        emit w->sglStop();
        w->quit();
    }
    for (vzConfigRadar *w : qAsConst(configThreads)) {
        w->sltStop();
        w->requestInterruption();
    }
    for (vzGetRadarNewConfig *w : qAsConst(infoThreads))
        w->requestInterruption();

    QVector<QThread *> all;
    for (VzUpgradeThread *w : qAsConst(upgradeThreads))
        all << w;
    for (vzLmRoadConfigVisitorThread *w : qAsConst(laneThreads))
        all << w;
    for (vzVortaFileThread *w : qAsConst(vortaFileThreads))
        all << w;
    for (vzConfigRadar *w : qAsConst(configThreads))
        all << w;
    for (vzGetRadarNewConfig *w : qAsConst(infoThreads))
        all << w;
    all << endingThreads;
    // Workers that never started are simply released.
    for (QThread *w : qAsConst(startQueue)) {
        all.removeOne(w);
        delete w;
    }
    startQueue.clear();
    startTimer.stop();
    upgradeThreads.clear();
    endingThreads.clear();
    laneThreads.clear();
    vortaFileThreads.clear();
    configThreads.clear();
    infoThreads.clear();

    QDeadlineTimer deadline(STOP_WAIT_MS);
    for (QThread *w : qAsConst(all)) {
        disconnect(w, nullptr, this, nullptr);
        if (w->wait(deadline)) {
            // Reboot and SSH workers already delete themselves once finished.
            if (!qobject_cast<vzConfigRadar *>(w))
                w->deleteLater();
        } else {
            // Still blocked in a device call past the deadline: it releases
            // itself when it ends and no longer reports here.
            if (!qobject_cast<vzConfigRadar *>(w))
                connect(w, &QThread::finished, w, &QObject::deleteLater);
        }
    }
}

// ---- rows -----------------------------------------------------------------

QCheckBox *vzBatchProcess::cellCheckBox(QTableWidget *table, int row, int column, bool create)
{
    QWidget *cell = table->cellWidget(row, column);
    if (!cell) {
        if (!create)
            return nullptr;
        cell = new QWidget(table);
        auto *layout = new QHBoxLayout(cell);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *box = new QCheckBox(cell);
        box->setChecked(false);
        box->setFont(table->font());
        box->setFocusPolicy(Qt::NoFocus);
        if (QStyle *style = rowCheckStyle())
            box->setStyle(style);
        box->setStyleSheet(QStringLiteral(".QCheckBox {margin:3px;border:0px;}QCheckBox::indicator {width: %1px; "
                                          "height: %1px; }")
                               .arg(20));
        layout->addWidget(box, 0, Qt::AlignHCenter | Qt::AlignVCenter);
        table->setCellWidget(row, column, cell);
        connect(box, &QCheckBox::clicked, this, &vzBatchProcess::sltCheckBoxClicked);
    }
    return cell->findChild<QCheckBox *>();
}

void vzBatchProcess::setCellChecked(QTableWidget *table, int row, int column, bool checked)
{
    if (QCheckBox *box = cellCheckBox(table, row, column, true))
        box->setChecked(checked);
    if (!checked && table == ui->tableWidget && column == COL_CHECK)
        header->setChecked(false); // a row is not ticked: neither is "select all"
}

QString vzBatchProcess::nameText(const RespondPacket &p)
{
    return VzByteTool::fromDeviceText(p.name, DEVICE_NAME_SIZE);
}

QString vzBatchProcess::serialText(const RespondPacket &p)
{
    return hexUpper(p.serial);
}

QString vzBatchProcess::modelText(const RespondPacket &p)
{
    const VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    if (!types)
        return QString();
    return types->deviceName(p.type, p.subType, p.vendor, p.idFlags & 0x01, (p.idFlags >> 1) & 0x07);
}

QString vzBatchProcess::versionText(const RespondPacket &p)
{
    const quint8 *v = p.softwareVersion;
    return QStringLiteral("%1.%2.%3.%4.%5.%6")
        .arg(hexUpper(p.subType), hexUpper(v[3] >> 4), hexUpper(v[3] & 0x0F), hexUpper(v[2]), hexUpper(v[1]),
             hexUpper(v[0]))
        .toUpper();
}

void vzBatchProcess::setProgress(int row, int value)
{
    // A progress bar repaints at once on every new percentage; with many
    // upgrades at once the bars are brought up to date a few times a second.
    pendingProgress[row] = value;
    if (!progressTimer.isActive())
        progressTimer.start(PROGRESS_INTERVAL_MS, this);
}

void vzBatchProcess::flushProgress()
{
    progressTimer.stop();
    if (pendingProgress.isEmpty())
        return;
    // One paint for all bars instead of one at once per bar.
    QWidget *viewport = ui->tableWidget->viewport();
    const bool updates = viewport->updatesEnabled();
    viewport->setUpdatesEnabled(false);
    for (auto it = pendingProgress.cbegin(); it != pendingProgress.cend(); ++it) {
        if (auto *bar = qobject_cast<QProgressBar *>(ui->tableWidget->cellWidget(it.key(), COL_PROGRESS)))
            bar->setValue(it.value());
    }
    viewport->setUpdatesEnabled(updates);
    pendingProgress.clear();
}

void vzBatchProcess::queueStart(QThread *w)
{
    // Starting a thread can take milliseconds on a busy machine; workers are
    // started a few per turn of the event loop so that the window keeps
    // answering while hundreds of them start.
    startQueue.append(w);
    if (!startTimer.isActive())
        startTimer.start(0, this);
}

void vzBatchProcess::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == progressTimer.timerId()) {
        flushProgress();
    } else if (event->timerId() == startTimer.timerId()) {
        for (int n = 0; n < START_BATCH && !startQueue.isEmpty(); ++n)
            startQueue.takeFirst()->start(QThread::InheritPriority);
        if (startQueue.isEmpty())
            startTimer.stop();
    } else {
        QWidget::timerEvent(event);
    }
}

void vzBatchProcess::clearTable()
{
    pendingProgress.clear();
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);
    rowTypes.clear();
    header->setChecked(false); // no row is ticked
}

void vzBatchProcess::appendRow(const QString &ip)
{
    QTableWidget *table = ui->tableWidget;
    const int row = table->rowCount();
    table->insertRow(row);
    setCellChecked(table, row, COL_CHECK, false);
    table->setItem(row, COL_IP, new QTableWidgetItem(ip));
    for (int c = COL_NAME; c <= COL_STATE; ++c)
        table->setItem(row, c, new QTableWidgetItem);
    auto *bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    table->setCellWidget(row, COL_PROGRESS, bar);
}

void vzBatchProcess::fillRow(int row, const RespondPacket &p)
{
    QTableWidget *table = ui->tableWidget;
    rowTypes[row] = p.type;
    table->item(row, COL_NAME)->setText(nameText(p));
    table->item(row, COL_SERIAL)->setText(serialText(p));
    table->item(row, COL_DEVICE_TYPE)->setText(modelText(p));
    table->item(row, COL_VERSION)->setText(versionText(p));
}

void vzBatchProcess::setStateText(int row, const QString &text)
{
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return;
    QTableWidgetItem *item = ui->tableWidget->item(row, COL_STATE);
    if (!item) {
        item = new QTableWidgetItem;
        ui->tableWidget->setItem(row, COL_STATE, item);
    }
    item->setText(text);
}

bool vzBatchProcess::isRowTicked(int row)
{
    QCheckBox *box = cellCheckBox(ui->tableWidget, row, COL_CHECK, false);
    return !box || box->isChecked();
}

void vzBatchProcess::untickRow(int row)
{
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return;
    QCheckBox *box = cellCheckBox(ui->tableWidget, row, COL_CHECK, false);
    if (box && box->isEnabled()) {
        box->setChecked(false);
        header->setChecked(false); // the select-all box follows the rows
    }
}

int vzBatchProcess::senderRow() const
{
    const QObject *s = sender();
    if (!s)
        return -1;
    bool ok = false;
    const int row = s->objectName().toInt(&ok);
    if (!ok || row < 0 || row >= ui->tableWidget->rowCount())
        return -1;
    return row;
}

// ---- search and import ----------------------------------------------------

void vzBatchProcess::on_pushButton_Scan_clicked()
{
    if (isBusy() || preparing)
        return;
    clearTable();
    radarManager->bind(QHostAddress(ui->comboBox->currentText()));
    radarManager->search(SEARCH_BROADCAST, 0);
}

void vzBatchProcess::slt_radarSeachFinish(QVector<stRadarSearchResonse> resonse)
{
    QVector<stRadarSearchResonse> records = resonse;
    // Keep the first answer of every serial number.
    for (int i = records.size() - 1; i >= 1; --i) {
        for (int j = 0; j < i; ++j) {
            if (records.at(j).packet.serial == records.at(i).packet.serial) {
                records.removeAt(i);
                break;
            }
        }
    }
    std::sort(records.begin(), records.end(), vzDeviceSort::sortByIpAsc);

    for (const stRadarSearchResonse &record : qAsConst(records)) {
        const int row = ui->tableWidget->rowCount();
        appendRow(record.ip);
        fillRow(row, standardBlock(record.packet));
    }
}

void vzBatchProcess::on_pb_ImportRadarInfo_clicked()
{
    if (isBusy() || preparing)
        return;
    QPointer<vzBatchProcess> self(this);
    const QString path = VzMessageBox::getOpenFileName(this, tr("选择设备文件"), QDir::currentPath(),
                                                       QStringLiteral("txt file(*.txt)"));
    if (!self || path.isEmpty() || !path.contains(QLatin1String(".txt")))
        return;
    // The list may have been taken by a run while the dialog was open.
    if (isBusy() || preparing)
        return;

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        VzMessageBox::information(this, tr("信息"), tr("读取数据失败"), QMessageBox::Ok);
        return;
    }
    clearTable();
    for (const QString &ip : readAddressList(file))
        appendRow(ip);
    file.close();
    if (ui->tableWidget->rowCount() > 0) {
        // The reads start shortly; until they have reported the list stays.
        ui->pushButton_Scan->setEnabled(false);
        ui->pb_ImportRadarInfo->setEnabled(false);
    }
    QTimer::singleShot(INFO_START_DELAY_MS, this, &vzBatchProcess::sltStartGetRadarInfo);
}

QStringList vzBatchProcess::readAddressList(QIODevice &device)
{
    QStringList addresses;
    for (;;) {
        QByteArray line = device.readLine();
        if (line.isEmpty())
            break;
        if (!line.contains('.'))
            continue;
        line = line.trimmed();
        line.replace('\r', QByteArray()).replace('\n', QByteArray());
        const int nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        const QString ip = QString::fromUtf8(line);
        if (txIpAddressEdit::isValidIp(ip))
            addresses << ip; // duplicates stay: one row each
    }
    return addresses;
}

void vzBatchProcess::sltStartGetRadarInfo()
{
    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem *ipItem = table->item(row, COL_IP);
        if (!ipItem)
            continue;
        auto *w = new vzGetRadarNewConfig(ipItem->text(), quint16(ui->spbx_cfg_port->value()));
        if (connectWaitMs > 0)
            w->setConnectWait(connectWaitMs);
        if (answerWaitMs > 0)
            w->setDataWait(answerWaitMs);
        w->setObjectName(QString::number(row));
        connect(w, &vzGetRadarNewConfig::sglGetFinish, this, &vzBatchProcess::sltGetRadarInfoFinish);
        infoThreads.append(w);
        queueStart(w);
    }
    updateButtons();
}

void vzBatchProcess::sltGetRadarInfoFinish(int result, RespondPacket respond)
{
    auto *w = qobject_cast<vzGetRadarNewConfig *>(sender());
    if (!w || !infoThreads.contains(w))
        return;
    const int row = senderRow();
    if (row >= 0 && result == vzGetRadarNewConfig::RESULT_OK) {
        QTableWidget *table = ui->tableWidget;
        if (QWidget *cell = table->cellWidget(row, COL_CHECK))
            cell->setEnabled(true);
        if (QTableWidgetItem *item = table->item(row, COL_IP)) {
            item->setText(QStringLiteral("%1.%2.%3.%4")
                              .arg(respond.ip[0])
                              .arg(respond.ip[1])
                              .arg(respond.ip[2])
                              .arg(respond.ip[3]));
        }
        fillRow(row, respond);
    }
    infoThreads.removeOne(w);
    retire(w);
    updateButtons();
    if (infoThreads.isEmpty())
        VzMessageBox::information(this, tr("信息"), tr("获取信息完成"), QMessageBox::Ok);
}

// ---- select-all -----------------------------------------------------------

void vzBatchProcess::sltCheckStatusChanged(bool b)
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        QCheckBox *box = cellCheckBox(ui->tableWidget, row, COL_CHECK, false);
        if (box && box->isEnabled())
            box->setChecked(b);
    }
}

void vzBatchProcess::sltCheckBoxClicked(bool)
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        QCheckBox *box = cellCheckBox(ui->tableWidget, row, COL_CHECK, false);
        if (box && !box->isChecked()) {
            header->setChecked(false);
            return;
        }
    }
    header->setChecked(true);
}

// ---- operations -----------------------------------------------------------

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
    if (self && !path.isEmpty())
        ui->lineEdit_File->setText(path);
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

bool vzBatchProcess::confirmUpgrade(quint16 devFlag)
{
    QPointer<vzBatchProcess> self(this);
    for (int row = 0; self && row < ui->tableWidget->rowCount(); ++row) {
        if (!isRowTicked(row) || rowTypes.value(row, 0) == devFlag)
            continue;
        const QTableWidgetItem *ipItem = ui->tableWidget->item(row, COL_IP);
        const QString ip = ipItem ? ipItem->text() : QString();
        const QMessageBox::StandardButton answer =
            VzMessageBox::information(this, tr("提示"), tr("%1设备标识与版本文件设备标识不符,是否继续？").arg(ip),
                                      QMessageBox::Cancel | QMessageBox::Ok);
        if (!self || answer != QMessageBox::Ok)
            return false;
    }
    return bool(self);
}

void vzBatchProcess::on_pushButton_Process_clicked()
{
    // One press at a time, and none while a run is on.
    if (preparing || !upgradeThreads.isEmpty() || !laneThreads.isEmpty() || !vortaFileThreads.isEmpty()
        || !configThreads.isEmpty())
        return;

    QTableWidget *table = ui->tableWidget;
    bool anyTicked = false;
    for (int row = 0; row < table->rowCount() && !anyTicked; ++row)
        anyTicked = isRowTicked(row);
    if (!anyTicked) {
        VzMessageBox::information(this, tr("信息"), tr("无有效雷达"), QMessageBox::Ok);
        return;
    }

    const Operation op = currentOperation();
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

    QString folder;
    int greenType = GREEN_NONE;
    switch (op) {
    case OP_UPGRADE: {
        const QString path = ui->lineEdit_File->text();
        if (path.isEmpty()) {
            VzMessageBox::information(this, tr("信息"), tr("请选择升级固件"), QMessageBox::Ok);
            return refuse();
        }
        QFile image(path);
        if (!image.open(QIODevice::ReadOnly)) {
            VzMessageBox::information(this, tr("信息"), tr("读取固件失败"), QMessageBox::Ok);
            return refuse();
        }
        const QByteArray head = image.read(FIRMWARE_HEAD_SIZE);
        image.close();
        stFirmwareHead firmwareHead;
        if (!stFirmwareHead::fromImage(head, firmwareHead)) {
            VzMessageBox::information(this, tr("信息"), tr("文件格式错误"), QMessageBox::Ok);
            return refuse();
        }
        if (!confirmUpgrade(firmwareHead.devFlag))
            return refuse();
        break;
    }
    case OP_LANE_DOWNLOAD:
    case OP_LANE_UPLOAD:
    case OP_VORTA_BACKUP:
    case OP_GREEN_DOWNLOAD:
    case OP_GREEN_UPLOAD:
        folder = VzMessageBox::getExistingDirectory(this, tr("选择路径"));
        if (!self || folder.isEmpty())
            return refuse();
        if (op == OP_GREEN_DOWNLOAD || op == OP_GREEN_UPLOAD) {
            vzGreenRoadTypeDialog dialog;
            const int answer = dialog.exec();
            if (!self || answer != QDialog::Accepted)
                return refuse();
            greenType = dialog.fileType();
        }
        break;
    case OP_REBOOT:
    case OP_SSH_ON:
    case OP_SSH_OFF:
        break;
    }

    preparing = false;
    startWorkers(op, folder, greenType);
    updateButtons();
}

void vzBatchProcess::startWorkers(Operation op, const QString &folder, int greenType)
{
    ui->pushButton_Scan->setEnabled(false);
    ui->pushButton_Process->setEnabled(false);

    QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!isRowTicked(row))
            continue;
        const QTableWidgetItem *ipItem = table->item(row, COL_IP);
        const QString ip = ipItem ? ipItem->text() : QString();
        const QString rowName = QString::number(row);

        switch (op) {
        case OP_UPGRADE: {
            auto *bar = qobject_cast<QProgressBar *>(table->cellWidget(row, COL_PROGRESS));
            if (bar)
                bar->setValue(0);
            auto *w = new VzUpgradeThread;
            w->setObjectName(rowName);
            connect(w, &VzUpgradeThread::sglDSPSendValue, this, [this, row](int value) { setProgress(row, value); });
            connect(w, &VzUpgradeThread::sglDSPChanged, this, &vzBatchProcess::sltBurningFirmwareState);
            connect(w, &VzUpgradeThread::sglErrorState, this, &vzBatchProcess::sltUpdaterState);
            w->setParams(ip, quint16(ui->spbx_upgrade_port->value()), ui->rb_NewProtocal->isChecked(), true);
            w->setFile(ui->lineEdit_File->text());
            w->setReconnectInterval(upgradeReconnectMs);
            w->setErrorInterval(upgradeErrorMs);
            queueStart(w);
            setStateText(row, tr("正在升级"));
            upgradeThreads.append(w);
            break;
        }
        case OP_REBOOT:
        case OP_SSH_ON:
        case OP_SSH_OFF: {
            const int mode = op == OP_REBOOT ? vzConfigRadar::MODE_REBOOT
                : op == OP_SSH_ON            ? vzConfigRadar::MODE_SSH_ON
                                             : vzConfigRadar::MODE_SSH_OFF;
            auto *w = new vzConfigRadar(ip, DEVICE_PORT, mode);
            if (connectWaitMs > 0)
                w->setConnectWait(connectWaitMs);
            if (answerWaitMs > 0)
                w->setAnswerWait(answerWaitMs);
            w->setObjectName(rowName);
            connect(w, &vzConfigRadar::sglGetFinish, this, &vzBatchProcess::sltConfigFinish);
            connect(w, &QThread::finished, this, &vzBatchProcess::sltFinish);
            connect(w, &QThread::finished, w, &QObject::deleteLater);
            configThreads.append(w);
            queueStart(w);
            break;
        }
        case OP_LANE_DOWNLOAD:
        case OP_LANE_UPLOAD: {
            const bool upload = op == OP_LANE_UPLOAD;
            auto *w = new vzLmRoadConfigVisitorThread;
            w->setObjectName(rowName);
            connect(w, &vzLmRoadConfigVisitorThread::sglDownloadSucceed, this, &vzBatchProcess::sltDownloadSucceed);
            connect(w, &vzLmRoadConfigVisitorThread::sglDownloadError, this, &vzBatchProcess::sltDownloadError);
            connect(w, &vzLmRoadConfigVisitorThread::sglCommitFinished, this, &vzBatchProcess::sltCommitFinished);
            connect(w, &vzLmRoadConfigVisitorThread::sglCommitError, this, &vzBatchProcess::sltCommitError);
            setStateText(row, upload ? tr("正在上传车道") : tr("正在下载车道"));
            w->setParams(ip, quint16(ui->spbx_cfg_port->value()), upload, folder);
            w->setLinkCheckTimeout(transferConnectMs);
            w->setReplyTimeout(transferReplyMs);
            queueStart(w);
            laneThreads.append(w);
            break;
        }
        case OP_VORTA_BACKUP:
        case OP_GREEN_DOWNLOAD:
        case OP_GREEN_UPLOAD: {
            const int fileOp = op == OP_VORTA_BACKUP ? VORTA_OP_BACKUP
                : op == OP_GREEN_DOWNLOAD            ? VORTA_OP_GREEN_DOWNLOAD
                                                     : VORTA_OP_GREEN_UPLOAD;
            const QTableWidgetItem *nameItem = table->item(row, COL_NAME);
            auto *w = new vzVortaFileThread;
            w->setObjectName(rowName);
            w->setParams(ip, quint16(ui->spbx_cfg_port->value()), folder, nameItem ? nameItem->text() : QString(),
                         fileOp, greenType);
            w->setIntervals(transferSendMs, transferConnectMs, transferReplyMs);
            connect(w, &vzVortaFileThread::sglVortaFileFinished, this, &vzBatchProcess::sltVortaFileFinished);
            connect(w, &vzVortaFileThread::sglVortaFileLog, this, &vzBatchProcess::sltVortaFileLog);
            queueStart(w);
            vortaFileThreads.append(w);
            break;
        }
        }
    }
}

// ---- results --------------------------------------------------------------

void vzBatchProcess::sltBurningFirmwareState(bool b)
{
    auto *w = qobject_cast<VzUpgradeThread *>(sender());
    if (!w || !upgradeThreads.contains(w))
        return;
    const int row = senderRow();
    upgradeThreads.removeOne(w);
    emit w->sglStop();
    retire(w);
    flushProgress();
    setStateText(row, tr("升级固件%1").arg(b ? tr("成功") : tr("超时")));
    if (b)
        untickRow(row);
    updateButtons();
}

void vzBatchProcess::sltUpdaterState(uchar state)
{
    // Follows the end of its upgrade; the worker is ended but not yet deleted.
    if (!qobject_cast<VzUpgradeThread *>(sender()))
        return;
    setStateText(senderRow(), VzFirmwareUpdaterNew::errorText(state));
}

int vzBatchProcess::endLaneWorker()
{
    auto *w = qobject_cast<vzLmRoadConfigVisitorThread *>(sender());
    if (!w || !laneThreads.contains(w))
        return -2;
    const int row = senderRow();
    laneThreads.removeOne(w);
    retire(w);
    updateButtons();
    return row;
}

void vzBatchProcess::sltDownloadSucceed()
{
    const int row = endLaneWorker();
    if (row == -2)
        return;
    setStateText(row, tr("下载车道成功"));
    untickRow(row);
}

void vzBatchProcess::sltDownloadError(QString error)
{
    // The row stays ticked, so a second press retries it.
    const int row = endLaneWorker();
    if (row != -2)
        setStateText(row, error);
}

void vzBatchProcess::sltCommitFinished()
{
    const int row = endLaneWorker();
    if (row == -2)
        return;
    setStateText(row, tr("上传车道成功"));
    untickRow(row);
}

void vzBatchProcess::sltCommitError(QString error)
{
    sltDownloadError(error);
}

void vzBatchProcess::sltVortaFileFinished()
{
    auto *w = qobject_cast<vzVortaFileThread *>(sender());
    if (!w || !vortaFileThreads.contains(w))
        return;
    const int row = senderRow();
    vortaFileThreads.removeOne(w);
    emit w->sglStop();
    retire(w);
    // The status keeps the last log line, which tells how it went.
    untickRow(row);
    updateButtons();
}

void vzBatchProcess::sltVortaFileLog(QString log)
{
    auto *w = qobject_cast<vzVortaFileThread *>(sender());
    if (!w || !vortaFileThreads.contains(w))
        return;
    setStateText(senderRow(), log);
}

void vzBatchProcess::sltConfigFinish(QString info)
{
    if (!qobject_cast<vzConfigRadar *>(sender()))
        return;
    setStateText(senderRow(), info);
}

void vzBatchProcess::sltFinish()
{
    auto *w = qobject_cast<vzConfigRadar *>(sender());
    if (!w || !configThreads.contains(w))
        return;
    untickRow(senderRow());
    configThreads.removeOne(w);
    updateButtons();
}
