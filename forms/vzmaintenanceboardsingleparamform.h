#ifndef VZMAINTENANCEBOARDSINGLEPARAMFORM_H
#define VZMAINTENANCEBOARDSINGLEPARAMFORM_H

#include <QWidget>

class vzMaintenanceBoardSingleParamForm : public QWidget
{
    Q_OBJECT
public:
    explicit vzMaintenanceBoardSingleParamForm(QWidget *parent = nullptr);

};

#endif
