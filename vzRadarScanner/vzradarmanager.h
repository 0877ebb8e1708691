#ifndef VZRADARMANAGER_H
#define VZRADARMANAGER_H

#include "vzradarsearchbase.h"

#include <QObject>
#include <QStringList>
#include <QVector>

class VzRadarScanner;
class VzRadarTcpSearcher;

// The one object through which the tool searches for devices and writes
// network blocks: it owns the broadcast, multicast and TCP searchers and routes
// the outcome of a write to a message box or to sigConfigFinished.
class VzRadarManager : public QObject
{
    Q_OBJECT
public:
    explicit VzRadarManager(QObject *parent = nullptr);
    ~VzRadarManager() override;

    int bind(const QHostAddress &local);
    void search(int searchType, int extended);
    void setTcpTarget(const QHostAddress &ip, quint16 port);
    int sendConfig(int searchType, const RespondPacketEx &block, bool finishSignal);
    void sendSwitch(int searchType, int value, quint8 argument);
    void stop();

    VzRadarSearchBase *searcher(int searchType) const;

    static QString configStateText(int state);
    // This machine's IPv4 addresses to bind a search to, from the interface
    // list, LAN addresses first (a look-up of the host's own name yields only
    // a loopback address on many systems).
    static QStringList bindAddresses();

signals:
    void sigSeachFinished(QVector<stRadarSearchResonse> vecData);
    void sigConfigState(int state);
    void sigConfigFinished(int state);

public slots:
    void slt_configState(int state);

private:
    VzRadarScanner *broadcastSearcher;
    VzRadarScanner *multicastSearcher;
    VzRadarTcpSearcher *tcpSearcher;
};

#endif // VZRADARMANAGER_H
