// The batch page and its rows: the page object, its table, the select-all
// box, progress and status cells, and stopping what runs. The device list
// is in vzbatchprocess_list.cpp, the run in vzbatchprocess_run.cpp.
#include "vzbatchprocess.h"
#include "ui_vzbatchprocess.h"

#include "vzBaseTool/vzbytetool.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "vzbatchrowdelegate.h"
#include "vzworkerpool.h"
#include "widgets/obcheckboxheaderview.h"
#include "widgets/vzwheelguard.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTimerEvent>

namespace {

// The select-all box of the header: where it sits in its section and its size.
constexpr int HEADER_BOX_X = 10;
constexpr int HEADER_BOX_Y = 2;
constexpr int HEADER_BOX_SIZE = 20;
constexpr int DEFAULT_COLUMN_WIDTH = 150;

} // namespace


vzBatchProcess::vzBatchProcess(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::vzBatchProcess)
{
    ui->setupUi(this);
    VzWheelGuard::install(this); // the wheel scrolls the page, not the values under it

    qRegisterMetaType<RespondPacket>("RespondPacket");
    registerVzMetaTypes();

    header = new obCheckBoxHeaderView(COL_CHECK, HEADER_BOX_X, HEADER_BOX_Y, HEADER_BOX_SIZE, HEADER_BOX_SIZE,
                                      Qt::Horizontal, this);
    header->setStretchLastSection(true);
    ui->tableWidget->setHorizontalHeader(header);
    connect(header, &obCheckBoxHeaderView::checkStatusChange, this, &vzBatchProcess::sltCheckStatusChanged);
    header->setDefaultSectionSize(DEFAULT_COLUMN_WIDTH);

    static_assert(PROGRESS_ROLE == VzBatchRowDelegate::PROGRESS_ROLE, "one role for the progress value");
    rowDelegate = new VzBatchRowDelegate(COL_CHECK, COL_PROGRESS, this);
    ui->tableWidget->setItemDelegateForColumn(COL_CHECK, rowDelegate);
    ui->tableWidget->setItemDelegateForColumn(COL_PROGRESS, rowDelegate);
    connect(rowDelegate, &VzBatchRowDelegate::checkClicked, this,
            [this](int, bool checked) { sltCheckBoxClicked(checked); });

    ui->comboBox->addItems(VzRadarManager::bindAddresses());

    radarManager = new VzRadarManager;
    connect(radarManager, &VzRadarManager::sigSeachFinished, this, &vzBatchProcess::slt_radarSeachFinish);

    pool = new VzWorkerPool(this);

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
    readerWaits = {connectMs, answerMs};
}

void vzBatchProcess::setUpgradeIntervals(int reconnectMs, int errorMs)
{
    upgradeWaits = {reconnectMs, errorMs};
}

void vzBatchProcess::setTransferIntervals(int sendMs, int connectMs, int replyMs)
{
    transferWaits = {sendMs, connectMs, replyMs};
}

bool vzBatchProcess::operating() const
{
    return pool->count(WORK_OPERATION) > 0;
}

bool vzBatchProcess::reading() const
{
    return pool->count(WORK_INFO) > 0 || infoStartPending || infoNextRow < infoEndRow;
}

bool vzBatchProcess::isBusy() const
{
    return operating() || reading() || importStage != IMPORT_IDLE || imageFile;
}

void vzBatchProcess::keepFocusOn(QWidget *button, bool enabled)
{
    // A focused button that is disabled hands the focus on through the scroll
    // areas around the page, which scroll to the widget that takes it. The
    // window's focus widget counts, also while the window is not active.
    if (!enabled && button->window()->focusWidget() == button)
        ui->tableWidget->setFocus(Qt::OtherFocusReason);
    button->setEnabled(enabled);
}

void vzBatchProcess::updateButtons()
{
    const bool running = operating();
    const bool importing = importStage != IMPORT_IDLE;
    // The list stays as it is while any worker may still write into a row.
    const bool listFree = !running && !reading() && !importing && !preparing;
    keepFocusOn(ui->pushButton_Scan, listFree);
    keepFocusOn(ui->pb_ImportRadarInfo, listFree);
    keepFocusOn(ui->pushButton_Process, !running && !importing && !preparing);
}

void vzBatchProcess::stopWorkers()
{
    importTimer.stop();
    importFile.reset();
    importStage = IMPORT_IDLE;
    imageTimer.stop();
    imageFile.reset();
    imageData = QByteArray();
    imageRun = RunPlan();
    infoStartPending = false;
    infoNextRow = infoEndRow = 0;
    pool->stopAll(QDeadlineTimer(STOP_WAIT_MS));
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
    return stRadarSearchResonse::hexUpper(p.serial);
}

QString vzBatchProcess::modelText(const RespondPacket &p)
{
    return stRadarSearchResonse::modelNameOf(p);
}

QString vzBatchProcess::versionText(const RespondPacket &p)
{
    return stRadarSearchResonse::softwareVersionText(p);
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

void vzBatchProcess::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == progressTimer.timerId())
        flushProgress();
    else if (event->timerId() == importTimer.timerId())
        importStep();
    else if (event->timerId() == imageTimer.timerId())
        imageStep();
    else
        QWidget::timerEvent(event);
}

void vzBatchProcess::clearTable()
{
    pendingProgress.clear();
    ui->tableWidget->clearContents();
    ui->tableWidget->setRowCount(0);
    rowTypes.clear();
    rowIdentities.clear();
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
    rowIdentities[row] = stRadarSearchResonse::deviceKey(p);
    table->item(row, COL_NAME)->setText(nameText(p));
    table->item(row, COL_SERIAL)->setText(serialText(p));
    table->item(row, COL_DEVICE_TYPE)->setText(modelText(p));
    table->item(row, COL_VERSION)->setText(versionText(p));
}

bool vzBatchProcess::isRow(int row) const
{
    return row >= 0 && row < ui->tableWidget->rowCount();
}

void vzBatchProcess::setStateText(int row, const QString &text)
{
    if (!isRow(row))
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

bool vzBatchProcess::isRowTicked(int row) const
{
    const QTableWidgetItem *box = ui->tableWidget->item(row, COL_CHECK);
    return !box || box->checkState() == Qt::Checked;
}

void vzBatchProcess::untickRow(int row)
{
    if (!isRow(row))
        return;
    QTableWidgetItem *box = ui->tableWidget->item(row, COL_CHECK);
    if (box && (box->flags() & Qt::ItemIsEnabled)) {
        box->setCheckState(Qt::Unchecked);
        header->setChecked(false); // the select-all box follows the rows
    }
}

int vzBatchProcess::senderRow() const
{
    const int row = pool->tag(sender());
    return isRow(row) ? row : -1;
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
