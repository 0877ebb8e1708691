#include "mainwindow.h"

// ------------------------------------------------------ parameter files

void MainWindow::on_pb_Export_clicked()
{
}

void MainWindow::on_pb_Import_clicked()
{
}

void MainWindow::on_pb_ImportShow_clicked()
{
}

void MainWindow::sltImportFinish(int)
{
}
