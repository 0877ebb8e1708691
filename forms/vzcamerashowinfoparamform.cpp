#include "vzcamerashowinfoparamform.h"
#include "ui_vzcamerashowinfoparamform.h"

#include "transfer/vzfirmwareimage.h"
#include "transfer/vzfirmwareupdaternew.h"
#include "transfer/vzupgradethread.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzmessagebox.h"
#include "vzRadarScanner/vzcamerareply.h"
#include "widgets/vzdevicetextlimit.h"
#include "widgets/vztextwidth.h"
#include "widgets/vzwheelguard.h"

#include <QPointer>
#include <cstring>

namespace {

constexpr int FOCUS_FIXED = 0; // cb_Fix: fixed focus, zoom
constexpr int FOCUS_ZOOM = 1;

// A list index for a byte value, or -1 (no selection) when the list has no item for it.
int indexFor(const QComboBox *box, int value)
{
    return value < box->count() ? value : -1;
}

} // namespace

vzCameraShowInfoParamForm::vzCameraShowInfoParamForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_vzCameraShowInfoParamForm)
{
    std::memset(&m_camera, 0, sizeof(m_camera));
    ui->setupUi(this);
    VzWheelGuard::install(this); // the wheel scrolls the page, not the values under it
    m_upgradeThread = new VzUpgradeThread;
    connect(m_upgradeThread, &VzUpgradeThread::sglDSPSendValue, ui->pg_Upgrade, &QProgressBar::setValue);
    connect(m_upgradeThread, &VzUpgradeThread::sglDSPChanged, this, &vzCameraShowInfoParamForm::sltBurningFirmwareState);
    connect(m_upgradeThread, &VzUpgradeThread::sglErrorState, this, &vzCameraShowInfoParamForm::sltErrorState);

    // The board type is one byte of the option record.
    VzDeviceTextLimit::limit(ui->le_Type, 1);
    // Each MAC box shows two hexadecimal digits whole, in any font.
    for (QSpinBox *box : {ui->sb_Mac1_Camera, ui->sb_Mac2_Camera, ui->sb_Mac3_Camera, ui->sb_Mac4_Camera,
                          ui->sb_Mac5_Camera, ui->sb_Mac6_Camera})
        VzTextWidth::fitHexDigits(box);
    // Only what the user does counts as an edit (activated and textEdited
    // are not emitted when the program sets a value).
    connect(ui->le_Type, &QLineEdit::textEdited, this, [this] { m_editedType = m_modify; });
    connect(ui->cb_Resolution, QOverload<int>::of(&QComboBox::activated), this,
            [this] { m_editedResolution = m_modify; });
    connect(ui->cb_Sersor, QOverload<int>::of(&QComboBox::activated), this, [this] { m_editedSensor = m_modify; });
    connect(ui->cb_Fix, QOverload<int>::of(&QComboBox::activated), this, &vzCameraShowInfoParamForm::onFocusChosen);
    connect(ui->cb_FixType, QOverload<int>::of(&QComboBox::activated), this,
            &vzCameraShowInfoParamForm::onFocusChosen);

    ui->pb_UpgradeCamera->setEnabled(false);
    ui->cb_NewUpdataProtocol->setEnabled(false);
    setModifyEnabled(false);
}

vzCameraShowInfoParamForm::~vzCameraShowInfoParamForm()
{
    emit m_upgradeThread->sglStop();
    m_upgradeThread->quit();
    m_upgradeThread->wait();
    m_upgradeThread->deleteLater();
    delete ui;
}

void vzCameraShowInfoParamForm::setUpgradeControls(bool enable)
{
    ui->pb_UpgradeCamera->setEnabled(enable);
    ui->cb_NewUpdataProtocol->setEnabled(enable);
}

void vzCameraShowInfoParamForm::setCameraParam(RespondPacket param, bool valid)
{
    QSpinBox *macs[6] = {ui->sb_Mac1_Camera, ui->sb_Mac2_Camera, ui->sb_Mac3_Camera,
                         ui->sb_Mac4_Camera, ui->sb_Mac5_Camera, ui->sb_Mac6_Camera};
    for (QSpinBox *box : macs) {
        box->setPrefix(QString());
        box->setValue(0);
    }
    ui->le_IPV4_Camera->clear();
    ui->le_SubNetMask_Camera->clear();
    ui->le_GateWay_Camera->clear();
    ui->le_Software_Version_Camera->clear();
    ui->le_Firmware_Version_Camera->clear();
    ui->le_Name_Camera->clear();
    ui->le_SN_Camera->clear();
    ui->le_DeviceIdentify_Camera->clear();
    setUpgradeControls(false);
    m_shownValid = false;
    if (!valid)
        return;

    const VzCameraReply::Texts texts = VzCameraReply::describe(param);
    ui->le_IPV4_Camera->setIpAddress(texts.ip);
    ui->le_SubNetMask_Camera->setIpAddress(texts.mask);
    ui->le_GateWay_Camera->setIpAddress(texts.gateway);
    for (int i = 0; i < 6; ++i) {
        macs[i]->setValue(texts.mac[i]);
        macs[i]->setPrefix(texts.mac[i] <= 15 ? QStringLiteral("0") : QString());
    }
    ui->le_Software_Version_Camera->setText(texts.softwareVersion);
    ui->le_Firmware_Version_Camera->setText(texts.firmwareVersion);
    ui->le_SN_Camera->setText(texts.serial);
    ui->le_Name_Camera->setText(texts.name);
    ui->le_DeviceIdentify_Camera->setText(texts.model);

    m_camera = param;
    m_hasKept = true;
    m_shownValid = true;
    if (m_upgrade == UpgradeIdle)
        setUpgradeControls(true);
}

void vzCameraShowInfoParamForm::setCameraOption(stCameraOption option)
{
    ui->le_Type->setText(option.boardType ? VzByteTool::fromDeviceText(&option.boardType, 1) : QString());
    ui->cb_Resolution->setCurrentIndex(indexFor(ui->cb_Resolution, option.resolution));
    ui->cb_Sersor->setCurrentIndex(indexFor(ui->cb_Sersor, option.sensor));
    if (option.focus == 0) {
        ui->cb_Fix->setCurrentIndex(FOCUS_FIXED);
    } else if (option.focus - 1 < ui->cb_FixType->count()) {
        ui->cb_Fix->setCurrentIndex(FOCUS_ZOOM);
        ui->cb_FixType->setCurrentIndex(option.focus - 1);
    } else {
        // A lens the lists do not know: nothing selected; written back as read.
        ui->cb_Fix->setCurrentIndex(-1);
        ui->cb_FixType->setCurrentIndex(-1);
    }
    ui->cb_FixType->setEnabled(m_modify && ui->cb_Fix->currentIndex() == FOCUS_ZOOM);
    m_editedType = m_editedResolution = m_editedFocus = m_editedSensor = false;
}

void vzCameraShowInfoParamForm::getCameraOption(stCameraOption *option)
{
    if (!option)
        return;
    // A device's own byte that GBK cannot read goes back as it came.
    if (m_editedType && VzByteTool::deviceTextUnstorable(ui->le_Type->text()).isEmpty()) {
        char bytes[8];
        VzByteTool::toDeviceText(bytes, int(sizeof(bytes)), ui->le_Type->text(), false);
        option->boardType = ui->le_Type->text().isEmpty() ? 0 : bytes[0];
    }
    if (m_editedResolution && ui->cb_Resolution->currentIndex() >= 0)
        option->resolution = quint8(ui->cb_Resolution->currentIndex());
    if (m_editedSensor && ui->cb_Sersor->currentIndex() >= 0)
        option->sensor = quint8(ui->cb_Sersor->currentIndex());
    if (m_editedFocus) {
        if (ui->cb_Fix->currentIndex() == FOCUS_FIXED)
            option->focus = 0;
        else if (ui->cb_Fix->currentIndex() == FOCUS_ZOOM && ui->cb_FixType->currentIndex() >= 0)
            option->focus = quint8(1 + ui->cb_FixType->currentIndex());
    }
}

void vzCameraShowInfoParamForm::onFocusChosen()
{
    if (!m_modify)
        return;
    m_editedFocus = true;
    // Zoom chosen while the focal length shows nothing: the first one.
    if (ui->cb_Fix->currentIndex() == FOCUS_ZOOM && ui->cb_FixType->currentIndex() < 0)
        ui->cb_FixType->setCurrentIndex(0);
}

void vzCameraShowInfoParamForm::setModifyEnabled(bool enable)
{
    m_modify = enable;
    ui->le_Type->setReadOnly(!enable);
    ui->cb_Fix->setEnabled(enable);
    ui->cb_Resolution->setEnabled(enable);
    ui->cb_Sersor->setEnabled(enable);
    ui->cb_FixType->setEnabled(enable && ui->cb_Fix->currentIndex() == FOCUS_ZOOM);
}

void vzCameraShowInfoParamForm::setUpgradeTarget(const QString &ip, quint16 port)
{
    m_upgradeIp = ip;
    m_upgradePort = port;
}

void vzCameraShowInfoParamForm::on_cb_Fix_currentIndexChanged(int index)
{
    ui->cb_FixType->setEnabled(m_modify && index == FOCUS_ZOOM);
}

void vzCameraShowInfoParamForm::on_pb_SelectFile_clicked()
{
    const QString path = VzMessageBox::getOpenFileName(this, tr("选择文件"), QString(), QStringLiteral("*.bin"));
    if (!path.isEmpty())
        ui->le_File_Path->setText(path);
}

void vzCameraShowInfoParamForm::on_pb_UpgradeCamera_clicked()
{
    if (m_upgrade != UpgradeIdle || !m_shownValid)
        return;
    const QString path = ui->le_File_Path->text();
    stFirmwareHead head;
    if (!VzFirmwareImage::readHead(this, path, ui->pg_Upgrade,
                                   {tr("信息"), tr("请选择升级固件"), tr("读取固件失败"), tr("文件格式错误")}, head))
        return;
    // Only the camera's own type fits; the main window's upgrade also accepts
    // the images of related models.
    if (head.devFlag != m_camera.type) {
        VzMessageBox::information(this, tr("信息"), tr("设备标识不符，升级失败"));
        return;
    }
    // The boxes above wait in nested event loops: check again before starting.
    if (m_upgrade != UpgradeIdle || !m_shownValid)
        return;
    // The radar's address may have become another device's since the
    // cameras were read (the gate refuses then); and the radar, or another
    // of its cameras, may be being upgraded already: one upgrade per address.
    if (m_upgradeGate && !m_upgradeGate(this))
        return;
    m_upgradeThread->setParams(m_upgradeIp, m_upgradePort, ui->cb_NewUpdataProtocol->isChecked(), true);
    m_upgradeThread->setFile(path);
    QString busyDevice;
    if (!m_upgradeThread->claimDevice(m_upgradePort, &busyDevice)) {
        VzMessageBox::information(this, tr("信息"), VzUpgradeThread::busyText(busyDevice));
        return;
    }
    setUpgradeControls(false);
    ui->pb_SelectFile->setEnabled(false);
    m_upgrade = UpgradeRunning;
    m_upgradeThread->start();
    ui->lb_State->setText(QString());
}

void vzCameraShowInfoParamForm::sltBurningFirmwareState(bool isFinish)
{
    // One end per upgrade: a repeated or late end signal changes nothing.
    if (m_upgrade != UpgradeRunning)
        return;
    m_upgrade = UpgradeEnding;
    emit m_upgradeThread->sglStop();
    m_upgradeThread->quit();
    m_upgradeThread->wait();
    QPointer<vzCameraShowInfoParamForm> self(this);
    VzMessageBox::information(this, tr("信息"), tr("升级固件%1").arg(isFinish ? tr("成功") : tr("超时")));
    if (!self)
        return;
    ui->pg_Upgrade->setValue(0);
    m_upgrade = UpgradeIdle;
    ui->pb_SelectFile->setEnabled(true);
    // The dialog may have cleared the page meanwhile: upgrade only a camera shown.
    setUpgradeControls(m_shownValid);
}

void vzCameraShowInfoParamForm::sltErrorState(uchar error)
{
    ui->lb_State->setText(VzFirmwareUpdaterNew::errorText(error));
}
