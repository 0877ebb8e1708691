#ifndef VZGETRADARNEWCONFIG_H
#define VZGETRADARNEWCONFIG_H

#include "respondpacket.h"

#include <QString>
#include <QThread>

// Batch worker that reads one device's network block. Reports exactly once:
// 0 with the block (its first 116 bytes), 1 when no valid block came, 2 when
// no connection could be made.
class vzGetRadarNewConfig : public QThread
{
    Q_OBJECT
public:
    enum Result { RESULT_OK = 0, RESULT_NO_ANSWER = 1, RESULT_NO_CONNECTION = 2 };

    static constexpr int CONNECT_ATTEMPTS = 5;
    static constexpr int CONNECT_WAIT_MS = 1000;
    static constexpr int WRITE_WAIT_MS = 30000;
    static constexpr int DATA_WAIT_MS = 3000;
    // Overall time for the answer, however it trickles in.
    static constexpr int READ_DEADLINE_MS = 10000;

    vzGetRadarNewConfig(const QString &ip, quint16 port, QObject *parent = nullptr);

    // Waits of the exchange; set before start().
    void setConnectWait(int ms) { connectWaitMs = ms; }
    void setDataWait(int ms) { dataWaitMs = ms; }
    void setReadDeadline(int ms) { readDeadlineMs = ms; }

signals:
    void sglGetFinish(int result, RespondPacket block);

protected:
    void run() override;

private:
    int readBlock(RespondPacket &block);

    QString ip;
    quint16 port;
    int connectWaitMs = CONNECT_WAIT_MS;
    int dataWaitMs = DATA_WAIT_MS;
    int readDeadlineMs = READ_DEADLINE_MS;
};

#endif // VZGETRADARNEWCONFIG_H
