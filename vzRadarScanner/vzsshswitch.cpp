/*
 * Sends the SSH on or off frame over a fresh blocking connection and reports how far it got.
 * writeAll is the write step: it waits in slices until the socket's write buffer drains or the
 * wait runs out.
 */
#include "vzsshswitch.h"

#include "vzblockstream.h"
#include "vzconfigradar.h"

#include <QElapsedTimer>
#include <QTcpSocket>

VzSshSwitch::Result VzSshSwitch::switchSsh(const QString &ip, quint16 port, bool on, int connectWaitMs)
{
    QTcpSocket socket;
    if (!VzBlockStream::connectWithRetries(socket, ip, port, CONNECT_ATTEMPTS, connectWaitMs)) {
        socket.abort();
        return SSH_NOT_CONNECTED;
    }
    const bool sent = writeAll(socket, stSshCommand::frame(on));
    socket.close();
    socket.abort();
    return sent ? SSH_SENT : SSH_WRITE_FAILED;
}

bool VzSshSwitch::writeAll(QTcpSocket &socket, const QByteArray &data, int waitMs)
{
    // A short write by write() already counts as failure, before any waiting.
    if (socket.state() != QAbstractSocket::ConnectedState || socket.write(data) != data.size())
        return false;
    QElapsedTimer clock;
    clock.start();
    while (socket.bytesToWrite() > 0) {
        // Each wait gets only the time left. With waitMs 30000 and 12000 ms spent, the next wait
        // is at most 18000 ms.
        const int left = waitMs - int(clock.elapsed());
        if (left <= 0 || !socket.waitForBytesWritten(left))
            break;
    }
    // A failed write closes the socket.
    return socket.bytesToWrite() == 0 && socket.state() == QAbstractSocket::ConnectedState;
}
