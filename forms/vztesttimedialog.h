#ifndef VZTESTTIMEDIALOG_H
#define VZTESTTIMEDIALOG_H

#include <QAbstractSocket>
#include <QByteArray>
#include <QDialog>
#include <QString>

class QTcpSocket;
class QTimer;
class Ui_vzTestTimeDialog;

// Sends time-synchronisation requests to one radar (TCP, device port) and
// shows its answers. The "ptp" operation repeats the request at the chosen
// interval until stopped; every other operation ends after one answer.
class vzTestTimeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit vzTestTimeDialog(QWidget *parent = nullptr);
    ~vzTestTimeDialog() override;

    void setRadarIp(const QString &ip);

    // Test seams: the connect time-out and the wait for an answer (5000 ms
    // each by default).
    void setConnectTimeout(int ms) { connectTimeoutMs = ms; }
    void setReplyTimeout(int ms) { replyTimeoutMs = ms; }

public slots:
    void on_pb_Test_clicked();
    void on_pb_Stop_clicked();
    void on_cb_SendOperType_currentIndexChanged(int index);
    void sltTimerout();
    void sltSendTimerout();
    void sltConnected();
    void sltDisConnected();
    void sltSockectError();
    void sltReadyRead();
    void on_cb_GetLoacleTime_stateChanged(int);
    void sltGetTimerout();

private:
    Ui_vzTestTimeDialog *ui;
    QTimer *connectTimer;
    QTimer *clockTimer;
    QTcpSocket *socket;
    QString radarIp;
    // The one pending request of the running exchange: every reply, and the
    // connection itself, restart it rather than add another, so stopping and
    // starting again never runs two request chains side by side.
    QTimer *sendTimer;
    int connectTimeoutMs = 5000;
    // Runs while a request waits for its answer; its end ends the exchange.
    QTimer *replyTimer;
    int replyTimeoutMs = 5000;
    // Bytes of an answer that has not fully arrived.
    QByteArray received;

    void replyTimedOut();
    void toIdle();
};

#endif // VZTESTTIMEDIALOG_H
