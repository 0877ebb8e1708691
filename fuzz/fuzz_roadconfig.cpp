// Lane configuration: the ".rdc" file in both forms, and the engine's
// handling of download and commit replies.
//
// Input: byte 0 chooses what to drive (bits 0-1: download one packet at a
// time, streamed download, commit; bit 7: the file bytes are cut or padded
// to the written form's size; bits 2-6: the piece size in which the replies
// arrive); the rest is the file, then the same bytes as device replies.

#include "fuzzsupport.h"
#include "transfer/lmroadconfigvisitor.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietApp();
    if (size < 1 || size > 400000)
        return 0;
    const quint8 selector = data[0];
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size - 1));

    static QByteArray config(ROAD_CONFIG_SIZE, '\0');
    QByteArray file = input;
    if (selector & 0x80) {
        file = file.left(ROAD_FILE_SIZE);
        file.append(ROAD_FILE_SIZE - file.size(), '\0');
    }
    LmRoadConfigVisitor::parseConfigData(file, config.data());

    LmRoadConfigVisitor engine;
    const int mode = selector & 0x03;
    if (mode == 2 || mode == 3)
        engine.startCommit(QStringLiteral("127.0.0.1"), 9, config.constData());
    else
        engine.startDownload(QStringLiteral("127.0.0.1"), 9, quint8(mode));
    // No event loop runs: nothing connects, and the steps that the timers
    // would take are taken here.
    engine.sltConnected();
    engine.sltSendTimeout();
    const int piece = 1 + ((selector >> 2) & 0x1F) * 97;
    QByteArray view;
    for (int pos = 0; pos < input.size() && engine.isBusy(); pos += piece) {
        // Each piece is a view of the input that reuses one header: a whole
        // file in one-byte pieces costs no allocation per byte.
        view.setRawData(input.constData() + pos, uint(qMin(piece, input.size() - pos)));
        engine.receiveBytes(view);
        if (engine.isBusy() && !engine.isWaiting())
            engine.sltSendTimeout();
    }
    return 0;
}
