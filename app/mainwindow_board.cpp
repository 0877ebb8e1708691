#include "mainwindow.h"
#include "mainwindow_p.h"
#include "ui_mainwindow.h"

#include "forms/vzcameraparamformedialog.h"
#include "forms/vzmaintenanceboardsingleparamform.h"
#include "forms/vznormalsingleparamform.h"
#include "forms/vzvortasingleparamform.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/vzboardblock.h"
#include "vzRadarScanner/vzparamclient.h"
#include "vzRadarScanner/vzradarimportthread.h"
#include "vzRadarScanner/vzsharedaddress.h"

#include <QLabel>
#include <QTableWidget>
#include <initializer_list>

using namespace MainWindowPrivate;

namespace {

// A copy of the block as read takes the form's edits, is sealed and sent.
template <typename Block, typename Form>
bool sendBoardBlock(VzParamClient &client, bool (VzParamClient::*send)(const Block &), const Block &asRead, Form *form,
                    quint8 cmd)
{
    Block block = asRead;
    form->getParam(&block, cmd);
    VzBoardBlock::seal(block, cmd);
    return (client.*send)(block);
}

// Only the form of the selected device's board kind takes input.
void enableOnly(QWidget *chosen, std::initializer_list<QWidget *> forms)
{
    for (QWidget *form : forms)
        form->setEnabled(form == chosen);
}

} // namespace

// ------------------------------------------------------ board parameters

void MainWindow::showRadarParam(stRadarBoardParam block)
{
    enableOnly(radarForm, {radarForm, vortaForm, maintenanceForm});
    ui->pb_GetCurrentGPS->setEnabled(true);
    ui->groupBox_UpData->setEnabled(true);
    radarForm->setDevice(currentDevice);
    radarForm->setParam(block);
}

void MainWindow::showVortaParam(stVortaBoardParam block)
{
    enableOnly(vortaForm, {radarForm, vortaForm, maintenanceForm});
    ui->groupBox_UpData->setEnabled(true);
    vortaForm->setParam(block);
}

void MainWindow::showMaintenanceParam(stMaintenanceBoardParam block)
{
    enableOnly(maintenanceForm, {radarForm, vortaForm, maintenanceForm});
    ui->groupBox_UpData->setEnabled(true);
    maintenanceForm->setParam(block);
}

void MainWindow::resetParamForms()
{
    enableOnly(nullptr, {radarForm, vortaForm, maintenanceForm});
    ui->groupBox->hide();
    radarForm->clearParam();
    vortaForm->clearParam();
    maintenanceForm->clearParam();
    ui->groupBox->setEnabled(false);
    ui->pb_GetCurrentGPS->setEnabled(false);
    ui->groupBox_UpData->setEnabled(false);
    ui->pb_Import->setEnabled(false);
    ui->pb_Export->setEnabled(false);
    sharedAddressLabel->hide();
    boardBlockRead = false;
}

// Board blocks, cameras, images and commands go to an address, not to a
// device: while another listed device holds the same address they could
// reach that one.
bool MainWindow::addressShared(const stRadarSearchResonse &device) const
{
    VzSharedAddress holders;
    for (const stRadarSearchResonse &other : allDevices)
        holders.add(other);
    holders.add(device);
    return holders.isShared(device);
}

// Refuses a call to the panel's device while its address is shared; the box
// opens over the window the press came from.
bool MainWindow::refuseSharedAddress(QWidget *boxParent)
{
    if (!addressShared(currentDevice))
        return false;
    VzMessageBox::warning(boxParent ? boxParent : this, tr("错误"), sharedAddressLabel->text());
    return true;
}

// The row of the shown list that holds the panel's device (same address,
// serial and MAC bytes), or -1.
int MainWindow::panelRow() const
{
    return panelShowsRow ? int(shownDevices.indexOf(currentDevice)) : -1;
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
    if (deviceCallBusy || upgradeRunning) {
        // Refused: the highlight goes back to the device the panel shows,
        // which stays the one being read or upgraded.
        syncTableSelection();
        return;
    }
    DeviceCallGuard guard(this);
    cameraReadPending = false;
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
    setIpv6Visible(currentDevice.isExtend);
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
    // Another device answers at this address: nothing of the board is asked
    // or written until the device has an address of its own.
    const bool shared = addressShared(currentDevice);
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
    if (shared)
        sharedAddressLabel->show();
    else switch (kind) {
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

    if (!shared)
        showCameras();
}

void MainWindow::setIpv6Visible(bool visible)
{
    for (QWidget *w : {static_cast<QWidget *>(ui->label_6), static_cast<QWidget *>(ui->le_IPV6),
                       static_cast<QWidget *>(ui->label_8), static_cast<QWidget *>(ui->le_GateWayIPV6),
                       static_cast<QWidget *>(ui->label_7), static_cast<QWidget *>(ui->le_SubNetMaskIPV6)})
        w->setVisible(visible);
}

// Shows and reads the panel's device's cameras (blocking, one at a time).
void MainWindow::showCameras()
{
    const RespondPacketEx &p = currentDevice.packet;
    const bool extended = isExtendedBlock(p);
    if (!currentDevice.hasCamera() && !(extended && p.cameraCount != 0))
        return;
    ui->pb_CameraParam->setEnabled(true);
    const int n = (extended && p.cameraCount != 0) ? p.cameraCount : 1;
    const int index = ui->cb_CameraNum->findText(Record::hexUpper(uint(n)));
    if (index >= 0)
        ui->cb_CameraNum->setCurrentIndex(index);
    cameraDialog->showCamera(Record::cameraPageCount(uint(n)), currentDevice, true);
}

// A newer block of the panel's device changed its cameras' count or address:
// they are read again once no other device call waits.
void MainWindow::readCamerasLater()
{
    if (deviceCallBusy) {
        cameraReadPending = true;
        return;
    }
    if (!cameraReadPending)
        return;
    cameraReadPending = false;
    if (!panelShowsRow || addressShared(currentDevice))
        return;
    DeviceCallGuard guard(this);
    showCameras();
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
    if (refuseSharedAddress())
        return;
    DeviceCallGuard guard(this);
    VzParamClient client(currentDevice.ip, currentDevice.port);
    bool accepted = false;
    // Every write starts from the block as last read: a refused write must
    // not leave its values behind for the next one. The members keep the
    // blocks as read for the next write.
    switch (currentDevice.boardKind()) {
    case BOARD_RADAR:
        accepted = sendBoardBlock(client, &VzParamClient::setRadarBoardParam, radarBlock, radarForm, cmd);
        break;
    case BOARD_VORTA:
        if (!vortaForm->textsWritable())
            return;
        accepted = sendBoardBlock(client, &VzParamClient::setVortaBoardParam, vortaBlock, vortaForm, cmd);
        break;
    case BOARD_MAINTENANCE:
        accepted = sendBoardBlock(client, &VzParamClient::setMaintenanceBoardParam, maintenanceBlock,
                                  maintenanceForm, cmd);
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
    if (reshowingPanel)
        return;
    bool ok = false;
    const uint n = ui->cb_CameraNum->currentText().toUInt(&ok, 16);
    cameraDialog->showCamera(ok ? Record::cameraPageCount(n) : 0, currentDevice, false);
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
