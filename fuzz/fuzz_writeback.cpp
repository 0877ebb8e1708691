// An unchanged write-back: any network block shown in the detail panel and
// any radar board block shown in the radar form go back equal to the block
// read, but for what the writer sets itself (command byte, length, checksums).
#include "fuzzsupport.h"
#include "app/mainwindow.h"
#include "forms/vznormalsingleparamform.h"
#include "vzRadarScanner/stradarboardparam.h"
#include "vzRadarScanner/stradarsearchresonse.h"

#include <QApplication>
#include <cstdint>
#include <cstdlib>
#include <cstring>

struct MainWindowFuzzAccess {
    static RespondPacketEx roundTrip(MainWindow &w, const stRadarSearchResonse &record)
    {
        w.currentDevice = record;
        w.showDeviceInfo(record, true);
        RespondPacketEx block = record.packet;
        w.fillNetParam(block, CMD_MODIFY_NET);
        return block;
    }
};

namespace {

struct Fixture {
    Fixture()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_writeback";
        static char *argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        registerVzMetaTypes();
        window = new MainWindow;
        form = new vzNormalSingleParamForm;
    }
    QApplication *app;
    MainWindow *window;
    vzNormalSingleParamForm *form;
};

Fixture &fixture()
{
    static Fixture *f = new Fixture;
    return *f;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    Fixture &f = fixture();
    if (size < 1)
        return 0;
    const bool extended = bytes[0] & 1;
    const QByteArray data(reinterpret_cast<const char *>(bytes + 1), int(size - 1));

    // The network block as a device sent it (byte 10 says its format).
    QByteArray net(extended ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE, '\0');
    std::memcpy(net.data(), data.constData(), size_t(qMin(data.size(), net.size())));
    net[10] = extended ? char(0xA1) : char(0xE8);
    if (!extended)
        net[11] = char(0x03);
    stRadarSearchResonse record;
    check(stRadarSearchResonse::fromBlock(net, SEARCH_BROADCAST, record));
    RespondPacketEx expected = record.packet;
    stRadarSearchResonse::sealBlock(expected, CMD_MODIFY_NET);
    const RespondPacketEx written = MainWindowFuzzAccess::roundTrip(*f.window, record);
    check(std::memcmp(&written, &expected, extended ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE) == 0);

    // The radar board block through the radar form, in the layout of the
    // device the same bytes describe.
    stRadarBoardParam board;
    std::memset(&board, 0, sizeof(board));
    if (data.size() > net.size())
        std::memcpy(&board, data.constData() + net.size(),
                    size_t(qMin(data.size() - net.size(), int(sizeof(board)))));
    f.form->setDevice(record);
    f.form->setParam(board);
    stRadarBoardParam back = board;
    f.form->getParam(&back, CMD_MODIFY_BOARD);
    stRadarBoardParam want = board;
    want.header.cmd = CMD_MODIFY_BOARD;
    check(std::memcmp(&back, &want, sizeof(back)) == 0);
    return 0;
}
