#ifndef NETNSLAB_H
#define NETNSLAB_H

#include <QString>
#include <functional>

class QThread;
class QObject;

// Two network hosts of the test's own, joined by a veth pair: the calling
// (main) thread moves into a fresh "pc" namespace, and a "lan" thread lives in
// a second fresh namespace. Sockets belong to the namespace of the thread that
// creates them, so fake devices created through runInLan() answer on the lan
// side while the code under test runs on the pc side. Nothing touches the
// host's network.
class NetnsLab
{
public:
    static constexpr const char *PC_ADDRESS = "10.213.0.1";
    static constexpr const char *LAN_ADDRESS = "10.213.0.2";

    NetnsLab() = default;
    ~NetnsLab();

    // False, with the reason, when namespaces cannot be made here.
    bool setUp(QString *why);

    // Runs f on the lan thread and waits for it.
    void runInLan(const std::function<void()> &f);

    // Adds another address on the lan side (10.213.0.<host>/24).
    bool addLanAddress(int host);

    // Moves the calling thread (and the threads it starts later) into a fresh
    // namespace whose only interface is lo, up: a test that counts traffic on
    // a fixed port then sees only its own. False, with the reason, when
    // namespaces cannot be made here.
    static bool isolate(QString *why);

private:
    static bool ip(const QStringList &args, QString *why);

    QThread *m_lan = nullptr;
    QObject *m_lanContext = nullptr;
    long m_lanTid = 0;
};

#endif // NETNSLAB_H
