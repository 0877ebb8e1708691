#ifndef VZRADARSEARCHERTCP_H
#define VZRADARSEARCHERTCP_H

#include "stradarsearchresonse.h"

#include <QString>
#include <QThread>

// Probes one device address over TCP with blocking calls: connects, sends the
// search request and reports the device's network block as one record of
// channel SEARCH_TCP. A probe that finds nothing reports nothing. The thread
// object deletes itself once it has finished.
class vzRadarSearcherTcp : public QThread
{
    Q_OBJECT
public:
    static constexpr int CONNECT_ATTEMPTS = 5;
    static constexpr int CONNECT_WAIT_MS = 1000;
    static constexpr int WRITE_WAIT_MS = 30000;
    static constexpr int DATA_WAIT_MS = 2000;
    // Overall time for the answer, however it trickles in.
    static constexpr int READ_DEADLINE_MS = 10000;

    vzRadarSearcherTcp(const QString &ip, quint16 port, int extended, QObject *parent = nullptr);

    // Waits of the exchange; set before start().
    void setConnectWait(int ms) { connectWaitMs = ms; }
    void setDataWait(int ms) { dataWaitMs = ms; }
    void setReadDeadline(int ms) { readDeadlineMs = ms; }

signals:
    void sigSeachFinished(stRadarSearchResonse searcherData);

protected:
    void run() override;

private:
    QString ip;
    quint16 port;
    int extended;
    int connectWaitMs = CONNECT_WAIT_MS;
    int dataWaitMs = DATA_WAIT_MS;
    int readDeadlineMs = READ_DEADLINE_MS;
};

#endif // VZRADARSEARCHERTCP_H
