#include "mainwindow.h"
#include "ui_mainwindow.h"

#include "app/vzdevicesort.h"
#include "forms/vzcameraparamformedialog.h"
#include "forms/vzmaintenanceboardsingleparamform.h"
#include "forms/vznormalsingleparamform.h"
#include "forms/vzvortasingleparamform.h"
#include "transfer/stfirmwarehead.h"
#include "transfer/vzfirmwareupdaternew.h"
#include "transfer/vzupgradethread.h"
#include "app/vzipvalidator.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/vzparamclient.h"
#include "vzRadarScanner/vzradarimportthread.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "widgets/txipaddressedit.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QNetworkInterface>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

// Delay of the search that follows an accepted board write, an upgrade or an import.
constexpr int RESEARCH_DELAY_MS = 500;

const quint8 *bytesOf(const RespondPacketEx &packet)
{
    return reinterpret_cast<const quint8 *>(&packet);
}

bool isExtendedBlock(const RespondPacketEx &packet)
{
    return bytesOf(packet)[10] == 0xA1;
}

QString hexUpper(uint value)
{
    static const char digits[] = "0123456789ABCDEF";
    QChar text[8];
    int start = 8;
    do {
        text[--start] = QLatin1Char(digits[value & 0x0F]);
        value >>= 4;
    } while (value);
    return QString(text + start, 8 - start);
}

QString dotted(const quint8 *b)
{
    return QStringLiteral("%1.%2.%3.%4").arg(b[0]).arg(b[1]).arg(b[2]).arg(b[3]);
}

// "%1%2": the character of byte 208 and the camera count, for models with
// cameras that reported them in an extended block; empty otherwise.
QString cameraSuffix(const stRadarSearchResonse &device)
{
    const RespondPacketEx &p = device.packet;
    if (!isExtendedBlock(p) || !device.hasCamera() || p.cameraCount == 0 || p.cameras[0].data[0] == 0)
        return QString();
    return QStringLiteral("%1%2")
        .arg(VzByteTool::fromDeviceText(reinterpret_cast<const char *>(p.cameras[0].data), 1))
        .arg(hexUpper(p.cameraCount));
}

// Sets a spin box's prefix so that every byte shows as two hex digits.
void setMacPrefix(QSpinBox *box)
{
    box->setPrefix(box->value() <= 15 ? QStringLiteral("0") : QString());
}

const char *const TARGET_PROTOCOLS[] = {
    QT_TRANSLATE_NOOP("MainWindow", "新协议"),
    QT_TRANSLATE_NOOP("MainWindow", "TessaroNXK协议"),
    QT_TRANSLATE_NOOP("MainWindow", "Orvane协议"),
};

const char *const TARGET_FORMATS[] = {
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包0"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包1"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包2"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包3"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包4"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包5"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包6"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包7"),
};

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

QString protocolText(int index)
{
    return MainWindow::tr(TARGET_PROTOCOLS[index]);
}

using Comparator = bool (*)(const stRadarSearchResonse &, const stRadarSearchResonse &);
struct ColumnSort {
    Comparator ascending;
    Comparator descending;
};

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

// Image flags that a device accepts besides its own type code.
bool imageFitsDevice(quint16 flag, quint16 type, quint16 subType)
{
    if (flag == type)
        return true;
    if (type == 0xD300 && (subType == 2 || subType == 6))
        return flag == 0x1314;
    if (type == 0xD300 && (subType == 3 || subType == 7))
        return flag == 0x1316;
    if (type == 0x2700 && subType == 2)
        return flag == 0x0700;
    return false;
}

} // namespace

// Marks the window busy while a synchronous device call waits in its nested
// event loop; a refresh asked for meanwhile runs once the call is over.
class DeviceCallGuard
{
public:
    explicit DeviceCallGuard(MainWindow *w) : window(w) { window->deviceCallBusy = true; }
    ~DeviceCallGuard() { window->deviceCallFinished(); }

private:
    MainWindow *window;
};

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
{
    std::memset(&radarBlock, 0, sizeof(radarBlock));
    std::memset(&vortaBlock, 0, sizeof(vortaBlock));
    std::memset(&maintenanceBlock, 0, sizeof(maintenanceBlock));
    vortaBlock.header.head = FRAME_MAGIC;
    vortaBlock.header.cmd = 0;
    vortaBlock.header.flag = 1;
    vortaBlock.header.total = 1;
    vortaBlock.header.index = 1;
    vortaBlock.header.dataLen = 0;
    vortaBlock.header.extra = 0x03E8;
    std::fill(std::begin(sortDescending), std::end(sortDescending), false);

    ui->setupUi(this);

    ui->label_6->hide();
    ui->le_IPV6->hide();
    ui->label_8->hide();
    ui->le_GateWayIPV6->hide();
    ui->label_7->hide();
    ui->le_SubNetMaskIPV6->hide();
    ui->cb_CameraNum->hide();
    ui->labelNet_TARGET_DATA_FORMAT_3->hide();
    ui->groupBox->hide();

    registerVzMetaTypes();

    setWindowTitle(windowTitle() + QLatin1Char(' ') + QCoreApplication::applicationVersion());

    // Non-loopback addresses first, so that the first search reaches the LAN.
    QStringList lan;
    QStringList loopback;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        (address.isLoopback() ? loopback : lan) << address.toString();
    }
    ui->comboBox_IP->addItems(lan + loopback);

    for (int c = 0; c < COL_COUNT; ++c)
        allColumns << columnTitle(DeviceColumn(c));
    shownColumns << columnTitle(COL_IP) << columnTitle(COL_MAC) << columnTitle(COL_SERIAL)
                 << columnTitle(COL_DEVICE_TYPE);

    QTableWidget *table = ui->tableWidget_RadarInfo;
    table->setColumnCount(4);
    table->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setHorizontalHeaderLabels(shownColumns);
    // The row menu (remove a row) opens on a right click in the table.
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &MainWindow::slots_Head_customContexMenuRequested);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, &MainWindow::slots_WidgetHeadClicked);

    radarManager = new VzRadarManager;
    connect(radarManager, &VzRadarManager::sigSeachFinished, this, &MainWindow::slt_radarSeachFinish);

    for (QLineEdit *filter : {ui->lineEdit_Filter1, ui->lineEdit_Filter2, ui->lineEdit_Filter3, ui->lineEdit_Filter4})
        connect(filter, &QLineEdit::textChanged, this, &MainWindow::sltUpDataList);

    for (QSpinBox *mac : {ui->sb_Mac1, ui->sb_Mac2, ui->sb_Mac3, ui->sb_Mac4, ui->sb_Mac5, ui->sb_Mac6})
        connect(mac, QOverload<int>::of(&QSpinBox::valueChanged), this, &MainWindow::sltMacChanged);

    upgradeThread = new VzUpgradeThread;
    connect(upgradeThread, &VzUpgradeThread::sglDSPSendValue, ui->pg_Upgrade, &QProgressBar::setValue);
    connect(upgradeThread, &VzUpgradeThread::sglDSPChanged, this, &MainWindow::sltBurningFirmwareState);
    connect(upgradeThread, &VzUpgradeThread::sglErrorState, this, &MainWindow::sltErrorState);

    importThread = new vzRadarImportThread;
    connect(importThread, &vzRadarImportThread::sglImportFinish, this, &MainWindow::sltImportFinish);
    connect(this, &MainWindow::sglSatrtImport, importThread, &vzRadarImportThread::sglStartImport);
    importThread->start(QThread::InheritPriority);

    ui->pb_Export->setEnabled(false);
    ui->pb_Import->setEnabled(false);

    cameraDialog = new vzCameraParamFormeDialog;

    ui->pb_SolidifyNet->hide();
    ui->sb_Mac4->setReadOnly(true);
    ui->sb_Mac5->setReadOnly(true);
    ui->sb_Mac6->setReadOnly(true);
    ui->pb_SolidifySingleBoardParameter->hide();

    vortaForm = new vzVORTASingleParamForm;
    radarForm = new vzNormalSingleParamForm;
    maintenanceForm = new vzMaintenanceBoardSingleParamForm;
    ui->verticalLayout_SingleBroad->addWidget(radarForm);
    ui->verticalLayout_SingleBroad->addWidget(vortaForm);
    ui->verticalLayout_SingleBroad->addWidget(maintenanceForm);
    vortaForm->hide();
    maintenanceForm->hide();
    radarForm->setEnabled(false);

    setWindowTitle(windowTitle() + tr("_客户版"));
    applyEditionLayout();

    cameraModifyEnabled = false;
    addressPort = DEVICE_PORT;

    connect(ui->rb_NewPort, &QRadioButton::clicked, this, &MainWindow::sltPortChanged);
    connect(ui->rb_OldPort, &QRadioButton::clicked, this, &MainWindow::sltPortChanged);
    connect(this, &MainWindow::sglModifyCameraChanged, this, &MainWindow::sltModifyCameraChanged);
    connect(this, &MainWindow::sglModifyCameraChanged, cameraDialog, &vzCameraParamFormeDialog::sltModifyCameraChanged);
    emit sglModifyCameraChanged(cameraModifyEnabled);

    adjustSize();
}

MainWindow::~MainWindow()
{
    emit upgradeThread->sglStop();
    upgradeThread->quit();
    upgradeThread->wait();
    upgradeThread->deleteLater();
    delete ui;
}

void MainWindow::applyEditionLayout()
{
    radarForm->hideAdvancedParam();
    ui->pb_SolidifySingleBoardParameter->hide();
    ui->pb_SolidifyNet->hide();
    ui->pb_Export->hide();
    ui->pb_Import->hide();
}

// ---------------------------------------------------------------- events

void MainWindow::keyPressEvent(QKeyEvent *)
{
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (importThread->isRunning()) {
        importThread->quit();
        importThread->wait();
    }
    cameraDialog->close();
    readMeDialog.close();
    event->accept();
}

void MainWindow::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        return;
    }
    QMainWindow::changeEvent(e);
}

// ---------------------------------------------------------- cell texts

QString MainWindow::columnTitle(DeviceColumn column)
{
    if (column < 0 || column >= COL_COUNT)
        return QString();
    return tr(COLUMN_TITLES[column]);
}

DeviceColumn MainWindow::columnOfTitle(const QString &title)
{
    static const DeviceColumn order[] = {COL_IP, COL_SERIAL, COL_MAC, COL_MASK, COL_GATEWAY, COL_DEVICE_TYPE,
                                         COL_PROTOCOL, COL_TARGET_FORMAT, COL_FIRMWARE, COL_SOFTWARE, COL_NAME};
    for (DeviceColumn c : order) {
        if (title == columnTitle(c))
            return c;
    }
    return COL_COUNT;
}

QString MainWindow::softwareVersionText(const RespondPacketEx &p)
{
    const quint8 *v = p.softwareVersion;
    return QStringLiteral("%1.%2.%3.%4.%5.%6")
        .arg(hexUpper(p.subType), hexUpper(v[3] >> 4), hexUpper(v[3] & 0x0F), hexUpper(v[2]), hexUpper(v[1]),
             hexUpper(v[0]));
}

QString MainWindow::cellText(const stRadarSearchResonse &device, DeviceColumn column)
{
    return cellText(device, column, nullptr);
}

QString MainWindow::cellText(const stRadarSearchResonse &device, DeviceColumn column, ModelCache *models)
{
    const RespondPacketEx &p = device.packet;
    switch (column) {
    case COL_IP: return device.ip;
    case COL_MASK: return dotted(p.mask);
    case COL_GATEWAY: return dotted(p.gateway);
    case COL_MAC: {
        static const char digits[] = "0123456789ABCDEF";
        QChar text[17];
        for (int i = 0; i < 6; ++i) {
            text[i * 3] = QLatin1Char(digits[p.mac[i] >> 4]);
            text[i * 3 + 1] = QLatin1Char(digits[p.mac[i] & 0x0F]);
            if (i < 5)
                text[i * 3 + 2] = QLatin1Char('-');
        }
        return QString(text, 17);
    }
    case COL_SERIAL: return hexUpper(p.serial);
    case COL_DEVICE_TYPE: {
        if (!models)
            return device.modelName() + cameraSuffix(device);
        const quint64 key = quint64(p.type) << 32 | quint64(p.subType) << 16 | quint64(p.vendor) << 8 | p.idFlags;
        auto it = models->constFind(key);
        if (it == models->constEnd())
            it = models->insert(key, device.modelName());
        const QString suffix = cameraSuffix(device);
        return suffix.isEmpty() ? *it : *it + suffix;
    }
    case COL_PROTOCOL:
        if (p.protocol == 0)
            return tr("新协议");
        if (p.protocol == 1)
            return tr("TessaroNXK协议");
        return tr("未知：%1").arg(p.protocol, 2, 16, QLatin1Char(' ')).toUpper();
    case COL_TARGET_FORMAT: return tr("目标格式%1").arg(p.format);
    case COL_FIRMWARE: return hexUpper(p.firmwareVersion);
    case COL_SOFTWARE: return softwareVersionText(p);
    case COL_NAME: return VzByteTool::fromDeviceText(p.name, DEVICE_NAME_SIZE);
    case COL_COUNT: break;
    }
    return QString();
}

// ------------------------------------------------------- search and table

void MainWindow::on_pb_Dec_clicked()
{
    if (deviceCallBusy) {
        refreshPending = true;
        return;
    }
    ui->label_GPS_STATE->setText(QString());
    showDeviceInfo(currentDevice, false);
    resetParamForms();
    allDevices.clear();
    shownDevices.clear();
    sltUpDataList();
    radarManager->bind(QHostAddress(txIpAddressEdit::normalizeIp(ui->comboBox_IP->currentText())));
    radarManager->search(SEARCH_BROADCAST, ui->cb_protocolType->currentIndex());
}

void MainWindow::slt_radarSeachFinish(QVector<stRadarSearchResonse> resonse)
{
    allDevices += resonse;
    sltUpDataList();
}

void MainWindow::slt_radarSeachTcpFinish(stRadarSearchResonse resonse)
{
    allDevices.append(resonse);
    sltUpDataList();
}

int MainWindow::findDeviceBySerial(const stRadarSearchResonse &dev) const
{
    for (int i = 0; i < allDevices.size(); ++i) {
        if (allDevices.at(i).packet.serial == dev.packet.serial)
            return i;
    }
    return -1;
}

void MainWindow::mergeTcpDevices()
{
    QVector<stRadarSearchResonse> tcpDevices;
    for (const stRadarSearchResonse &dev : qAsConst(shownDevices)) {
        if (dev.searchType == SEARCH_TCP)
            tcpDevices.append(dev);
    }
    for (const stRadarSearchResonse &dev : qAsConst(tcpDevices)) {
        const int index = findDeviceBySerial(dev);
        if (index >= 0)
            allDevices[index].searchType = SEARCH_TCP;
        else
            allDevices.append(dev);
    }
}

void MainWindow::sltUpDataList()
{
    QTableWidget *table = ui->tableWidget_RadarInfo;
    table->setUpdatesEnabled(false);
    table->clearContents();
    table->setRowCount(0);
    mergeTcpDevices();
    shownDevices.clear();
    shownDevices.reserve(allDevices.size());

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
        // Address text, then serial and bytes 40..47 as 16-bit characters.
        QString key = dev.ip;
        key.reserve(dev.ip.size() + 7);
        key.append(QChar(0xFFFF));
        key.append(QChar(ushort(dev.packet.serial >> 16)));
        key.append(QChar(ushort(dev.packet.serial & 0xFFFF)));
        const quint8 *macBytes = bytesOf(dev.packet) + 40;
        for (int i = 0; i < 8; i += 2)
            key.append(QChar(ushort(macBytes[i] << 8 | macBytes[i + 1])));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        shownDevices.append(dev);
    }

    QVector<DeviceColumn> columns;
    for (const QString &title : qAsConst(shownColumns))
        columns << columnOfTitle(title);
    const int ipColumn = columns.indexOf(COL_IP);
    const int macColumn = columns.indexOf(COL_MAC);

    table->setRowCount(shownDevices.size());
    ModelCache models;
    QHash<QString, int> ipCount;
    QHash<QString, int> macCount;
    ipCount.reserve(shownDevices.size());
    macCount.reserve(shownDevices.size());
    QVector<QString> ipTexts(shownDevices.size());
    QVector<QString> macTexts(shownDevices.size());
    for (int row = 0; row < shownDevices.size(); ++row) {
        const stRadarSearchResonse &dev = shownDevices.at(row);
        for (int c = 0; c < columns.size(); ++c) {
            const QString text = cellText(dev, columns.at(c), &models);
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
        if (ipColumn >= 0 && ipCount.value(ipTexts.at(row)) > 1)
            table->item(row, ipColumn)->setBackground(red);
        if (macColumn >= 0 && macCount.value(macTexts.at(row)) > 1)
            table->item(row, macColumn)->setBackground(yellow);
    }
    table->setUpdatesEnabled(true);
}

void MainWindow::slots_Head_customContexMenuRequested(QPoint)
{
    QMenu menu(ui->tableWidget_RadarInfo->horizontalHeader());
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
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    const QString title = action->text();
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
    table->setColumnCount(shownColumns.size());
    table->setHorizontalHeaderLabels(shownColumns);
    table->clearContents();
    table->setRowCount(0);
    sltUpDataList();
}

void MainWindow::on_tableWidget_RadarInfo_customContextMenuRequested(QPoint)
{
    if (ui->tableWidget_RadarInfo->currentRow() < 0)
        return;
    QMenu menu(ui->tableWidget_RadarInfo);
    QAction *action = menu.addAction(tr("删除"));
    connect(action, &QAction::triggered, this, &MainWindow::slt_delRadar);
    VzMessageBox::execMenu(&menu, QCursor::pos());
}

void MainWindow::slt_delRadar()
{
    const int row = ui->tableWidget_RadarInfo->currentRow();
    ui->tableWidget_RadarInfo->removeRow(row);
    if (row >= 0 && row < shownDevices.size())
        shownDevices.remove(row);
}

void MainWindow::slots_WidgetHeadClicked(int col)
{
    if (deviceCallBusy || col < 0 || col >= shownColumns.size())
        return;
    const DeviceColumn column = columnOfTitle(shownColumns.at(col));
    if (column != COL_COUNT) {
        const bool descending = sortDescending[column];
        sortDescending[column] = !descending;
        const ColumnSort &sort = COLUMN_SORTS[column];
        std::sort(allDevices.begin(), allDevices.end(), descending ? sort.descending : sort.ascending);
    }
    sltUpDataList();
    showDeviceInfo(currentDevice, false);
    resetParamForms();
}

// ---------------------------------------------------------- detail panel

void MainWindow::sltMacChanged()
{
    if (auto *box = qobject_cast<QSpinBox *>(sender()))
        setMacPrefix(box);
}

void MainWindow::showDeviceInfo(const stRadarSearchResonse &record, bool enable)
{
    ui->groupBox_Net->setEnabled(enable);
    QSpinBox *macs[6] = {ui->sb_Mac1, ui->sb_Mac2, ui->sb_Mac3, ui->sb_Mac4, ui->sb_Mac5, ui->sb_Mac6};
    for (QSpinBox *box : macs)
        box->setPrefix(QString());
    ui->le_IPV4->clear();
    ui->le_SubNetMask->clear();
    ui->le_GateWay->clear();
    for (QSpinBox *box : macs)
        box->setValue(0);
    ui->le_Software_Version->clear();
    ui->le_Firmware_Version->clear();
    ui->le_Name->clear();
    ui->le_SN->clear();
    ui->le_produce->clear();
    ui->le_DeviceIdentify->clear();
    ui->cb_TargetDataProtocolType->clear();
    ui->cb_TargetDataFormat->clear();
    ui->le_IPV6->clear();
    ui->le_GateWayIPV6->clear();
    ui->le_SubNetMaskIPV6->clear();
    ui->pb_ModifyNet->setEnabled(enable);
    ui->pb_SolidifyNet->setEnabled(enable);
    shownNet = ShownNet();
    if (!enable)
        return;

    const RespondPacketEx &p = record.packet;
    ui->le_IPV4->setIpAddress(dotted(p.ip));
    ui->le_SubNetMask->setIpAddress(dotted(p.mask));
    ui->le_GateWay->setIpAddress(dotted(p.gateway));
    for (int i = 0; i < 6; ++i) {
        macs[i]->setValue(p.mac[i]);
        setMacPrefix(macs[i]);
    }
    ui->le_Software_Version->setText(softwareVersionText(p));
    ui->le_Firmware_Version->setText(hexUpper(p.firmwareVersion));
    ui->le_Name->setText(VzByteTool::fromDeviceText(p.name, DEVICE_NAME_SIZE));
    ui->le_SN->setText(hexUpper(p.serial));

    QString model = record.modelName();
    if (isExtendedBlock(p) && record.hasCamera()) {
        ui->cb_CameraNum->show();
        ui->labelNet_TARGET_DATA_FORMAT_3->show();
        ui->cb_CameraNum->setCurrentText(p.cameraCount ? hexUpper(p.cameraCount) : QStringLiteral("1"));
        on_cb_CameraNum_currentIndexChanged(ui->cb_CameraNum->currentIndex());
        model += cameraSuffix(record);
    } else {
        ui->cb_CameraNum->hide();
        ui->labelNet_TARGET_DATA_FORMAT_3->hide();
    }
    ui->le_DeviceIdentify->setText(model);

    QStringList protocols;
    for (int k = 0; k < 3; ++k) {
        if (p.protocolMask & (1 << k))
            protocols << protocolText(k);
    }
    if (protocols.isEmpty())
        protocols << protocolText(0);
    ui->cb_TargetDataProtocolType->addItems(protocols);
    ui->cb_TargetDataProtocolType->setCurrentText(protocolText(p.protocol == 1 ? 1 : p.protocol == 2 ? 2 : 0));

    for (int k = 0; k < 8; ++k) {
        if (p.formatMask & (1 << k))
            ui->cb_TargetDataFormat->addItem(tr(TARGET_FORMATS[k]));
    }
    ui->cb_TargetDataFormat->setCurrentText(tr("目标数据包%1").arg(p.format));

    ui->le_produce->setText(QStringLiteral("%1.%2.%3.%4")
                                .arg(p.idFlags & 1)
                                .arg((p.idFlags >> 1) & 7)
                                .arg((p.idFlags >> 4) & 1)
                                .arg(p.vendor, 2, 16, QLatin1Char(' ')));

    if (record.isExtend) {
        ui->le_IPV6->setText(VzByteTool::fromDeviceText(p.ipv6, sizeof(p.ipv6)));
        ui->le_GateWayIPV6->setText(VzByteTool::fromDeviceText(p.ipv6Gateway, sizeof(p.ipv6Gateway)));
        ui->le_SubNetMaskIPV6->setText(QString::number(p.ipv6PrefixLength));
    } else {
        ui->le_IPV6->clear();
        ui->le_GateWayIPV6->clear();
        ui->le_SubNetMaskIPV6->clear();
    }

    shownNet.valid = true;
    shownNet.name = ui->le_Name->text();
    shownNet.protocolIndex = ui->cb_TargetDataProtocolType->currentIndex();
    shownNet.formatIndex = ui->cb_TargetDataFormat->currentIndex();
    shownNet.ipv6 = ui->le_IPV6->text();
    shownNet.ipv6Gateway = ui->le_GateWayIPV6->text();
    shownNet.ipv6Prefix = ui->le_SubNetMaskIPV6->text();
    shownNet.cameraText = ui->cb_CameraNum->currentText();
}

void MainWindow::fillNetParam(RespondPacketEx &block, quint8 cmd)
{
    const bool extended = isExtendedBlock(block);
    block.header.cmd = cmd;
    block.header.dataLen = extended ? RESPOND_PACKET_EX_DATA_LEN : RESPOND_PACKET_DATA_LEN;
    ui->le_IPV4->getIpBytes(block.ip[0], block.ip[1], block.ip[2], block.ip[3]);
    ui->le_GateWay->getIpBytes(block.gateway[0], block.gateway[1], block.gateway[2], block.gateway[3]);
    ui->le_SubNetMask->getIpBytes(block.mask[0], block.mask[1], block.mask[2], block.mask[3]);

    // Fields the user did not change go back exactly as the device sent them.
    if (!shownNet.valid || ui->le_Name->text() != shownNet.name) {
        char field[DEVICE_NAME_SIZE];
        VzByteTool::toDeviceText(field, DEVICE_NAME_SIZE, ui->le_Name->text());
        const size_t length = std::strlen(field); // at most 39, cut between characters
        std::memcpy(block.name, field, length + 1);
    }
    const QString format = ui->cb_TargetDataFormat->currentText();
    if (!format.isEmpty() && (!shownNet.valid || ui->cb_TargetDataFormat->currentIndex() != shownNet.formatIndex)) {
        const QChar last = format.at(format.size() - 1);
        block.format = last.isDigit() ? quint8(last.digitValue()) : 0;
    }
    if (!shownNet.valid || ui->cb_TargetDataProtocolType->currentIndex() != shownNet.protocolIndex) {
        int index = -1;
        for (int k = 0; k < 3; ++k) {
            if (ui->cb_TargetDataProtocolType->currentText() == protocolText(k))
                index = k;
        }
        block.protocol = index < 0 ? 0xFF : quint8(index);
    }
    if (cmd == CMD_SOLIDIFY_NET) {
        block.mac[3] = quint8(ui->sb_Mac4->value());
        block.mac[4] = quint8(ui->sb_Mac5->value());
        block.mac[5] = quint8(ui->sb_Mac6->value());
    }

    if (extended) {
        if (!shownNet.valid || ui->le_IPV6->text() != shownNet.ipv6)
            VzByteTool::toDeviceText(block.ipv6, sizeof(block.ipv6), ui->le_IPV6->text(), false);
        if (!shownNet.valid || ui->le_SubNetMaskIPV6->text() != shownNet.ipv6Prefix)
            block.ipv6PrefixLength = ui->le_SubNetMaskIPV6->text().toUInt();
        if (!shownNet.valid || ui->le_GateWayIPV6->text() != shownNet.ipv6Gateway)
            VzByteTool::toDeviceText(block.ipv6Gateway, sizeof(block.ipv6Gateway), ui->le_GateWayIPV6->text(), false);

        // Camera count and options only for a device that has cameras: the
        // combo may still hold another device's count.
        if (currentDevice.hasCamera() || block.cameraCount != 0) {
            if (shownNet.valid && ui->cb_CameraNum->currentText() != shownNet.cameraText) {
                bool ok = false;
                const uint count = ui->cb_CameraNum->currentText().toUInt(&ok, 16);
                if (ok)
                    block.cameraCount = quint8(count);
            }
            const int c = block.cameraCount % 9;
            cameraDialog->getCameraOptions(&block, block.cameraCount == 0 ? 1 : c);
        }
    }
    stRadarSearchResonse::sealBlock(block, cmd);
}

void MainWindow::writeNetParam(quint8 cmd)
{
    if (currentDevice.ip.isEmpty() || deviceCallBusy)
        return;
    if (currentDevice.isExtend) {
        if (!VzIpValidator::isValidIp(ui->le_IPV6->text())) {
            VzMessageBox::information(this, tr("提示"), tr("IPV6 地址无效"));
            return;
        }
        if (!VzIpValidator::isValidIp(ui->le_GateWayIPV6->text())) {
            VzMessageBox::information(this, tr("提示"), tr("IPV6 网关无效"));
            return;
        }
    }
    RespondPacketEx block = currentDevice.packet;
    fillNetParam(block, cmd);
    radarManager->bind(QHostAddress(txIpAddressEdit::normalizeIp(ui->comboBox_IP->currentText())));
    if (currentDevice.searchType == SEARCH_TCP)
        radarManager->setTcpTarget(QHostAddress(txIpAddressEdit::normalizeIp(currentDevice.ip)), DEVICE_PORT);
    radarManager->sendConfig(currentDevice.searchType, block, false);
}

void MainWindow::on_pb_ModifyNet_clicked()
{
    writeNetParam(CMD_MODIFY_NET);
}

void MainWindow::on_pb_SolidifyNet_clicked()
{
    writeNetParam(CMD_SOLIDIFY_NET);
}

// ------------------------------------------------------ board parameters

void MainWindow::deviceCallFinished()
{
    deviceCallBusy = false;
    if (refreshPending) {
        refreshPending = false;
        QTimer::singleShot(0, this, &MainWindow::on_pb_Dec_clicked);
    }
}

void MainWindow::scheduleResearch()
{
    QTimer::singleShot(RESEARCH_DELAY_MS, this, &MainWindow::on_pb_Dec_clicked);
}

void MainWindow::showRadarParam(stRadarBoardParam block)
{
    radarForm->setEnabled(true);
    vortaForm->setEnabled(false);
    maintenanceForm->setEnabled(false);
    ui->pb_GetCurrentGPS->setEnabled(true);
    ui->groupBox_UpData->setEnabled(true);
    radarForm->setDevice(currentDevice);
    radarForm->setParam(block);
}

void MainWindow::showVortaParam(stVortaBoardParam block)
{
    radarForm->setEnabled(false);
    vortaForm->setEnabled(true);
    ui->groupBox_UpData->setEnabled(true);
    maintenanceForm->setEnabled(false);
    vortaForm->setParam(block);
}

void MainWindow::showMaintenanceParam(stMaintenanceBoardParam block)
{
    radarForm->setEnabled(false);
    vortaForm->setEnabled(false);
    ui->groupBox_UpData->setEnabled(true);
    maintenanceForm->setEnabled(true);
    maintenanceForm->setParam(block);
}

void MainWindow::resetParamForms()
{
    radarForm->setEnabled(false);
    vortaForm->setEnabled(false);
    maintenanceForm->setEnabled(false);
    ui->groupBox->hide();
    radarForm->clearParam();
    vortaForm->clearParam();
    maintenanceForm->clearParam();
    ui->groupBox->setEnabled(false);
    ui->pb_GetCurrentGPS->setEnabled(false);
    ui->groupBox_UpData->setEnabled(false);
    ui->pb_Import->setEnabled(false);
    ui->pb_Export->setEnabled(false);
}

void MainWindow::on_tableWidget_RadarInfo_cellClicked(int row, int)
{
    if (deviceCallBusy)
        return;
    DeviceCallGuard guard(this);
    QMessageBox *busy = VzMessageBox::openBusy(this, tr("提示"), tr("正在获取单板参数,请稍后..."));
    ui->pg_Upgrade->setValue(0);
    ui->label_GPS_STATE->setText(QString());
    if (row < 0 || row >= shownDevices.size()) {
        showDeviceInfo(currentDevice, false);
        VzMessageBox::closeBusy(busy);
        return;
    }
    currentDevice = shownDevices.at(row);
    const RespondPacketEx &p = currentDevice.packet;
    const bool extended = isExtendedBlock(p);
    const bool hasCamera = currentDevice.hasCamera();
    for (QWidget *w : {static_cast<QWidget *>(ui->label_6), static_cast<QWidget *>(ui->le_IPV6),
                       static_cast<QWidget *>(ui->label_8), static_cast<QWidget *>(ui->le_GateWayIPV6),
                       static_cast<QWidget *>(ui->label_7), static_cast<QWidget *>(ui->le_SubNetMaskIPV6)})
        w->setVisible(currentDevice.isExtend);
    ui->cb_CameraNum->setVisible(extended && hasCamera);
    ui->labelNet_TARGET_DATA_FORMAT_3->setVisible(extended && hasCamera);
    showDeviceInfo(currentDevice, true);
    resetParamForms();

    VzParamClient client(currentDevice.ip, currentDevice.port);
    const BoardKind kind = currentDevice.boardKind();
    vortaForm->hide();
    maintenanceForm->hide();
    cameraDialog->hide();
    radarForm->hide();
    ui->groupBox->hide();
    ui->pb_CameraParam->setEnabled(false);

    bool readOk = true;
    const bool importing = importThread->isImporting();
    // Shows the kind's form, disabled, while its block is read.
    const auto startRead = [this](QWidget *form) {
        form->show();
        ui->groupBox->show();
        form->setEnabled(false);
    };
    const auto readDone = [this, importing]() {
        ui->groupBox->setEnabled(true);
        ui->pb_Import->setEnabled(!importing);
        ui->pb_Export->setEnabled(true);
    };
    switch (kind) {
    case BOARD_RADAR:
        startRead(radarForm);
        if ((readOk = client.getRadarBoardParam(radarBlock))) {
            readDone();
            showRadarParam(radarBlock);
        }
        break;
    case BOARD_VORTA:
        startRead(vortaForm);
        vortaForm->showAdvancedParam(VzDeviceTypeManager::isSgcType(p.type));
        if ((readOk = client.getVortaBoardParam(vortaBlock))) {
            readDone();
            showVortaParam(vortaBlock);
        }
        break;
    case BOARD_MAINTENANCE:
        startRead(maintenanceForm);
        if ((readOk = client.getMaintenanceBoardParam(maintenanceBlock))) {
            readDone();
            showMaintenanceParam(maintenanceBlock);
        }
        break;
    default:
        ui->pb_Import->setEnabled(!importing);
        ui->pb_Export->setEnabled(true);
        ui->groupBox_UpData->setEnabled(true);
        break;
    }
    VzMessageBox::closeBusy(busy);
    if (!readOk)
        VzMessageBox::warning(this, tr("错误"), tr("获取单板参数失败！"));

    if (hasCamera || (extended && p.cameraCount != 0)) {
        ui->pb_CameraParam->setEnabled(true);
        const int n = (extended && p.cameraCount != 0) ? p.cameraCount : 1;
        const int index = ui->cb_CameraNum->findText(hexUpper(uint(n)));
        if (index >= 0)
            ui->cb_CameraNum->setCurrentIndex(index);
        cameraDialog->showCamera(n % 9, currentDevice, true);
    }
}

void MainWindow::writeBoardParam(quint8 cmd)
{
    if (deviceCallBusy || currentDevice.ip.isEmpty())
        return;
    DeviceCallGuard guard(this);
    VzParamClient client(currentDevice.ip, currentDevice.port);
    bool accepted = false;
    switch (currentDevice.boardKind()) {
    case BOARD_RADAR:
        radarForm->getParam(&radarBlock, cmd);
        radarBlock.checkSum = quint8(VzByteTool::checkSum(reinterpret_cast<const char *>(&radarBlock),
                                                          RADARBOARDPARAM_SUM_END));
        accepted = client.setRadarBoardParam(radarBlock);
        break;
    case BOARD_VORTA:
        vortaForm->getParam(vortaBlock, cmd);
        vortaBlock.header.cmd = cmd;
        vortaBlock.checkSum = quint8(VzByteTool::checkSum(reinterpret_cast<const char *>(&vortaBlock),
                                                          VORTABOARDPARAM_SUM_END));
        accepted = client.setVortaBoardParam(vortaBlock);
        break;
    case BOARD_MAINTENANCE:
        maintenanceForm->getParam(maintenanceBlock, cmd);
        maintenanceBlock.checkSum = quint8(VzByteTool::checkSum(reinterpret_cast<const char *>(&maintenanceBlock),
                                                                MAINTENANCEBOARDPARAM_SUM_END));
        accepted = client.setMaintenanceBoardParam(maintenanceBlock);
        break;
    default:
        return;
    }
    if (accepted) {
        VzMessageBox::warning(this, tr("提示"), tr("修改单板参数成功！"));
        scheduleResearch();
    } else {
        VzMessageBox::warning(this, tr("错误"), tr("修改单板参数失败！"));
    }
}

void MainWindow::on_pb_ModifySingleBoardParameter_clicked()
{
    writeBoardParam(CMD_MODIFY_BOARD);
}

void MainWindow::on_pb_SolidifySingleBoardParameter_clicked()
{
    writeBoardParam(CMD_SOLIDIFY_BOARD);
}

void MainWindow::on_pb_CameraParam_clicked()
{
    cameraDialog->show();
}

void MainWindow::on_cb_CameraNum_currentIndexChanged(int)
{
    bool ok = false;
    const uint n = ui->cb_CameraNum->currentText().toUInt(&ok, 16);
    cameraDialog->showCamera(ok ? int(n % 9) : 0, currentDevice, false);
}

void MainWindow::sltModifyCameraChanged(bool b)
{
    ui->cb_CameraNum->setEnabled(b);
    const QString suffix = tr("_修改摄像机参数版本");
    if (b) {
        setWindowTitle(windowTitle() + suffix);
        return;
    }
    QString title = windowTitle();
    if (title.contains(suffix, Qt::CaseSensitive)) {
        title.remove(suffix, Qt::CaseSensitive);
        setWindowTitle(title);
    }
}

// -------------------------------------------------------------- upgrade

void MainWindow::on_pb_SelectFile_clicked()
{
    const QString path = VzMessageBox::getOpenFileName(this, tr("选择文件"), QString(), QStringLiteral("*.bin"));
    if (!path.isEmpty())
        ui->le_File_Path->setText(path);
}

void MainWindow::on_pb_Upgrade_clicked()
{
    if (upgradeRunning)
        return;
    const QString path = ui->le_File_Path->text();
    if (path.isEmpty()) {
        VzMessageBox::information(this, tr("信息"), tr("请选择升级固件"));
        return;
    }
    ui->pg_Upgrade->setValue(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        VzMessageBox::information(this, tr("信息"), tr("读取固件失败"));
        return;
    }
    const QByteArray head = file.read(sizeof(stFirmwareHead));
    file.close();
    stFirmwareHead firmwareHead;
    if (!stFirmwareHead::fromImage(head, firmwareHead)) {
        VzMessageBox::information(this, tr("信息"), tr("文件格式错误"));
        return;
    }
    const RespondPacketEx &p = currentDevice.packet;
    if (!imageFitsDevice(firmwareHead.devFlag, p.type, p.subType)) {
        VzMessageBox::information(this, tr("信息"), tr("设备标识不符，升级失败"));
        return;
    }
    ui->pb_Upgrade->setEnabled(false);
    ui->pb_SelectFile->setEnabled(false);
    VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    const quint16 port = types ? types->upgradePort(currentDevice.modelName(), p.subType) : DEVICE_PORT;
    upgradeThread->setParams(currentDevice.ip, port, ui->cb_NewUpdataProtocol->isChecked(),
                             ui->cb_FastUpdata->isChecked());
    upgradeThread->setFile(path);
    upgradeRunning = true;
    upgradeThread->start(QThread::InheritPriority);
    ui->lb_State->setText(QString());
}

void MainWindow::sltBurningFirmwareState(bool isFinish)
{
    // One end per upgrade: one box, one new search.
    if (!upgradeRunning)
        return;
    upgradeRunning = false;
    emit upgradeThread->sglStop();
    upgradeThread->quit();
    upgradeThread->wait();
    VzMessageBox::information(this, tr("信息"), tr("升级固件%1").arg(isFinish ? tr("成功") : tr("失败")));
    ui->pg_Upgrade->setValue(0);
    ui->pb_Upgrade->setEnabled(true);
    ui->pb_SelectFile->setEnabled(true);
    scheduleResearch();
}

void MainWindow::sltErrorState(uchar error)
{
    ui->lb_State->setText(VzFirmwareUpdaterNew::errorText(error));
}

// --------------------------------------- parameter files and device tools

void MainWindow::on_pb_add_radar_clicked()
{
}

void MainWindow::on_pb_Export_clicked()
{
}

void MainWindow::on_pb_Import_clicked()
{
}

void MainWindow::on_pb_ImportShow_clicked()
{
}

void MainWindow::sltImportFinish(int)
{
}

void MainWindow::on_pb_GetCurrentGPS_clicked()
{
}

void MainWindow::on_pb_ReadMe_clicked()
{
}

void MainWindow::on_pb_ExportDeviceInfo_clicked()
{
}

void MainWindow::on_pb_OpenSSH_clicked()
{
}

void MainWindow::on_pb_CloseSSH_clicked()
{
}

void MainWindow::sltPortChanged()
{
}

void MainWindow::on_pb_Reboot_clicked()
{
}
