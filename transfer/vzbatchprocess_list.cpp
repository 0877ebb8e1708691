// The batch page's device list: its own broadcast search, the import of an
// address list (read and made into rows a slice per turn of the event loop)
// and the network-block readers that fill the imported rows.
#include "vzbatchprocess.h"
#include "ui_vzbatchprocess.h"

#include "vzBaseTool/vzaddresslist.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/vzdevicesort.h"
#include "vzRadarScanner/vzgetradarnewconfig.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "vzworkerpool.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <algorithm>

namespace {

RespondPacket standardBlock(const RespondPacketEx &packet)
{
    return static_cast<const RespondPacket &>(packet);
}

} // namespace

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
    // Keep the first answer of every serial number (the page's own rule, by serial only: not the same-device test).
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
            atEnd = VzAddressList::readLines(*importFile, importAddresses, VzAddressList::LINES_PER_STEP);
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
        while (importNext < importAddresses.size() && clock.elapsed() < IMPORT_SLICE_MS) {
            const int count = qMin(IMPORT_ROW_SLICE, importAddresses.size() - importNext);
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
    while (pool->count(WORK_INFO) < MAX_INFO_READERS && infoNextRow < infoEndRow) {
        const int row = infoNextRow++;
        const QTableWidgetItem *ipItem = table->item(row, COL_IP);
        if (!ipItem)
            continue;
        auto *w = new vzGetRadarNewConfig(ipItem->text(), quint16(ui->spbx_cfg_port->value()));
        if (readerWaits.connectMs > 0)
            w->setConnectWait(readerWaits.connectMs);
        if (readerWaits.answerMs > 0)
            w->setDataWait(readerWaits.answerMs);
        w->setObjectName(QString::number(row));
        connect(w, &vzGetRadarNewConfig::sglGetFinish, this,
                [this, w, row](int result, RespondPacket respond) { infoRead(w, row, result, respond); });
        pool->add(w, WORK_INFO, row, nullptr, [w] { w->requestInterruption(); });
    }
}

void vzBatchProcess::sltGetRadarInfoFinish(int result, RespondPacket respond)
{
    infoRead(qobject_cast<vzGetRadarNewConfig *>(sender()), senderRow(), result, respond);
}

void vzBatchProcess::infoRead(vzGetRadarNewConfig *w, int row, int result, const RespondPacket &respond)
{
    if (!w || !pool->take(w))
        return;
    if (isRow(row) && result == vzGetRadarNewConfig::RESULT_OK) {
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
    pool->retire(w);
    startInfoReaders();
    updateButtons();
    if (pool->count(WORK_INFO) == 0 && infoNextRow >= infoEndRow) {
        infoNextRow = infoEndRow = 0;
        VzMessageBox::information(this, tr("信息"), tr("获取信息完成"), QMessageBox::Ok);
    }
}
