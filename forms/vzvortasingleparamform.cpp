#include "vzvortasingleparamform.h"

vzVORTASingleParamForm::vzVORTASingleParamForm(QWidget *parent)
    : QWidget(parent)
{
}

