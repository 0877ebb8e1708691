#ifndef MAINWINDOW_P_H
#define MAINWINDOW_P_H

// Helpers shared by the source files of MainWindow; not part of its interface.

#include "mainwindow.h"

#include "vzBaseTool/vzbytetool.h"
#include "vzRadarScanner/respondpacket.h"
#include "vzRadarScanner/stradarsearchresonse.h"

#include <QSpinBox>
#include <QString>

namespace MainWindowPrivate {

// Delay of the search that follows an accepted board write, an upgrade or an import.
constexpr int RESEARCH_DELAY_MS = 500;

inline const quint8 *bytesOf(const RespondPacketEx &packet)
{
    return reinterpret_cast<const quint8 *>(&packet);
}

inline bool isExtendedBlock(const RespondPacketEx &packet)
{
    return bytesOf(packet)[10] == FRAME_MARK_EXTEND;
}

// The record's helpers: texts of a block, model look-ups, same-device test.
using Record = stRadarSearchResonse;

// "%1%2": the character of byte 208 and the camera count, for models with
// cameras that reported them in an extended block; empty otherwise.
inline QString cameraSuffix(const stRadarSearchResonse &device)
{
    const RespondPacketEx &p = device.packet;
    if (!isExtendedBlock(p) || !device.hasCamera() || p.cameraCount == 0 || p.cameras[0].boardType == 0)
        return QString();
    return QStringLiteral("%1%2")
        .arg(VzByteTool::fromDeviceText(&p.cameras[0].boardType, 1))
        .arg(Record::hexUpper(p.cameraCount));
}

// Sets a spin box's prefix so that every byte shows as two hex digits.
inline void setMacPrefix(QSpinBox *box)
{
    box->setPrefix(box->value() <= 15 ? QStringLiteral("0") : QString());
}

inline const char *const TARGET_PROTOCOLS[] = {
    QT_TRANSLATE_NOOP("MainWindow", "新协议"),
    QT_TRANSLATE_NOOP("MainWindow", "TessaroNXK协议"),
    QT_TRANSLATE_NOOP("MainWindow", "Orvane协议"),
};

inline const char *const TARGET_FORMATS[] = {
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包0"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包1"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包2"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包3"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包4"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包5"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包6"),
    QT_TRANSLATE_NOOP("MainWindow", "目标数据包7"),
};

inline QString protocolText(int index)
{
    return MainWindow::tr(TARGET_PROTOCOLS[index]);
}

} // namespace MainWindowPrivate

// Marks the window busy while a synchronous device call waits in its nested
// event loop; a refresh asked for meanwhile runs once the call is over.
class DeviceCallGuard
{
public:
    explicit DeviceCallGuard(MainWindow *w) : window(w) { window->deviceCallBusy = true; }
    ~DeviceCallGuard() { window->deviceCallFinished(); }

private:
    MainWindow *window;
};

#endif // MAINWINDOW_P_H
