#ifndef VZCAMERAPARAMFORMEDIALOG_H
#define VZCAMERAPARAMFORMEDIALOG_H

#include "vzRadarScanner/stradarsearchresonse.h"

#include <QDialog>
#include <QVector>

#include <functional>

class Ui_vzCameraParamFormeDialog;
class vzCameraShowInfoParamForm;

// The cameras behind a radar: MAX_CAMERA_COUNT camera pages one under the
// other, the first ones shown for the radar's camera count. Camera i answers
// on the radar's address at port 4008 + 100 * i.
class vzCameraParamFormeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit vzCameraParamFormeDialog(QWidget *parent = nullptr);
    ~vzCameraParamFormeDialog() override;

    // Shows the first pages for the count (codes above 4 count modulo 9; a
    // count still above 4 shows all four pages). With `query` every page is
    // first cleared and given the radar's option record and upgrade target,
    // then each shown camera is read in turn (blocking, one at a time).
    // A later call, made while a read waits, takes over: the earlier call
    // then leaves the pages alone.
    void showCamera(int cameraCount, const stRadarSearchResonse &device, bool query);
    // Lets the first min(cameraCount, 4) pages put the options the user
    // changed into the packet's option records; the caller seals the block.
    void getCameraOptions(RespondPacketEx *packet, int cameraCount);
    // Asked by every page at an upgrade press, right before the upgrade
    // starts (vzCameraShowInfoParamForm::setUpgradeGate).
    void setUpgradeGate(const std::function<bool(QWidget *)> &gate);

    // For tests.
    vzCameraShowInfoParamForm *page(int index) const { return m_pages.value(index); }
    void setQueryTimeout(int ms) { m_timeout = ms; }
    bool isQuerying() const { return m_queriesRunning > 0; }

public slots:
    void sltModifyCameraChanged(bool b);

private:
    static int pageCount(int cameraCount);

    Ui_vzCameraParamFormeDialog *ui;
    QVector<vzCameraShowInfoParamForm *> m_pages;
    quint64 m_call = 0; // numbers the showCamera() calls
    int m_queriesRunning = 0;
    int m_timeout;
};

#endif
