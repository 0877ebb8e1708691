#ifndef VZNORMALSINGLEPARAMFORM_H
#define VZNORMALSINGLEPARAMFORM_H

#include "vzRadarScanner/stradarboardparam.h"
#include "vzRadarScanner/stradarsearchresonse.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QDateTimeEdit;
class QTimer;
class vzEditTracker;
class Ui_vzNormalSingleParamForm;

// Shows and edits one radar board block. The standard layout lives in
// groupBox_Single, the layout of the RDM-J13 and RDM-J13C models in
// groupBox_Single_2; the kept device's model picks the one shown and used.
// The form never talks to a device: the owner hands over the device and the
// block, and on a write lets getParam() put the user's edits into its copy
// of the block, seals it and sends it.
class vzNormalSingleParamForm : public QWidget
{
    Q_OBJECT
public:
    explicit vzNormalSingleParamForm(QWidget *parent = nullptr);
    ~vzNormalSingleParamForm() override;

    // Keeps a copy of the record and shows the group box of its layout.
    void setDevice(const stRadarSearchResonse &device);
    // Fills the widgets of the kept device's layout from a block.
    void setParam(stRadarBoardParam param);
    // Sets the command byte and writes into *param every field of the kept
    // device's layout whose widget the user edited since the last
    // setParam() or clearParam(), even when it shows the same number as
    // before (a roll angle of -12.5 shows as 0; a typed 0 is written).
    // Every other byte stays as it was, so a value a widget could not show
    // goes back exactly as read. The caller passes a copy of the block as
    // last read and seals it (VzBoardBlock).
    void getParam(stRadarBoardParam *param, quint8 cmd);
    // Resets the widgets.
    void clearParam();
    // Hides the advanced rows for good; they keep their values.
    void hideAdvancedParam();

private slots:
    void on_chb_SynchronizeSystem_Time_clicked(bool checked);
    void sltSysTimeout();
    void on_cb_Frame_currentIndexChanged(int index);
    void on_pb_TestTime_clicked();
    void on_chb_SynchronizeSystem_Time_2_clicked(bool checked);

private:
    QString modelName() const;
    bool isJ13Layout() const;
    int defaultChannelCount() const;
    void fillChannels(QComboBox *box, quint8 frequencyNum);
    void fillPowerList(quint8 powerTable);
    static void showBcdTime(QDateTimeEdit *edit, const stBcdDateTime &time);

    // What the editable widgets show once a block has been loaded or the
    // form cleared; getParam() writes only the widgets that differ from it.
    QList<QWidget *> editableWidgets() const;
    static double shownValue(const QWidget *widget);
    void rememberShownValues();
    bool userChanged(const QWidget *widget) const;

    Ui_vzNormalSingleParamForm *ui;
    QTimer *m_clockTimer = nullptr;
    stRadarSearchResonse m_device;
    bool m_loading = false;
    QHash<const QWidget *, double> m_shownValues;
    // Widgets the user typed into, stepped, picked from or ticked since the
    // last setParam() or clearParam().
    vzEditTracker *m_edits = nullptr;
};

#endif
