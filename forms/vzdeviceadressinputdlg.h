#ifndef VZDEVICEADRESSINPUTDLG_H
#define VZDEVICEADRESSINPUTDLG_H

#include <QDialog>
#include <QStringList>

class Ui_VzDeviceAdressInputDlg;

// Takes the addresses of devices that a broadcast search cannot reach, one
// per line, and the TCP port to probe them on. It only collects the text: the
// caller checks the lines.
class VzDeviceAdressInputDlg : public QDialog
{
    Q_OBJECT
public:
    explicit VzDeviceAdressInputDlg(QWidget *parent = nullptr);
    ~VzDeviceAdressInputDlg() override;

    // Appends each address as one more line and shows the port.
    void setAddressList(const QStringList &addresses, quint16 port);
    // The whole text split at each line break; nothing trimmed or dropped.
    QStringList addressList() const;
    // The port stored by the last confirmation.
    quint16 port() const { return acceptedPort; }

private slots:
    void on_pushButton_Ok_clicked();
    void on_pushButton_Cancel_clicked();

private:
    Ui_VzDeviceAdressInputDlg *ui;
    quint16 acceptedPort = 4001;
};

#endif // VZDEVICEADRESSINPUTDLG_H
