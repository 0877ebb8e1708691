#include "vzmaintenanceboardsingleparamform.h"

vzMaintenanceBoardSingleParamForm::vzMaintenanceBoardSingleParamForm(QWidget *parent)
    : QWidget(parent)
{
}


void vzMaintenanceBoardSingleParamForm::setParam(stMaintenanceBoardParam param)
{
    shown = param;
}

void vzMaintenanceBoardSingleParamForm::getParam(stMaintenanceBoardParam &param, quint8 cmd)
{
    param.header.cmd = cmd;
}

void vzMaintenanceBoardSingleParamForm::clearParam()
{
}
