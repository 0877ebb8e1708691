#include "vznormalsingleparamform.h"

vzNormalSingleParamForm::vzNormalSingleParamForm(QWidget *parent)
    : QWidget(parent)
{
}

