// Camera replies: any bytes a camera may send in answer to a network-block
// request, checked and, when accepted, turned into the texts of its page.
#include "vzRadarScanner/vzcamerareply.h"

#include <QByteArray>
#include <QCoreApplication>

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_camerareply";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = new QCoreApplication(argc, argv);
    (void)app;

    const QByteArray answer(reinterpret_cast<const char *>(data), int(size));
    RespondPacket block;
    std::memset(&block, 0xEE, sizeof(block));
    if (VzCameraReply::parse(answer, block)) {
        // Accepted: a whole block of one of the two formats with its head and command.
        const bool extended = answer.size() > 10 && quint8(answer.at(10)) == FRAME_MARK_EXTEND;
        if (answer.size() < (extended ? RESPOND_PACKET_EX_SIZE : RESPOND_PACKET_SIZE)
            || block.header.head != FRAME_MAGIC || block.header.cmd != CMD_GET_NET_PARAM
            || block.header.dataLen != (extended ? RESPOND_PACKET_EX_DATA_LEN : RESPOND_PACKET_DATA_LEN))
            __builtin_trap();
        const VzCameraReply::Texts texts = VzCameraReply::describe(block);
        if (texts.name.size() > DEVICE_NAME_SIZE)
            __builtin_trap();
    }
    // Any 116 bytes, accepted or not, must describe without reading past the block.
    if (size >= sizeof(RespondPacket)) {
        std::memcpy(&block, data, sizeof(block));
        VzCameraReply::describe(block);
    }
    return 0;
}
