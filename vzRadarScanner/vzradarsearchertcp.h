#ifndef VZRADARSEARCHERTCP_H
#define VZRADARSEARCHERTCP_H

#include "stradarsearchresonse.h"
#include "vzblockstream.h"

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
    // 5 connection attempts of 1000 ms, 30000 ms for the request to be
    // written, 2000 ms for each arrival of the answer.
    static constexpr VzBlockStream::Waits WAITS{5, 1000, 30000, 2000, VzBlockStream::READ_DEADLINE_MS};

    vzRadarSearcherTcp(const QString &ip, quint16 port, int extended, QObject *parent = nullptr);

    // Waits of the exchange; set before start().
    void setConnectWait(int ms) { waits.connectMs = ms; }
    void setDataWait(int ms) { waits.arrivalMs = ms; }
    void setReadDeadline(int ms) { waits.deadlineMs = ms; }

signals:
    void sigSeachFinished(stRadarSearchResonse searcherData);

protected:
    void run() override;

private:
    QString ip;
    quint16 port;
    int extended;
    VzBlockStream::Waits waits = WAITS;
};

#endif // VZRADARSEARCHERTCP_H
