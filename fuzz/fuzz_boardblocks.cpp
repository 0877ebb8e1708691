// Board blocks of control units and maintenance boards as a device sends
// them: their texts, version and clock are decoded, and every decoded text is
// written back into its field, which must keep within the field and end in
// a NUL.
#include "vzRadarScanner/stmaintenanceboardparam.h"
#include "vzRadarScanner/stvortaboardparam.h"

#include <QCoreApplication>
#include <QDateTime>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_boardblocks";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;

    stVortaBoardParam vorta;
    std::memset(&vorta, 0, sizeof(vorta));
    if (size > 0)
        std::memcpy(&vorta, data, size < sizeof(vorta) ? size : sizeof(vorta));
    const stVortaBoardParam before = vorta;
    char (*texts[])[VORTA_TEXT_SIZE] = {&vorta.platformMainAddress, &vorta.platformBackupAddress,
                                        &vorta.ntpServerAddress};
    for (auto field : texts) {
        const QString text = stVortaBoardParam::readText(*field);
        stVortaBoardParam::writeText(*field, text + text);
        if (!std::memchr(*field, '\0', VORTA_TEXT_SIZE))
            std::abort();
    }
    // Nothing outside the three texts changed.
    if (std::memcmp(&vorta, &before, 24) != 0 || std::memcmp(&vorta.platformMainPort, &before.platformMainPort, 4) != 0
        || std::memcmp(&vorta.platformBackupPort, &before.platformBackupPort, 28) != 0
        || std::memcmp(&vorta.reserved176, &before.reserved176, sizeof(vorta) - 176) != 0)
        std::abort();
    (void)vorta.lightBoardVersionText();
    (void)vorta.vortaTime.toDateTime();

    stMaintenanceBoardParam maintenance;
    std::memset(&maintenance, 0, sizeof(maintenance));
    if (size > 0)
        std::memcpy(&maintenance, data, size < sizeof(maintenance) ? size : sizeof(maintenance));
    (void)maintenance.simSerialText();
    return 0;
}
