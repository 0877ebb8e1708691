/*
 * Routes device searches and network-block writes to one of three searchers, chosen by search
 * type, and passes their signals on as the manager's own. The constructor aims the broadcast and
 * multicast searchers at their channels and connects the finish and outcome signals of all three
 * searchers to the manager's signals. Each sendConfig call, and each sendSwitch call, decides
 * where a write outcome goes next: to a message box through slt_configState, or out as
 * sigConfigFinished. A failed UDP request whose local address lies on no interface is reported as
 * CONFIG_NO_INTERFACE.
 */
#include "vzradarmanager.h"

#include "vzBaseTool/vzmessagebox.h"
#include "vzradarscanner.h"
#include "vzradartcpsearcher.h"

#include <QNetworkInterface>

VzRadarManager::VzRadarManager(QObject *parent)
    : QObject(parent)
    , broadcastSearcher(new VzRadarScanner)
    , multicastSearcher(new VzRadarScanner)
    , tcpSearcher(new VzRadarTcpSearcher)
{
    broadcastSearcher->setTarget(QHostAddress(QHostAddress::Broadcast), BROADCAST_PORT);
    multicastSearcher->setTarget(QHostAddress(QString::fromLatin1(MULTICAST_GROUP)), MULTICAST_PORT);
    // The casts give the initializer list one element type, so a single loop can connect all three
    // searchers.
    for (VzRadarSearchBase *s : {static_cast<VzRadarSearchBase *>(broadcastSearcher),
                                 static_cast<VzRadarSearchBase *>(multicastSearcher),
                                 static_cast<VzRadarSearchBase *>(tcpSearcher)}) {
        connect(s, &VzRadarSearchBase::sigSeachFinished, this, &VzRadarManager::sigSeachFinished);
        connect(s, &VzRadarSearchBase::sigConfigState, this, &VzRadarManager::sigConfigState);
    }
}

VzRadarManager::~VzRadarManager()
{
    // Deleted at once: a deferred delete is never run once the event loop has
    // ended, and the searchers hold sockets.
    delete broadcastSearcher;
    delete multicastSearcher;
    delete tcpSearcher;
}

// Any type other than SEARCH_TCP and SEARCH_BROADCAST selects the multicast searcher, unknown
// values included.
VzRadarSearchBase *VzRadarManager::searcher(int searchType) const
{
    if (searchType == SEARCH_TCP)
        return tcpSearcher;
    if (searchType != SEARCH_BROADCAST)
        return multicastSearcher;
    return broadcastSearcher;
}

// Only the two UDP searchers are bound, each on its own channel port; the result is 0 whatever the
// binds return.
int VzRadarManager::bind(const QHostAddress &local)
{
    broadcastSearcher->bind(local, BROADCAST_PORT);
    multicastSearcher->bind(local, MULTICAST_PORT);
    return 0;
}

// True when a request of this searcher failed because the chosen local
// address is on no interface.
static bool localAddressMissing(VzRadarSearchBase *searcher)
{
    auto *udp = qobject_cast<VzRadarScanner *>(searcher);
    return udp && udp->localAddressMissing();
}

void VzRadarManager::search(int searchType, int extended)
{
    VzRadarSearchBase *s = searcher(searchType);
    // Only a UDP searcher can report a missing local address, so a failed TCP search shows nothing
    // here.
    if (s->search(extended) < 0 && localAddressMissing(s))
        slt_configState(CONFIG_NO_INTERFACE); // at once, in the manager's box
}

void VzRadarManager::setTcpTarget(const QHostAddress &ip, quint16 port)
{
    tcpSearcher->setTarget(ip, port);
}

int VzRadarManager::sendConfig(int searchType, const RespondPacketEx &block, bool finishSignal)
{
    // The opposite route is removed first, so an outcome goes either to sigConfigFinished or to
    // the box, not to both. UniqueConnection keeps repeated calls from stacking connections that
    // would deliver each outcome twice. The chosen route stays in place after this call.
    if (finishSignal) {
        disconnect(this, &VzRadarManager::sigConfigState, this, &VzRadarManager::slt_configState);
        connect(this, &VzRadarManager::sigConfigState, this, &VzRadarManager::sigConfigFinished, Qt::UniqueConnection);
    } else {
        disconnect(this, &VzRadarManager::sigConfigState, this, &VzRadarManager::sigConfigFinished);
        connect(this, &VzRadarManager::sigConfigState, this, &VzRadarManager::slt_configState, Qt::UniqueConnection);
    }
    VzRadarSearchBase *s = searcher(searchType);
    const int result = s->sendConfig(block);
    if (result < 0 && localAddressMissing(s))
        emit sigConfigState(CONFIG_NO_INTERFACE); // routed as every outcome
    return result;
}

void VzRadarManager::sendSwitch(int searchType, int value, quint8 argument)
{
    // Only the box route is added here; any route to sigConfigFinished set by an earlier
    // sendConfig is left as it is.
    connect(this, &VzRadarManager::sigConfigState, this, &VzRadarManager::slt_configState, Qt::UniqueConnection);
    VzRadarSearchBase *s = searcher(searchType);
    if (s->sendSwitch(value, argument) < 0 && localAddressMissing(s))
        emit sigConfigState(CONFIG_NO_INTERFACE);
}

void VzRadarManager::stop()
{
    broadcastSearcher->close();
    multicastSearcher->close();
    tcpSearcher->close();
}

QString VzRadarManager::configStateText(int state)
{
    switch (state) {
    case CONFIG_ACCEPTED: return tr("修改成功");
    case CONFIG_SWITCHED: return tr("切换成功");
    case CONFIG_REFUSED: return tr("修改失败");
    case CONFIG_WAITING: return tr("修改超时");
    case CONFIG_NO_INTERFACE: return tr("绑定的IP地址不在本机任何网卡上");
    // An unknown state yields an empty string, so the box shows no text.
    default: return QString();
    }
}

void VzRadarManager::slt_configState(int state)
{
    VzMessageBox::information(nullptr, tr("提示"), configStateText(state));
}

QStringList VzRadarManager::bindAddresses()
{
    QStringList lan;
    QStringList loopback;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        (address.isLoopback() ? loopback : lan) << address.toString();
    }
    return lan + loopback;
}
