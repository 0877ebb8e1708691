#ifndef VZSSHSWITCH_H
#define VZSSHSWITCH_H

#include <QByteArray>
#include <QString>

class QTcpSocket;

// Switches one device's SSH service on or off from the calling thread with
// blocking socket calls: connect with retries, write the fixed SSH frame,
// close. No answer is read.
class VzSshSwitch
{
public:
    enum Result {
        SSH_SENT,            // the whole frame went out
        SSH_NOT_CONNECTED,   // no attempt connected
        SSH_WRITE_FAILED     // connected, but the frame did not go out whole
    };

    static constexpr int CONNECT_ATTEMPTS = 5;
    static constexpr int CONNECT_WAIT_MS = 1000;
    static constexpr int WRITE_WAIT_MS = 30000;

    static Result switchSsh(const QString &ip, quint16 port, bool on, int connectWaitMs = CONNECT_WAIT_MS);

    // Writes data on a connected socket and waits up to waitMs until all of
    // it has left; false when any of it did not.
    static bool writeAll(QTcpSocket &socket, const QByteArray &data, int waitMs = WRITE_WAIT_MS);
};

#endif // VZSSHSWITCH_H
