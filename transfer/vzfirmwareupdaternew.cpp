#include "vzfirmwareupdaternew.h"

#include "stfirmwarehead.h"
#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzframecodec.h"

#include <QCryptographicHash>
#include <QFile>
#include <cstring>

namespace {

constexpr int QUERY_REPLY_SIZE = int(sizeof(stUpgradeQueryReply));
constexpr int CONFIRM_REPLY_SIZE = int(sizeof(stUpgradeConfirmReply));
constexpr int DATA_REPLY_SIZE = int(sizeof(stUpgradeDataReply));

// Every packet: 01 01 01, the length of what follows the first 12 bytes,
// then the seal (byte 10, set last) and 0 (byte 11).
stFrameHeader packetHeader(int bodyLength)
{
    return VzFrameCodec::header(CMD_UPGRADE, quint16(bodyLength), 0);
}

} // namespace

VzFirmwareUpdaterNew::VzFirmwareUpdaterNew(QObject *parent)
    : VzUpgradeLink(parent)
    , m_sendTimer(new QTimer(this))
{
    connectLink(this, m_sendTimer);
}

VzFirmwareUpdaterNew::~VzFirmwareUpdaterNew()
{
    // Closing the socket below must not restart the transfer.
    m_socket->disconnect(this);
    stop();
}

void VzFirmwareUpdaterNew::loadFile(const QString &path, bool armErrorTimer)
{
    m_state = UPG_GET_PROTOCOL;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_path = path;
        m_finished = false;
        finish(false);
        return;
    }
    const QByteArray image = file.readAll();
    file.close();
    loadData(image, armErrorTimer);
    m_path = path;
}

void VzFirmwareUpdaterNew::loadData(const QByteArray &image, bool armErrorTimer)
{
    m_state = UPG_GET_PROTOCOL;
    m_path.clear();
    m_finished = false;
    m_outstandingType = -1;
    m_receiveBuffer.clear();
    if (!stFirmwareHead::fromImage(image, m_head)) {
        // No firmware head: nothing that a device could take.
        m_image.clear();
        finish(false);
        return;
    }
    m_image = image;
    m_digest = QCryptographicHash::hash(m_image, QCryptographicHash::Md5);
    m_nextIndex = 0;
    m_lastPercent = 0;
    m_stopped = false;
    m_reconnectTimer->start(m_reconnectMs);
    if (armErrorTimer) {
        // A new run, not a restart after a lost connection.
        m_lostConnections = 0;
        m_errorTimer->start(m_replyTimeoutMs);
    }
}

QString VzFirmwareUpdaterNew::errorText(quint8 code)
{
    switch (code) {
    case UPG_OK: return tr("成功");
    case UPG_DATA_BAD_LENGTH: return tr("升级数据包反馈--错误有效长度");
    case UPG_DATA_CRC_ERROR: return tr("升级数据包反馈--CRC校验错误");
    case UPG_DATA_MD5_MISMATCH: return tr("升级数据包反馈--MD5不一致");
    case UPG_DATA_FRAME_NUMBER: return tr("升级数据包反馈--当前通道的帧序号错误");
    case UPG_FILE_BAD_LENGTH: return tr("升级文件校验--文件长度异常");
    case UPG_FILE_CREATE_ERROR: return tr("升级文件校验--内部文件创建异常");
    case UPG_FILE_MD5_ERROR: return tr("升级文件校验--内部文件MD5校验失败");
    case UPG_CONFIRM_CRC_ERROR: return tr("协议确认反馈--CRC校验错误");
    case UPG_CONFIRM_BAD_LENGTH: return tr("协议确认反馈--错误有效长度");
    case UPG_CONFIRM_MD5_MISMATCH: return tr("协议确认反馈--MD5不一致");
    case UPG_CONFIRM_FRAME_LENGTH: return tr("协议确认反馈--单帧长度设置异常");
    case UPG_CONFIRM_CHANNEL_COUNT: return tr("协议确认反馈--通道个数设置错误");
    case UPG_CONFIRM_MEMORY_ERROR: return tr("协议确认反馈--内部内存错误");
    case UPG_GET_CRC_ERROR: return tr("协议获取反馈--CRC校验错误");
    case UPG_GET_DEV_FLAG_MISMATCH: return tr("协议获取反馈--DEV FLAG不一致校验错误");
    case UPG_GET_VER_CTL_MISMATCH: return tr("协议获取反馈--VER CTL版本不匹配");
    case UPG_GET_BAD_LENGTH: return tr("协议获取反馈--错误有效长度");
    case UPG_GET_MD5_MISMATCH: return tr("协议获取反馈--MD5不一致");
    case UPG_GET_SAME_FILE: return tr("协议获取反馈--检测到相同文件");
    case UPG_GET_RESUME: return tr("协议获取反馈--断点续传");
    case UPG_GET_VERSION_TOO_OLD: return tr("协议获取反馈--版本过老");
    case UPG_CONNECTION_LOST: return tr("升级连接多次断开");
    default: return QString();
    }
}

void VzFirmwareUpdaterNew::stop()
{
    m_stopped = true;   // first: the disconnect that follows must not restart the transfer
    m_lastPercent = 0;
    closeLink();
    m_sendTimer->stop();
    m_outstandingType = -1;
    m_receiveBuffer.clear();
    m_image.clear();
}

void VzFirmwareUpdaterNew::sltTcpReadyRead()
{
    receive(m_socket->readAll());
}

void VzFirmwareUpdaterNew::receive(const QByteArray &bytes)
{
    m_receiveBuffer.append(bytes);
    // One pass with an offset and one cut at the end, so that the cost is
    // linear in the bytes received whatever they hold.
    int pos = 0;
    while (nextUpgradeFrame(m_receiveBuffer, pos)) {
        const int left = m_receiveBuffer.size() - pos;
        if (left < FRAME_HEADER_SIZE + 2)
            break;   // the reply type is not in yet
        const quint16 type = VzByteTool::toUInt16(m_receiveBuffer, pos + FRAME_HEADER_SIZE);
        int need = 0;
        if (type == UPG_GET_PROTOCOL)
            need = QUERY_REPLY_SIZE;
        else if (type == UPG_CONFIRM_PROTOCOL)
            need = CONFIRM_REPLY_SIZE;
        else if (type == UPG_DATA)
            need = DATA_REPLY_SIZE;
        else {
            pos += VzFrameCodec::MAGIC_SIZE;
            continue;
        }
        if (left < need)
            break;
        const QByteArray reply = m_receiveBuffer.mid(pos, need);
        pos += need;
        if (type == UPG_GET_PROTOCOL)
            handleQueryReply(reply);
        else if (type == UPG_CONFIRM_PROTOCOL)
            handleConfirmReply(reply);
        else
            handleDataReply(reply);
        if (pos > m_receiveBuffer.size())
            return;   // stopped meanwhile: the buffer is gone
    }
    m_receiveBuffer.remove(0, pos);
}

void VzFirmwareUpdaterNew::handleQueryReply(const QByteArray &reply)
{
    // Only the reply to the query that is out counts.
    if (m_finished || m_outstandingType != UPG_GET_PROTOCOL)
        return;
    const stUpgradeQueryReply r = VzFrameCodec::headAt<stUpgradeQueryReply>(reply, 0);
    m_outstandingType = -1;
    m_errorTimer->stop();

    switch (r.result) {
    case UPG_GET_SAME_FILE:
        if (finish(true))
            emit sglErrorState(r.result);
        return;
    case UPG_OK:
    case UPG_GET_MD5_MISMATCH:
    case UPG_GET_RESUME:
    case UPG_GET_VERSION_TOO_OLD:
        break;
    default:
        fail(r.result);
        return;
    }

    m_state = UPG_CONFIRM_PROTOCOL;
    m_nextIndex = r.resumePoint == 0 ? 0 : r.resumePoint - 1;
    m_packetSize = r.packetSize;
    // The slots are taken against the packet count of the last confirm; a
    // fresh engine (count 0) takes none, and the last packet never comes from a slot.
    for (quint16 v : r.resend) {
        if (v != 0 && int(v) < m_packetCount && !m_resendList.contains(v - 1))
            m_resendList.append(v - 1);
    }
    m_sendTimer->start(NEXT_PACKET_DELAY_MS);
}

void VzFirmwareUpdaterNew::handleConfirmReply(const QByteArray &reply)
{
    if (m_finished || m_outstandingType != UPG_CONFIRM_PROTOCOL)
        return;
    const stUpgradeConfirmReply r = VzFrameCodec::headAt<stUpgradeConfirmReply>(reply, 0);
    m_outstandingType = -1;
    m_errorTimer->stop();

    m_packetSize = qMin<int>(r.packetSize, UPGRADE_MAX_PACKET);
    if (r.result != UPG_OK) {
        fail(r.result);
        return;
    }
    // Values from the device: a packet size of 0, more packets than the
    // u16 fields can number, a resume point or a resend past the end of the
    // image all end the upgrade.
    if (m_packetSize <= 0) {
        finish(false);
        return;
    }
    const qint64 count = (qint64(m_image.size()) + m_packetSize - 1) / m_packetSize;
    if (count > MAX_PACKET_COUNT) {
        finish(false);
        return;
    }
    m_packetCount = int(count);
    if (m_nextIndex > m_packetCount || (m_nextIndex == m_packetCount && m_resendList.isEmpty())) {
        finish(false);
        return;
    }
    for (int v : qAsConst(m_resendList)) {
        if (v < 0 || v >= m_packetCount) {
            finish(false);
            return;
        }
    }
    m_state = UPG_DATA;
    m_sendTimer->start(NEXT_PACKET_DELAY_MS);
}

void VzFirmwareUpdaterNew::handleDataReply(const QByteArray &reply)
{
    if (m_finished || m_outstandingType != UPG_DATA)
        return;
    const stUpgradeDataReply r = VzFrameCodec::headAt<stUpgradeDataReply>(reply, 0);
    const int number = r.packetNo;

    if (r.result == UPG_OK) {
        // An acknowledgement of another packet is a late or repeated one.
        if (number != m_outstandingNumber)
            return;
        m_outstandingType = -1;
        m_lostConnections = 0;
        m_errorTimer->stop();
        if (m_resendList.isEmpty() && m_nextIndex >= m_packetCount)
            finish(true, true);
        else
            m_sendTimer->start(NEXT_PACKET_DELAY_MS);
        return;
    }
    if (r.result >= UPG_DATA_BAD_LENGTH && r.result <= UPG_DATA_FRAME_NUMBER) {
        if (number < 1 || number > m_packetCount) {
            finish(false);   // names no packet of the image
            return;
        }
        m_outstandingType = -1;
        if (!m_resendList.contains(number - 1))
            m_resendList.append(number - 1);
        // The error timer runs on until the resent packet restarts it.
        m_sendTimer->start(NEXT_PACKET_DELAY_MS);
        return;
    }
    m_outstandingType = -1;
    fail(quint8(r.result & 0xFF));
}

void VzFirmwareUpdaterNew::sltTcpConnect()
{
    m_reconnectTimer->stop();
    m_sendTimer->start(FIRST_PACKET_DELAY_MS);
}

void VzFirmwareUpdaterNew::sltTcpDisConnect()
{
    if (m_stopped || m_finished)
        return;
    // A peer that drops every connection before a packet gets through would
    // be asked again for ever, each new query arming the reply time-out anew.
    if (++m_lostConnections > MAX_LOST_CONNECTIONS) {
        fail(UPG_CONNECTION_LOST);
        return;
    }
    // Start over with a new query; the device's resume point continues the
    // transfer. The error timer bounds the attempts, also when the
    // connection dropped while no reply was awaited (no timer running).
    if (m_path.isEmpty())
        loadData(QByteArray(m_image), false);
    else
        loadFile(m_path, false);
    if (!m_finished && !m_errorTimer->isActive())
        m_errorTimer->start(m_replyTimeoutMs);
}

void VzFirmwareUpdaterNew::sltTimeout()
{
    m_state = UPG_GET_PROTOCOL;
    m_stopped = false;
    m_outstandingType = -1;
    m_receiveBuffer.clear();
    reconnect();
}

void VzFirmwareUpdaterNew::sltErrorTimeout()
{
    stop();
    finish(false);
}

void VzFirmwareUpdaterNew::sendPacket()
{
    if (m_finished || m_outstandingType >= 0)
        return;   // one packet outstanding at a time
    if (m_socket->state() != QAbstractSocket::ConnectedState)
        return;

    if (m_state == UPG_GET_PROTOCOL) {
        writePacket(queryPacket(), UPG_GET_PROTOCOL, 0, m_replyTimeoutMs);
        return;
    }
    if (m_state == UPG_CONFIRM_PROTOCOL) {
        writePacket(confirmPacket(), UPG_CONFIRM_PROTOCOL, 0, m_replyTimeoutMs);
        return;
    }
    if (!m_resendList.isEmpty()) {
        const int v = m_resendList.takeFirst();
        writePacket(dataPacket(v), UPG_DATA, v + 1, m_replyTimeoutMs);
    } else {
        if (m_nextIndex >= m_packetCount) {
            if (!m_errorTimer->isActive())
                m_errorTimer->start(m_replyTimeoutMs);
            return;
        }
        writePacket(dataPacket(m_nextIndex), UPG_DATA, m_nextIndex + 1, m_dataTimeoutMs);
        ++m_nextIndex;
    }
    reportProgress();
}

void VzFirmwareUpdaterNew::writePacket(const QByteArray &packet, int type, int number, int timeoutMs)
{
    m_outstandingType = type;
    m_outstandingNumber = number;
    m_errorTimer->start(timeoutMs);
    m_socket->write(packet);
    m_socket->flush();
}

void VzFirmwareUpdaterNew::reportProgress()
{
    if (m_packetCount <= 0)
        return;
    int percent = int(double(m_nextIndex - m_resendList.size()) * 100.0 / m_packetCount);
    percent = qBound(0, percent, 100);
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        emit sglDSPSendValue(percent);
    }
}

QByteArray VzFirmwareUpdaterNew::queryPacket() const
{
    stUpgradeQuery q;
    std::memset(&q, 0, sizeof(q));
    q.header = packetHeader(int(sizeof(q)) - FRAME_HEADER_SIZE);
    q.type = UPG_GET_PROTOCOL;
    q.headWord10 = m_head.headWord10;
    q.headWord8 = m_head.headWord8;
    q.headByte2 = m_head.headByte2;
    q.devFlag = m_head.devFlag;
    q.imageSize = quint32(m_image.size());
    std::memcpy(q.md5, m_digest.constData(), UPGRADE_MD5_SIZE);
    QByteArray packet = VzFrameCodec::bytes(q);
    VzFrameCodec::seal(packet);
    return packet;
}

QByteArray VzFirmwareUpdaterNew::confirmPacket() const
{
    stUpgradeConfirm c;
    std::memset(&c, 0, sizeof(c));
    c.header = packetHeader(int(sizeof(c)) - FRAME_HEADER_SIZE);
    c.type = UPG_CONFIRM_PROTOCOL;
    c.packetSize = quint16(m_packetSize);
    c.channels = 1;
    c.imageSize = quint32(m_image.size());
    std::memcpy(c.md5, m_digest.constData(), UPGRADE_MD5_SIZE);
    QByteArray packet = VzFrameCodec::bytes(c);
    VzFrameCodec::seal(packet);
    return packet;
}

QByteArray VzFirmwareUpdaterNew::dataPacket(int index) const
{
    const qint64 from = qint64(index) * m_packetSize;
    const int length = from < m_image.size() ? int(qMin<qint64>(m_packetSize, m_image.size() - from)) : 0;

    stUpgradeData d;
    std::memset(&d, 0, sizeof(d));
    d.header = packetHeader(int(sizeof(d)) - FRAME_HEADER_SIZE + length);
    d.type = UPG_DATA;
    d.packetNo = quint16(index + 1);
    d.packetCount = quint16(m_packetCount);
    std::memcpy(d.md5, m_digest.constData(), UPGRADE_MD5_SIZE);

    QByteArray packet;
    packet.reserve(int(sizeof(d)) + length);
    packet.append(reinterpret_cast<const char *>(&d), int(sizeof(d)));
    if (length > 0)
        packet.append(m_image.constData() + from, length);
    VzFrameCodec::seal(packet);
    return packet;
}

bool VzFirmwareUpdaterNew::finish(bool ok, bool withProgress)
{
    if (m_finished)
        return false;
    m_finished = true;
    m_outstandingType = -1;
    m_errorTimer->stop();
    m_reconnectTimer->stop();
    m_sendTimer->stop();
    if (ok && withProgress && m_lastPercent != 100) {
        m_lastPercent = 100;
        emit sglDSPSendValue(100);
    }
    emit sglDSPChanged(ok);
    return true;
}

void VzFirmwareUpdaterNew::fail(quint8 code)
{
    if (finish(false))
        emit sglErrorState(code);
}
