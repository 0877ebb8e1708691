// The device record built from a received block, and the judgement of an
// answer: a search answer through the TCP searcher's block handling, and a
// network write's answer against the block that was sent.
#include "fuzzsupport.h"
#include "vzRadarScanner/stradarsearchresonse.h"
#include "vzRadarScanner/vzradarsearchbase.h"
#include "vzRadarScanner/vzradartcpsearcher.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    app();
    const QByteArray data(reinterpret_cast<const char *>(bytes), int(size));

    // A record from a block of either size, from the front of the input.
    for (int blockSize : {RESPOND_PACKET_SIZE, RESPOND_PACKET_EX_SIZE}) {
        if (data.size() < blockSize)
            continue;
        const QByteArray block = data.left(blockSize);
        stRadarSearchResonse record;
        check(stRadarSearchResonse::fromBlock(block, SEARCH_BROADCAST, record));
        record.modelName();
        record.boardKind();
        record.hasCamera();
        stRadarSearchResonse::isBlockValid(block);
    }
    stRadarSearchResonse untouched;
    check(!stRadarSearchResonse::fromBlock(data.left(qMin(data.size(), 115)), SEARCH_TCP, untouched));

    // Judgement of a write's answer: the sent block and the answer, each a
    // 332-byte buffer as the searchers hold them.
    RespondPacketEx sent;
    char answer[RESPOND_PACKET_EX_SIZE];
    std::memset(&sent, 0, sizeof(sent));
    std::memset(answer, 0, sizeof(answer));
    std::memcpy(&sent, data.constData(), size_t(qMin(data.size(), int(sizeof(sent)))));
    if (data.size() > int(sizeof(sent)))
        std::memcpy(answer, data.constData() + sizeof(sent),
                    size_t(qMin(data.size() - int(sizeof(sent)), int(sizeof(answer)))));
    const auto verdict = VzRadarSearchBase::judgeConfigAnswer(sent, answer);
    if (verdict != VzRadarSearchBase::ANSWER_IGNORED)
        check(stRadarSearchResonse::isBlockValid(QByteArray::fromRawData(answer, sizeof(answer))));

    // A search answer handled by a searcher: a record only for a valid block
    // of the read command.
    VzRadarTcpSearcher searcher;
    QByteArray block(RESPOND_PACKET_EX_SIZE, '\0');
    std::memcpy(block.data(), data.constData(), size_t(qMin(data.size(), block.size())));
    searcher.handleResponse(block.constData());
    return 0;
}
