/*
 * Moves one control-unit board block between a stVortaBoardParam and the form's widgets. setParam
 * fills every widget inside a vzEditTracker::Loading scope and then resets the tracker, so the
 * loaded values become the starting point. getParam writes back only the fields whose widget the
 * tracker reports as edited and leaves every other byte of the caller's block as it is. The
 * expected order is setParam (or clearParam), then user edits, optionally textsWritable, then
 * getParam on the block that was loaded. Helpers in the anonymous namespace turn IP bytes into
 * text, clamp wide integers for spin boxes and hide nested layouts.
 */
#include "vzvortasingleparamform.h"
#include "ui_vzvortasingleparamform.h"

#include "vzedittracker.h"
#include "widgets/vzdevicetextlimit.h"
#include "widgets/vzwheelguard.h"

#include <QDateTime>
#include <QTimer>
#include <type_traits>

namespace {

// Period at which the current time is copied into the unit's time field while the synchronise box
// is checked.
constexpr int CLOCK_INTERVAL_MS = 1000;
// Grid rows from this index onwards are the advanced rows that showAdvancedParam toggles; rows
// above it always stay visible.
constexpr int FIRST_ADVANCED_ROW = 8;

// Bus-priority parity, in the order of its list.
const quint8 BUS_PARITY[] = {'O', 'E', 'N'};

QString ipText(const quint8 (&ip)[4])
{
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

// Writes in place into the block's field; getParam calls it only for address edits the tracker
// reports as edited.
void readIp(const txIpAddressEdit *edit, quint8 (&ip)[4])
{
    // A text without four parts leaves the bytes as they are.
    edit->getIpBytes(ip[0], ip[1], ip[2], ip[3]);
}

// Spin boxes clamp what they cannot show.
int spinValue(qint64 value)
{
    // Block values are unsigned 32-bit, but a spin box holds int: 4294967295 becomes 2147483647
    // here instead of wrapping to -1 in the cast.
    return int(qBound<qint64>(0, value, 0x7FFFFFFF));
}

// Recurses into nested layouts. Spacer items have neither a widget nor a layout, so they are
// skipped.
void setVisibleAll(QLayout *layout, bool show)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (QWidget *widget = item->widget())
            widget->setVisible(show);
        else if (QLayout *inner = item->layout())
            setVisibleAll(inner, show);
    }
}

} // namespace

vzVORTASingleParamForm::vzVORTASingleParamForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_vzVORTASingleParamForm)
{
    ui->setupUi(this);
    VzWheelGuard::install(this); // the wheel scrolls the page, not the values under it
    m_clockTimer = new QTimer(this);
    connect(m_clockTimer, &QTimer::timeout, this, &vzVORTASingleParamForm::sltSysTimeout);

    // The password is a secret: its digits never show on screen.
    for (QSpinBox *digit : {ui->sb_VORTAPassWord_1, ui->sb_VORTAPassWord_2, ui->sb_VORTAPassWord_3,
                            ui->sb_VORTAPassWord_4}) {
        // findChild returns the spin box's inner line editor; if there is none, that digit stays
        // readable.
        if (auto *edit = digit->findChild<QLineEdit *>())
            edit->setEchoMode(QLineEdit::Password);
    }
    // Sets the digits' enabled state from the password box's initial state before any block is
    // loaded.
    on_cb_SetPassWord_clicked();
    // Each text holds what its field of the block stores (with its NUL).
    for (QLineEdit *edit : {ui->lineEdit_Platfom_Main_Address, ui->lineEdit_Platfom_Second_Address,
                            ui->lineEdit_ntp_sever_addr})
        VzDeviceTextLimit::limit(edit, VORTA_TEXT_SIZE - 1);

    // The tracker only watches the widgets editableWidgets returns, and getParam writes only
    // watched widgets. So le_busIP and dte_VortaTime, which are not in the list, never write back.
    m_edits = new vzEditTracker(this);
    for (QWidget *widget : editableWidgets())
        m_edits->watch(widget);
}

vzVORTASingleParamForm::~vzVORTASingleParamForm()
{
    delete ui;
}

// A field added to getParam also needs its widget here, or it will never count as edited and never
// be written.
QList<QWidget *> vzVORTASingleParamForm::editableWidgets() const
{
    return {
        ui->lineEdit_IPInside, ui->lineEdit_SUBNETMASKInSide, ui->lineEdit_GATEWAYInside,
        ui->lineEdit_Platfom_Main_Address, ui->spinBox__platform_Main_Port,
        ui->lineEdit_Platfom_Second_Address, ui->spinBox__platform_Second_Port,
        ui->lineEdit_Platfom_configServer_Address, ui->spinBox__platform_configServer_Port,
        ui->lineEdit_Trafficlight_ALgo_Main_Address, ui->spinBox__Trafficlight_Algo_Main_Port,
        ui->lineEdit_Trafficlight_Algo_Second_Address, ui->spinBox__Trafficlight_Algo_Second_Port,
        ui->lineEdit_ntp_sever_addr,
        ui->cb_VortaNtp, ui->cb_ErrorCheck, ui->cb_RedClose, ui->cb_YellowMode, ui->cb_GreenClase,
        ui->cb_GreenRedClash,
        ui->cb_ErrorCheckMode, ui->cb_SetPassWord,
        ui->sb_VORTAPassWord_1, ui->sb_VORTAPassWord_2, ui->sb_VORTAPassWord_3, ui->sb_VORTAPassWord_4,
        ui->sb_ElectThread, ui->sb_ChannelErrorNum, ui->sb_HitchCount, ui->cb_HitchMode,
        ui->cb_greenClashCheckDo, ui->cb_redGreenClashCheckDo, ui->cb_redLightCloseDo,
        ui->cb_greenErrorCheckDo, ui->cb_yellowErrorCheckDo, ui->cb_redErrorCheckDo,
        ui->cb_busCommunicationMode, ui->cb_busCheck, ui->sb_busPort, ui->cb_busDataBit, ui->cb_busBaudRate,
        ui->sb_busMaxTime, ui->cb_busStopBit, ui->sb_ConfigDelay,
    };
}

void vzVORTASingleParamForm::setParam(stVortaBoardParam param)
{
    {
        vzEditTracker::Loading loading(m_edits);
        ui->lineEdit_IPInside->setIpAddress(ipText(param.innerIp));
        ui->lineEdit_SUBNETMASKInSide->setIpAddress(ipText(param.innerSubnetMask));
        ui->lineEdit_GATEWAYInside->setIpAddress(ipText(param.innerGateway));

        ui->lineEdit_Platfom_Main_Address->setText(stVortaBoardParam::readText(param.platformMainAddress));
        // Ports go through spinValue so an out-of-range stored value cannot turn negative.
        ui->spinBox__platform_Main_Port->setValue(spinValue(param.platformMainPort));
        ui->lineEdit_Platfom_Second_Address->setText(stVortaBoardParam::readText(param.platformBackupAddress));
        ui->spinBox__platform_Second_Port->setValue(spinValue(param.platformBackupPort));

        ui->lineEdit_Trafficlight_ALgo_Main_Address->setIpAddress(ipText(param.algoMainAddress));
        ui->spinBox__Trafficlight_Algo_Main_Port->setValue(spinValue(param.algoMainPort));
        ui->lineEdit_Trafficlight_Algo_Second_Address->setIpAddress(ipText(param.algoBackupAddress));
        ui->spinBox__Trafficlight_Algo_Second_Port->setValue(spinValue(param.algoBackupPort));
        ui->lineEdit_Platfom_configServer_Address->setIpAddress(ipText(param.configServerAddress));
        ui->spinBox__platform_configServer_Port->setValue(spinValue(param.configServerPort));

        ui->lineEdit_ntp_sever_addr->setText(stVortaBoardParam::readText(param.ntpServerAddress));

        // An invalid date in the block leaves the shown time unchanged.
        const QDateTime time = param.vortaTime.toDateTime();
        if (time.isValid())
            ui->dte_VortaTime->setDateTime(time);

        // The NTP switch treats any non-zero byte as on, while the switches below count only
        // exactly 1 as on; for example, 2 shows NTP as on but a switch as off.
        ui->cb_VortaNtp->setChecked(param.ntpEnable != 0);

        // The password counts as set only when all four digits are non-zero. {3,0,5,7} shows
        // unchecked with the digits at 1,1,1,1.
        const bool hasPassword = param.password[0] != 0 && param.password[1] != 0 && param.password[2] != 0
                                 && param.password[3] != 0;
        ui->cb_SetPassWord->setChecked(hasPassword);
        ui->sb_VORTAPassWord_1->setValue(hasPassword ? param.password[0] : 1);
        ui->sb_VORTAPassWord_2->setValue(hasPassword ? param.password[1] : 1);
        ui->sb_VORTAPassWord_3->setValue(hasPassword ? param.password[2] : 1);
        ui->sb_VORTAPassWord_4->setValue(hasPassword ? param.password[3] : 1);
        // setChecked does not emit clicked, so the digits' enabled state is updated by hand.
        on_cb_SetPassWord_clicked();

        ui->cb_RedClose->setChecked(param.redLightOffEnable == 1);
        ui->cb_ErrorCheck->setChecked(param.errorCheckEnable == 1);
        ui->cb_GreenClase->setChecked(param.greenConflictEnable == 1);
        ui->cb_YellowMode->setChecked(param.yellowFlashEnable == 1);
        ui->cb_GreenRedClash->setChecked(param.redGreenConflictEnable == 1);

        // Modes are stored starting at 1, while the list starts at 0. A stored 1 selects the first
        // item; a stored 0 gives -1 and clears the selection.
        ui->cb_ErrorCheckMode->setCurrentIndex(int(param.errorCheckMode) - 1);
        ui->sb_ElectThread->setValue(param.currentThreshold);
        ui->sb_ChannelErrorNum->setValue(param.detectorErrorNum);
        ui->sb_HitchCount->setValue(param.faultCheckCount);
        ui->cb_HitchMode->setCurrentIndex(int(param.faultAction) - 1);

        ui->le_lightBroadVersion->setText(param.lightBoardVersionText());

        // Action fields are stored starting at 0, so they map to the list index directly, unlike
        // the mode fields above.
        ui->cb_greenClashCheckDo->setCurrentIndex(param.greenConflictAction);
        ui->cb_redGreenClashCheckDo->setCurrentIndex(param.redGreenConflictAction);
        ui->cb_redLightCloseDo->setCurrentIndex(param.redLightOffAction);
        ui->cb_greenErrorCheckDo->setCurrentIndex(param.greenFaultAction);
        ui->cb_yellowErrorCheckDo->setCurrentIndex(param.yellowFaultAction);
        ui->cb_redErrorCheckDo->setCurrentIndex(param.redFaultAction);

        ui->cb_busCommunicationMode->setCurrentIndex(int(param.busCommMode) - 1);
        // The last matching table entry wins, and an unknown byte selects index 0; for example,
        // 'E' selects 1.
        int parity = 0;
        for (int i = 0; i < 3; ++i) {
            if (param.busParity == BUS_PARITY[i])
                parity = i;
        }
        ui->cb_busCheck->setCurrentIndex(parity);

        // Shown only: le_busIP is not watched, so getParam never writes the bus IP back.
        ui->le_busIP->setIpAddress(ipText(param.busIp));
        ui->sb_busPort->setValue(spinValue(param.busPort));

        // Lists of plain numbers: selected by text; an unknown value leaves
        // the selection as it is.
        const auto selectNumber = [](QComboBox *box, quint32 value) {
            // Matched by the item's text; for example, busBaudRate 9600 selects the item "9600" if
            // the list has one.
            const int index = box->findText(QString::number(value));
            if (index >= 0)
                box->setCurrentIndex(index);
        };
        selectNumber(ui->cb_busBaudRate, param.busBaudRate);
        selectNumber(ui->cb_busDataBit, param.busDataBits);
        selectNumber(ui->cb_busStopBit, param.busStopBits);

        ui->sb_busMaxTime->setValue(param.busMaxTime);
        ui->sb_ConfigDelay->setValue(param.configDelay);
    }
    // After this reset, only changes the user makes from now on count as edits.
    m_edits->reset();
}

bool vzVORTASingleParamForm::textsWritable()
{
    // Only edited texts are checked, because unedited ones go back as the bytes that were read.
    QStringList written;
    for (const QLineEdit *edit : {ui->lineEdit_Platfom_Main_Address, ui->lineEdit_Platfom_Second_Address,
                                  ui->lineEdit_ntp_sever_addr}) {
        if (m_edits->edited(edit))
            written << edit->text();
    }
    return VzDeviceTextLimit::writable(this, written);
}

void vzVORTASingleParamForm::getParam(stVortaBoardParam *param, quint8 cmd)
{
    // A null block is ignored, and the command byte is left unset too.
    if (!param)
        return;
    // The command byte is set even when nothing was edited.
    param->header.cmd = cmd;

    // Every helper below checks the edit state first, so an unedited widget leaves its block bytes
    // untouched, including values it could not show.
    const auto edited = [this](const QWidget *widget) { return m_edits->edited(widget); };
    const auto ip = [&](const txIpAddressEdit *edit, quint8 (&field)[4]) {
        if (edited(edit))
            readIp(edit, field);
    };
    // writeText encodes the edited text into the block's fixed-size character field.
    const auto text = [&](const QLineEdit *edit, char (&field)[VORTA_TEXT_SIZE]) {
        if (edited(edit))
            stVortaBoardParam::writeText(field, edit->text());
    };
    const auto port = [&](const QSpinBox *box, quint32 &field) {
        if (edited(box))
            field = quint32(box->value());
    };
    const auto byte = [&](const QSpinBox *box, quint8 &field) {
        if (edited(box))
            field = quint8(box->value());
    };
    const auto onOff = [&](const QCheckBox *box, quint8 &field) {
        if (edited(box))
            field = box->isChecked() ? 1 : 0;
    };
    // A list without a current item has index -1: stored as index + 1 it
    // becomes 0, stored as the index 0xFF.
    const auto listPlusOne = [&](const QComboBox *box, quint8 &field) {
        if (edited(box))
            field = quint8(box->currentIndex() + 1);
    };
    const auto list = [&](const QComboBox *box, quint8 &field) {
        if (edited(box))
            field = quint8(box->currentIndex());
    };
    // The field's type is deduced, so this one helper serves fields of different widths. The value
    // is cast to that type.
    const auto number = [&](const QComboBox *box, auto &field) {
        bool ok = false;
        // The text is parsed before the edit check, but it is stored only when the widget was
        // edited and the text is a number; text that does not parse leaves the field.
        const uint value = box->currentText().toUInt(&ok);
        if (edited(box) && ok)
            field = std::remove_reference_t<decltype(field)>(value);
    };

    ip(ui->lineEdit_IPInside, param->innerIp);
    ip(ui->lineEdit_SUBNETMASKInSide, param->innerSubnetMask);
    ip(ui->lineEdit_GATEWAYInside, param->innerGateway);

    text(ui->lineEdit_Platfom_Main_Address, param->platformMainAddress);
    port(ui->spinBox__platform_Main_Port, param->platformMainPort);
    text(ui->lineEdit_Platfom_Second_Address, param->platformBackupAddress);
    port(ui->spinBox__platform_Second_Port, param->platformBackupPort);

    ip(ui->lineEdit_Trafficlight_ALgo_Main_Address, param->algoMainAddress);
    port(ui->spinBox__Trafficlight_Algo_Main_Port, param->algoMainPort);
    ip(ui->lineEdit_Trafficlight_Algo_Second_Address, param->algoBackupAddress);
    port(ui->spinBox__Trafficlight_Algo_Second_Port, param->algoBackupPort);
    ip(ui->lineEdit_Platfom_configServer_Address, param->configServerAddress);
    port(ui->spinBox__platform_configServer_Port, param->configServerPort);

    text(ui->lineEdit_ntp_sever_addr, param->ntpServerAddress);

    onOff(ui->cb_VortaNtp, param->ntpEnable);

    // The password goes back as read unless the user switched it on or off
    // or entered a digit.
    const QSpinBox *digits[] = {ui->sb_VORTAPassWord_1, ui->sb_VORTAPassWord_2, ui->sb_VORTAPassWord_3,
                                ui->sb_VORTAPassWord_4};
    // Switching the box on or off writes all four bytes: the digits when on, zeros when off. Zeros
    // read back in setParam as "no password".
    if (edited(ui->cb_SetPassWord)) {
        const bool set = ui->cb_SetPassWord->isChecked();
        for (int i = 0; i < 4; ++i)
            param->password[i] = set ? quint8(digits[i]->value()) : 0;
    } else if (ui->cb_SetPassWord->isChecked()) {
        for (int i = 0; i < 4; ++i)
            byte(digits[i], param->password[i]);
    }

    onOff(ui->cb_RedClose, param->redLightOffEnable);
    onOff(ui->cb_ErrorCheck, param->errorCheckEnable);
    onOff(ui->cb_GreenClase, param->greenConflictEnable);
    onOff(ui->cb_YellowMode, param->yellowFlashEnable);
    onOff(ui->cb_GreenRedClash, param->redGreenConflictEnable);

    listPlusOne(ui->cb_ErrorCheckMode, param->errorCheckMode);
    // The threshold field is 16 bits wide, so it needs its own cast instead of the byte helper.
    if (edited(ui->sb_ElectThread))
        param->currentThreshold = quint16(ui->sb_ElectThread->value());
    byte(ui->sb_ChannelErrorNum, param->detectorErrorNum);
    byte(ui->sb_HitchCount, param->faultCheckCount);
    listPlusOne(ui->cb_HitchMode, param->faultAction);

    // The lamp-driver board version and the bus-priority address are
    // read-only: their bytes stay as they are.

    list(ui->cb_greenClashCheckDo, param->greenConflictAction);
    list(ui->cb_redGreenClashCheckDo, param->redGreenConflictAction);
    list(ui->cb_redLightCloseDo, param->redLightOffAction);
    list(ui->cb_greenErrorCheckDo, param->greenFaultAction);
    list(ui->cb_yellowErrorCheckDo, param->yellowFaultAction);
    list(ui->cb_redErrorCheckDo, param->redFaultAction);

    listPlusOne(ui->cb_busCommunicationMode, param->busCommMode);
    // Only indexes 0 to 2 map to a parity byte. With no current item (-1) the stored byte is kept.
    const int parity = ui->cb_busCheck->currentIndex();
    if (edited(ui->cb_busCheck) && parity >= 0 && parity < 3)
        param->busParity = BUS_PARITY[parity];
    port(ui->sb_busPort, param->busPort);
    // Baud rate, data bits and stop bits come from the item text, not the item's position.
    number(ui->cb_busBaudRate, param->busBaudRate);
    number(ui->cb_busDataBit, param->busDataBits);
    number(ui->cb_busStopBit, param->busStopBits);
    byte(ui->sb_busMaxTime, param->busMaxTime);
    byte(ui->sb_ConfigDelay, param->configDelay);
    // vortaTime is shown only: bytes 112..119 stay as they are.
}

void vzVORTASingleParamForm::clearParam()
{
    {
        vzEditTracker::Loading loading(m_edits);
        m_clockTimer->stop();
        // The address edits are cast to QLineEdit so that all entries of the initializer list
        // share one type.
        for (QLineEdit *edit : {static_cast<QLineEdit *>(ui->lineEdit_IPInside),
                                static_cast<QLineEdit *>(ui->lineEdit_SUBNETMASKInSide),
                                static_cast<QLineEdit *>(ui->lineEdit_GATEWAYInside),
                                ui->lineEdit_Platfom_Main_Address, ui->lineEdit_Platfom_Second_Address,
                                ui->lineEdit_ntp_sever_addr,
                                static_cast<QLineEdit *>(ui->lineEdit_Trafficlight_ALgo_Main_Address),
                                static_cast<QLineEdit *>(ui->lineEdit_Trafficlight_Algo_Second_Address),
                                static_cast<QLineEdit *>(ui->lineEdit_Platfom_configServer_Address)})
            edit->clear();
        // Inside the Loading scope, so this time does not count as a user edit.
        ui->dte_VortaTime->setDateTime(QDateTime::currentDateTime());
        for (QSpinBox *box : {ui->spinBox__platform_Main_Port, ui->spinBox__platform_Second_Port,
                              ui->spinBox__platform_configServer_Port, ui->spinBox__Trafficlight_Algo_Main_Port,
                              ui->spinBox__Trafficlight_Algo_Second_Port})
            box->setValue(0); // the minimum makes it 1
        ui->chb_SynchronizeSystem_Time->setChecked(false);
    }
    // The cleared values become the starting point for edit tracking, just as after setParam.
    m_edits->reset();
}

void vzVORTASingleParamForm::showAdvancedParam(bool show)
{
    QGridLayout *grid = ui->gridLayout;
    for (int row = FIRST_ADVANCED_ROW; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            // Empty cells return null and are skipped. Nested layouts have their widgets toggled
            // recursively.
            QLayoutItem *cell = grid->itemAtPosition(row, column);
            if (!cell)
                continue;
            if (QWidget *widget = cell->widget())
                widget->setVisible(show);
            else if (QLayout *layout = cell->layout())
                setVisibleAll(layout, show);
        }
    }
}

void vzVORTASingleParamForm::on_chb_SynchronizeSystem_Time_clicked(bool checked)
{
    // The timer keeps overwriting dte_VortaTime every second until the box is unchecked.
    if (checked)
        m_clockTimer->start(CLOCK_INTERVAL_MS);
    else
        m_clockTimer->stop();
}

void vzVORTASingleParamForm::sltSysTimeout()
{
    ui->dte_VortaTime->setDateTime(QDateTime::currentDateTime());
}

void vzVORTASingleParamForm::on_cb_SetPassWord_clicked()
{
    // Unchecking only disables the digits and keeps their values, so checking the box again shows
    // the earlier digits.
    const bool set = ui->cb_SetPassWord->isChecked();
    for (QSpinBox *digit : {ui->sb_VORTAPassWord_1, ui->sb_VORTAPassWord_2, ui->sb_VORTAPassWord_3,
                            ui->sb_VORTAPassWord_4})
        digit->setEnabled(set);
}
