#ifndef STFIRMWAREHEAD_H
#define STFIRMWAREHEAD_H

#include <QByteArray>
#include <QtGlobal>
#include <cstddef>
#include <cstring>

constexpr int FIRMWARE_HEAD_SIZE = 12;

// The first 12 bytes of every firmware image ("*.bin"), little-endian. The
// head is part of the image: both upgrade protocols send the whole file.
#pragma pack(push, 1)
struct stFirmwareHead {
    quint16 devFlag;     // device type code the image is built for
    quint8 headByte2;    // sent in the new protocol's query, widened to 16 bits
    quint8 reserved[5];  // not read
    quint16 headWord8;   // sent in the new protocol's query
    quint16 headWord10;  // sent in the new protocol's query

    // Copies the head out of an image; false when the image is too short to have one.
    static bool fromImage(const QByteArray &image, stFirmwareHead &out)
    {
        if (image.size() < FIRMWARE_HEAD_SIZE)
            return false;
        std::memcpy(&out, image.constData(), sizeof(stFirmwareHead));
        return true;
    }
};
#pragma pack(pop)

static_assert(sizeof(stFirmwareHead) == FIRMWARE_HEAD_SIZE, "firmware head is 12 bytes");
static_assert(offsetof(stFirmwareHead, devFlag) == 0, "devFlag at 0");
static_assert(offsetof(stFirmwareHead, headByte2) == 2, "byte 2 at 2");
static_assert(offsetof(stFirmwareHead, reserved) == 3, "reserved at 3");
static_assert(offsetof(stFirmwareHead, headWord8) == 8, "word 8 at 8");
static_assert(offsetof(stFirmwareHead, headWord10) == 10, "word 10 at 10");

#endif // STFIRMWAREHEAD_H
