// The batch page's device list ("*.txt", one address a line): every line
// is read, trimmed and checked, whatever bytes the file holds.

#include "fuzzsupport.h"
#include "vzBaseTool/vzaddresslist.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    quietApp();
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    const QStringList addresses = VzAddressList::read(buffer);
    for (const QString &address : addresses) {
        if (address.count(QLatin1Char('.')) != 3)
            __builtin_trap();
    }
    return 0;
}
