#include "vzcameraparamformedialog.h"

vzCameraParamFormeDialog::vzCameraParamFormeDialog(QWidget *parent)
    : QDialog(parent)
{
}

void vzCameraParamFormeDialog::sltModifyCameraChanged(bool b)
{
    modifyEnabled = b;
}

void vzCameraParamFormeDialog::showCamera(int, const stRadarSearchResonse &, bool)
{
}

void vzCameraParamFormeDialog::getCameraOptions(RespondPacketEx *, int)
{
}
