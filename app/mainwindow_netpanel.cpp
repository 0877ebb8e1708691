#include "mainwindow.h"
#include "mainwindow_p.h"
#include "ui_mainwindow.h"

#include "app/vzipvalidator.h"
#include "forms/vzcameraparamformedialog.h"
#include "forms/vzedittracker.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "widgets/txipaddressedit.h"
#include "widgets/vzdevicetextlimit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPair>
#include <QTimer>
#include <cstring>

using namespace MainWindowPrivate;

// ---------------------------------------------------------- detail panel

void MainWindow::sltMacChanged()
{
    if (auto *box = qobject_cast<QSpinBox *>(sender()))
        setMacPrefix(box);
}

// Typing or picking marks a field as edited (signals that only the user's
// input emits); showDeviceInfo forgets the marks.
void MainWindow::trackNetEdits()
{
    netEdits = new vzEditTracker(ui->groupBox_Net);
    for (QWidget *field : panelFields())
        netEdits->watch(field, vzEditTracker::UserInputOnly);
}

// The panel's fields that the user can edit and a write sends.
QList<QWidget *> MainWindow::panelFields() const
{
    return {ui->le_IPV4, ui->le_SubNetMask, ui->le_GateWay, ui->le_Name, ui->le_IPV6, ui->le_GateWayIPV6,
            ui->le_SubNetMaskIPV6, ui->cb_TargetDataFormat, ui->cb_TargetDataProtocolType};
}

namespace {

QString fieldText(const QWidget *field)
{
    if (auto *box = qobject_cast<const QComboBox *>(field))
        return box->currentText();
    if (auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    return QString();
}

void setFieldText(QWidget *field, const QString &text)
{
    if (auto *box = qobject_cast<QComboBox *>(field)) {
        // A choice the newer block no longer offers stays the user's.
        if (box->findText(text) < 0)
            box->addItem(text);
        box->setCurrentIndex(box->findText(text));
    } else if (auto *edit = qobject_cast<QLineEdit *>(field)) {
        edit->setText(text);
    }
}

} // namespace

// The panel's device sent a newer block (a search, a probe, a write's answer):
// every field the user has not edited since the panel showed the device takes
// the new value; an edited field keeps the user's text and stays edited, so
// the next write starts from the newer block with the user's edits on top.
// The camera pages keep what they show and read unless the count or the
// address changed; then the cameras are read again.
void MainWindow::showNewerBlock(bool addressMoved)
{
    QList<QPair<QWidget *, QString>> kept;
    for (QWidget *field : panelFields()) {
        if (netFieldWritten(field))
            kept.append({field, fieldText(field)});
    }
    const QString cameraBefore = ui->cb_CameraNum->currentText();
    const bool cameraEdited = shownNet.valid && cameraBefore != shownNet.cameraText;
    const bool camerasBefore = ui->pb_CameraParam->isEnabled();

    setIpv6Visible(currentDevice.isExtend);
    reshowingPanel = true;
    showDeviceInfo(currentDevice, true);
    panelShowsRow = true;
    for (const auto &field : qAsConst(kept)) {
        setFieldText(field.first, field.second);
        netEdits->setEdited(field.first);
    }
    if (cameraEdited)
        ui->cb_CameraNum->setCurrentText(cameraBefore);
    reshowingPanel = false;

    if (camerasBefore && (addressMoved || ui->cb_CameraNum->currentText() != cameraBefore)) {
        // Read after this answer has been taken, or after the call that waits.
        cameraReadPending = true;
        if (!deviceCallBusy)
            QTimer::singleShot(0, this, &MainWindow::readCamerasLater);
    }
}

void MainWindow::showDeviceInfo(const stRadarSearchResonse &record, bool enable)
{
    // A row click marks the panel as its row's once this returns.
    panelShowsRow = false;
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
    netEdits->reset();
    if (!enable)
        return;

    const RespondPacketEx &p = record.packet;
    ui->le_IPV4->setIpAddress(Record::dottedText(p.ip));
    ui->le_SubNetMask->setIpAddress(Record::dottedText(p.mask));
    ui->le_GateWay->setIpAddress(Record::dottedText(p.gateway));
    for (int i = 0; i < 6; ++i) {
        macs[i]->setValue(p.mac[i]);
        setMacPrefix(macs[i]);
    }
    ui->le_Software_Version->setText(Record::softwareVersionText(p));
    ui->le_Firmware_Version->setText(Record::hexUpper(p.firmwareVersion));
    ui->le_Name->setText(VzByteTool::fromDeviceText(p.name, DEVICE_NAME_SIZE));
    ui->le_SN->setText(Record::hexUpper(p.serial));

    QString model = record.modelName();
    if (isExtendedBlock(p) && record.hasCamera()) {
        ui->cb_CameraNum->show();
        ui->labelNet_TARGET_DATA_FORMAT_3->show();
        ui->cb_CameraNum->setCurrentText(p.cameraCount ? Record::hexUpper(p.cameraCount) : QStringLiteral("1"));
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
                                .arg(Record::variantBitOf(p))
                                .arg(Record::variantOf(p))
                                .arg(Record::makerBitOf(p))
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
    shownNet.cameraText = ui->cb_CameraNum->currentText();
    for (QWidget *field : panelFields())
        shownNet.texts.insert(field, fieldText(field));
}

// A field goes into a write when the user changed or edited it since the
// panel showed the device (every field when the panel showed none).
bool MainWindow::netFieldWritten(const QWidget *field) const
{
    return !shownNet.valid || fieldText(field) != shownNet.texts.value(field) || netEdits->edited(field);
}

void MainWindow::fillNetParam(RespondPacketEx &block, quint8 cmd)
{
    const bool extended = isExtendedBlock(block);
    block.header.cmd = cmd;
    block.header.dataLen = extended ? RESPOND_PACKET_EX_DATA_LEN : RESPOND_PACKET_DATA_LEN;
    ui->le_IPV4->getIpBytes(block.ip[0], block.ip[1], block.ip[2], block.ip[3]);
    ui->le_GateWay->getIpBytes(block.gateway[0], block.gateway[1], block.gateway[2], block.gateway[3]);
    ui->le_SubNetMask->getIpBytes(block.mask[0], block.mask[1], block.mask[2], block.mask[3]);

    // Fields the user did not change go back exactly as the device sent them;
    // a field the user edited is written even when it shows what was read.
    if (netFieldWritten(ui->le_Name)) {
        char field[DEVICE_NAME_SIZE];
        VzByteTool::toDeviceText(field, DEVICE_NAME_SIZE, ui->le_Name->text());
        const size_t length = std::strlen(field); // at most 39, cut between characters
        std::memcpy(block.name, field, length + 1);
    }
    const QString format = ui->cb_TargetDataFormat->currentText();
    if (!format.isEmpty()
        && netFieldWritten(ui->cb_TargetDataFormat)) {
        const QChar last = format.at(format.size() - 1);
        block.format = last.isDigit() ? quint8(last.digitValue()) : 0;
    }
    if (netFieldWritten(ui->cb_TargetDataProtocolType)) {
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
        if (netFieldWritten(ui->le_IPV6))
            VzByteTool::toDeviceText(block.ipv6, sizeof(block.ipv6), ui->le_IPV6->text(), false);
        if (netFieldWritten(ui->le_SubNetMaskIPV6))
            block.ipv6PrefixLength = ui->le_SubNetMaskIPV6->text().toUInt();
        if (netFieldWritten(ui->le_GateWayIPV6))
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
            const int c = Record::cameraPageCount(block.cameraCount);
            cameraDialog->getCameraOptions(&block, block.cameraCount == 0 ? 1 : c);
        }
    }
    stRadarSearchResonse::sealBlock(block, cmd);
}

void MainWindow::writeNetParam(quint8 cmd)
{
    if (currentDevice.ip.isEmpty() || deviceCallBusy)
        return;
    // A device given no address (or 0.0.0.0) can no longer be reached.
    const QString ipv4 = txIpAddressEdit::normalizeIp(ui->le_IPV4->text());
    if (ipv4.isEmpty() || ipv4 == QLatin1String("0.0.0.0")) {
        VzMessageBox::information(this, tr("提示"), tr("IPV4 地址不能为空或 0.0.0.0"));
        return;
    }
    // Nor can it be reached, or reach anything, with an address that is no
    // host of its subnet, a mask with holes or a gateway outside the subnet.
    switch (VzIpValidator::checkIpv4Host(ui->le_IPV4->text(), ui->le_SubNetMask->text(), ui->le_GateWay->text())) {
    case VzIpValidator::IPV4_USABLE:
        break;
    case VzIpValidator::IPV4_BAD_ADDRESS:
        VzMessageBox::information(this, tr("提示"),
                                  tr("IPV4 地址无效：须为其子网内的主机地址，不能是子网的网络地址或广播地址、0.x.x.x 或 224.0.0.0 及以上的地址"));
        return;
    case VzIpValidator::IPV4_BAD_MASK:
        VzMessageBox::information(this, tr("提示"), tr("子网掩码无效：须为连续的 1 后接连续的 0，且不能是 0.0.0.0"));
        return;
    case VzIpValidator::IPV4_BAD_GATEWAY:
        VzMessageBox::information(this, tr("提示"),
                                  tr("网关无效：须为 0.0.0.0，或 IPV4 地址所在子网内除该地址外的主机地址"));
        return;
    }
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
    // A name written as typed must be stored as typed (never "?").
    if (netFieldWritten(ui->le_Name) && !VzDeviceTextLimit::writable(this, {ui->le_Name->text()}))
        return;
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
