#include "mainwindow.h"
#include "mainwindow_p.h"
#include "ui_mainwindow.h"

#include "forms/vzcameraparamformedialog.h"
#include "forms/vzmaintenanceboardsingleparamform.h"
#include "forms/vznormalsingleparamform.h"
#include "forms/vzvortasingleparamform.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/vzparamclient.h"
#include "vzRadarScanner/vzradarimportthread.h"

#include <QTableWidget>
#include <cstring>

using namespace MainWindowPrivate;

// ------------------------------------------------------ board parameters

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
    boardBlockRead = false;
}

// The row of the shown list that holds the panel's device (same address,
// serial and MAC bytes), or -1.
int MainWindow::panelRow() const
{
    if (!panelShowsRow)
        return -1;
    const quint8 *mac = bytesOf(currentDevice.packet) + 40;
    for (int row = 0; row < shownDevices.size(); ++row) {
        const stRadarSearchResonse &dev = shownDevices.at(row);
        if (dev.ip == currentDevice.ip && dev.packet.serial == currentDevice.packet.serial
            && std::memcmp(bytesOf(dev.packet) + 40, mac, 8) == 0)
            return row;
    }
    return -1;
}

// The table's selection marks the device the panel shows, and nothing when
// the panel shows none.
void MainWindow::syncTableSelection()
{
    QTableWidget *table = ui->tableWidget_RadarInfo;
    const int row = panelRow();
    if (row < 0) {
        table->clearSelection();
        table->setCurrentCell(-1, -1);
        return;
    }
    if (table->currentRow() != row || table->selectionModel()->selectedRows().size() != 1)
        table->setCurrentCell(row, qMax(0, table->currentColumn()));
}

void MainWindow::on_tableWidget_RadarInfo_cellClicked(int row, int)
{
    if (deviceCallBusy) {
        // Refused: the highlight goes back to the device the panel shows.
        syncTableSelection();
        return;
    }
    DeviceCallGuard guard(this);
    // The user may close the box while the read waits; the guarded pointer
    // then turns null and closeBusy leaves it alone.
    const QPointer<QMessageBox> busy = VzMessageBox::openBusy(this, tr("提示"), tr("正在获取单板参数,请稍后..."));
    ui->pg_Upgrade->setValue(0);
    // GPS results belong to the device they were read from.
    clearGpsFields();
    if (row < 0 || row >= shownDevices.size()) {
        showDeviceInfo(currentDevice, false);
        syncTableSelection();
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
    panelShowsRow = true;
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
        boardBlockRead = true;
        ui->groupBox->setEnabled(true);
        ui->pb_Import->setEnabled(!importing);
        ui->pb_Export->setEnabled(true);
    };
    switch (kind) {
    case BOARD_RADAR: {
        startRead(radarForm);
        stRadarBoardParam read;
        if ((readOk = client.getRadarBoardParam(read))) {
            radarBlock = read; // kept as read: every write starts from it
            readDone();
            showRadarParam(radarBlock);
        }
        break;
    }
    case BOARD_VORTA: {
        startRead(vortaForm);
        vortaForm->showAdvancedParam(VzDeviceTypeManager::isSgcType(p.type));
        // Only a whole, checked block becomes the one writes start from.
        stVortaBoardParam read;
        if ((readOk = client.getVortaBoardParam(read))) {
            vortaBlock = read;
            readDone();
            showVortaParam(vortaBlock);
        }
        break;
    }
    case BOARD_MAINTENANCE: {
        startRead(maintenanceForm);
        stMaintenanceBoardParam read;
        if ((readOk = client.getMaintenanceBoardParam(read))) {
            maintenanceBlock = read;
            readDone();
            showMaintenanceParam(maintenanceBlock);
        }
        break;
    }
    default:
        ui->pb_Import->setEnabled(!importing);
        ui->pb_Export->setEnabled(true);
        ui->groupBox_UpData->setEnabled(true);
        break;
    }
    VzMessageBox::closeBusy(busy);
    // A list rebuilt while the read waited lost the highlight.
    syncTableSelection();
    if (!readOk)
        VzMessageBox::warning(this, tr("错误"), tr("获取单板参数失败！"));

    if (hasCamera || (extended && p.cameraCount != 0)) {
        ui->pb_CameraParam->setEnabled(true);
        const int n = (extended && p.cameraCount != 0) ? p.cameraCount : 1;
        const int index = ui->cb_CameraNum->findText(hexUpper(uint(n)));
        if (index >= 0)
            ui->cb_CameraNum->setCurrentIndex(index);
        cameraDialog->showCamera(n % CAMERA_COUNT_CODES, currentDevice, true);
    }
}

// An import into the selected device runs: its board block is the one merged
// from the file, which the form does not show.
bool MainWindow::importTargetsSelection() const
{
    return (importStarted || importThread->isImporting()) && importThread->targetIp() == currentDevice.ip;
}

void MainWindow::writeBoardParam(quint8 cmd)
{
    if (deviceCallBusy || currentDevice.ip.isEmpty())
        return;
    if (importTargetsSelection()) {
        VzMessageBox::warning(this, tr("提示"), tr("正在导入参数,请等待导入结束!"));
        return;
    }
    DeviceCallGuard guard(this);
    VzParamClient client(currentDevice.ip, currentDevice.port);
    bool accepted = false;
    switch (currentDevice.boardKind()) {
    case BOARD_RADAR: {
        // Every write starts from the block as last read: a refused write must
        // not leave its values behind for the next one.
        stRadarBoardParam block = radarBlock;
        radarForm->getParam(&block, cmd);
        block.checkSum = quint8(VzByteTool::checkSum(reinterpret_cast<const char *>(&block), RADARBOARDPARAM_SUM_END));
        accepted = client.setRadarBoardParam(block);
        break;
    }
    case BOARD_VORTA: {
        // Starts from the block as last read; the member keeps it for the
        // next write.
        stVortaBoardParam block = vortaBlock;
        vortaForm->getParam(&block, cmd);
        block.header.cmd = cmd;
        block.checkSum = quint8(VzByteTool::checkSum(reinterpret_cast<const char *>(&block), VORTABOARDPARAM_SUM_END));
        accepted = client.setVortaBoardParam(block);
        break;
    }
    case BOARD_MAINTENANCE: {
        stMaintenanceBoardParam block = maintenanceBlock;
        maintenanceForm->getParam(&block, cmd);
        block.checkSum = quint8(VzByteTool::checkSum(reinterpret_cast<const char *>(&block),
                                                     MAINTENANCEBOARDPARAM_SUM_END));
        accepted = client.setMaintenanceBoardParam(block);
        break;
    }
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
    cameraDialog->showCamera(ok ? int(n % CAMERA_COUNT_CODES) : 0, currentDevice, false);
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
