/*
 * Keeps the main window's device table. Search and probe answers enter through the finish slots,
 * and takeRecords merges them into allDevices by identity key. sltUpDataList then rebuilds
 * shownDevices from allDevices: it applies the four address-byte filters, drops repeated
 * identities, and fills one cell per shown column through cellText. Shown columns are the titles
 * in shownColumns, mapped back to DeviceColumn by translated text, so both lookup tables must
 * follow the enum order. Header clicks sort allDevices with that column's comparator pair. The row
 * menu deletes from shownDevices only, so a later rebuild lists the device again while allDevices
 * holds it.
 */
#include "mainwindow.h"
#include "mainwindow_p.h"
#include "ui_mainwindow.h"

#include "forms/vzcameraparamformedialog.h"
#include "vzRadarScanner/vzdevicesort.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "vzBaseTool/vzmessagebox.h"

#include <QAction>
#include <QCursor>
#include <QHash>
#include <QMenu>
#include <QSet>
#include <algorithm>
#include <cstring>

using namespace MainWindowPrivate;

namespace {

// Indexed by DeviceColumn, so entries must stay in enum order; they are only marked for
// translation here and translated in columnTitle.
const char *const COLUMN_TITLES[COL_COUNT] = {
    QT_TRANSLATE_NOOP("MainWindow", "设备IP"),
    QT_TRANSLATE_NOOP("MainWindow", "子网掩码"),
    QT_TRANSLATE_NOOP("MainWindow", "网关"),
    QT_TRANSLATE_NOOP("MainWindow", "MAC地址"),
    QT_TRANSLATE_NOOP("MainWindow", "序列号"),
    QT_TRANSLATE_NOOP("MainWindow", "设备标识"),
    QT_TRANSLATE_NOOP("MainWindow", "协议类型"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据格式"),
    QT_TRANSLATE_NOOP("MainWindow", "固件版本"),
    QT_TRANSLATE_NOOP("MainWindow", "软件版本"),
    QT_TRANSLATE_NOOP("MainWindow", "命名"),
};

using Comparator = bool (*)(const stRadarSearchResonse &, const stRadarSearchResonse &);
// The two orders of one column; slots_WidgetHeadClicked picks one by that column's direction flag.
struct ColumnSort {
    Comparator ascending;
    Comparator descending;
};

// Indexed by DeviceColumn like COLUMN_TITLES; a row out of enum order would sort by a different
// field than the clicked header.
const ColumnSort COLUMN_SORTS[COL_COUNT] = {
    {vzDeviceSort::sortByIpAsc, vzDeviceSort::sortByIpDesc},
    {vzDeviceSort::sortByMaskAsc, vzDeviceSort::sortByMaskDesc},
    {vzDeviceSort::sortByGatewayAsc, vzDeviceSort::sortByGatewayDesc},
    {vzDeviceSort::sortByMacAsc, vzDeviceSort::sortByMacDesc},
    {vzDeviceSort::sortBySerialAsc, vzDeviceSort::sortBySerialDesc},
    {vzDeviceSort::sortByDeviceTypeAsc, vzDeviceSort::sortByDeviceTypeDesc},
    {vzDeviceSort::sortByProtocolAsc, vzDeviceSort::sortByProtocolDesc},
    {vzDeviceSort::sortByTargetFormatAsc, vzDeviceSort::sortByTargetFormatDesc},
    {vzDeviceSort::sortByFirmwareAsc, vzDeviceSort::sortByFirmwareDesc},
    {vzDeviceSort::sortBySoftwareAsc, vzDeviceSort::sortBySoftwareDesc},
    {vzDeviceSort::sortByNameAsc, vzDeviceSort::sortByNameDesc},
};

} // namespace

// ---------------------------------------------------------- cell texts

QString MainWindow::columnTitle(DeviceColumn column)
{
    // Keeps the array index in range; COL_COUNT, used as "no column", gets an empty title.
    if (column < 0 || column >= COL_COUNT)
        return QString();
    // Translated on each call, so columnOfTitle compares against the texts of the current
    // language.
    return tr(COLUMN_TITLES[column]);
}

// Inverse of columnTitle by translated text, so a title stored in another language matches
// nothing.
DeviceColumn MainWindow::columnOfTitle(const QString &title)
{
    // Lists every column once; with equal titles the first one here would win.
    static const DeviceColumn order[] = {COL_IP, COL_SERIAL, COL_MAC, COL_MASK, COL_GATEWAY, COL_DEVICE_TYPE,
                                         COL_PROTOCOL, COL_TARGET_FORMAT, COL_FIRMWARE, COL_SOFTWARE, COL_NAME};
    for (DeviceColumn c : order) {
        if (title == columnTitle(c))
            return c;
    }
    // COL_COUNT means no match: cellText then gives an empty cell and a header click sorts
    // nothing.
    return COL_COUNT;
}

QString MainWindow::cellText(const stRadarSearchResonse &device, DeviceColumn column)
{
    // Without a cache the model name is looked up again on every call.
    return cellText(device, column, nullptr);
}

// When models is given, model names are cached per type key across all rows of one rebuild.
QString MainWindow::cellText(const stRadarSearchResonse &device, DeviceColumn column, ModelCache *models)
{
    const RespondPacketEx &p = device.packet;
    switch (column) {
    case COL_IP: return device.ip;
    case COL_MASK: return Record::dottedText(p.mask);
    case COL_GATEWAY: return Record::dottedText(p.gateway);
    case COL_MAC: {
        static const char digits[] = "0123456789ABCDEF";
        // Six bytes of two digits plus five separators: 6 * 2 + 5 = 17 characters, with the length
        // passed explicitly.
        QChar text[17];
        for (int i = 0; i < 6; ++i) {
            // High nibble, then low nibble: byte 0x3A gives '3' at i*3 and 'A' at i*3+1.
            text[i * 3] = QLatin1Char(digits[p.mac[i] >> 4]);
            text[i * 3 + 1] = QLatin1Char(digits[p.mac[i] & 0x0F]);
            // No separator after the sixth byte, which keeps the text at 17 characters.
            if (i < 5)
                text[i * 3 + 2] = QLatin1Char('-');
        }
        return QString(text, 17);
    }
    case COL_SERIAL: return Record::hexUpper(p.serial);
    case COL_DEVICE_TYPE: {
        if (!models)
            return device.modelName() + cameraSuffix(device);
        // Packs type above bit 32, subType in bits 16..31, vendor in 8..15 and idFlags in 0..7.
        // Devices equal in all four fields share one cache entry.
        const quint64 key = quint64(p.type) << 32 | quint64(p.subType) << 16 | quint64(p.vendor) << 8 | p.idFlags;
        auto it = models->constFind(key);
        if (it == models->constEnd())
            it = models->insert(key, device.modelName());
        // The camera suffix is taken per device, not cached, since it is not part of the key.
        const QString suffix = cameraSuffix(device);
        return suffix.isEmpty() ? *it : *it + suffix;
    }
    case COL_PROTOCOL:
        // Only codes 0 and 1 have names.
        if (p.protocol == 0)
            return tr("新协议");
        if (p.protocol == 1)
            return tr("TessaroNXK协议");
        // Other codes are shown in hexadecimal, padded with spaces to two characters, and the
        // whole text is upper-cased: code 10 becomes " A".
        return tr("未知：%1").arg(p.protocol, 2, 16, QLatin1Char(' ')).toUpper();
    // The format number is shown in decimal.
    case COL_TARGET_FORMAT: return tr("目标格式%1").arg(p.format);
    case COL_FIRMWARE: return Record::hexUpper(p.firmwareVersion);
    case COL_SOFTWARE: return Record::softwareVersionText(p);
    // The name is read from its fixed-size field of DEVICE_NAME_SIZE bytes.
    case COL_NAME: return VzByteTool::fromDeviceText(p.name, DEVICE_NAME_SIZE);
    // Listed so the switch names every enum value; it ends in the empty text below.
    case COL_COUNT: break;
    }
    return QString();
}

// ------------------------------------------------------- search and table

void MainWindow::on_pb_Dec_clicked()
{
    // The upgrade's device stays listed and on the panel until its result
    // has been shown; the upgrade's end searches again itself.
    if (upgradeRunning)
        return;
    // While a device call runs, the click is only recorded in refreshPending; the list under that
    // call is left as it is.
    if (deviceCallBusy) {
        refreshPending = true;
        return;
    }
    ui->label_GPS_STATE->setText(QString());
    // The panel and the parameter forms are cleared first, so nothing shows a device that is no
    // longer listed.
    showDeviceInfo(currentDevice, false);
    resetParamForms();
    // Both lists are emptied and the table rebuilt before searching, so the new answers start from
    // an empty list.
    allDevices.clear();
    shownDevices.clear();
    sltUpDataList();
    // Binds to the local address chosen in the combo box before the broadcast goes out.
    radarManager->bind(QHostAddress(ui->comboBox_IP->currentText()));
    // The protocol combo's index is passed as the protocol to search with.
    radarManager->search(SEARCH_BROADCAST, ui->cb_protocolType->currentIndex());
}

void MainWindow::slt_radarSeachFinish(QVector<stRadarSearchResonse> resonse)
{
    // A batch of broadcast answers is merged, then the table is rebuilt once.
    takeRecords(resonse);
    sltUpDataList();
}

void MainWindow::slt_radarSeachTcpFinish(stRadarSearchResonse resonse)
{
    // A single TCP answer goes through the same merge as a one-element batch.
    takeRecords({resonse});
    sltUpDataList();
}

// A record of a device already listed (same-device test) carries the block the
// device holds now: it replaces the earlier record's block where that record
// stands, which keeps its row, its channel and the selection; a search or
// probe record also brings the format the device answers in. The panel's
// device answering its own write (same serial and MAC) from a new address
// moves its record there. Any other record is appended. When the panel's
// device got a new block, the panel shows it, keeping the user's edits, and
// the next write starts from it.
void MainWindow::takeRecords(const QVector<stRadarSearchResonse> &records)
{
    // Maps identity key to row index in allDevices.
    QHash<QString, int> listed;
    listed.reserve(allDevices.size() + records.size());
    // The table shows the first of equal records: that one is replaced.
    for (int i = allDevices.size() - 1; i >= 0; --i)
        listed[allDevices.at(i).identityKey()] = i;
    // Deferred so the panel is refreshed once per batch, after every record is merged.
    bool panelChanged = false;
    // True when any record moved the panel device's address; it is passed to showNewerBlock.
    bool addressMoved = false;
    // Copied because its ip may be rewritten below.
    for (stRadarSearchResonse record : records) {
        int index = listed.value(record.identityKey(), -1);
        // A device reached over TCP answers a write over the connection to
        // its old address: when the write gave it another address, its
        // record moves there, as for a device written by broadcast.
        if (index >= 0 && record.isWriteAnswer && record.searchType == SEARCH_TCP
            && std::memcmp(record.packet.ip, allDevices.at(index).packet.ip, sizeof(record.packet.ip)) != 0) {
            record.ip = Record::dottedText(record.packet.ip);
            index = listed.value(record.identityKey(), -1);
        }
        // A write answer that matches no row but is the panel device by sameIdentity takes the
        // panel device's row.
        if (index < 0 && record.isWriteAnswer && panelShowsRow
            && stRadarSearchResonse::sameIdentity(record.packet, currentDevice.packet))
            index = listed.value(currentDevice.identityKey(), -1);
        // Unmatched records are keyed as they are appended, so a later equal record in the same
        // batch updates this one.
        if (index < 0) {
            listed.insert(record.identityKey(), allDevices.size());
            allDevices.append(record);
            continue;
        }
        // Nothing is appended to allDevices before this reference's last use, so it stays valid.
        stRadarSearchResonse &earlier = allDevices[index];
        // Taken before earlier changes, while it still equals the record the panel shows.
        const bool panelDevice = panelShowsRow && earlier == currentDevice;
        // A new address re-keys the row; the new key is only added if no other row already holds
        // it.
        if (earlier.ip != record.ip) {
            listed.remove(earlier.identityKey());
            earlier.ip = record.ip;
            if (!listed.contains(earlier.identityKey()))
                listed.insert(earlier.identityKey(), index);
        }
        // The whole block is replaced; write answers keep the earlier isExtend.
        earlier.packet = record.packet;
        if (!record.isWriteAnswer)
            earlier.isExtend = record.isExtend;
        // Byte-wise comparison of the block; the panel takes the merged values only when something
        // differs.
        if (panelDevice
            && (std::memcmp(&currentDevice.packet, &earlier.packet, sizeof(earlier.packet)) != 0
                || currentDevice.ip != earlier.ip || currentDevice.isExtend != earlier.isExtend)) {
            // Accumulated across the batch, so a move in any record is reported.
            addressMoved = addressMoved || currentDevice.ip != earlier.ip;
            currentDevice.packet = earlier.packet;
            currentDevice.ip = earlier.ip;
            currentDevice.isExtend = earlier.isExtend;
            panelChanged = true;
        }
    }
    if (panelChanged)
        showNewerBlock(addressMoved);
}

// By serial alone, not the same-device test: a TCP record finds its search record at any address.
int MainWindow::findDeviceBySerial(const stRadarSearchResonse &dev) const
{
    // Linear scan; the first row with the same serial wins.
    for (int i = 0; i < allDevices.size(); ++i) {
        if (allDevices.at(i).packet.serial == dev.packet.serial)
            return i;
    }
    return -1;
}

// Carries TCP-found records from the previous shownDevices into allDevices. It must run before
// sltUpDataList clears shownDevices.
void MainWindow::mergeTcpDevices()
{
    QVector<stRadarSearchResonse> tcpDevices;
    for (const stRadarSearchResonse &dev : qAsConst(shownDevices)) {
        if (dev.searchType == SEARCH_TCP)
            tcpDevices.append(dev);
    }
    for (const stRadarSearchResonse &dev : qAsConst(tcpDevices)) {
        const int index = findDeviceBySerial(dev);
        // A search record with the same serial is marked TCP instead of adding a second row.
        if (index >= 0)
            allDevices[index].searchType = SEARCH_TCP;
        else
            allDevices.append(dev);
    }
}

void MainWindow::sltUpDataList()
{
    QTableWidget *table = ui->tableWidget_RadarInfo;
    // Repaints are paused for the rebuild and turned back on at the end.
    table->setUpdatesEnabled(false);
    table->clearContents();
    table->setRowCount(0);
    // Reads the old shownDevices, so it must come before the clear below.
    mergeTcpDevices();
    shownDevices.clear();
    shownDevices.reserve(allDevices.size());

    // Filter k matches as a substring of the decimal value of address byte k, and an empty filter
    // passes: "19" in the first field keeps 192.x.x.x.
    const QString filters[4] = {ui->lineEdit_Filter1->text(), ui->lineEdit_Filter2->text(),
                                ui->lineEdit_Filter3->text(), ui->lineEdit_Filter4->text()};
    // Same-device test (address text, serial, bytes 40..47) through a key set,
    // so that a large list is not compared pair by pair.
    QSet<QString> seen;
    seen.reserve(allDevices.size());
    for (const stRadarSearchResonse &dev : qAsConst(allDevices)) {
        bool pass = true;
        for (int k = 0; k < 4 && pass; ++k) {
            if (!filters[k].isEmpty() && !QString::number(dev.packet.ip[k]).contains(filters[k]))
                pass = false;
        }
        if (!pass)
            continue;
        const QString key = dev.identityKey();
        // Later records with an identity already seen are skipped, so the first in allDevices
        // order is shown.
        if (seen.contains(key))
            continue;
        seen.insert(key);
        shownDevices.append(dev);
    }

    // Table column c shows columns[c]; a title that matches nothing yields COL_COUNT and empty
    // cells.
    QVector<DeviceColumn> columns;
    for (const QString &title : qAsConst(shownColumns))
        columns << columnOfTitle(title);
    // The index is -1 when the column is hidden, and that column then gets no highlighting.
    const int ipColumn = columns.indexOf(COL_IP);
    const int macColumn = columns.indexOf(COL_MAC);

    table->setRowCount(shownDevices.size());
    // The model cache lives only for this rebuild.
    ModelCache models;
    QHash<QString, int> ipCount;
    QHash<QString, int> macCount;
    ipCount.reserve(shownDevices.size());
    macCount.reserve(shownDevices.size());
    // Per-row texts let the highlight pass run without calling cellText again.
    QVector<QString> ipTexts(shownDevices.size());
    QVector<QString> macTexts(shownDevices.size());
    for (int row = 0; row < shownDevices.size(); ++row) {
        const stRadarSearchResonse &dev = shownDevices.at(row);
        for (int c = 0; c < columns.size(); ++c) {
            const QString text = cellText(dev, columns.at(c), &models);
            // The table takes ownership of each item.
            table->setItem(row, c, new QTableWidgetItem(text));
            if (c == ipColumn) {
                ++ipCount[text];
                ipTexts[row] = text;
            } else if (c == macColumn) {
                ++macCount[text];
                macTexts[row] = text;
            }
        }
    }

    // Duplicate addresses red, duplicate MAC addresses yellow.
    const QBrush red(QColor(255, 0, 0));
    const QBrush yellow(QColor(255, 255, 0));
    for (int row = 0; row < shownDevices.size(); ++row) {
        // A count above 1 means at least two shown rows share the text; devices removed by the
        // filters are not counted.
        if (ipColumn >= 0 && ipCount.value(ipTexts.at(row)) > 1)
            table->item(row, ipColumn)->setBackground(red);
        if (macColumn >= 0 && macCount.value(macTexts.at(row)) > 1)
            table->item(row, macColumn)->setBackground(yellow);
    }
    // Puts the highlight back on the panel's device after the rows were recreated.
    syncTableSelection();
    table->setUpdatesEnabled(true);
}

void MainWindow::slots_Head_customContexMenuRequested(QPoint)
{
    // The menu is parented to the header and lives only until execMenu returns.
    QMenu menu(ui->tableWidget_RadarInfo->horizontalHeader());
    // One checkable action per known column, checked when that column is shown.
    for (const QString &title : qAsConst(allColumns)) {
        QAction *action = menu.addAction(title);
        action->setCheckable(true);
        action->setChecked(shownColumns.contains(title));
        connect(action, &QAction::triggered, this, &MainWindow::slots_headAction_Triggered);
    }
    VzMessageBox::execMenu(&menu, QCursor::pos());
}

void MainWindow::slots_headAction_Triggered(bool checked)
{
    // The sender tells which column title was toggled.
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString title = action->text();
    // Rebuilt in allColumns order, so a column shown again returns to its usual place rather than
    // the end.
    if (checked) {
        QStringList columns;
        for (const QString &t : qAsConst(allColumns)) {
            if (shownColumns.contains(t) || t == title)
                columns << t;
        }
        shownColumns = columns;
    } else {
        shownColumns.removeOne(title);
    }
    QTableWidget *table = ui->tableWidget_RadarInfo;
    // The header is set before the rebuild, since sltUpDataList maps table columns through
    // shownColumns.
    table->setColumnCount(shownColumns.size());
    table->setHorizontalHeaderLabels(shownColumns);
    table->clearContents();
    table->setRowCount(0);
    sltUpDataList();
}

void MainWindow::on_tableWidget_RadarInfo_customContextMenuRequested(QPoint)
{
    QTableWidget *table = ui->tableWidget_RadarInfo;
    // The row the menu opens on: the one just right-clicked, or the
    // highlighted one for the menu key.
    const int row = table->currentRow();
    // No current row, or a row beyond the listed devices.
    if (row < 0 || row >= shownDevices.size())
        return;
    // Its device, by identity: a rebuild while the menu is open may move the
    // row or the highlight.
    menuDevice = shownDevices.at(row);
    // Tells slt_delRadar to find the row by menuDevice; it is set only while the menu is open.
    menuDeviceSet = true;
    QMenu menu(table);
    QAction *action = menu.addAction(tr("删除"));
    connect(action, &QAction::triggered, this, &MainWindow::slt_delRadar);
    // Blocks until the menu closes; the delete slot runs inside this call, before the flag is
    // cleared.
    VzMessageBox::execMenu(&menu, QCursor::pos());
    menuDeviceSet = false;
    // A menu closed without an action leaves the highlight on the panel's device.
    syncTableSelection();
}

void MainWindow::slt_delRadar()
{
    QTableWidget *table = ui->tableWidget_RadarInfo;
    // Without the menu flag, the current row is used as it is.
    int row = table->currentRow();
    if (menuDeviceSet) {
        // Matched with the record's operator==.
        row = shownDevices.indexOf(menuDevice);
        if (row < 0)
            return; // no longer listed
    }
    table->removeRow(row);
    // Removes only from shownDevices; allDevices is unchanged, so the next rebuild lists the
    // device again.
    if (row >= 0 && row < shownDevices.size())
        shownDevices.remove(row);
    syncTableSelection();
}

void MainWindow::slots_WidgetHeadClicked(int col)
{
    // Ignored while a device call or an upgrade runs, so the rows under them keep their order.
    if (deviceCallBusy || upgradeRunning || col < 0 || col >= shownColumns.size())
        return;
    const DeviceColumn column = columnOfTitle(shownColumns.at(col));
    if (column != COL_COUNT) {
        // The stored direction is used and then flipped, so clicks on one column alternate between
        // the two orders.
        const bool descending = sortDescending[column];
        sortDescending[column] = !descending;
        const ColumnSort &sort = COLUMN_SORTS[column];
        // Sorts allDevices, from which every rebuild takes its row order.
        std::sort(allDevices.begin(), allDevices.end(), descending ? sort.descending : sort.ascending);
    }
    sltUpDataList();
    // Clears the panel and forms after the sort.
    showDeviceInfo(currentDevice, false);
    resetParamForms();
    syncTableSelection();
}
