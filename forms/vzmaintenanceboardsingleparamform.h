#ifndef VZMAINTENANCEBOARDSINGLEPARAMFORM_H
#define VZMAINTENANCEBOARDSINGLEPARAMFORM_H

#include "vzRadarScanner/stmaintenanceboardparam.h"

#include <QWidget>

class Ui_vzMaintenanceBoardSingleParamForm;
class vzEditTracker;

// Shows and edits one maintenance board block. The form never talks to a
// device: the owner hands over the block read, and on a write lets getParam()
// put the user's edits into its copy of that block, seals it and sends it.
class vzMaintenanceBoardSingleParamForm : public QWidget
{
    Q_OBJECT
public:
    explicit vzMaintenanceBoardSingleParamForm(QWidget *parent = nullptr);
    ~vzMaintenanceBoardSingleParamForm() override;

    // Fills the widgets from a block and forgets earlier edits.
    void setParam(stMaintenanceBoardParam param);
    // Sets the command byte and writes into *param every field whose widget
    // the user edited since the last setParam() or clearParam(). Every other
    // byte stays as it was, so a value a widget could not show goes back
    // exactly as read. The caller seals the block (VzBoardBlock).
    void getParam(stMaintenanceBoardParam *param, quint8 cmd);
    // Resets the widgets and forgets earlier edits.
    void clearParam();

private:
    Ui_vzMaintenanceBoardSingleParamForm *ui;
    vzEditTracker *m_edits;
};

#endif
