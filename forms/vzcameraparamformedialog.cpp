/*
 * Holds MAX_CAMERA_COUNT camera pages, all made once and shown or hidden by the radar's camera
 * count. showCamera clears every page, gives it the radar's option record and upgrade target, then
 * reads each shown camera's network block in turn with a blocking VzParamClient. A call counter
 * and a QPointer let a newer call or the dialog's destruction cut an older read loop short. The
 * other methods pass options back from the pages or pass one setting to every page.
 */
#include "vzcameraparamformedialog.h"
#include "ui_vzcameraparamformedialog.h"

#include "vzcamerashowinfoparamform.h"
#include "vzRadarScanner/vzcamerareply.h"
#include "vzRadarScanner/vzparamclient.h"

#include <QPointer>
#include <cstring>

// Every page exists from the start, hidden, so later calls only toggle visibility; the read
// timeout starts at PARAM_TIMEOUT_MS and tests may change it.
vzCameraParamFormeDialog::vzCameraParamFormeDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui_vzCameraParamFormeDialog)
    , m_timeout(PARAM_TIMEOUT_MS)
{
    ui->setupUi(this);
    setWindowTitle(tr("摄像机参数"));
    for (int i = 0; i < MAX_CAMERA_COUNT; ++i) {
        auto *page = new vzCameraShowInfoParamForm(this);
        m_pages.append(page);
        ui->verticalLayout->addWidget(page);
        page->hide();
    }
}

vzCameraParamFormeDialog::~vzCameraParamFormeDialog()
{
    delete ui;
}

int vzCameraParamFormeDialog::pageCount(int cameraCount)
{
    // Counts up to the maximum pass unchanged; larger codes go through cameraPageCount, and the
    // clamp turns a negative count into no pages and a still-too-large one into all pages.
    int n = cameraCount;
    if (n > MAX_CAMERA_COUNT)
        n = stRadarSearchResonse::cameraPageCount(uint(n));
    return qBound(0, n, int(MAX_CAMERA_COUNT));
}

void vzCameraParamFormeDialog::showCamera(int cameraCount, const stRadarSearchResonse &device, bool query)
{
    const quint64 call = ++m_call;
    const int n = pageCount(cameraCount);
    // A copy: the caller's record may change while the reads wait.
    const stRadarSearchResonse radar = device;

    if (query) {
        // Every page, hidden ones too, drops what it showed of another radar.
        RespondPacket empty;
        std::memset(&empty, 0, sizeof(empty));
        for (int i = 0; i < MAX_CAMERA_COUNT; ++i) {
            m_pages[i]->setUpgradeTarget(radar.ip, VzCameraReply::cameraPort(i));
            m_pages[i]->setCameraParam(empty, false);
            m_pages[i]->setCameraOption(radar.packet.cameras[i]);
        }
    }
    for (int i = 0; i < MAX_CAMERA_COUNT; ++i)
        m_pages[i]->setVisible(i < n);
    adjustSize();
    if (!query)
        return;

    // While a read waits, a later showCamera can run and the dialog can be destroyed; the pointer
    // lets the loop return without touching any member after destruction.
    QPointer<vzCameraParamFormeDialog> self(this);
    ++m_queriesRunning;
    for (int i = 0; i < n; ++i) {
        VzParamClient client(radar.ip, VzCameraReply::cameraPort(i));
        client.setTimeout(m_timeout);
        RespondPacket block;
        std::memset(&block, 0, sizeof(block));
        const bool ok = client.getNetParam(block);
        if (!self)
            return;
        // The older call stops filling pages but still reaches the decrement below, so isQuerying
        // stays true until every running loop has ended.
        if (call != m_call)
            break; // another call took over while this read waited
        // A failed read leaves the page as the query step cleared it.
        if (ok)
            m_pages[i]->setCameraParam(block, true);
    }
    --m_queriesRunning;
}

void vzCameraParamFormeDialog::getCameraOptions(RespondPacketEx *packet, int cameraCount)
{
    if (!packet)
        return;
    // A plain clamp, not pageCount, so a count above the maximum collects from every page; a null
    // packet is ignored.
    const int n = qBound(0, cameraCount, int(MAX_CAMERA_COUNT));
    for (int i = 0; i < n; ++i)
        m_pages[i]->getCameraOption(&packet->cameras[i]);
}

void vzCameraParamFormeDialog::setUpgradeGate(const std::function<bool(QWidget *)> &gate)
{
    for (vzCameraShowInfoParamForm *page : qAsConst(m_pages))
        page->setUpgradeGate(gate);
}

void vzCameraParamFormeDialog::sltModifyCameraChanged(bool b)
{
    for (vzCameraShowInfoParamForm *page : qAsConst(m_pages))
        page->setModifyEnabled(b);
}
