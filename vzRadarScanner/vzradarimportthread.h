#ifndef VZRADARIMPORTTHREAD_H
#define VZRADARIMPORTTHREAD_H

#include <QThread>

class vzRadarImportThread : public QThread
{
    Q_OBJECT
public:
    explicit vzRadarImportThread(QObject *parent = nullptr);

signals:
    void sglStartImport();
    void sglImportFinish(int state);

protected:
    void run() override;
public:
    bool isImporting() const { return false; }
};

#endif
