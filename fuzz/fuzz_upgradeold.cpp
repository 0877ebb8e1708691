// The old upgrade protocol's acknowledgement handling fed with any bytes in
// pieces, with a packet waiting for its acknowledgement.
#include "fuzzsupport.h"
#include "transfer/vzfirmwareupdater.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    app();
    if (size < 1)
        return 0;
    const int step = 1 + bytes[0] % 97;
    const QByteArray data(reinterpret_cast<const char *>(bytes + 1), int(size - 1));

    VzFirmwareUpdater engine(bytes[0] & 0x80);
    int ends = 0;
    QObject::connect(&engine, &VzFirmwareUpdater::sglDSPChanged, [&](bool) { ++ends; });
    engine.setHost(QStringLiteral("127.0.0.1"), 1);
    engine.expectAck();
    for (int at = 0; at < data.size(); at += step) {
        engine.receive(data.mid(at, step));
        // Only a possible frame start stays between arrivals.
        check(engine.bufferedBytes() < 12);
        check(ends <= 1);
    }
    engine.stop();
    return 0;
}
