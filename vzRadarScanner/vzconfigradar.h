#ifndef VZCONFIGRADAR_H
#define VZCONFIGRADAR_H

#include "vzBaseTool/stframeheader.h"
#include "vzblockstream.h"

#include <QByteArray>
#include <QString>
#include <QThread>
#include <atomic>
#include <cstddef>

class QTcpSocket;

constexpr int SSH_COMMAND_SIZE = 48;

#pragma pack(push, 1)
// Function frame that switches a device's SSH service on or off.
struct stSshCommand {
    stFrameHeader header; // cmd CMD_FUNCTION, dataLen 36, extra 0
    quint16 function;     // FUNC_SSH
    quint16 reserved14;   // 0
    quint32 enable;       // 1 on, 0 off
    quint8 reserved20[27];
    quint8 checkSum;      // low 8 bits of the sum of bytes 0..46

    // Both frames are fixed and kept as text: two upper-case hexadecimal
    // digits per byte, blanks between the bytes.
    static const char *const ON_TEXT;
    static const char *const OFF_TEXT;

    // The frame to send, converted from its text.
    static QByteArray frame(bool on);
    static QByteArray fromHexText(const char *text);
};
#pragma pack(pop)

static_assert(sizeof(stSshCommand) == SSH_COMMAND_SIZE, "SSH command is 48 bytes");
static_assert(offsetof(stSshCommand, function) == 12, "function at 12");
static_assert(offsetof(stSshCommand, reserved14) == 14, "reserved at 14");
static_assert(offsetof(stSshCommand, enable) == 16, "enable at 16");
static_assert(offsetof(stSshCommand, reserved20) == 20, "reserved at 20");
static_assert(offsetof(stSshCommand, checkSum) == 47, "checksum at 47");

// Batch worker for one device: reboots it by writing its own network block
// back (mode 0) or switches its SSH service on (mode 1) or off (mode 2).
// Every step is reported as a text through sglGetFinish.
class vzConfigRadar : public QThread
{
    Q_OBJECT
public:
    enum Mode { MODE_REBOOT = 0, MODE_SSH_ON = 1, MODE_SSH_OFF = 2 };

    // 11 connection attempts of 1000 ms, 30000 ms for each write, 3000 ms
    // for each arrival of an answer.
    static constexpr VzBlockStream::Waits WAITS{11, 1000, 30000, 3000, VzBlockStream::READ_DEADLINE_MS};
    static constexpr int WRITE_DELAY_MS = 20;

    vzConfigRadar(const QString &ip, quint16 port, int mode, QObject *parent = nullptr);

    // Waits of the exchange; set before start().
    void setConnectWait(int ms) { waits.connectMs = ms; }
    void setAnswerWait(int ms) { waits.arrivalMs = ms; }
    void setReadDeadline(int ms) { waits.deadlineMs = ms; }

signals:
    void sglGetFinish(QString text);
    void sglFinish();

public slots:
    void sltStop();
    void sltTimerChanged(int n);

protected:
    void run() override;

private:
    bool connectDevice(QTcpSocket &socket);
    void switchSsh(QTcpSocket &socket);
    void reboot(QTcpSocket &socket);
    static void closeSocket(QTcpSocket &socket);

    QString ip;
    quint16 port;
    std::atomic<bool> stopFlag{false};
    int interval = 50;
    int mode;
    VzBlockStream::Waits waits = WAITS;
};

#endif // VZCONFIGRADAR_H
