#include "vzfirmwareupdater.h"

#include "stfirmwarehead.h"
#include "vzBaseTool/vzbytetool.h"

#include <QFile>
#include <QRandomGenerator>
#include <cstring>

VzFirmwareUpdater::VzFirmwareUpdater(bool fastMode, QObject *parent)
    : VzUpgradeLink(parent)
    , m_chunkSize(fastMode ? UPGRADE_CHUNK_FAST : UPGRADE_CHUNK_NORMAL)
    , m_sendTimer(new QTimer(this))
{
    std::memset(&m_head, 0, sizeof(m_head));
    m_head.head = FRAME_MAGIC;
    m_head.cmd = CMD_UPGRADE;
    m_head.prevNo = 1;
    m_head.nextNo = 1;
    m_head.thisNo = 1;
    m_head.extra = FRAME_MARK_NORMAL;

    connectLink(this, m_sendTimer);
}

VzFirmwareUpdater::~VzFirmwareUpdater()
{
    // Closing the socket below must not reach the slots of a half-destroyed engine.
    m_socket->disconnect(this);
    stop();
}

void VzFirmwareUpdater::loadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_finished = false;
        finish(false);
        return;
    }
    const QByteArray image = file.readAll();
    file.close();
    loadData(image);
}

void VzFirmwareUpdater::loadData(const QByteArray &image)
{
    m_finished = false;
    m_awaitingAck = false;
    m_receiveBuffer.clear();
    if (image.size() < FIRMWARE_HEAD_SIZE) {
        // No firmware head: nothing that a device could take.
        m_image.clear();
        m_packetCount = 0;
        finish(false);
        return;
    }
    m_image = image;
    m_head.thisNo = 1;
    m_head.offset = 0;
    m_packetCount = int((qint64(m_image.size()) + m_chunkSize - 1) / m_chunkSize);
    m_head.transferId = quint16(QRandomGenerator::global()->bounded(32768));
    m_packetsSent = 0;
    m_lastPercent = 0;
    m_stopped = false;
    m_reconnectTimer->start(m_reconnectMs);
    m_errorTimer->start(m_connectTimeoutMs);
}

void VzFirmwareUpdater::stop()
{
    m_stopped = true;
    m_lastPercent = 0;
    closeLink();
    m_sendTimer->stop();
    m_awaitingAck = false;
    m_receiveBuffer.clear();
    m_image.clear();
}

void VzFirmwareUpdater::sltTcpReadyRead()
{
    receive(m_socket->readAll());
}

void VzFirmwareUpdater::receive(const QByteArray &bytes)
{
    m_receiveBuffer.append(bytes);
    // One pass with an offset and one cut at the end, so that the cost is
    // linear in the bytes received whatever they hold.
    int pos = 0;
    while (nextUpgradeFrame(m_receiveBuffer, pos)) {
        pos += FRAME_HEADER_SIZE;
        // Only the acknowledgement of the packet that is out counts; a
        // duplicate or late one neither sends a second packet nor ends twice.
        if (m_finished || !m_awaitingAck)
            continue;
        m_awaitingAck = false;
        m_errorTimer->stop();
        if (m_packetsSent >= m_packetCount)
            finish(true);
        else
            m_sendTimer->start(NEXT_PACKET_DELAY_MS);
    }
    m_receiveBuffer.remove(0, qMin(pos, m_receiveBuffer.size()));
}

void VzFirmwareUpdater::sltTcpConnect()
{
    m_reconnectTimer->stop();
    m_sendTimer->start(FIRST_PACKET_DELAY_MS);
}

void VzFirmwareUpdater::sltTcpDisConnect()
{
    if (m_stopped || m_finished)
        return;
    m_awaitingAck = false;
    if (m_packetsSent == 0) {
        m_reconnectTimer->start(m_reconnectMs);
        return;
    }
    // No new connection once data went out; the error timer ends the run,
    // also when the connection dropped while no packet was waiting for its
    // acknowledgement (and so no timer was running).
    keepErrorTimerRunning();
}

void VzFirmwareUpdater::sltTimeout()
{
    m_stopped = false;
    m_receiveBuffer.clear();
    reconnect();
}

void VzFirmwareUpdater::sltErrorTimeout()
{
    stop();
    finish(false);
}

void VzFirmwareUpdater::sendPacket()
{
    if (m_finished || m_awaitingAck)
        return;
    if (m_socket->state() != QAbstractSocket::ConnectedState) {
        if (m_packetsSent > 0)
            keepErrorTimerRunning();
        return;
    }
    if (m_packetsSent >= m_packetCount)
        return;

    const int n = m_packetsSent + 1;
    const int count = m_packetCount;
    m_head.prevNo = quint8(n == 1 ? 1 : n - 1);
    if (n == 1)
        m_head.nextNo = quint8(count == 1 ? 1 : 0xFF);
    else
        m_head.nextNo = quint8(n == count ? n : n + 1);
    m_head.thisNo = quint8(n);

    const qint64 from = qint64(n - 1) * m_chunkSize;
    const int length = int(qMin<qint64>(m_chunkSize, m_image.size() - from));
    const char *chunk = m_image.constData() + from;

    const int percent = int(double(n - 1) * 100.0 / count);
    if (percent != m_lastPercent) {
        m_lastPercent = percent;
        emit sglDSPSendValue(percent);
    }

    m_head.dataLen = quint16(length + 8);
    m_head.offset = n == 1 ? 0u : quint32(from - FIRMWARE_HEAD_SIZE);
    m_head.checkSum = quint8(VzByteTool::checkSum(chunk, length));

    QByteArray packet(UPGRADE_HEAD_SIZE + length, Qt::Uninitialized);
    std::memcpy(packet.data(), &m_head, UPGRADE_HEAD_SIZE);
    std::memcpy(packet.data() + UPGRADE_HEAD_SIZE, chunk, size_t(length));

    m_packetsSent = n;
    m_awaitingAck = true;
    m_errorTimer->start(n == count ? m_lastPacketTimeoutMs : m_packetTimeoutMs);
    m_socket->write(packet);
    m_socket->flush();
}

void VzFirmwareUpdater::finish(bool ok)
{
    if (m_finished)
        return;
    m_finished = true;
    m_awaitingAck = false;
    m_errorTimer->stop();
    m_reconnectTimer->stop();
    m_sendTimer->stop();
    if (ok) {
        m_lastPercent = 100;
        emit sglDSPSendValue(100);
    }
    emit sglDSPChanged(ok);
}

void VzFirmwareUpdater::keepErrorTimerRunning()
{
    if (!m_finished && !m_errorTimer->isActive())
        m_errorTimer->start(m_packetTimeoutMs);
}
