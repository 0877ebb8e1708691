/*
 * Shared core of the searchers: builds the search and switch frames, runs a timed answer window,
 * and turns answer blocks into records or a write outcome. A subclass sends its request, sets
 * searchMode and calls startWindow; each answer block it receives then goes to handleResponse. In
 * search mode that collects records, and in write mode it judges the block against configCopy and
 * reports through setConfigState. When windowTimer fires, slots_timeout closes the searcher and
 * emits the collected results. Records are capped at MAX_WINDOW_RECORDS per window, with one log
 * line when the cap is hit.
 */
#include "vzradarsearchbase.h"

#include "vzBaseTool/vzbytetool.h"
#include "vzBaseTool/vzframecodec.h"
#include "vzBaseTool/vzlogger.h"

#include <QTimer>
#include <cstring>

const char *const MULTICAST_GROUP = "239.239.224.224";

VzRadarSearchBase::VzRadarSearchBase(QObject *parent)
    : QObject(parent)
    , windowTimer(new QTimer(this))
{
    // configCopy stays zeroed until a subclass stores the written block in it.
    std::memset(&configCopy, 0, sizeof(configCopy));
    connect(windowTimer, &QTimer::timeout, this, &VzRadarSearchBase::slots_timeout);
}

VzRadarSearchBase::~VzRadarSearchBase() = default;

void VzRadarSearchBase::setTarget(const QHostAddress &addr, quint16 port)
{
    targetAddress = addr;
    targetPort = port;
    if (type != SEARCH_TCP)
        type = (addr == QHostAddress(QHostAddress::Broadcast)) ? SEARCH_BROADCAST : SEARCH_MULTICAST;
}

void VzRadarSearchBase::setConfigState(int newState)
{
    state = newState;
    emit sigConfigState(newState);
}

QByteArray VzRadarSearchBase::searchRequest(int extended)
{
    stSearchRequest request{};
    // The request carries no payload; only the frame mark tells a normal search from an extended
    // one.
    request.header =
        VzFrameCodec::header(CMD_GET_NET_PARAM, 0, extended ? quint16(FRAME_MARK_EXTEND) : FRAME_MARK_NORMAL);
    return VzFrameCodec::bytes(request);
}

QByteArray VzRadarSearchBase::switchPacket(int value, quint8 argument)
{
    stSwitchPacket packet{};
    // The length field counts the bytes after the header. The checksum is taken last, after value
    // and argument are set, so that it covers them.
    packet.header = VzFrameCodec::header(CMD_SWITCH, SWITCH_PACKET_SIZE - FRAME_HEADER_SIZE);
    packet.value = value;
    packet.argument = argument;
    packet.checkSum = quint8(VzByteTool::checkSum(reinterpret_cast<const char *>(&packet), SWITCH_PACKET_SUM_END));
    return VzFrameCodec::bytes(packet);
}

bool VzRadarSearchBase::blockChecksumValid(const char *block)
{
    // RESPOND_PACKET_EX_SIZE bytes are read whatever the frame mark, so every caller must pass a
    // buffer at least that long, such as the scanner's zero-padded block.
    return stRadarSearchResonse::isBlockValid(QByteArray::fromRawData(block, RESPOND_PACKET_EX_SIZE));
}

VzRadarSearchBase::AnswerVerdict VzRadarSearchBase::judgeConfigAnswer(const RespondPacketEx &sent, const char *answer)
{
    if (!blockChecksumValid(answer))
        return ANSWER_IGNORED;
    const char *copy = reinterpret_cast<const char *>(&sent);
    if (uchar(answer[10]) == FRAME_MARK_EXTEND) {
        // An extended answer carries a status byte. On a broadcast or multicast
        // channel every device may answer: only the device written to counts.
        RespondPacket head;
        std::memcpy(&head, answer, sizeof(head));
        // Not the record's same-device test: no address text, MAC bytes 40..45 only.
        const bool sameDevice = head.serial == sent.serial && std::memcmp(head.mac, sent.mac, sizeof(head.mac)) == 0;
        if (!sameDevice)
            return ANSWER_IGNORED;
        // Byte 11 is the status: zero means accepted, any other value refused.
        return answer[11] == 0 ? ANSWER_ACCEPTED : ANSWER_REFUSED;
    }
    // A normal answer to an extended write is counted as refused.
    if (uchar(copy[10]) == FRAME_MARK_EXTEND)
        return ANSWER_REFUSED;
    // Bits 5 to 7 of byte 16 are the device's own; the checksum byte follows
    // them and has been checked above.
    for (int i = 0; i < RESPOND_PACKET_SIZE; ++i) {
        if (i == RESPOND_PACKET_CHECKSUM_OFFSET)
            continue;
        // For example, 0xE3 in the answer and 0x03 in the copy still match, since only the low
        // five bits are compared.
        const uchar mask = (i == 16) ? 0x1F : 0xFF;
        if ((uchar(answer[i]) & mask) != (uchar(copy[i]) & mask))
            return ANSWER_REFUSED;
    }
    return ANSWER_ACCEPTED;
}

void VzRadarSearchBase::fillAddress(stRadarSearchResonse &record, const char *block)
{
    // A full record is built only to take its address and port.
    stRadarSearchResonse built;
    stRadarSearchResonse::fromBlock(QByteArray::fromRawData(block, RESPOND_PACKET_EX_SIZE), type, built,
                                    targetAddress.toString(), targetPort);
    record.ip = built.ip;
    record.port = built.port;
}

void VzRadarSearchBase::handleResponse(const char *block)
{
    if (!blockChecksumValid(block))
        return;
    const bool extended = uchar(block[10]) == FRAME_MARK_EXTEND;
    stRadarSearchResonse record;
    stRadarSearchResonse::fromBlock(QByteArray::fromRawData(block, RESPOND_PACKET_EX_SIZE), type, record,
                                    targetAddress.toString(), targetPort);

    if (searchMode) {
        // In search mode, a block whose byte 4 is not zero becomes no record and is not counted
        // against the cap.
        if (block[4] != 0)
            return;
        if (results.size() >= MAX_WINDOW_RECORDS) {
            noteRecordCap();
            return;
        }
        results.append(record);
        return;
    }

    switch (judgeConfigAnswer(configCopy, block)) {
    case ANSWER_IGNORED:
        return;
    case ANSWER_REFUSED:
        setConfigState(CONFIG_REFUSED);
        return;
    case ANSWER_ACCEPTED:
        break;
    }
    record.isExtend = false;
    record.isWriteAnswer = true;
    // Normal answers that equal a record already collected are skipped, so repeated identical
    // answers signal only once; extended answers are not checked this way.
    if (!extended && results.contains(record))
        return;
    if (results.size() >= MAX_WINDOW_RECORDS) {
        noteRecordCap();
        return;
    }
    results.append(record);
    // Each accepted answer sets CONFIG_ACCEPTED again, so a later refusal in the same window
    // replaces it.
    setConfigState(CONFIG_ACCEPTED);
}

void VzRadarSearchBase::startWindow()
{
    // Resetting the flag lets each window log the cap once. Starting the timer again restarts the
    // window that is already running.
    capNoted = false;
    windowTimer->start(windowMs);
}

void VzRadarSearchBase::noteRecordCap()
{
    if (capNoted)
        return;
    capNoted = true;
    if (VzLogger *logger = VzLogger::instance())
        logger->writeLog(VzLogger::formatLine(QStringLiteral("vzRadarScanner\\VzRadarSearchBase"), __LINE__,
                                              QStringLiteral("noteRecordCap"),
                                              QStringLiteral("%1:%2 more than %3 answers in one window; the rest "
                                                             "are dropped")
                                                  .arg(targetAddress.toString())
                                                  .arg(targetPort)
                                                  .arg(MAX_WINDOW_RECORDS)));
}

void VzRadarSearchBase::slots_timeout()
{
    // close() is virtual, so the subclass's socket is the one closed; the next request rebinds it.
    close();
    windowTimer->stop();
    switchPending = false;
    emit sigSeachFinished(results);
    // Any answer moves state away from CONFIG_WAITING, so only a write or switch that got no
    // answer reports the time-out.
    if (!searchMode && state == CONFIG_WAITING)
        emit sigConfigState(CONFIG_WAITING);
}

QString VzRadarSearchBase::directionName(int direction)
{
    // Each direction is a single bit value. Combined bits, or 0, give the undefined text.
    switch (direction) {
    case 1: return tr("北");
    case 2: return tr("东北");
    case 4: return tr("东");
    case 8: return tr("东南");
    case 16: return tr("南");
    case 32: return tr("西南");
    case 64: return tr("西");
    case 128: return tr("西北");
    case 256: return tr("中");
    default: return tr("未定义");
    }
}
