/*
 * Builds time-synchronisation requests and cuts their 40-byte answers out of successive reads.
 * frame fills a zeroed request. receive appends each read to a buffer owned by the caller and
 * decodes each whole answer that follows a frame head. It then trims the buffer down to a partial
 * answer or a possible partial head.
 */
#include "sttimetestreply.h"

#include "vzBaseTool/vzframecodec.h"

#include <cstring>

QByteArray stTimeTestRequest::frame(quint16 operType, const quint8 *ntpServer, const QDateTime &sendTime)
{
    stTimeTestRequest request;
    // Zeroing leaves the reserved fields and a null ntpServer all zero.
    std::memset(&request, 0, sizeof(request));
    request.header = VzFrameCodec::header(CMD_FUNCTION, TIME_TEST_REQUEST_SIZE - FRAME_HEADER_SIZE);
    request.funcCode = FUNC_TIME;
    request.operType = operType;
    if (ntpServer)
        std::memcpy(request.ntpServer, ntpServer, sizeof(request.ntpServer));
    request.sendTime = stBcdDateTime::fromDateTime(sendTime);
    return QByteArray(reinterpret_cast<const char *>(&request), TIME_TEST_REQUEST_SIZE);
}

QVector<stTimeTestReply::Answer> stTimeTestReply::receive(QByteArray &buffer, const QByteArray &read)
{
    const QByteArray &magic = VzFrameCodec::magic();
    buffer += read;
    QVector<Answer> answers;
    int pos = 0;
    int cut = buffer.size(); // bytes taken or dropped from the front
    for (;;) {
        int at = 0;
        if (!VzFrameCodec::findFrame(buffer, pos, at)) {
            // No head: only what may begin one stays.
            cut = buffer.size();
            // This keeps the longest buffer tail that equals the magic's first k bytes, without
            // reaching back into bytes already consumed.
            for (int k = VzFrameCodec::MAGIC_SIZE - 1; k > 0; --k) {
                if (buffer.size() - k >= pos && buffer.endsWith(magic.left(k))) {
                    cut = buffer.size() - k;
                    break;
                }
            }
            break;
        }
        // Setting cut = at also drops the skipped bytes before the head.
        if (buffer.size() - at < TIME_TEST_REPLY_SIZE) {
            cut = at; // an answer still arriving
            break;
        }
        const stTimeTestReply reply = VzFrameCodec::headAt<stTimeTestReply>(buffer, at);
        pos = at + TIME_TEST_REPLY_SIZE;

        Answer answer;
        // Answers with another command or function code are still returned, marked invalid with
        // default fields.
        answer.valid = reply.header.cmd == CMD_FUNCTION && reply.funcCode == FUNC_TIME;
        if (answer.valid) {
            answer.errorCode = reply.errorCode;
            answer.operType = reply.operType;
            answer.radarTime = reply.radarTime.toDateTime();
            // qstrnlen stops at 8, so an unterminated zone yields all 8 bytes.
            answer.timeZone = QByteArray(reply.timeZone, int(qstrnlen(reply.timeZone, TIME_ZONE_SIZE)));
            answer.gpsValid = reply.gpsState == 0;
        }
        answers.append(answer);
    }
    buffer.remove(0, cut); // once per read
    return answers;
}
