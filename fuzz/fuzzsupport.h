#ifndef FUZZSUPPORT_H
#define FUZZSUPPORT_H

// What every fuzz target shares: a failed check ends the run as a finding,
// and receive paths built on QObject need one application object.

#include <QCoreApplication>
#include <cstdlib>

inline void check(bool ok)
{
    if (!ok)
        std::abort();
}

inline QCoreApplication *app()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *instance = new QCoreApplication(argc, argv);
    return instance;
}

// The same, with Qt's warnings silenced: targets whose engines log every
// refused reply would otherwise spend their time printing.
inline QCoreApplication *quietApp()
{
    static QCoreApplication *instance = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
        return app();
    }();
    return instance;
}

#endif // FUZZSUPPORT_H
