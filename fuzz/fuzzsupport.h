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

#endif // FUZZSUPPORT_H
