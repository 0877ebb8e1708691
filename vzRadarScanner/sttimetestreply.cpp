#include "sttimetestreply.h"

#include <cstring>

namespace {
const char kMagic[] = {'\x55', '\xAA', '\x5A', '\xA5'};
}

QByteArray stTimeTestRequest::frame(quint16 operType, const quint8 *ntpServer, const QDateTime &sendTime)
{
    stTimeTestRequest request;
    std::memset(&request, 0, sizeof(request));
    request.header.head = FRAME_MAGIC;
    request.header.cmd = CMD_FUNCTION;
    request.header.flag = 1;
    request.header.total = 1;
    request.header.index = 1;
    request.header.dataLen = TIME_TEST_REQUEST_SIZE - FRAME_HEADER_SIZE;
    request.header.extra = FRAME_MARK_NORMAL;
    request.funcCode = FUNC_TIME;
    request.operType = operType;
    if (ntpServer)
        std::memcpy(request.ntpServer, ntpServer, sizeof(request.ntpServer));
    request.sendTime = stBcdDateTime::fromDateTime(sendTime);
    return QByteArray(reinterpret_cast<const char *>(&request), TIME_TEST_REQUEST_SIZE);
}

QVector<stTimeTestReply::Answer> stTimeTestReply::receive(QByteArray &buffer, const QByteArray &read)
{
    static const QByteArray magic(kMagic, sizeof(kMagic));
    buffer += read;
    QVector<Answer> answers;
    int pos = 0;
    int cut = buffer.size(); // bytes taken or dropped from the front
    for (;;) {
        const int at = buffer.indexOf(magic, pos);
        if (at < 0) {
            // No head: only what may begin one stays.
            cut = buffer.size();
            for (int k = int(sizeof(kMagic)) - 1; k > 0; --k) {
                if (buffer.size() - k >= pos && buffer.endsWith(magic.left(k))) {
                    cut = buffer.size() - k;
                    break;
                }
            }
            break;
        }
        if (buffer.size() - at < TIME_TEST_REPLY_SIZE) {
            cut = at; // an answer still arriving
            break;
        }
        stTimeTestReply reply;
        std::memcpy(&reply, buffer.constData() + at, TIME_TEST_REPLY_SIZE);
        pos = at + TIME_TEST_REPLY_SIZE;

        Answer answer;
        answer.valid = reply.header.cmd == CMD_FUNCTION && reply.funcCode == FUNC_TIME;
        if (answer.valid) {
            answer.errorCode = reply.errorCode;
            answer.operType = reply.operType;
            answer.radarTime = reply.radarTime.toDateTime();
            answer.timeZone = QByteArray(reply.timeZone, int(qstrnlen(reply.timeZone, TIME_ZONE_SIZE)));
            answer.gpsValid = reply.gpsState == 0;
        }
        answers.append(answer);
    }
    buffer.remove(0, cut); // once per read
    return answers;
}
