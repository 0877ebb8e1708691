#ifndef VZCAMERAPARAMFORMEDIALOG_H
#define VZCAMERAPARAMFORMEDIALOG_H

#include "vzRadarScanner/stradarsearchresonse.h"

#include <QDialog>

class vzCameraParamFormeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit vzCameraParamFormeDialog(QWidget *parent = nullptr);

public slots:
    void sltModifyCameraChanged(bool b);
private:
    bool modifyEnabled = false;
public:
    void showCamera(int cameraCount, const stRadarSearchResonse &device, bool query);
    void getCameraOptions(RespondPacketEx *packet, int cameraCount);
};

#endif
