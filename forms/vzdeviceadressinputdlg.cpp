/*
 * Collects a list of device addresses and a TCP port in a dialog. setAddressList() pre-fills the
 * text and the spin box. After exec() the caller reads addressList() and port(). port() changes
 * only when OK is pressed, so a cancelled dialog keeps the earlier value.
 */
#include "vzdeviceadressinputdlg.h"
#include "ui_vzdeviceadressinputdlg.h"

#include "vzBaseTool/stframeheader.h"

// The member initializer list overrides the in-class default of acceptedPort, so port() starts at
// DEVICE_PORT.
VzDeviceAdressInputDlg::VzDeviceAdressInputDlg(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_VzDeviceAdressInputDlg)
    , acceptedPort(DEVICE_PORT)
{
    ui->setupUi(this);
    ui->spinBox_port->setValue(DEVICE_PORT);
}

VzDeviceAdressInputDlg::~VzDeviceAdressInputDlg()
{
    delete ui;
}

void VzDeviceAdressInputDlg::setAddressList(const QStringList &addresses, quint16 port)
{
    ui->spinBox_port->setValue(port);
    for (const QString &address : addresses)
        ui->plainTextEdit->appendPlainText(address);
}

QStringList VzDeviceAdressInputDlg::addressList() const
{
    return ui->plainTextEdit->toPlainText().split(QLatin1Char('\n'), Qt::KeepEmptyParts);
}

void VzDeviceAdressInputDlg::on_pushButton_Ok_clicked()
{
    acceptedPort = quint16(ui->spinBox_port->value());
    accept();
}

void VzDeviceAdressInputDlg::on_pushButton_Cancel_clicked()
{
    reject();
}
