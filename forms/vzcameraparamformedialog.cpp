#include "vzcameraparamformedialog.h"

vzCameraParamFormeDialog::vzCameraParamFormeDialog(QWidget *parent)
    : QDialog(parent)
{
}

void vzCameraParamFormeDialog::sltModifyCameraChanged(bool b)
{
    modifyEnabled = b;
}
