// The new upgrade protocol's reply handling fed with any bytes in pieces,
// while a query, a confirm or a data packet waits for its reply.
#include "fuzzsupport.h"
#include "transfer/stupgradepackets.h"
#include "transfer/vzfirmwareupdaternew.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    app();
    if (size < 3)
        return 0;
    const int step = 1 + bytes[0] % 61;
    const int type = bytes[1] % 3;
    const int number = 1 + bytes[2] % 4;
    const QByteArray data(reinterpret_cast<const char *>(bytes + 3), int(size - 3));

    // A small image with a firmware head, so that a confirm reply computes a
    // packet count and data packets can be numbered.
    QByteArray image(4096, '\x11');
    VzFirmwareUpdaterNew engine;
    int ends = 0;
    QObject::connect(&engine, &VzFirmwareUpdaterNew::sglDSPChanged, [&](bool) { ++ends; });
    engine.setHost(QStringLiteral("127.0.0.1"), 1);
    engine.loadData(image, false);
    engine.expectReply(type, number);
    for (int at = 0; at < data.size(); at += step) {
        engine.receive(data.mid(at, step));
        check(engine.bufferedBytes() < 44);
        check(ends <= 1);
        if (engine.packetCount() > 0)
            check(engine.packetSize() > 0 && engine.packetCount() <= VzFirmwareUpdaterNew::MAX_PACKET_COUNT);
    }
    engine.stop();
    return 0;
}
