/*
 * Runs one blocking operation on a radar in its own thread: in an SSH mode it sends a fixed frame,
 * in reboot mode it reads the network block, writes it back with the modify command and judges the
 * answers. Progress and outcome go out as texts through sglGetFinish. sltStop sets a flag that the
 * connect retries and every wait ask, and every path after a connect ends by closing the socket.
 * The SSH frames are hex texts built once behind the codec's magic.
 */
#include "vzconfigradar.h"

#include "respondpacket.h"
#include "stradarsearchresonse.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzframecodec.h"
#include "vzblockstream.h"
#include "vzradarsearchbase.h"

#include <QTcpSocket>
#include <cstring>

namespace {
// The frames' texts after the magic, which comes from the frame codec.
const QByteArray &sshText(bool on)
{
    // Function-local statics are built on the first call and kept, so the constData pointers
    // stored in ON_TEXT and OFF_TEXT stay valid; the magic comes out as spaced upper-case hex with
    // a trailing space so the rest joins in the same form.
    static const QByteArray magic = VzFrameCodec::magic().toHex(' ').toUpper() + ' ';
    static const QByteArray onText = magic
        + "06 01 01 01 24 00 00 00 0E 00 00 00 01 00 00 00 "
          "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 3A";
    static const QByteArray offText = magic
        + "06 01 01 01 24 00 00 00 0E 00 00 00 00 00 00 00 "
          "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 39";
    return on ? onText : offText;
}
} // namespace

const char *const stSshCommand::ON_TEXT = sshText(true).constData();
const char *const stSshCommand::OFF_TEXT = sshText(false).constData();

QByteArray stSshCommand::fromHexText(const char *text)
{
    // fromHex skips the spaces, turning the text into the raw frame bytes.
    return QByteArray::fromHex(QByteArray(text));
}

QByteArray stSshCommand::frame(bool on)
{
    return fromHexText(on ? ON_TEXT : OFF_TEXT);
}

namespace {
// Received bytes shown in a progress text.
constexpr int MAX_SHOWN = 1024;

} // namespace

vzConfigRadar::vzConfigRadar(const QString &ip, quint16 port, int mode, QObject *parent)
    : QThread(parent)
    , ip(ip)
    , port(port)
    , mode(mode)
{
}

void vzConfigRadar::sltStop()
{
    stopFlag = true;
}

void vzConfigRadar::sltTimerChanged(int n)
{
    interval = n;
}

void vzConfigRadar::closeSocket(QTcpSocket &socket)
{
    socket.disconnectFromHost();
    // Aborting after disconnectFromHost closes the socket at once instead of waiting for the
    // disconnect to finish.
    socket.abort();
}

bool vzConfigRadar::connectDevice(QTcpSocket &socket)
{
    bool stopped = false;
    // The lambda records whether the stop flag ended the retries, so the failure text tells a stop
    // from a time-out.
    if (VzBlockStream::connectWithRetries(socket, ip, port, waits,
                                          [this, &stopped] { return stopped = stopFlag; }))
        return true;
    emit sglGetFinish(stopped ? tr("停止操作") : tr("连接雷达超时"));
    return false;
}

void vzConfigRadar::run()
{
    emit sglGetFinish(tr("开始处理"));
    QTcpSocket socket;
    // Bounds the socket's own buffer to the same MAX_BUFFER the helpers keep.
    socket.setReadBufferSize(VzBlockStream::MAX_BUFFER);
    if (!connectDevice(socket))
        return;
    emit sglGetFinish(tr("连接成功"));

    switch (mode) {
    case MODE_SSH_ON:
    case MODE_SSH_OFF:
        switchSsh(socket);
        break;
    case MODE_REBOOT:
        reboot(socket);
        break;
    // Any other mode connects and closes without sending.
    default:
        closeSocket(socket);
        break;
    }
}

void vzConfigRadar::switchSsh(QTcpSocket &socket)
{
    const QByteArray frame = stSshCommand::frame(mode == MODE_SSH_ON);
    const qint64 written = socket.write(frame);
    socket.waitForBytesWritten(waits.writeMs);
    // Sent only when every byte was accepted, none remain queued and the connection still stands.
    const bool sent = written == frame.size() && socket.bytesToWrite() == 0
        && socket.state() == QAbstractSocket::ConnectedState;
    emit sglGetFinish(sent ? tr("发送成功") : tr("发送失败"));
    closeSocket(socket);
}

void vzConfigRadar::reboot(QTcpSocket &socket)
{
    // Read the device's own network block.
    const std::function<bool()> stopped = [this] { return bool(stopFlag); };
    VzBlockStream::NetRead how(waits);
    // Valid blocks of other commands are skipped, so only the answer to the get request is written
    // back.
    how.onlyGetAnswers = true;
    how.stop = stopped;
    QByteArray read;
    const VzBlockStream::ReadResult result = VzBlockStream::readNetBlock(socket, how, read);
    if (result != VzBlockStream::READ_BLOCK) {
        closeSocket(socket);
        // A device that sent something, but no block to write back, gave
        // invalid parameters; one that sent nothing did not answer.
        emit sglGetFinish(result == VzBlockStream::READ_STOPPED    ? tr("停止操作")
                          : result == VzBlockStream::READ_NO_BLOCK ? tr("获取的参数无效")
                                                                   : tr("设置重启成功失败"));
        return;
    }

    emit sglGetFinish(tr("获取参数成功"));
    msleep(WRITE_DELAY_MS);

    // Write the block back in the format it was read (116 or 332 bytes) with
    // the modify command, sealed as every network write is; every other byte
    // as read.
    RespondPacketEx sent;
    // Zeroing first leaves the tail beyond a 116-byte block at 0; those bytes are not sent.
    std::memset(&sent, 0, sizeof(sent));
    // The write length is the read block's own length, capped at the extended size.
    const int size = qMin(read.size(), int(sizeof(sent)));
    std::memcpy(&sent, read.constData(), size_t(size));
    stRadarSearchResonse::sealBlock(sent, CMD_MODIFY_NET);
    socket.write(reinterpret_cast<const char *>(&sent), size);
    socket.waitForBytesWritten(waits.writeMs);
    emit sglGetFinish(tr("写入参数完成"));

    // Judge the answers until one is accepted or refused.
    QByteArray received; // every byte after the write, for the progress texts
    QByteArray buffer;
    const QDeadlineTimer deadline(waits.deadlineMs);
    for (;;) {
        const VzBlockStream::WaitResult wait = VzBlockStream::waitForData(socket, waits.arrivalMs, deadline, stopped);
        if (wait == VzBlockStream::WAIT_STOPPED) {
            emit sglGetFinish(tr("停止操作"));
            closeSocket(socket);
            return;
        }
        if (wait != VzBlockStream::WAIT_DATA) {
            emit sglGetFinish(tr("接收配置参数返回超时:%1").arg(VzByteTool::toHexString(received)));
            closeSocket(socket);
            return;
        }
        VzRadarSearchBase::AnswerVerdict verdict = VzRadarSearchBase::ANSWER_IGNORED;
        // Reading stops once an answer is accepted or refused, leaving later bytes unread.
        while (verdict == VzRadarSearchBase::ANSWER_IGNORED && socket.bytesAvailable() > 0) {
            const QByteArray chunk = socket.read(qMax(0, VzBlockStream::MAX_BUFFER - buffer.size()));
            // Example: with 1000 bytes shown, a 100-byte chunk adds only 24; once 1024 are held a
            // non-positive count adds nothing.
            received.append(chunk.left(MAX_SHOWN - received.size()));
            buffer.append(chunk);
            while (verdict == VzRadarSearchBase::ANSWER_IGNORED && VzBlockStream::alignToHead(buffer)) {
                const int size = stRadarSearchResonse::isBlockExtended(buffer) ? RESPOND_PACKET_EX_SIZE
                                                                               : RESPOND_PACKET_SIZE;
                if (buffer.size() < size)
                    break;
                // The answer is padded with zeros to the extended size, so judgeConfigAnswer gets
                // a full extended block to read even from a 116-byte answer.
                QByteArray answer(RESPOND_PACKET_EX_SIZE, '\0');
                std::memcpy(answer.data(), buffer.constData(), size_t(size));
                verdict = VzRadarSearchBase::judgeConfigAnswer(sent, answer.constData());
                // An answer that does not count (wrong checksum, another device)
                // is skipped from its head on.
                buffer.remove(0, verdict == VzRadarSearchBase::ANSWER_IGNORED ? VzFrameCodec::MAGIC_SIZE : size);
            }
        }
        if (verdict == VzRadarSearchBase::ANSWER_ACCEPTED) {
            emit sglGetFinish(tr("配置参数成功"));
            closeSocket(socket);
            return;
        }
        if (verdict == VzRadarSearchBase::ANSWER_REFUSED) {
            emit sglGetFinish(tr("配置参数失败"));
            closeSocket(socket);
            return;
        }
        // A round where every answer was ignored reports the bytes so far and waits again, until
        // the deadline ends it.
        emit sglGetFinish(tr("接收配置参数返回:%1").arg(VzByteTool::toHexString(received)));
    }
}
