#include "mainwindow.h"
#include "mainwindow_p.h"
#include "ui_mainwindow.h"

#include "forms/vzmaintenanceboardsingleparamform.h"
#include "forms/vznormalsingleparamform.h"
#include "forms/vzvortasingleparamform.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/vzparamsetfile.h"
#include "vzRadarScanner/vzradarimportthread.h"

#include <QDir>
#include <QFile>
#include <cstring>

using namespace MainWindowPrivate;

// ------------------------------------------------------ parameter files

namespace {

const QString PARAM_FILE_FILTER = QStringLiteral("*.set");

// Asks for a parameter file and returns its bytes unscrambled; false when the
// dialog was cancelled or the file cannot be opened.
bool readParamFile(QWidget *parent, QByteArray &plain)
{
    const QString path = VzMessageBox::getOpenFileName(parent, MainWindow::tr("选择文件"), QString(), PARAM_FILE_FILTER);
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // No check looks past the longest file; a larger file is read that far.
    const QByteArray raw = file.read(VzParamSetFile::MAX_FILE_SIZE);
    file.close();
    plain = VzParamSetFile::scramble(raw, VzParamSetFile::key());
    return true;
}

// Writes the file readable by its owner only (it may hold the control-unit
// password). An existing file is left untouched when its rights cannot be
// narrowed; a file that was opened but not fully written is removed.
bool writeParamFile(const QString &path, const QByteArray &data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite)) // no truncation before the rights are set
        return false;
    if (!file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.close();
        return false;
    }
    const bool written = file.resize(0) && file.write(data) == data.size() && file.flush();
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        file.remove();
        return false;
    }
    return true;
}

QString fileErrorText(VzParamSetFile::Status status, bool shortLengthText)
{
    switch (status) {
    case VzParamSetFile::FILE_TOO_SHORT:
        return shortLengthText ? MainWindow::tr("参数文件异常!长度") : MainWindow::tr("参数文件异常!长度异常");
    case VzParamSetFile::FILE_NET_CHECKSUM:
    case VzParamSetFile::FILE_BOARD_CHECKSUM:
        return MainWindow::tr("参数文件异常!校验值异常");
    case VzParamSetFile::FILE_BOARD_LENGTH:
        return MainWindow::tr("参数文件异常!长度异常");
    case VzParamSetFile::FILE_OK:
        break;
    }
    return QString();
}

} // namespace

void MainWindow::on_pb_Export_clicked()
{
    if (deviceCallBusy || currentDevice.ip.isEmpty())
        return;
    const QString path = VzMessageBox::getSaveFileName(this, tr("选择文件"), QDir::currentPath(), PARAM_FILE_FILTER);
    if (path.isEmpty())
        return;

    // The device's network block as found, and its board block as last read
    // from or written to it; the edits in the panel and the form are not saved.
    const void *board = nullptr;
    int boardSize = 0;
    switch (currentDevice.boardKind()) {
    case BOARD_VORTA:
        board = &vortaBlock;
        boardSize = int(sizeof(vortaBlock));
        break;
    case BOARD_RADAR:
        board = &radarBlock;
        boardSize = int(sizeof(radarBlock));
        break;
    case BOARD_MAINTENANCE:
        board = &maintenanceBlock;
        boardSize = int(sizeof(maintenanceBlock));
        break;
    default:
        break;
    }
    const QByteArray data = VzParamSetFile::scramble(VzParamSetFile::compose(currentDevice.packet, board, boardSize),
                                                     VzParamSetFile::key());
    if (!writeParamFile(path, data)) {
        VzMessageBox::warning(this, tr("错误"), tr("保存失败!"));
        return;
    }
    VzMessageBox::warning(this, tr("提示"), tr("保存成功!"));
}

void MainWindow::on_pb_Import_clicked()
{
    if (deviceCallBusy || currentDevice.ip.isEmpty())
        return;
    const auto importBusy = [this]() {
        if (!importStarted && !importThread->isImporting())
            return false;
        VzMessageBox::warning(this, tr("提示"), tr("正在导入参数,请等待导入结束!"));
        return true;
    };
    if (importBusy())
        return;
    QByteArray plain;
    if (!readParamFile(this, plain))
        return;
    const VzParamSetFile::Content file = VzParamSetFile::parse(plain);
    if (file.status == VzParamSetFile::FILE_TOO_SHORT) {
        VzMessageBox::warning(this, tr("提示"), fileErrorText(file.status, true));
        return;
    }
    const QMessageBox::StandardButton answer = VzMessageBox::question(
        this, tr("提示"), tr("是否导入参数？导入参数需要重启雷达，请等待一段时间"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return;

    // Every check runs before anything is changed. The box waited in an
    // event loop: the selection and the import state are looked at again.
    if (importBusy() || deviceCallBusy || currentDevice.ip.isEmpty())
        return;
    if (file.status != VzParamSetFile::FILE_OK) {
        VzMessageBox::warning(this, tr("提示"), fileErrorText(file.status, false));
        return;
    }
    // The board part is merged into the block last read from the selected
    // device, so the file must be of the device's kind, and that block must
    // have been read since its row was clicked (a file shown since then
    // changes neither).
    if (file.kind != currentDevice.boardKind()) {
        VzMessageBox::warning(this, tr("提示"), tr("参数文件的设备类型与所选设备不符!"));
        return;
    }
    if (file.hasBoard && !boardBlockRead) {
        VzMessageBox::warning(this, tr("提示"), tr("未读取到所选设备的单板参数!"));
        return;
    }

    VzParamSetFile::mergeNet(currentDevice.packet, file.net);
    importThread->setBindIp(ui->comboBox_IP->currentText());
    importThread->setTarget(currentDevice);
    if (file.hasBoard) {
        switch (file.kind) {
        case BOARD_RADAR:
            VzParamSetFile::mergeRadar(radarBlock, file.radar);
            importThread->setRadarBoardParam(radarBlock);
            break;
        case BOARD_MAINTENANCE:
            VzParamSetFile::mergeMaintenance(maintenanceBlock, file.maintenance);
            importThread->setMaintenanceBoardParam(maintenanceBlock);
            break;
        case BOARD_VORTA:
            VzParamSetFile::mergeVorta(vortaBlock, file.vorta);
            importThread->setVortaBoardParam(vortaBlock);
            break;
        default:
            break;
        }
    }
    importStarted = true;
    ui->pb_Import->setEnabled(false);
    emit sglSatrtImport();
}

void MainWindow::sltImportFinish(int state)
{
    importStarted = false;
    QString text = tr("雷达:%1").arg(importThread->targetIp());
    switch (state) {
    case 0:
        text += tr("导入参数成功!");
        break;
    case 1:
        text += tr("网络参数导入失败!");
        break;
    case 2:
        text += tr("单板参数导入失败!");
        break;
    default:
        break;
    }
    VzMessageBox::information(this, tr("信息"), text);
    scheduleResearch();
}

void MainWindow::on_pb_ImportShow_clicked()
{
    // A row click waiting for its board block owns the forms until it returns.
    if (deviceCallBusy)
        return;
    QByteArray plain;
    if (!readParamFile(this, plain))
        return;
    const VzParamSetFile::Content file = VzParamSetFile::parse(plain);
    if (file.status != VzParamSetFile::FILE_OK || deviceCallBusy) {
        if (file.status != VzParamSetFile::FILE_OK)
            VzMessageBox::warning(this, tr("提示"), fileErrorText(file.status, false));
        return;
    }

    // The file's own record: not extended, no address; the device is not
    // contacted and the selection stays as it is.
    stRadarSearchResonse record;
    std::memcpy(&record.packet, &file.net, sizeof(file.net));
    record.isExtend = false;
    record.ip.clear();

    for (QWidget *w : {static_cast<QWidget *>(ui->label_6), static_cast<QWidget *>(ui->le_IPV6),
                       static_cast<QWidget *>(ui->label_8), static_cast<QWidget *>(ui->le_GateWayIPV6),
                       static_cast<QWidget *>(ui->label_7), static_cast<QWidget *>(ui->le_SubNetMaskIPV6)})
        w->hide();
    const bool cameras = isExtendedBlock(record.packet) && record.hasCamera();
    ui->cb_CameraNum->setVisible(cameras);
    ui->labelNet_TARGET_DATA_FORMAT_3->setVisible(cameras);
    ui->groupBox->setEnabled(false);

    switch (file.kind) {
    case BOARD_RADAR:
        vortaForm->hide();
        maintenanceForm->hide();
        radarForm->show();
        // Decoded with the layout of the file's own model.
        radarForm->setEnabled(true);
        vortaForm->setEnabled(false);
        maintenanceForm->setEnabled(false);
        radarForm->setDevice(record);
        radarForm->setParam(file.radar);
        break;
    case BOARD_VORTA:
        radarForm->hide();
        maintenanceForm->hide();
        vortaForm->show();
        vortaForm->showAdvancedParam(VzDeviceTypeManager::isSgcType(file.net.type));
        showVortaParam(file.vorta);
        break;
    case BOARD_MAINTENANCE:
        radarForm->hide();
        vortaForm->hide();
        maintenanceForm->show();
        showMaintenanceParam(file.maintenance);
        break;
    default:
        break;
    }
    // The panel shows a file, not a device: no button may reach the device
    // clicked before, whatever kind of file it is.
    ui->pb_GetCurrentGPS->setEnabled(false);
    ui->groupBox_UpData->setEnabled(false);
    showDeviceInfo(record, true);
    ui->pb_ModifyNet->setEnabled(false);
    ui->pb_SolidifyNet->setEnabled(false);
}
