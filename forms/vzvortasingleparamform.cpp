#include "vzvortasingleparamform.h"

vzVORTASingleParamForm::vzVORTASingleParamForm(QWidget *parent)
    : QWidget(parent)
{
}


void vzVORTASingleParamForm::setParam(stVortaBoardParam param)
{
    shown = param;
}

void vzVORTASingleParamForm::getParam(stVortaBoardParam &param, quint8 cmd)
{
    param.header.cmd = cmd;
}

void vzVORTASingleParamForm::clearParam()
{
}

void vzVORTASingleParamForm::showAdvancedParam(bool)
{
}
