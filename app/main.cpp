#include "vzBaseTool/vzlanguecontroller.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    auto *langue = new VzLangueController;
    langue->sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));
    auto *window = new QMainWindow;
    window->setWindowTitle(QStringLiteral("Config Tool 5.57_UserVersion"));
    window->resize(1024, 700);
    window->show();
    const int code = app.exec();
    delete window;
    delete langue;
    return code;
}
