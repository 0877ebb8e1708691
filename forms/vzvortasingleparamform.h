#ifndef VZVORTASINGLEPARAMFORM_H
#define VZVORTASINGLEPARAMFORM_H

#include <QWidget>

class vzVORTASingleParamForm : public QWidget
{
    Q_OBJECT
public:
    explicit vzVORTASingleParamForm(QWidget *parent = nullptr);

};

#endif
