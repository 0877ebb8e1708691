#include "mainwindow.h"
#include "mainwindow_p.h"
#include "ui_mainwindow.h"

#include "transfer/vzfirmwareimage.h"
#include "transfer/vzfirmwareupdaternew.h"
#include "transfer/vzupgradethread.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzmessagebox.h"

#include <QHeaderView>

using namespace MainWindowPrivate;

namespace {

// Image flags that a device accepts besides its own type code. The camera
// page accepts only the camera's own type, and the batch page asks per row.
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

// -------------------------------------------------------------- upgrade

void MainWindow::on_pb_SelectFile_clicked()
{
    const QString path = VzMessageBox::getOpenFileName(this, tr("选择文件"), QString(), QStringLiteral("*.bin"));
    if (!path.isEmpty())
        ui->le_File_Path->setText(path);
}

void MainWindow::on_pb_Upgrade_clicked()
{
    if (upgradeRunning || refuseSharedAddress())
        return;
    const QString path = ui->le_File_Path->text();
    stFirmwareHead firmwareHead;
    if (!VzFirmwareImage::readHead(this, path, ui->pg_Upgrade,
                                   {tr("信息"), tr("请选择升级固件"), tr("读取固件失败"), tr("文件格式错误")}, firmwareHead))
        return;
    const RespondPacketEx &p = currentDevice.packet;
    if (!imageFitsDevice(firmwareHead.devFlag, p.type, p.subType)) {
        VzMessageBox::information(this, tr("信息"), tr("设备标识不符，升级失败"));
        return;
    }
    VzDeviceTypeManager *types = VzDeviceTypeManager::instance();
    const quint16 port = types ? types->upgradePort(currentDevice.modelName(), p.subType) : DEVICE_PORT;
    upgradeThread->setParams(currentDevice.ip, port, ui->cb_NewUpdataProtocol->isChecked(),
                             ui->cb_FastUpdata->isChecked());
    upgradeThread->setFile(path);
    // The batch page or a camera page may be upgrading this device already.
    QString busyDevice;
    if (!upgradeThread->claimDevice(currentDevice.port, &busyDevice)) {
        VzMessageBox::information(this, tr("信息"), VzUpgradeThread::busyText(busyDevice));
        return;
    }
    ui->pb_Upgrade->setEnabled(false);
    ui->pb_SelectFile->setEnabled(false);
    lockListDuringUpgrade(true);
    upgradeRunning = true;
    upgradeThread->start(QThread::InheritPriority);
    ui->lb_State->setText(QString());
}

// While the main window upgrades a device, the list is neither searched
// again nor sorted: the panel, the progress and the result box stay with the
// device being upgraded.
void MainWindow::lockListDuringUpgrade(bool locked)
{
    ui->pb_Dec->setEnabled(!locked);
    ui->tableWidget_RadarInfo->horizontalHeader()->setSectionsClickable(!locked);
}

void MainWindow::sltBurningFirmwareState(bool isFinish)
{
    // One end per upgrade: one box, one new search.
    if (!upgradeRunning || upgradeEnding)
        return;
    upgradeEnding = true;
    emit upgradeThread->sglStop();
    upgradeThread->quit();
    upgradeThread->wait();
    VzMessageBox::information(this, tr("信息"), tr("升级固件%1").arg(isFinish ? tr("成功") : tr("失败")));
    // Until the box is closed the upgrade's device stays on the panel.
    upgradeEnding = false;
    upgradeRunning = false;
    lockListDuringUpgrade(false);
    ui->pg_Upgrade->setValue(0);
    ui->pb_Upgrade->setEnabled(true);
    ui->pb_SelectFile->setEnabled(true);
    scheduleResearch();
}

void MainWindow::sltErrorState(uchar error)
{
    ui->lb_State->setText(VzFirmwareUpdaterNew::errorText(error));
}
