/*
 * Maps a maintenance board block to combo boxes, spin boxes, an address editor and check boxes,
 * and back again. setParam() and clearParam() fill the widgets inside a vzEditTracker::Loading
 * guard and then reset the tracker. getParam() later copies into the caller's block only the
 * fields the user touched. The four baud combo boxes share one item list, whose index is the
 * stored byte. The two relays are stored inverted, with 0 meaning checked.
 */
#include "vzmaintenanceboardsingleparamform.h"
#include "ui_vzmaintenanceboardsingleparamform.h"

#include "vzedittracker.h"
#include "widgets/vzwheelguard.h"

namespace {

// Index = stored value; the same numbers in every language.
const char *const MAINT_BAUD_RATES[] = {
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "1200"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "2400"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "4800"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "9600"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "14400"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "19200"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "38400"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "56000"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "57600"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "115200"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "128000"),
    QT_TRANSLATE_NOOP("vzMaintenanceBoardSingleParamForm", "256000"),
};

QString ipText(const quint8 (&ip)[4])
{
    return QStringLiteral("%1.%2.%3.%4").arg(ip[0]).arg(ip[1]).arg(ip[2]).arg(ip[3]);
}

} // namespace

vzMaintenanceBoardSingleParamForm::vzMaintenanceBoardSingleParamForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_vzMaintenanceBoardSingleParamForm)
{
    ui->setupUi(this);
    VzWheelGuard::install(this); // the wheel scrolls the page, not the values under it
    // Items are added before the tracker exists, so the first addItem() that sets the current
    // index is never recorded as an edit.
    for (QComboBox *box : {ui->cb_Serial1Bits, ui->cb_Serial2Bits, ui->cb_Serial3Bits, ui->cb_Serial4Bits}) {
        for (const char *rate : MAINT_BAUD_RATES)
            box->addItem(tr(rate));
    }
    m_edits = new vzEditTracker(this);
    // The SIM serial edit is not watched, because it is never written back.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->cb_Serial1Bits, ui->cb_Serial2Bits, ui->cb_Serial3Bits, ui->cb_Serial4Bits, ui->sb_RoadID,
             ui->sb_HeartbeatFrequency, ui->le_ServerIP, ui->sb_ServerPort, ui->cb_Relay1, ui->cb_Relay2})
        m_edits->watch(widget);
}

vzMaintenanceBoardSingleParamForm::~vzMaintenanceBoardSingleParamForm()
{
    delete ui;
}

void vzMaintenanceBoardSingleParamForm::setParam(stMaintenanceBoardParam param)
{
    {
        // The setters below run while this guard lives, so their signals are ignored. The guard
        // ends with the inner scope, before reset() drops any edits made earlier.
        vzEditTracker::Loading loading(m_edits);
        // An index past the list leaves the box without a current item.
        ui->cb_Serial1Bits->setCurrentIndex(param.serial1Baud);
        ui->cb_Serial2Bits->setCurrentIndex(param.serial2Baud);
        ui->cb_Serial3Bits->setCurrentIndex(param.serial3Baud);
        ui->cb_Serial4Bits->setCurrentIndex(param.serial4Baud);
        ui->sb_RoadID->setValue(param.roadId);
        ui->sb_HeartbeatFrequency->setValue(param.heartbeatFrequency);
        ui->le_ServerIP->setIpAddress(ipText(param.serverIp));
        ui->sb_ServerPort->setValue(param.serverPort);
        // A relay byte of 0 shows as checked. Any other value, such as 1 or 2, shows as unchecked
        // and is kept as read unless the box is edited.
        ui->cb_Relay1->setChecked(param.relay1 == 0);
        ui->cb_Relay2->setChecked(param.relay2 == 0);
        ui->le_SIMSn->setText(param.simSerialText());
    }
    m_edits->reset();
}

void vzMaintenanceBoardSingleParamForm::getParam(stMaintenanceBoardParam *param, quint8 cmd)
{
    if (!param)
        return;
    // The command byte is set even when no widget was edited, so an untouched form returns the
    // block as passed in with only cmd changed.
    param->header.cmd = cmd;

    const auto baud = [this](QComboBox *box, quint8 &field) {
        if (m_edits->edited(box))
            field = quint8(box->currentIndex()); // no current item: 0xFF
    };
    baud(ui->cb_Serial1Bits, param->serial1Baud);
    baud(ui->cb_Serial2Bits, param->serial2Baud);
    baud(ui->cb_Serial3Bits, param->serial3Baud);
    baud(ui->cb_Serial4Bits, param->serial4Baud);
    if (m_edits->edited(ui->sb_RoadID))
        param->roadId = quint16(ui->sb_RoadID->value());
    if (m_edits->edited(ui->sb_HeartbeatFrequency))
        param->heartbeatFrequency = quint16(ui->sb_HeartbeatFrequency->value());
    if (m_edits->edited(ui->le_ServerIP)) {
        // A text without four parts leaves the bytes as they are.
        ui->le_ServerIP->getIpBytes(param->serverIp[0], param->serverIp[1], param->serverIp[2], param->serverIp[3]);
    }
    if (m_edits->edited(ui->sb_ServerPort))
        param->serverPort = quint16(ui->sb_ServerPort->value());
    // Writes 0 for checked and 1 for unchecked, the inverse of the test in setParam().
    if (m_edits->edited(ui->cb_Relay1))
        param->relay1 = ui->cb_Relay1->isChecked() ? 0 : 1;
    if (m_edits->edited(ui->cb_Relay2))
        param->relay2 = ui->cb_Relay2->isChecked() ? 0 : 1;
    // The SIM-card serial is read-only: bytes 28..90 stay as they are.
}

void vzMaintenanceBoardSingleParamForm::clearParam()
{
    {
        vzEditTracker::Loading loading(m_edits);
        // Index 0 is the first rate in MAINT_BAUD_RATES.
        for (QComboBox *box : {ui->cb_Serial1Bits, ui->cb_Serial2Bits, ui->cb_Serial3Bits, ui->cb_Serial4Bits})
            box->setCurrentIndex(0);
        ui->sb_RoadID->setValue(0);
        ui->sb_HeartbeatFrequency->setValue(0);
        ui->le_ServerIP->setIpAddress(QStringLiteral("0.0.0.0"));
        ui->sb_ServerPort->setValue(1);
        ui->cb_Relay1->setChecked(false);
        ui->cb_Relay2->setChecked(false);
        ui->le_SIMSn->clear();
    }
    m_edits->reset();
}
