/*
 * Maps a radar board block to one of two widget layouts, chosen by the kept device's model, and
 * writes back only the fields the user changed. setDevice() picks the layout. setParam() fills it
 * with m_loading and a vzEditTracker::Loading guard active, then rememberShownValues() snapshots
 * every editable widget. getParam() writes a field when userChanged() finds that the tracker
 * marked its widget or that its value differs from the snapshot. A one-second timer can copy the
 * local clock into both date edits, and a frame-rate pick applies clutter and filtering presets.
 */
#include "vznormalsingleparamform.h"
#include "ui_vznormalsingleparamform.h"

#include "vzedittracker.h"
#include "vztesttimedialog.h"

#include "vzBaseTool/devicemodelnames.h"
#include "vzBaseTool/vzdevicetypemanager.h"
#include "widgets/vzwheelguard.h"

#include <QDateTime>
#include <QLineEdit>
#include <QTimer>
#include <climits>
#include <cmath>

namespace {

// Period of m_clockTimer while system-time sync is ticked.
constexpr int CLOCK_INTERVAL_MS = 1000;

// Output power in dBm; the same text in every language.
const char *const POWER_DBM_LIST[] = {
    "10dBm", "8dBm", "6dBm", "4dBm", "2dBm", "0dBm", "-5dBm", "-10dBm", "-15dBm", "-20dBm",
};

// Detection range, for the models of rangeListModels() with a non-zero power table.
const char *const POWER_RANGE_LIST[] = {
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "默认"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "600米"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "500米"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "400米"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "350米"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "300米"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "250米"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "200米"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "150米"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "100米"),
    QT_TRANSLATE_NOOP("vzNormalSingleParamForm", "50米"),
};

// Frame-rate presets: clutter units, filtering units, accumulation item.
constexpr int LOW_RATE_CLUTTER_UNITS = 80;
constexpr int LOW_RATE_FILTERING_UNITS = 8;
constexpr int HIGH_RATE_CLUTTER_UNITS = 40;
constexpr int HIGH_RATE_FILTERING_UNITS = 10;

// Models that get the detection-range list instead of the dBm list when the block's power table is
// non-zero. The list is built once, on the first call.
const QStringList &rangeListModels()
{
    using namespace DeviceModelNames;
    static const QStringList models = {
        RDM_J02(), RDM_J03(), RDM_J03C(), RDM_J03X(), RDM_J02C(), RDM_J05C(), RDM_J06C(), RDM_J07C(),
        RDM_J02P(), RDM_J02PC(), RDM_J08(), RDM_J08C(), RDM_J05P(), RDM_J05PC(), RDM_J09(), RDM_J09C(),
    };
    return models;
}

// Clamps to the int range a spin box can hold, before the box applies its own range. For example,
// a selfCheckState of 4294967295 shows as 2147483647 and is written back only if the box is
// changed.
int toSpinValue(qint64 value)
{
    return int(qBound<qint64>(INT_MIN, value, INT_MAX));
}

} // namespace

vzNormalSingleParamForm::vzNormalSingleParamForm(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui_vzNormalSingleParamForm)
{
    // Starts from a value-initialised record, so the model tests run on it until setDevice() is
    // called.
    m_device = stRadarSearchResonse();
    ui->setupUi(this);
    VzWheelGuard::install(this); // the wheel scrolls the page, not the values under it
    m_clockTimer = new QTimer(this);
    connect(m_clockTimer, &QTimer::timeout, this, &vzNormalSingleParamForm::sltSysTimeout);
    // The J13 group box starts hidden; setDevice() later shows one of the two group boxes.
    ui->groupBox_Single_2->hide();
    // A value typed into a spin box counts even when it equals the shown
    // one: the box's text was edited. Steps, picks and ticks count when they
    // happen outside setParam() and clearParam() (the frame-rate presets
    // follow a pick of the user's, so they count too).
    m_edits = new vzEditTracker(this);
    for (QWidget *widget : editableWidgets())
        m_edits->watch(widget);
    // Takes the designer defaults as the first baseline, so a getParam() before any setParam()
    // writes only the fields changed since construction.
    rememberShownValues();
}

vzNormalSingleParamForm::~vzNormalSingleParamForm()
{
    delete ui;
}

QString vzNormalSingleParamForm::modelName() const
{
    return m_device.modelName();
}

bool vzNormalSingleParamForm::isJ13Layout() const
{
    const QString name = modelName();
    return name == DeviceModelNames::RDM_J13() || name == DeviceModelNames::RDM_J13C();
}

int vzNormalSingleParamForm::defaultChannelCount() const
{
    using namespace DeviceModelNames;
    const QString name = modelName();
    if (name == RDM_E03())
        return 8;
    if (name == RDM_E06() || name == RDM_E07())
        return 16;
    if (name == RDM_J02() || name == RDM_E08())
        return 6;
    return 4;
}

void vzNormalSingleParamForm::fillChannels(QComboBox *box, quint8 frequencyNum)
{
    // clear() drops the old items and the current index, so callers must set the index only after
    // refilling.
    box->clear();
    // A frequencyNum of 0 falls back to the model's count: RDM_E03 gives items 1 to 8, while a
    // frequencyNum of 5 gives items 1 to 5. The item index is the stored channel byte.
    const int count = frequencyNum != 0 ? frequencyNum : defaultChannelCount();
    for (int i = 1; i <= count; ++i)
        box->addItem(QString::number(i));
}

void vzNormalSingleParamForm::fillPowerList(quint8 powerTable)
{
    QComboBox *box = ui->cb_Power;
    box->clear();
    const QString name = modelName();
    // Range models with a non-zero table get the 11 range items and nothing else.
    if (powerTable != 0 && rangeListModels().contains(name)) {
        for (const char *text : POWER_RANGE_LIST)
            box->addItem(tr(text));
        return;
    }
    for (const char *text : POWER_DBM_LIST)
        box->addItem(QString::fromLatin1(text));
    // Every other case gets the 10 dBm items plus an 11th. That item is a translated last entry
    // when the table is 0 or the model is RDM_E06 or RDM_E07, and -45dBm otherwise, so index 10
    // means different things on different models.
    if (powerTable == 0 || name == DeviceModelNames::RDM_E06() || name == DeviceModelNames::RDM_E07())
        box->addItem(tr("关闭"));
    else
        box->addItem(QStringLiteral("-45dBm"));
}

void vzNormalSingleParamForm::showBcdTime(QDateTimeEdit *edit, const stBcdDateTime &time)
{
    const QDateTime shown = time.toDateTime();
    // An invalid BCD time leaves the edit showing its previous value.
    if (shown.isValid())
        edit->setDateTime(shown);
}

void vzNormalSingleParamForm::setDevice(const stRadarSearchResonse &device)
{
    m_device = device;
    const bool j13 = isJ13Layout();
    // Only toggles visibility; the widgets keep their old values until the next setParam(). While
    // a group box is hidden, the tracker never counts its widgets as edited.
    ui->groupBox_Single->setVisible(!j13);
    ui->groupBox_Single_2->setVisible(j13);
}

void vzNormalSingleParamForm::setParam(stRadarBoardParam param)
{
    // Set before any setter, so on_cb_Frame_currentIndexChanged() returns early and does not
    // replace the loaded clutter and filtering counts with presets.
    m_loading = true;
    // Lives to the end of the function and covers rememberShownValues(), so no setter here marks a
    // widget.
    vzEditTracker::Loading filling(m_edits);
    if (isJ13Layout()) {
        ui->dsb_CFAR1Threshold->setValue(double(param.cfar1Threshold));
        ui->dsb_CFAR2Threshold->setValue(double(param.cfar2Threshold));
        showBcdTime(ui->dte_radarTime_2, param.radarTime);
        ui->dsb_AZIM->setValue(double(param.azim));
        ui->dsb_DFFT->setValue(double(param.dfft));
        ui->sb_MicroWaveVersion->setValue(param.microWaveVersion);
        fillChannels(ui->cb_Frequency_2, param.frequencyNum);
        // Indexes only after fillChannels(), which cleared the box. A channel byte past the list
        // leaves no current item.
        ui->cb_Frequency_2->setCurrentIndex(param.frequency);
        ui->sb_FrequencyNum_2->setValue(param.frequencyNum);
    } else {
        // Both boxes take frameRate, but only cb_Frame is written back.
        ui->cb_AccumulateCycle->setCurrentIndex(param.frameRate);
        ui->cb_Frame->setCurrentIndex(param.frameRate);
        ui->cb_AntennaPointing->setCurrentIndex(param.antennaPointing);
        ui->chb_Cross->setChecked(param.crossEnable != 0);
        ui->cb_TimeFormat->setCurrentIndex(param.timeMode);
        ui->chb_NearCross->setChecked(param.nearCrossEnable != 0);

        ui->dsb_CabrageaAngle->setValue(double(param.pitchAngle));
        ui->dsb_CfarThreshold->setValue(double(param.cfarThreshold));
        ui->dsb_CheckThreshold->setValue(double(param.checkThreshold));
        ui->dsb_HHorizontalAngle->setValue(double(param.horizontalAngle));
        ui->dsb_Height->setValue(double(param.height));
        ui->dsb_NorthAngle->setValue(double(param.northAngle));
        ui->dsb_RollAngle->setValue(double(param.rollAngle));
        ui->dsb_Latidute->setValue(double(param.latitude));
        ui->dsb_Lngitude->setValue(double(param.longitude));
        // Stored in hundredths: 1234 shows as 12.34.
        ui->dsb_VTUNE1->setValue(param.vtune1 / 100.0);
        ui->dsb_VTUNE2->setValue(param.vtune2 / 100.0);

        ui->sb_CabrageaAngleNew->setValue(param.installPitchAngle);
        ui->sb_HeightNew->setValue(param.installHeight);
        ui->sb_ClutterDopplerUnit->setValue(param.clutterDopplerUnit);
        ui->sb_CrossThreshold->setValue(param.crossThreshold);
        ui->sb_Cycle->setValue(param.cycle);
        ui->sb_DistanceUnit->setValue(param.distanceUnit);
        ui->sb_FilteringNum->setValue(param.filteringNum);
        ui->sb_ForgetFactor->setValue(param.forgetFactor);
        ui->sb_SelfCheckSatate->setValue(toSpinValue(param.selfCheckState));
        ui->sb_Sensibility->setValue(param.sensibility);
        ui->sb_SundryGraphNum->setValue(param.clutterUnitNum);

        // setChecked() does not emit clicked(), so the timer is stopped explicitly to match the
        // unticked box.
        ui->chb_SynchronizeSystem_Time->setChecked(false);
        m_clockTimer->stop();
        showBcdTime(ui->dte_radarTime, param.radarTime);

        fillChannels(ui->cb_Frequency, param.frequencyNum);
        ui->cb_Frequency->setCurrentIndex(param.frequency);
        ui->sb_FrequencyNum->setValue(param.frequencyNum);

        // Refilled for each block, because the list depends on the model and on powerTable. The
        // index is set afterwards, as for the channels.
        fillPowerList(param.powerTable);
        ui->cb_Power->setCurrentIndex(param.power);

        // Display only; waveType is never read back.
        ui->le_WaveType->setText(param.waveType == 0 ? tr("旧波形") : tr("新波形"));
    }
    // The snapshot and the tracker reset come last, once every widget shows the block.
    rememberShownValues();
    m_loading = false;
}

void vzNormalSingleParamForm::getParam(stRadarBoardParam *param, quint8 cmd)
{
    if (!param)
        return;
    param->header.cmd = cmd;

    // A combo box without a current item writes 0xFF; that happens only when
    // the user has emptied it, never for an untouched value.
    auto comboByte = [](const QComboBox *box) { return quint8(box->currentIndex()); };

    // The J13 branch returns early, so standard-layout fields keep the block's bytes. The
    // microwave version, channel count and time are shown there but never written.
    if (isJ13Layout()) {
        if (userChanged(ui->dsb_CFAR1Threshold))
            param->cfar1Threshold = float(ui->dsb_CFAR1Threshold->value());
        if (userChanged(ui->dsb_CFAR2Threshold))
            param->cfar2Threshold = float(ui->dsb_CFAR2Threshold->value());
        if (userChanged(ui->dsb_AZIM))
            param->azim = float(ui->dsb_AZIM->value());
        if (userChanged(ui->dsb_DFFT))
            param->dfft = float(ui->dsb_DFFT->value());
        if (userChanged(ui->cb_Frequency_2))
            param->frequency = comboByte(ui->cb_Frequency_2);
        return;
    }

    if (userChanged(ui->dsb_NorthAngle))
        param->northAngle = float(ui->dsb_NorthAngle->value());
    if (userChanged(ui->dsb_RollAngle))
        param->rollAngle = float(ui->dsb_RollAngle->value());
    if (userChanged(ui->dsb_CabrageaAngle))
        param->pitchAngle = float(ui->dsb_CabrageaAngle->value());
    if (userChanged(ui->dsb_Height))
        param->height = float(ui->dsb_Height->value());
    if (userChanged(ui->dsb_HHorizontalAngle))
        param->horizontalAngle = float(ui->dsb_HHorizontalAngle->value());
    if (userChanged(ui->dsb_CheckThreshold))
        param->checkThreshold = float(ui->dsb_CheckThreshold->value());
    if (userChanged(ui->dsb_CfarThreshold))
        param->cfarThreshold = float(ui->dsb_CfarThreshold->value());

    // Whole numbers, truncated toward zero: a typed 116.5 is written as 116.
    if (userChanged(ui->dsb_Lngitude))
        param->longitude = qint32(std::trunc(ui->dsb_Lngitude->value()));
    // Negative values also truncate toward zero: -116.5 becomes -116.
    if (userChanged(ui->dsb_Latidute))
        param->latitude = qint32(std::trunc(ui->dsb_Latidute->value()));

    // Hundredths, rounded to the nearest whole number.
    if (userChanged(ui->dsb_VTUNE1))
        param->vtune1 = qint16(qBound(-32768, qRound(ui->dsb_VTUNE1->value() * 100.0), 32767));
    // For example, 12.34 becomes 1234, while 400.00 would give 40000 and is clamped to 32767
    // before the qint16 cast.
    if (userChanged(ui->dsb_VTUNE2))
        param->vtune2 = qint16(qBound(-32768, qRound(ui->dsb_VTUNE2->value() * 100.0), 32767));

    // A cast to quint8 keeps only the low byte, so 300 would become 44.
    if (userChanged(ui->sb_CabrageaAngleNew))
        param->installPitchAngle = quint8(ui->sb_CabrageaAngleNew->value());
    if (userChanged(ui->sb_HeightNew))
        param->installHeight = quint8(ui->sb_HeightNew->value());
    if (userChanged(ui->sb_ClutterDopplerUnit))
        param->clutterDopplerUnit = quint8(ui->sb_ClutterDopplerUnit->value());
    if (userChanged(ui->sb_CrossThreshold))
        param->crossThreshold = quint16(ui->sb_CrossThreshold->value());
    if (userChanged(ui->sb_Cycle))
        param->cycle = quint8(ui->sb_Cycle->value());
    if (userChanged(ui->sb_DistanceUnit))
        param->distanceUnit = quint16(ui->sb_DistanceUnit->value());
    if (userChanged(ui->sb_FilteringNum))
        param->filteringNum = quint8(ui->sb_FilteringNum->value());
    if (userChanged(ui->sb_ForgetFactor))
        param->forgetFactor = quint8(ui->sb_ForgetFactor->value());
    // Reverses toSpinValue(): a typed negative number becomes a large unsigned value, so -1 gives
    // 4294967295.
    if (userChanged(ui->sb_SelfCheckSatate))
        param->selfCheckState = quint32(ui->sb_SelfCheckSatate->value());
    if (userChanged(ui->sb_Sensibility))
        param->sensibility = quint8(ui->sb_Sensibility->value());
    if (userChanged(ui->sb_SundryGraphNum))
        param->clutterUnitNum = quint8(ui->sb_SundryGraphNum->value());

    if (userChanged(ui->chb_Cross))
        param->crossEnable = ui->chb_Cross->isChecked() ? 1 : 0;
    if (userChanged(ui->chb_NearCross))
        param->nearCrossEnable = ui->chb_NearCross->isChecked() ? 1 : 0;

    if (userChanged(ui->cb_Frame))
        param->frameRate = comboByte(ui->cb_Frame);
    if (userChanged(ui->cb_AntennaPointing))
        param->antennaPointing = comboByte(ui->cb_AntennaPointing);
    if (userChanged(ui->cb_TimeFormat))
        param->timeMode = comboByte(ui->cb_TimeFormat);
    if (userChanged(ui->cb_Frequency))
        param->frequency = comboByte(ui->cb_Frequency);
    // cb_Power's index means either a dBm step or a range entry, depending on the list
    // fillPowerList() built.
    if (userChanged(ui->cb_Power))
        param->power = comboByte(ui->cb_Power);
    // The accumulation cycle follows the frame rate and is not written;
    // radarTime, frequencyNum, waveType, powerTable and the reserved bytes
    // stay as they are.
}

void vzNormalSingleParamForm::clearParam()
{
    vzEditTracker::Loading filling(m_edits);
    m_clockTimer->stop();

    ui->cb_AccumulateCycle->setCurrentIndex(0);
    ui->cb_AntennaPointing->setCurrentIndex(0);
    // m_loading is not set here, so moving cb_Frame to 0 can run the frame handler and apply the
    // low-rate presets. The zeros set later for sb_SundryGraphNum and sb_FilteringNum override
    // them.
    ui->cb_Frame->setCurrentIndex(0);
    ui->cb_Frequency->setCurrentIndex(0);
    ui->cb_Power->setCurrentIndex(0);
    ui->cb_TimeFormat->setCurrentIndex(0);
    ui->chb_Cross->setChecked(false);
    ui->chb_NearCross->setChecked(false);
    ui->chb_SynchronizeSystem_Time->setChecked(false);

    ui->dsb_CabrageaAngle->setValue(0);
    ui->dsb_CfarThreshold->setValue(0);
    ui->dsb_CheckThreshold->setValue(0);
    ui->dsb_HHorizontalAngle->setValue(0);
    ui->dsb_Height->setValue(0);
    ui->dsb_Latidute->setValue(0);
    ui->dsb_Lngitude->setValue(0);
    ui->dsb_NorthAngle->setValue(0);
    ui->dsb_RollAngle->setValue(0);
    ui->dte_radarTime->setDateTime(QDateTime::currentDateTime());
    ui->sb_ClutterDopplerUnit->setValue(0);
    ui->sb_CrossThreshold->setValue(0);
    ui->sb_Cycle->setValue(0);
    ui->sb_DistanceUnit->setValue(0);
    ui->sb_FilteringNum->setValue(0);
    ui->sb_ForgetFactor->setValue(0);
    ui->sb_SelfCheckSatate->setValue(0);
    ui->sb_Sensibility->setValue(0);
    ui->sb_SundryGraphNum->setValue(0);

    ui->dsb_CFAR1Threshold->setValue(0);
    ui->dsb_CFAR2Threshold->setValue(0);
    ui->dte_radarTime_2->setDateTime(QDateTime::currentDateTime());
    ui->dsb_AZIM->setValue(0);
    ui->dsb_DFFT->setValue(0);
    ui->sb_MicroWaveVersion->setValue(0);

    // Also resets the tracker, so the cleared values become the new baseline.
    rememberShownValues();
}

void vzNormalSingleParamForm::hideAdvancedParam()
{
    QGridLayout *grid = ui->gridLayout_7;
    // Starts at row 4, so rows 0 to 3 stay visible. Hides widgets placed directly in a cell and
    // widgets in a nested layout one level deep; deeper nesting is not walked.
    for (int row = 4; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            QLayoutItem *cell = grid->itemAtPosition(row, column);
            // Empty grid cells have no item.
            if (!cell)
                continue;
            if (QWidget *widget = cell->widget())
                widget->hide();
            if (QLayout *layout = cell->layout()) {
                for (int i = 0; i < layout->count(); ++i) {
                    if (QWidget *widget = layout->itemAt(i)->widget())
                        widget->hide();
                }
            }
        }
    }
    // Hidden widgets are not visible to the form, so edits to them stop counting in the tracker. A
    // value that differs from the snapshot is still written.
    ui->chb_NearCross->hide();
}

void vzNormalSingleParamForm::on_chb_SynchronizeSystem_Time_clicked(bool checked)
{
    // Ticking starts a one-second refresh of both date edits; unticking stops it and leaves the
    // last time shown.
    if (checked)
        m_clockTimer->start(CLOCK_INTERVAL_MS);
    else
        m_clockTimer->stop();
}

void vzNormalSingleParamForm::sltSysTimeout()
{
    // Both edits get the same timestamp.
    const QDateTime now = QDateTime::currentDateTime();
    ui->dte_radarTime->setDateTime(now);
    ui->dte_radarTime_2->setDateTime(now);
}

void vzNormalSingleParamForm::on_cb_Frame_currentIndexChanged(int index)
{
    // Ignored during setParam(), which loads the block's own counts. clearParam() does not set
    // this flag.
    if (m_loading)
        return;
    // Index 0 picks the low-rate preset (80 clutter units, 8 filtering units, accumulation item
    // 0); any other index picks the high-rate one (40, 10, item 1). These setters run outside
    // Loading, so when the two spin boxes are visible they count as edited in getParam().
    if (index != 0) {
        ui->sb_SundryGraphNum->setValue(HIGH_RATE_CLUTTER_UNITS);
        ui->sb_FilteringNum->setValue(HIGH_RATE_FILTERING_UNITS);
        ui->cb_AccumulateCycle->setCurrentIndex(1);
    } else {
        ui->sb_SundryGraphNum->setValue(LOW_RATE_CLUTTER_UNITS);
        ui->sb_FilteringNum->setValue(LOW_RATE_FILTERING_UNITS);
        ui->cb_AccumulateCycle->setCurrentIndex(0);
    }
}

void vzNormalSingleParamForm::on_pb_TestTime_clicked()
{
    // The button sits in the advanced rows, which the main window hides.
    vzTestTimeDialog dialog;
    // The dialog gets the kept device's address and runs modally until it is closed.
    dialog.setRadarIp(m_device.ip);
    dialog.exec();
}

void vzNormalSingleParamForm::on_chb_SynchronizeSystem_Time_2_clicked(bool checked)
{
    // One clock serves both layouts.
    on_chb_SynchronizeSystem_Time_clicked(checked);
}

QList<QWidget *> vzNormalSingleParamForm::editableWidgets() const
{
    // Lists the widgets of both layouts. The date edits, microwave version, channel counts,
    // cb_AccumulateCycle and le_WaveType are left out, so they are never written.
    return {
        // standard layout
        ui->dsb_NorthAngle, ui->dsb_RollAngle, ui->dsb_CabrageaAngle, ui->dsb_Lngitude, ui->dsb_Latidute,
        ui->dsb_Height, ui->dsb_HHorizontalAngle, ui->dsb_CheckThreshold, ui->dsb_CfarThreshold,
        ui->dsb_VTUNE1, ui->dsb_VTUNE2,
        ui->sb_CabrageaAngleNew, ui->sb_HeightNew, ui->sb_ClutterDopplerUnit, ui->sb_CrossThreshold,
        ui->sb_Cycle, ui->sb_DistanceUnit, ui->sb_FilteringNum, ui->sb_ForgetFactor, ui->sb_SelfCheckSatate,
        ui->sb_Sensibility, ui->sb_SundryGraphNum,
        ui->chb_Cross, ui->chb_NearCross,
        ui->cb_Frame, ui->cb_AntennaPointing, ui->cb_TimeFormat, ui->cb_Frequency, ui->cb_Power,
        // J13 layout
        ui->dsb_CFAR1Threshold, ui->dsb_CFAR2Threshold, ui->dsb_AZIM, ui->dsb_DFFT, ui->cb_Frequency_2,
    };
}

// Returns 0 for any type it does not handle, so such a widget never differs from its snapshot.
double vzNormalSingleParamForm::shownValue(const QWidget *widget)
{
    // Every kind of value fits a double exactly; compared without tolerance.
    if (auto box = qobject_cast<const QDoubleSpinBox *>(widget))
        return box->value();
    if (auto box = qobject_cast<const QSpinBox *>(widget))
        return box->value();
    if (auto box = qobject_cast<const QComboBox *>(widget))
        return box->currentIndex();
    if (auto box = qobject_cast<const QCheckBox *>(widget))
        return box->isChecked() ? 1 : 0;
    return 0;
}

void vzNormalSingleParamForm::rememberShownValues()
{
    // Clearing the tracker here ties the edits and the baseline to the same moment.
    m_edits->reset();
    m_shownValues.clear();
    for (const QWidget *widget : editableWidgets())
        m_shownValues.insert(widget, shownValue(widget));
}

bool vzNormalSingleParamForm::userChanged(const QWidget *widget) const
{
    if (m_edits->edited(widget))
        return true;
    const auto shown = m_shownValues.constFind(widget);
    // A widget missing from the snapshot counts as changed. Unlike edited(), the value test has no
    // visibility check, so a hidden widget whose value moved is still written. A spin box stepped
    // from 3 to 4 and back to 3 is caught by the tracker, not by the value test.
    return shown == m_shownValues.cend() || shownValue(widget) != shown.value();
}
