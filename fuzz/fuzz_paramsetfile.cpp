// Reading a parameter file ("*.set"): unscramble, check and cut the blocks,
// then merge them into device blocks as an import does.
#include "vzBaseTool/vzgeneralcfgitem.h"
#include "vzRadarScanner/vzparamsetfile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_paramsetfile";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    (void)app;

    // As the window reads a file: never more than the longest file.
    const int length = int(size < size_t(VzParamSetFile::MAX_FILE_SIZE) ? size : size_t(VzParamSetFile::MAX_FILE_SIZE));
    const QByteArray raw(reinterpret_cast<const char *>(data), length);
    const VzParamSetFile::Content file = VzParamSetFile::parse(VzParamSetFile::scramble(raw, PARAM_FILE_KEY));
    if (file.status == VzParamSetFile::FILE_TOO_SHORT)
        return 0;

    RespondPacketEx net;
    std::memset(&net, 0, sizeof(net));
    VzParamSetFile::mergeNet(net, file.net);
    if (file.hasBoard) {
        stRadarBoardParam radar;
        stVortaBoardParam vorta;
        stMaintenanceBoardParam maintenance;
        std::memset(&radar, 0, sizeof(radar));
        std::memset(&vorta, 0, sizeof(vorta));
        std::memset(&maintenance, 0, sizeof(maintenance));
        VzParamSetFile::mergeRadar(radar, file.radar);
        VzParamSetFile::mergeVorta(vorta, file.vorta);
        VzParamSetFile::mergeMaintenance(maintenance, file.maintenance);
    }
    // Parsing the bytes as given must not depend on the scrambling either.
    (void)VzParamSetFile::parse(raw);
    return 0;
}
