#ifndef VZCAMERAPARAMFORMEDIALOG_H
#define VZCAMERAPARAMFORMEDIALOG_H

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
};

#endif
