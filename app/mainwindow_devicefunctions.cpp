#include "mainwindow.h"

// ------------------------------------------------------ device functions

void MainWindow::on_pb_add_radar_clicked()
{
}

void MainWindow::on_pb_GetCurrentGPS_clicked()
{
}

void MainWindow::on_pb_ReadMe_clicked()
{
}

void MainWindow::on_pb_ExportDeviceInfo_clicked()
{
}

void MainWindow::on_pb_OpenSSH_clicked()
{
}

void MainWindow::on_pb_CloseSSH_clicked()
{
}

void MainWindow::sltPortChanged()
{
}

void MainWindow::on_pb_Reboot_clicked()
{
}
