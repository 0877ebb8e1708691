// The batch page's device list ("*.txt", one address a line): every line
// is read, trimmed and checked, whatever bytes the file holds.

#include "transfer/vzbatchprocess.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <cstddef>
#include <cstdint>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QCoreApplication *application()
{
    static int argc = 1;
    static char name[] = "fuzz_addresslist";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = [] {
        qInstallMessageHandler(quiet);
        return new QCoreApplication(argc, argv);
    }();
    return app;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    application();
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    const QStringList addresses = vzBatchProcess::readAddressList(buffer);
    for (const QString &address : addresses) {
        if (address.count(QLatin1Char('.')) != 3)
            __builtin_trap();
    }
    return 0;
}
