#include "vzradarimportthread.h"

vzRadarImportThread::vzRadarImportThread(QObject *parent)
    : QThread(parent)
{
}

void vzRadarImportThread::run()
{
    exec();
}
