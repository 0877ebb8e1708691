#ifndef VZNORMALSINGLEPARAMFORM_H
#define VZNORMALSINGLEPARAMFORM_H

#include <QWidget>

class vzNormalSingleParamForm : public QWidget
{
    Q_OBJECT
public:
    explicit vzNormalSingleParamForm(QWidget *parent = nullptr);

};

#endif
