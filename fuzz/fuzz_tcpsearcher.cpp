// The TCP searcher's receive path fed with any bytes in pieces, in search,
// configuration and switch mode: bounded buffer, no crash, and records only
// from valid blocks.
#include "fuzzsupport.h"
#include "vzRadarScanner/stradarsearchresonse.h"
#include "vzRadarScanner/vzradartcpsearcher.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    app();
    if (size < 2)
        return 0;
    const int step = 1 + bytes[0] % 128;
    const int mode = bytes[1] % 3;
    const QByteArray data(reinterpret_cast<const char *>(bytes + 2), int(size - 2));

    VzRadarTcpSearcher searcher;
    // The target stays unconnected: 127.0.0.1 port 1 is never reached before
    // the object is gone, and only the receive path runs.
    searcher.setTarget(QHostAddress(QHostAddress::LocalHost), 1);
    int records = 0;
    QObject::connect(&searcher, &VzRadarSearchBase::sigSeachFinished,
                     [&](const QVector<stRadarSearchResonse> &found) {
                         records = found.size();
                         for (const stRadarSearchResonse &r : found)
                             check(stRadarSearchResonse::isBlockValid(QByteArray::fromRawData(
                                 reinterpret_cast<const char *>(&r.packet), sizeof(r.packet))));
                     });
    RespondPacketEx block;
    std::memset(&block, 0, sizeof(block));
    std::memcpy(&block, data.constData(), size_t(qMin(data.size(), int(sizeof(block)))));
    if (mode == 0)
        searcher.search(0);
    else if (mode == 1)
        searcher.sendConfig(block);
    else
        searcher.sendSwitch(1, 2);

    for (int at = 0; at < data.size(); at += step) {
        searcher.receive(data.mid(at, step));
        check(searcher.bufferedBytes() <= RESPOND_PACKET_EX_SIZE + step);
    }
    searcher.slots_timeout();
    check(records <= MAX_WINDOW_RECORDS);
    return 0;
}
