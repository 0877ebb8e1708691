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
#include "vzbatchrowdelegate.h"
#include "vzfirmwareupdaternew.h"
#include "vzgreenroadtypedialog.h"
#include "vzlmroadconfigvisitorthread.h"
#include "vzupgradethread.h"
#include "vzvortafilethread.h"
#include "widgets/obcheckboxheaderview.h"
#include "widgets/txipaddressedit.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <cstring>

namespace {

QString hexUpper(uint value)
{
    return QString::number(value, 16).toUpper();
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

    static_assert(PROGRESS_ROLE == VzBatchRowDelegate::PROGRESS_ROLE, "one role for the progress value");
    rowDelegate = new VzBatchRowDelegate(COL_CHECK, COL_PROGRESS, this);
    ui->tableWidget->setItemDelegateForColumn(COL_CHECK, rowDelegate);
    ui->tableWidget->setItemDelegateForColumn(COL_PROGRESS, rowDelegate);
    connect(rowDelegate, &VzBatchRowDelegate::checkClicked, this,
            [this](int, bool checked) { sltCheckBoxClicked(checked); });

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
        || !configThreads.isEmpty() || !infoThreads.isEmpty() || infoStartPending || infoNextRow < infoEndRow
        || importStage != IMPORT_IDLE || imageFile;
}

void vzBatchProcess::keepFocusOn(QWidget *button, bool enabled)
{
    // A focused button that is disabled hands the focus on through the scroll
    // areas around the page, which scroll to the widget that takes it.
    if (!enabled && button->hasFocus())
        ui->tableWidget->setFocus(Qt::OtherFocusReason);
    button->setEnabled(enabled);
}

void vzBatchProcess::updateButtons()
{
    const bool operating = !upgradeThreads.isEmpty() || !laneThreads.isEmpty() || !vortaFileThreads.isEmpty()
        || !configThreads.isEmpty();
    const bool importing = importStage != IMPORT_IDLE;
    const bool reading = !infoThreads.isEmpty() || infoStartPending || infoNextRow < infoEndRow;
    // The list stays as it is while any worker may still write into a row.
    const bool listFree = !operating && !reading && !importing && !preparing;
    keepFocusOn(ui->pushButton_Scan, listFree);
    keepFocusOn(ui->pb_ImportRadarInfo, listFree);
    keepFocusOn(ui->pushButton_Process, !operating && !importing && !preparing);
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
    if (!startQueue.isEmpty()) {
        const QSet<QThread *> waiting(startQueue.cbegin(), startQueue.cend());
        all.erase(std::remove_if(all.begin(), all.end(), [&waiting](QThread *w) { return waiting.contains(w); }),
                  all.end());
        qDeleteAll(startQueue);
    }
    startQueue.clear();
    startActions.clear();
    startTimer.stop();
    runningWorkers = 0;
    ++workerGeneration;
    importTimer.stop();
    importFile.reset();
    importStage = IMPORT_IDLE;
    imageTimer.stop();
    imageFile.reset();
    imageData = QByteArray();
    imageRun = RunPlan();
    infoStartPending = false;
    infoNextRow = infoEndRow = 0;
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

void vzBatchProcess::setCellChecked(QTableWidget *table, int row, int column, bool checked)
{
    if (row < 0 || row >= table->rowCount())
        return;
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        table->setItem(row, column, item);
    }
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    if (!checked && table == ui->tableWidget && column == COL_CHECK)
        header->setChecked(false); // a row is not ticked: neither is "select all"
}

bool vzBatchProcess::isCellChecked(QTableWidget *table, int row, int column) const
{
    const QTableWidgetItem *item = table->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

int vzBatchProcess::rowProgress(int row) const
{
    const QTableWidgetItem *item = ui->tableWidget->item(row, COL_PROGRESS);
    return item ? item->data(PROGRESS_ROLE).toInt() : -1;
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
    for (auto it = pendingProgress.cbegin(); it != pendingProgress.cend(); ++it) {
        if (QTableWidgetItem *bar = ui->tableWidget->item(it.key(), COL_PROGRESS))
            bar->setData(PROGRESS_ROLE, it.value());
    }
    pendingProgress.clear();
}

void vzBatchProcess::queueStart(QThread *w, std::function<void()> onStart)
{
    // Starting a thread can take milliseconds on a busy machine; workers are
    // started a few per turn of the event loop so that the window keeps
    // answering while hundreds of them start.
    startQueue.append(w);
    if (onStart)
        startActions.insert(w, std::move(onStart));
    if (!startTimer.isActive())
        startTimer.start(0, this);
}

void vzBatchProcess::startQueued()
{
    for (int n = 0; n < START_BATCH && !startQueue.isEmpty() && runningWorkers < MAX_RUNNING_WORKERS; ++n) {
        QThread *w = startQueue.takeFirst();
        // One end per started worker makes room for the next one waiting.
        const int generation = workerGeneration;
        connect(w, &QThread::finished, this, [this, generation] {
            if (generation != workerGeneration)
                return;
            runningWorkers = qMax(0, runningWorkers - 1);
            if (!startQueue.isEmpty() && !startTimer.isActive())
                startTimer.start(0, this);
        });
        ++runningWorkers;
        if (const std::function<void()> onStart = startActions.take(w))
            onStart();
        w->start(QThread::InheritPriority);
    }
    // Empty, or as many running as may: an end starts the timer again.
    if (startQueue.isEmpty() || runningWorkers >= MAX_RUNNING_WORKERS)
        startTimer.stop();
}

void vzBatchProcess::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == progressTimer.timerId()) {
        flushProgress();
    } else if (event->timerId() == startTimer.timerId()) {
        startQueued();
    } else if (event->timerId() == importTimer.timerId()) {
        importStep();
    } else if (event->timerId() == imageTimer.timerId()) {
        imageStep();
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

void vzBatchProcess::makeRow(int row, const QString &ip)
{
    QTableWidget *table = ui->tableWidget;
    setCellChecked(table, row, COL_CHECK, false);
    table->setItem(row, COL_IP, new QTableWidgetItem(ip));
    for (int c = COL_NAME; c <= COL_STATE; ++c)
        table->setItem(row, c, new QTableWidgetItem);
    auto *bar = new QTableWidgetItem;
    bar->setData(PROGRESS_ROLE, 0);
    table->setItem(row, COL_PROGRESS, bar);
}

void vzBatchProcess::appendRows(const QStringList &ips)
{
    if (ips.isEmpty())
        return;
    // All rows are inserted at once and filled with painting held, so that
    // no row is laid out again for each new one.
    QTableWidget *table = ui->tableWidget;
    const bool updates = table->updatesEnabled();
    table->setUpdatesEnabled(false);
    const int first = table->rowCount();
    table->setRowCount(first + ips.size());
    for (int i = 0; i < ips.size(); ++i)
        makeRow(first + i, ips.at(i));
    table->setUpdatesEnabled(updates);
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
    // A long error text is wider than its column: the tooltip shows it whole.
    item->setToolTip(text);
}

bool vzBatchProcess::isRowTicked(int row)
{
    const QTableWidgetItem *box = ui->tableWidget->item(row, COL_CHECK);
    return !box || box->checkState() == Qt::Checked;
}

void vzBatchProcess::untickRow(int row)
{
    if (row < 0 || row >= ui->tableWidget->rowCount())
        return;
    QTableWidgetItem *box = ui->tableWidget->item(row, COL_CHECK);
    if (box && (box->flags() & Qt::ItemIsEnabled)) {
        box->setCheckState(Qt::Unchecked);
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
    if (importStage != IMPORT_IDLE) {
        // Rows go below the imported ones once those are made.
        deferredSearch += resonse;
        return;
    }
    // Keep the first answer of every serial number.
    QVector<stRadarSearchResonse> records;
    records.reserve(resonse.size());
    QSet<quint32> serials;
    for (const stRadarSearchResonse &record : qAsConst(resonse)) {
        const quint32 serial = record.packet.serial;
        if (!serials.contains(serial)) {
            serials.insert(serial);
            records.append(record);
        }
    }
    std::sort(records.begin(), records.end(), vzDeviceSort::sortByIpAsc);

    QStringList ips;
    ips.reserve(records.size());
    for (const stRadarSearchResonse &record : qAsConst(records))
        ips << record.ip;
    const int first = ui->tableWidget->rowCount();
    appendRows(ips);
    for (int i = 0; i < records.size(); ++i)
        fillRow(first + i, standardBlock(records.at(i).packet));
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

    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) {
        VzMessageBox::information(this, tr("信息"), tr("读取数据失败"), QMessageBox::Ok);
        return;
    }
    // The file is read, and then the rows are made, a slice per turn of the
    // event loop; a short list is done before this returns. The table stays
    // as it is until the whole file has been read.
    importFile = std::move(file);
    importAddresses.clear();
    importNext = 0;
    importStage = IMPORT_READING;
    updateButtons();
    importStep();
}

void vzBatchProcess::importStep()
{
    QElapsedTimer clock;
    clock.start();

    if (importStage == IMPORT_READING) {
        bool atEnd = false;
        while (!atEnd && clock.elapsed() < IMPORT_SLICE_MS) {
            atEnd = readAddressLines(*importFile, importAddresses, 256);
            if (importAddresses.size() > MAX_IMPORT_ROWS) {
                // More than any site has: refused before the table changes.
                leaveImport();
                updateButtons();
                VzMessageBox::information(this, tr("信息"), tr("地址列表超过%1个地址,未导入").arg(MAX_IMPORT_ROWS),
                                          QMessageBox::Ok);
                return;
            }
        }
        if (!atEnd) {
            importTimer.start(0, this);
            return;
        }
        importFile.reset();
        clearTable();
        importStage = IMPORT_FILLING;
    }

    if (importStage == IMPORT_FILLING) {
        // Rows are made in slices; each slice is inserted at once.
        const int slice = 512;
        while (importNext < importAddresses.size() && clock.elapsed() < IMPORT_SLICE_MS) {
            const int count = qMin(slice, importAddresses.size() - importNext);
            appendRows(importAddresses.mid(importNext, count));
            importNext += count;
        }
        if (importNext < importAddresses.size()) {
            importTimer.start(0, this);
            return;
        }
        endImport();
    }
}

void vzBatchProcess::leaveImport()
{
    importTimer.stop();
    importFile.reset();
    importStage = IMPORT_IDLE;
    importAddresses.clear();
    importNext = 0;
    // Search answers that came meanwhile go below the rows.
    const QVector<stRadarSearchResonse> later = std::move(deferredSearch);
    deferredSearch.clear();
    slt_radarSeachFinish(later);
}

void vzBatchProcess::endImport()
{
    leaveImport();
    // The reads start shortly; until the last has reported the list stays.
    infoStartPending = true;
    updateButtons();
    QTimer::singleShot(INFO_START_DELAY_MS, this, &vzBatchProcess::sltStartGetRadarInfo);
}

bool vzBatchProcess::readAddressLines(QIODevice &device, QStringList &addresses, int lines)
{
    for (int n = 0; n < lines; ++n) {
        const QByteArray line = device.readLine();
        if (line.isEmpty())
            return true;
        const QString ip = txIpAddressEdit::addressOfLine(line);
        if (!ip.isEmpty())
            addresses << ip; // duplicates stay: one row each
    }
    return false;
}

QStringList vzBatchProcess::readAddressList(QIODevice &device)
{
    QStringList addresses;
    while (!readAddressLines(device, addresses, 256)) {
    }
    return addresses;
}

void vzBatchProcess::sltStartGetRadarInfo()
{
    if (!infoStartPending)
        return; // the page stopped its workers meanwhile
    infoStartPending = false;
    infoNextRow = 0;
    infoEndRow = ui->tableWidget->rowCount();
    startInfoReaders();
    updateButtons();
}

void vzBatchProcess::startInfoReaders()
{
    // At most MAX_INFO_READERS at once, in table order; each one that ends
    // makes room for the next.
    QTableWidget *table = ui->tableWidget;
    while (infoThreads.size() < MAX_INFO_READERS && infoNextRow < infoEndRow) {
        const int row = infoNextRow++;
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
}

void vzBatchProcess::sltGetRadarInfoFinish(int result, RespondPacket respond)
{
    auto *w = qobject_cast<vzGetRadarNewConfig *>(sender());
    if (!w || !infoThreads.contains(w))
        return;
    const int row = senderRow();
    if (row >= 0 && result == vzGetRadarNewConfig::RESULT_OK) {
        QTableWidget *table = ui->tableWidget;
        if (QTableWidgetItem *box = table->item(row, COL_CHECK))
            box->setFlags(box->flags() | Qt::ItemIsEnabled);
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
    startInfoReaders();
    updateButtons();
    if (infoThreads.isEmpty() && infoNextRow >= infoEndRow) {
        infoNextRow = infoEndRow = 0;
        VzMessageBox::information(this, tr("信息"), tr("获取信息完成"), QMessageBox::Ok);
    }
}

// ---- select-all -----------------------------------------------------------

void vzBatchProcess::sltCheckStatusChanged(bool b)
{
    // One repaint for the whole list rather than one per row.
    QTableWidget *table = ui->tableWidget;
    const bool updates = table->updatesEnabled();
    table->setUpdatesEnabled(false);
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *box = table->item(row, COL_CHECK);
        if (box && (box->flags() & Qt::ItemIsEnabled))
            box->setCheckState(b ? Qt::Checked : Qt::Unchecked);
    }
    table->setUpdatesEnabled(updates);
}

void vzBatchProcess::sltCheckBoxClicked(bool)
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        const QTableWidgetItem *box = ui->tableWidget->item(row, COL_CHECK);
        if (box && box->checkState() != Qt::Checked) {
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
    constexpr qint64 PIECE = 1 << 20;
    bool failed = false;
    const qint64 turnEnd = imageTurnLimit > 0 ? imageRead + imageTurnLimit : imageData.size();
    while (imageRead < qMin<qint64>(turnEnd, imageData.size()) && clock.elapsed() < IMPORT_SLICE_MS) {
        const qint64 n = imageFile->read(imageData.data() + imageRead,
                                         qMin<qint64>(PIECE, qMin<qint64>(turnEnd, imageData.size()) - imageRead));
        if (n <= 0) {
            failed = true;
            break;
        }
        imageRead += n;
    }
    if (!failed && imageRead < imageData.size()) {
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
    if (failed || !stFirmwareHead::fromImage(image, head)) {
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

QVector<vzBatchProcess::RunRow> vzBatchProcess::tickedRows()
{
    QVector<RunRow> rows;
    const QTableWidget *table = ui->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!isRowTicked(row))
            continue;
        const QTableWidgetItem *ipItem = table->item(row, COL_IP);
        const QTableWidgetItem *nameItem = table->item(row, COL_NAME);
        rows.append({row, ipItem ? ipItem->text() : QString(), nameItem ? nameItem->text() : QString(),
                     rowTypes.value(row, 0)});
    }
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
    if (preparing || !upgradeThreads.isEmpty() || !laneThreads.isEmpty() || !vortaFileThreads.isEmpty()
        || !configThreads.isEmpty())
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
        // The image is read once, a slice per turn of the event loop, and
        // every worker shares it read-only; the workers start when it is in.
        // The file may have changed while the boxes were open: its size is
        // taken again.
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

    QTableWidget *table = ui->tableWidget;
    const Operation op = plan.op;
    QSet<QString> held; // addresses that a row of this run already works on
    for (const RunRow &r : plan.rows) {
        const int row = r.row;
        const QString &ip = r.ip;
        const QString rowName = QString::number(row);
        // Two rows with one address are two devices that claim it: only the
        // first gets a session, the other is left as not done.
        const QHostAddress address(ip.trimmed());
        const QString key = address.isNull() ? ip.trimmed() : address.toString();
        if (!key.isEmpty() && held.contains(key)) {
            setStateText(row, tr("地址与其他行相同,未处理"));
            continue;
        }
        held.insert(key);
        // A row whose worker waits for a free place says so; it shows the
        // running text (or again its own) once its worker starts.
        const QString before = table->item(row, COL_STATE) ? table->item(row, COL_STATE)->text() : QString();
        setStateText(row, tr("等待处理"));
        auto showOnStart = [this, row](const QString &text) { return [this, row, text] { setStateText(row, text); }; };

        switch (op) {
        case OP_UPGRADE: {
            if (QTableWidgetItem *bar = table->item(row, COL_PROGRESS))
                bar->setData(PROGRESS_ROLE, 0);
            auto *w = new VzUpgradeThread;
            w->setObjectName(rowName);
            connect(w, &VzUpgradeThread::sglDSPSendValue, this, [this, row](int value) { setProgress(row, value); });
            connect(w, &VzUpgradeThread::sglDSPChanged, this, &vzBatchProcess::sltBurningFirmwareState);
            connect(w, &VzUpgradeThread::sglErrorState, this, &vzBatchProcess::sltUpdaterState);
            w->setParams(ip, plan.upgradePort, plan.newProtocol, true);
            // Every worker shares the one image read for this press.
            w->setImage(image);
            w->setReconnectInterval(upgradeReconnectMs);
            w->setErrorInterval(upgradeErrorMs);
            queueStart(w, showOnStart(tr("正在升级")));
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
            queueStart(w, showOnStart(before));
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
            w->setParams(ip, plan.cfgPort, upload, plan.folder);
            w->setLinkCheckTimeout(transferConnectMs);
            w->setReplyTimeout(transferReplyMs);
            queueStart(w, showOnStart(upload ? tr("正在上传车道") : tr("正在下载车道")));
            laneThreads.append(w);
            break;
        }
        case OP_VORTA_BACKUP:
        case OP_GREEN_DOWNLOAD:
        case OP_GREEN_UPLOAD: {
            const int fileOp = op == OP_VORTA_BACKUP ? VORTA_OP_BACKUP
                : op == OP_GREEN_DOWNLOAD            ? VORTA_OP_GREEN_DOWNLOAD
                                                     : VORTA_OP_GREEN_UPLOAD;
            auto *w = new vzVortaFileThread;
            w->setObjectName(rowName);
            w->setParams(ip, plan.cfgPort, plan.folder, r.name, fileOp, plan.greenType);
            w->setIntervals(transferSendMs, transferConnectMs, transferReplyMs);
            connect(w, &vzVortaFileThread::sglVortaFileFinished, this, &vzBatchProcess::sltVortaFileFinished);
            connect(w, &vzVortaFileThread::sglVortaFileLog, this, &vzBatchProcess::sltVortaFileLog);
            queueStart(w, showOnStart(before));
            vortaFileThreads.append(w);
            break;
        }
        }
    }
    // The first few start now, the others as the loop turns.
    startQueued();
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
