#include "vzradarscanner.h"

#include "vzBaseTool/vzframecodec.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QTimer>
#include <QUdpSocket>
#include <cstring>

namespace {
constexpr int RECEIVE_BUFFER_BYTES = 4 * 1024 * 1024; // a burst of answers from many devices
// Datagrams read before the event loop gets its turn back.
constexpr int DATAGRAMS_PER_SLICE = 64;

int interfaceOf(const QHostAddress &address)
{
    if (address.isNull() || address == QHostAddress(QHostAddress::AnyIPv4))
        return 0;
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &iface : interfaces) {
        for (const QNetworkAddressEntry &entry : iface.addressEntries()) {
            if (entry.ip().isEqual(address, QHostAddress::TolerantConversion))
                return iface.index();
        }
    }
    return 0;
}
} // namespace

VzRadarScanner::VzRadarScanner(QObject *parent)
    : VzRadarSearchBase(parent)
    , socket(new QUdpSocket(this))
{
    connect(socket, &QUdpSocket::readyRead, this, &VzRadarScanner::slots_revUDPData);
}

VzRadarScanner::~VzRadarScanner() = default;

bool VzRadarScanner::bind(const QHostAddress &localAddress, quint16 port, QAbstractSocket::BindMode mode)
{
    local = localAddress;
    localInterface = interfaceOf(localAddress);
    socket->setObjectName(localAddress.toString());
    socket->abort();
    if (mode == QAbstractSocket::DefaultForPlatform)
        mode = QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint;
    if (!socket->bind(QHostAddress::AnyIPv4, port, mode))
        return false;
    socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, RECEIVE_BUFFER_BYTES);
    if (targetAddress == QHostAddress(QHostAddress::Broadcast))
        return true;
    const QNetworkInterface iface = QNetworkInterface::interfaceFromIndex(localInterface);
    if (iface.isValid()) {
        socket->setMulticastInterface(iface);
        return socket->joinMulticastGroup(targetAddress, iface);
    }
    return socket->joinMulticastGroup(targetAddress);
}

void VzRadarScanner::rebind()
{
    bind(local, type == SEARCH_MULTICAST ? MULTICAST_PORT : BROADCAST_PORT);
}

bool VzRadarScanner::sendDatagram(const QByteArray &data)
{
    // An address chosen earlier may have gone since: sending anyway would
    // leave from another address and interface, so nothing is sent.
    addressMissing = !local.isNull() && local != QHostAddress(QHostAddress::AnyIPv4) && localInterface == 0;
    if (addressMissing)
        return false;
    lastSent = data;
    QNetworkDatagram datagram(data, targetAddress, targetPort);
    // Leave from the chosen address and its interface, whatever the routes say.
    if (localInterface > 0) {
        datagram.setSender(local);
        datagram.setInterfaceIndex(uint(localInterface));
    }
    return socket->writeDatagram(datagram) == data.size();
}

int VzRadarScanner::search(int extended)
{
    extendedFlag = extended;
    rebind();
    results.clear();
    if (!sendDatagram(searchRequest(extended)))
        return -1;
    searchMode = true;
    switchPending = false;
    startWindow();
    return 0;
}

int VzRadarScanner::sendConfig(const RespondPacketEx &block)
{
    state = CONFIG_WAITING;
    rebind();
    const bool extended = reinterpret_cast<const uchar *>(&block)[10] == FRAME_MARK_EXTEND;
    const QByteArray data(reinterpret_cast<const char *>(&block), extended ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE);
    if (!sendDatagram(data))
        return -1;
    results.clear();
    searchMode = false;
    switchPending = false;
    configCopy = block;
    startWindow();
    return 0;
}

int VzRadarScanner::sendSwitch(int value, quint8 argument)
{
    state = CONFIG_WAITING;
    rebind();
    if (!sendDatagram(switchPacket(value, argument)))
        return -1;
    searchMode = false;
    switchPending = true;
    startWindow();
    return 0;
}

void VzRadarScanner::close()
{
    socket->abort();
}

void VzRadarScanner::slots_revUDPData()
{
    // A bounded slice per call, so that a flood of datagrams never holds the
    // thread. What is left is read on a later turn of the event loop, when
    // the socket reports it again: every datagram read re-arms that report.
    //
    // Only readyRead() may call this. The socket reports readyRead() once
    // and not again until a datagram has been read: a call from anywhere
    // else that empties the queue turns a report already on its way into
    // one that finds nothing to read, and then no datagram is ever reported
    // again in this window.
    if (socket->state() != QAbstractSocket::BoundState || windowOverdue())
        return;
    int budget = DATAGRAMS_PER_SLICE;
    while (socket->hasPendingDatagrams()) {
        if (budget-- == 0)
            return;
        if (!windowTimer->isActive()) {
            // Outside the window nothing is judged; drop what is queued.
            socket->receiveDatagram(0);
            continue;
        }
        const QNetworkDatagram datagram = socket->receiveDatagram(UDP_DATAGRAM_MAX);
        if (!datagram.isValid())
            continue;
        if (!acceptsDatagram(datagram))
            continue;
        const QByteArray data = datagram.data();
        if (data.size() == SWITCH_PACKET_SIZE && uchar(data.at(4)) == CMD_SWITCH_ACK) {
            if (switchPending && !searchMode) {
                switchPending = false;
                setConfigState(CONFIG_SWITCHED);
            }
            continue;
        }
        if (data.size() < RESPOND_PACKET_SIZE)
            continue;
        char block[RESPOND_PACKET_EX_SIZE];
        std::memset(block, 0, sizeof(block));
        const int take = uchar(data.at(10)) == FRAME_MARK_EXTEND ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE;
        std::memcpy(block, data.constData(), size_t(qMin(take, data.size())));
        if (VzFrameCodec::isMagic(block) && firstInWindow(datagram.senderAddress(), block, take))
            handleResponse(block);
    }
}

bool VzRadarScanner::firstInWindow(const QHostAddress &sender, const char *block, int size)
{
    // One record per identical answer (same block from the same address).
    QByteArray key;
    key.reserve(int(sizeof(quint32)) + size);
    const quint32 from = sender.toIPv4Address();
    key.append(reinterpret_cast<const char *>(&from), sizeof(from));
    key.append(block, size);
    if (answersSeen.contains(key))
        return false;
    if (answersSeen.size() >= MAX_WINDOW_RECORDS) {
        noteRecordCap();
        return false;
    }
    answersSeen.insert(key);
    return true;
}

bool VzRadarScanner::windowOverdue()
{
    // The window keeps its time even when its timer event waits behind a
    // stream of datagrams.
    if (!windowTimer->isActive() || windowClock.elapsed() < windowMs)
        return false;
    slots_timeout();
    return true;
}

void VzRadarScanner::startWindow()
{
    answersSeen.clear();
    windowClock.start();
    VzRadarSearchBase::startWindow();
}

bool VzRadarScanner::acceptsDatagram(const QNetworkDatagram &datagram) const
{
    if (localInterface > 0 && datagram.interfaceIndex() > 0 && int(datagram.interfaceIndex()) != localInterface)
        return false;
    return !isOwnDatagram(datagram);
}

bool VzRadarScanner::isOwnDatagram(const QNetworkDatagram &datagram) const
{
    const QHostAddress sender = datagram.senderAddress();
    if (!local.isNull() && sender.isEqual(local, QHostAddress::TolerantConversion))
        return true; // our own request, heard on the chosen address
    // What we sent, from our own port and from an address of this host: our
    // datagram left from another local address and looped back. A device
    // (also a simulated one on a loopback address of its own) answers from
    // its own address.
    if (lastSent.isEmpty() || datagram.senderPort() != int(socket->localPort()) || datagram.data() != lastSent)
        return false;
    const auto addresses = QNetworkInterface::allAddresses();
    for (const QHostAddress &address : addresses) {
        if (address.isEqual(sender, QHostAddress::TolerantConversion))
            return true;
    }
    return false;
}
