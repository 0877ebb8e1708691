// Control-unit configuration files: the engine's handling of download and
// upload replies, and the saving of what arrives.
//
// Input: byte 0 chooses the operation (bits 0-1: backup, green-wave
// download, green-wave upload), the green type (bit 2) and the piece size
// in which the replies arrive (bits 3-7); the rest are the device's bytes.

#include "fuzzsupport.h"
#include "transfer/vzvortafileget.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietApp();
    static QTemporaryDir folder;
    if (size < 1 || size > 400000 || !folder.isValid())
        return 0;
    const quint8 selector = data[0];
    const QByteArray input(reinterpret_cast<const char *>(data) + 1, int(size - 1));

    vzVortaFileGet engine;
    const int op = qMin(selector & 0x03, 2);
    const int greenType = op == VORTA_OP_BACKUP ? int(GREEN_NONE) : int(selector & 0x04 ? GREEN_WAVE : GREEN_SINGLE_POINT);
    engine.prepare(QStringLiteral("127.0.0.1"), 9, folder.path(), QStringLiteral("../x"), op, greenType);
    // No event loop runs: nothing connects, and the steps that the timers
    // would take are taken here.
    engine.sltSendTimerout();
    const int piece = 1 + (selector >> 3) * 61;
    QByteArray view;
    for (int pos = 0; pos < input.size() && !engine.isFinished(); pos += piece) {
        // Each piece is a view of the input that reuses one header: a whole
        // file in one-byte pieces costs no allocation per byte.
        view.setRawData(input.constData() + pos, uint(qMin(piece, input.size() - pos)));
        engine.receiveBytes(view);
        if (!engine.isFinished() && !engine.isWaiting())
            engine.sltSendTimerout();
    }
    return 0;
}
