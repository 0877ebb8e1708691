#ifndef VZMAINTENANCEBOARDSINGLEPARAMFORM_H
#define VZMAINTENANCEBOARDSINGLEPARAMFORM_H

#include "vzRadarScanner/stmaintenanceboardparam.h"

#include <QWidget>

class vzMaintenanceBoardSingleParamForm : public QWidget
{
    Q_OBJECT
public:
    explicit vzMaintenanceBoardSingleParamForm(QWidget *parent = nullptr);

    void setParam(stMaintenanceBoardParam param);
    void getParam(stMaintenanceBoardParam &param, quint8 cmd);
    void clearParam();

private:
    stMaintenanceBoardParam shown {};
};

#endif
