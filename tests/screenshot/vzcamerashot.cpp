// vzcamerashot: saves a picture of the camera dialog for the README. It runs
// the tool's main window in this process beside simulated devices (started
// by scripts/screenshot.sh in a network namespace of its own): a search, a
// click on the row of a radar with two cameras, the camera button, and the
// dialog as drawn once both cameras have been read.
//
//   vzcamerashot OUTPUT.png

#include "app/mainwindow.h"
#include "boxrecorder.h"
#include "forms/vzcameraparamformedialog.h"
#include "forms/vzcamerashowinfoparamform.h"
#include "vzBaseTool/vzlanguecontroller.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>
#include <QTimer>

namespace {

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int fail(const QString &why)
{
    QTextStream(stderr) << "vzcamerashot: " << why << Qt::endl;
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc != 2)
        return fail(QStringLiteral("usage: vzcamerashot OUTPUT.png"));
    const QString out = QString::fromLocal8Bit(argv[1]);
    VzLangueController langue;
    langue.sltLanguageChanged(LANGUE_EN);
    QCoreApplication::setApplicationVersion(QStringLiteral("5.57"));

    // Boxes are answered, never waited on: any box but the busy one is a failure.
    BoxRecorder boxes;
    boxes.onBox = [](const VzMessageBox::Box &box) {
        QTextStream(stderr) << "vzcamerashot: box \"" << box.title << "\": " << box.text << Qt::endl;
    };
    MainWindow window;
    window.show();
    window.on_pb_Dec_clicked();
    int row = -1;
    for (int waited = 0; waited < 6000 && row < 0; waited += 100) {
        waitMs(100);
        const QVector<stRadarSearchResonse> &devices = window.visibleDevices();
        for (int i = 0; i < devices.size(); ++i) {
            if (devices.at(i).hasCamera() && devices.at(i).packet.cameraCount == 2)
                row = i;
        }
    }
    if (row < 0)
        return fail(QStringLiteral("no radar with two cameras answered the search"));

    window.on_tableWidget_RadarInfo_cellClicked(row, 0);
    auto *button = window.findChild<QPushButton *>(QStringLiteral("pb_CameraParam"));
    if (!button || !button->isEnabled())
        return fail(QStringLiteral("the camera button is not enabled"));
    button->click();

    if (!boxes.boxes.isEmpty())
        return fail(QStringLiteral("a box came up: %1").arg(boxes.texts().join(QStringLiteral("; "))));
    vzCameraParamFormeDialog *dialog = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<vzCameraParamFormeDialog *>(w))
            dialog = d;
    }
    if (!dialog || !dialog->isVisible())
        return fail(QStringLiteral("the camera dialog did not open"));
    for (int i = 0; i < 4; ++i) {
        const bool shown = i < 2;
        if (dialog->page(i)->isVisible() != shown)
            return fail(QStringLiteral("camera page %1 is %2").arg(i + 1).arg(shown ? "hidden" : "shown"));
        if (shown && !dialog->page(i)->showsCamera())
            return fail(QStringLiteral("camera %1 was not read").arg(i + 1));
    }
    dialog->raise();
    dialog->activateWindow();
    waitMs(800);
    if (!dialog->grab().save(out, "PNG"))
        return fail(QStringLiteral("cannot write %1").arg(out));
    QTextStream(stdout) << "Saved " << out << " (" << dialog->width() << "x" << dialog->height() << ")" << Qt::endl;
    window.close();
    return 0;
}
