#ifndef VZVORTASINGLEPARAMFORM_H
#define VZVORTASINGLEPARAMFORM_H

#include "vzRadarScanner/stvortaboardparam.h"

#include <QWidget>

class vzVORTASingleParamForm : public QWidget
{
    Q_OBJECT
public:
    explicit vzVORTASingleParamForm(QWidget *parent = nullptr);

    void setParam(stVortaBoardParam param);
    void getParam(stVortaBoardParam &param, quint8 cmd);
    void clearParam();
    void showAdvancedParam(bool show);

private:
    stVortaBoardParam shown {};
};

#endif
