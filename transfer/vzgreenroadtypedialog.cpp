/*
 * Shows the generated form and turns its radio buttons into a GreenType: the single-point choice
 * gives GREEN_SINGLE_POINT, anything else GREEN_WAVE.
 */
#include "vzgreenroadtypedialog.h"

#include "ui_vzgreenroadtypedialog.h"
#include "vzRadarScanner/stvortafile.h"

vzGreenRoadTypeDialog::vzGreenRoadTypeDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_vzGreenRoadTypeDialog)
{
    ui->setupUi(this);
}

vzGreenRoadTypeDialog::~vzGreenRoadTypeDialog()
{
    delete ui;
}

int vzGreenRoadTypeDialog::fileType() const
{
    return ui->rb_Single->isChecked() ? int(GREEN_SINGLE_POINT) : int(GREEN_WAVE);
}
