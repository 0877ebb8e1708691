#include "vzmaintenanceboardsingleparamform.h"

vzMaintenanceBoardSingleParamForm::vzMaintenanceBoardSingleParamForm(QWidget *parent)
    : QWidget(parent)
{
}

