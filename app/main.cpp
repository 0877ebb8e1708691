/*
 * Starts the application in English and runs the main window until the event loop ends.
 */
#include "app/mainwindow.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    VzLangueController langue;
    langue.sltLanguageChanged(LANGUE_EN);
    // Set before MainWindow is built, because its constructor appends this version to the window
    // title.
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    MainWindow window;
    window.show();
    return app.exec();
}
