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
#include <QSet>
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

// Shows a text in a line edit unless it shows it already: a field whose text
// stays keeps its cursor, selection and undo history.
void showText(QLineEdit *edit, const QString &text)
{
    if (edit->text() == text)
        return;
    if (auto *address = qobject_cast<txIpAddressEdit *>(edit))
        address->setIpAddress(text);
    else
        edit->setText(text);
}

// Shows a choice list with one current entry (the first when `current` is
// none of them); a list that shows them already is left as it is.
void showChoices(QComboBox *box, const QStringList &items, const QString &current)
{
    bool same = box->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i)
        same = box->itemText(i) == items.at(i);
    if (!same) {
        box->clear();
        box->addItems(items);
    }
    const int index = box->findText(current);
    box->setCurrentIndex(index >= 0 ? index : (items.isEmpty() ? -1 : 0));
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
    QSet<const QWidget *> kept;
    for (QWidget *field : panelFields()) {
        if (netFieldWritten(field))
            kept.insert(field);
    }
    const QString cameraBefore = ui->cb_CameraNum->currentText();
    const bool cameraEdited = shownNet.valid && cameraBefore != shownNet.cameraText;
    const bool camerasBefore = ui->pb_CameraParam->isEnabled();

    setIpv6Visible(currentDevice.isExtend);
    reshowingPanel = true;
    showDeviceInfo(currentDevice, true, kept);
    panelShowsRow = true;
    for (const QWidget *field : qAsConst(kept))
        netEdits->setEdited(field);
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

void MainWindow::showDeviceInfo(const stRadarSearchResonse &record, bool enable, const QSet<const QWidget *> &kept)
{
    // A row click marks the panel as its row's once this returns.
    panelShowsRow = false;
    ui->groupBox_Net->setEnabled(enable);
    QSpinBox *macs[6] = {ui->sb_Mac1, ui->sb_Mac2, ui->sb_Mac3, ui->sb_Mac4, ui->sb_Mac5, ui->sb_Mac6};
    // A newer block of the shown device only changes what differs: the field
    // being typed in keeps its cursor and undo history.
    if (!(enable && reshowingPanel)) {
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
    }
    ui->pb_ModifyNet->setEnabled(enable);
    ui->pb_SolidifyNet->setEnabled(enable);
    shownNet = ShownNet();
    netEdits->reset();
    if (!enable)
        return;

    // Fields the user edited keep the user's text.
    const auto show = [&kept](QLineEdit *edit, const QString &text) {
        if (!kept.contains(edit))
            showText(edit, text);
    };
    const RespondPacketEx &p = record.packet;
    show(ui->le_IPV4, Record::dottedText(p.ip));
    show(ui->le_SubNetMask, Record::dottedText(p.mask));
    show(ui->le_GateWay, Record::dottedText(p.gateway));
    for (int i = 0; i < 6; ++i) {
        macs[i]->setValue(p.mac[i]);
        setMacPrefix(macs[i]);
    }
    show(ui->le_Software_Version, Record::softwareVersionText(p));
    show(ui->le_Firmware_Version, Record::hexUpper(p.firmwareVersion));
    show(ui->le_Name, VzByteTool::fromDeviceText(p.name, DEVICE_NAME_SIZE));
    show(ui->le_SN, Record::hexUpper(p.serial));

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
    show(ui->le_DeviceIdentify, model);

    if (!kept.contains(ui->cb_TargetDataProtocolType)) {
        QStringList protocols;
        for (int k = 0; k < 3; ++k) {
            if (p.protocolMask & (1 << k))
                protocols << protocolText(k);
        }
        if (protocols.isEmpty())
            protocols << protocolText(0);
        showChoices(ui->cb_TargetDataProtocolType, protocols,
                    protocolText(p.protocol == 1 ? 1 : p.protocol == 2 ? 2 : 0));
    }
    if (!kept.contains(ui->cb_TargetDataFormat)) {
        QStringList formats;
        for (int k = 0; k < 8; ++k) {
            if (p.formatMask & (1 << k))
                formats << tr(TARGET_FORMATS[k]);
        }
        showChoices(ui->cb_TargetDataFormat, formats, tr("目标数据包%1").arg(p.format));
    }

    show(ui->le_produce, QStringLiteral("%1.%2.%3.%4")
                             .arg(Record::variantBitOf(p))
                             .arg(Record::variantOf(p))
                             .arg(Record::makerBitOf(p))
                             .arg(p.vendor, 2, 16, QLatin1Char(' ')));

    const bool ipv6 = record.isExtend;
    show(ui->le_IPV6, ipv6 ? VzByteTool::fromDeviceText(p.ipv6, sizeof(p.ipv6)) : QString());
    show(ui->le_GateWayIPV6, ipv6 ? VzByteTool::fromDeviceText(p.ipv6Gateway, sizeof(p.ipv6Gateway)) : QString());
    show(ui->le_SubNetMaskIPV6, ipv6 ? QString::number(p.ipv6PrefixLength) : QString());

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
    // The address checks look only at groups the user changed: a device's own
    // values go back as they came and never block a write of other fields.
    // Changing one field of a group checks the whole group.
    const bool ipv4Changed =
        netFieldWritten(ui->le_IPV4) || netFieldWritten(ui->le_SubNetMask) || netFieldWritten(ui->le_GateWay);
    if (ipv4Changed) {
        // A device given no address (or 0.0.0.0) can no longer be reached.
        const QString ipv4 = txIpAddressEdit::normalizeIp(ui->le_IPV4->text());
        if (ipv4.isEmpty() || ipv4 == QLatin1String("0.0.0.0")) {
            VzMessageBox::information(this, tr("提示"), tr("IPV4 地址不能为空或 0.0.0.0"));
            return;
        }
        // Nor can it be reached, or reach anything, with an address that is no
        // host of its subnet, a mask with holes or a gateway outside the subnet.
        switch (VzIpValidator::checkIpv4Host(ui->le_IPV4->text(), ui->le_SubNetMask->text(),
                                             ui->le_GateWay->text())) {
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
    }
    const bool ipv6Changed = netFieldWritten(ui->le_IPV6) || netFieldWritten(ui->le_SubNetMaskIPV6)
                             || netFieldWritten(ui->le_GateWayIPV6);
    if (currentDevice.isExtend && ipv6Changed) {
        const QString address = ui->le_IPV6->text();
        const QString gateway = ui->le_GateWayIPV6->text();
        // The texts' own rule first; then a multicast address, too many
        // groups, an IPv4 text or a prefix length that is no whole number up
        // to 128 is no device's setting either.
        const VzIpValidator::Ipv6Fault fault = !VzIpValidator::isValidIp(address) ? VzIpValidator::IPV6_BAD_ADDRESS
            : !VzIpValidator::isValidIp(gateway) ? VzIpValidator::IPV6_BAD_GATEWAY
            : VzIpValidator::checkIpv6(address, ui->le_SubNetMaskIPV6->text(), gateway);
        switch (fault) {
        case VzIpValidator::IPV6_USABLE:
            break;
        case VzIpValidator::IPV6_BAD_ADDRESS:
            VzMessageBox::information(this, tr("提示"), tr("IPV6 地址无效"));
            return;
        case VzIpValidator::IPV6_BAD_PREFIX:
            VzMessageBox::information(this, tr("提示"), tr("IPV6 前缀长度无效：须为 0 到 128 的整数"));
            return;
        case VzIpValidator::IPV6_BAD_GATEWAY:
            VzMessageBox::information(this, tr("提示"), tr("IPV6 网关无效"));
            return;
        }
    }
    // A name written as typed must be stored as typed (never "?").
    if (netFieldWritten(ui->le_Name) && !VzDeviceTextLimit::writable(this, {ui->le_Name->text()}))
        return;
    RespondPacketEx block = currentDevice.packet;
    fillNetParam(block, cmd);
    radarManager->bind(QHostAddress(ui->comboBox_IP->currentText()));
    if (currentDevice.searchType == SEARCH_TCP)
        radarManager->setTcpTarget(QHostAddress(currentDevice.ip), DEVICE_PORT);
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
