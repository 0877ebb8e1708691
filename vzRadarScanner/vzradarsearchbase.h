#ifndef VZRADARSEARCHBASE_H
#define VZRADARSEARCHBASE_H

#include "stradarsearchresonse.h"

#include <QAbstractSocket>
#include <QHostAddress>
#include <QObject>
#include <QVector>

class QTimer;

constexpr quint16 BROADCAST_PORT = 4000;
constexpr quint16 MULTICAST_PORT = 4200;
extern const char *const MULTICAST_GROUP; // "239.239.224.224"
constexpr int SEARCH_WINDOW_MS = 2000;
constexpr int UDP_DATAGRAM_MAX = 1024;
constexpr int SWITCH_PACKET_SIZE = 20;
constexpr int SWITCH_PACKET_SUM_END = 19; // bytes 0..18 are summed; the checksum is byte 19
// Answers judged in one window at most: far above the devices of any real
// LAN, low enough that a flood cannot fill the memory. Reaching it is logged.
constexpr int MAX_WINDOW_RECORDS = 4096;

// Configuration states reported through sigConfigState.
enum ConfigState : int {
    CONFIG_NO_INTERFACE = -3, // the local address to send from is on no interface
    CONFIG_WAITING = -2,
    CONFIG_REFUSED = -1,
    CONFIG_ACCEPTED = 0,
    CONFIG_SWITCHED = 1
};

#pragma pack(push, 1)
// Search request: a bare frame header asking for the network block.
struct stSearchRequest {
    stFrameHeader header;
};
// Switch packet and, with command 0xAD, its acknowledgement.
struct stSwitchPacket {
    stFrameHeader header;
    qint32 value;
    quint8 argument;
    quint8 reserved[2];
    quint8 checkSum; // low 8 bits of the sum of bytes 0..18
};
#pragma pack(pop)
static_assert(sizeof(stSearchRequest) == 12, "search request is 12 bytes");
static_assert(sizeof(stSwitchPacket) == SWITCH_PACKET_SIZE, "switch packet is 20 bytes");
static_assert(offsetof(stSwitchPacket, value) == 12, "value at 12");
static_assert(offsetof(stSwitchPacket, argument) == 16, "argument at 16");
static_assert(offsetof(stSwitchPacket, checkSum) == SWITCH_PACKET_SUM_END, "checksum at 19");

// Base of the three searchers: the answer window, the answers collected in the
// current exchange and the judgement of each answer.
class VzRadarSearchBase : public QObject
{
    Q_OBJECT
public:
    explicit VzRadarSearchBase(QObject *parent = nullptr);
    ~VzRadarSearchBase() override;

    void setTarget(const QHostAddress &addr, quint16 port);
    QHostAddress target() const { return targetAddress; }
    quint16 port() const { return targetPort; }
    int searchType() const { return type; }
    int configState() const { return state; }
    void setConfigState(int newState);
    void handleResponse(const char *block);
    void fillAddress(stRadarSearchResonse &record, const char *block);
    static QString directionName(int direction);

    static QByteArray searchRequest(int extended);
    static QByteArray switchPacket(int value, quint8 argument);

    // Judgement of a device's answer to a network write: the sent block is the
    // 332-byte copy kept when writing, the answer a 332-byte buffer holding the
    // received 116 or 332 bytes and zeros after them.
    enum AnswerVerdict { ANSWER_IGNORED, ANSWER_REFUSED, ANSWER_ACCEPTED };
    static AnswerVerdict judgeConfigAnswer(const RespondPacketEx &sent, const char *answer);

    // The answer window; tests may shorten it.
    void setWindowInterval(int ms) { windowMs = ms; }

public slots:
    virtual bool bind(const QHostAddress &local, quint16 port,
                      QAbstractSocket::BindMode mode = QAbstractSocket::DefaultForPlatform) = 0;
    virtual int search(int extended) = 0;
    virtual void close() = 0;
    virtual int sendConfig(const RespondPacketEx &block) = 0;
    virtual int sendSwitch(int value, quint8 argument) = 0;
    void slots_timeout();

signals:
    void sigSeachFinished(QVector<stRadarSearchResonse> vecData);
    void sigConfigState(int state);

protected:
    virtual void startWindow();
    static bool blockChecksumValid(const char *block);
    // Logs, once per window, that the window's answers reached MAX_WINDOW_RECORDS.
    void noteRecordCap();

    QTimer *windowTimer;
    QVector<stRadarSearchResonse> results;
    QHostAddress targetAddress;
    quint16 targetPort = 0;
    int type = SEARCH_BROADCAST;
    RespondPacketEx configCopy;
    bool searchMode = false;
    int state = CONFIG_WAITING;
    int extendedFlag = 0;
    bool switchPending = false;
    int windowMs = SEARCH_WINDOW_MS;
    bool capNoted = false;
};

#endif // VZRADARSEARCHBASE_H
