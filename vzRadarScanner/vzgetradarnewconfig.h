#ifndef VZGETRADARNEWCONFIG_H
#define VZGETRADARNEWCONFIG_H

#include "respondpacket.h"
#include "vzblockstream.h"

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

    // 5 connection attempts of 1000 ms, 30000 ms for the request to be
    // written, 3000 ms for each arrival of the answer.
    static constexpr VzBlockStream::Waits WAITS{5, 1000, 30000, 3000, VzBlockStream::READ_DEADLINE_MS};

    vzGetRadarNewConfig(const QString &ip, quint16 port, QObject *parent = nullptr);

    // Waits of the exchange; set before start().
    void setConnectWait(int ms) { waits.connectMs = ms; }
    void setDataWait(int ms) { waits.arrivalMs = ms; }
    void setReadDeadline(int ms) { waits.deadlineMs = ms; }

signals:
    void sglGetFinish(int result, RespondPacket block);

protected:
    void run() override;

private:
    int readBlock(RespondPacket &block);

    QString ip;
    quint16 port;
    VzBlockStream::Waits waits = WAITS;
};

#endif // VZGETRADARNEWCONFIG_H
