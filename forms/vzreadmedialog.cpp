/*
 * Sets up the designer form and connects its push button to hide(), so closing leaves the dialog
 * object alive.
 */
#include "vzreadmedialog.h"
#include "ui_vzreadmedialog.h"

vzReadMeDialog::vzReadMeDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_vzReadMeDialog)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &QWidget::hide);
}

vzReadMeDialog::~vzReadMeDialog()
{
    delete ui;
}
