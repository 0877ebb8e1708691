#ifndef VZVORTASINGLEPARAMFORM_H
#define VZVORTASINGLEPARAMFORM_H

#include "vzRadarScanner/stvortaboardparam.h"

#include <QWidget>

class QTimer;
class Ui_vzVORTASingleParamForm;
class vzEditTracker;

// Shows and edits one control-unit board block. The form never talks to a
// device: the owner hands over the block read, and on a write lets getParam()
// put the user's edits into its copy of that block, seals it and sends it.
// The unit's password is shown masked and goes back as
// read unless the user enters another one.
class vzVORTASingleParamForm : public QWidget
{
    Q_OBJECT
public:
    explicit vzVORTASingleParamForm(QWidget *parent = nullptr);
    ~vzVORTASingleParamForm() override;

    // Fills the widgets from a block and forgets earlier edits.
    void setParam(stVortaBoardParam param);
    // Sets the command byte and writes into *param every field whose widget
    // the user edited since the last setParam() or clearParam(). Every other
    // byte stays as it was, so a value a widget could not show (and every
    // read-only or hidden field) goes back exactly as read. The caller seals
    // the block (VzBoardBlock).
    void getParam(stVortaBoardParam *param, quint8 cmd);
    // False, after a box naming them, when a text getParam would write holds
    // characters the device cannot store.
    bool textsWritable();
    // Resets the address, port and time widgets and forgets earlier edits.
    void clearParam();
    // Shows or hides the advanced rows (switches, password, fault detection,
    // lamp actions, bus priority, configuration delay).
    void showAdvancedParam(bool show);

private slots:
    void on_chb_SynchronizeSystem_Time_clicked(bool checked);
    void sltSysTimeout();
    void on_cb_SetPassWord_clicked();

private:
    QList<QWidget *> editableWidgets() const;

    Ui_vzVORTASingleParamForm *ui;
    QTimer *m_clockTimer = nullptr;
    vzEditTracker *m_edits = nullptr;
};

#endif
