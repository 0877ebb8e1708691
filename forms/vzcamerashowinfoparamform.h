#ifndef VZCAMERASHOWINFOPARAMFORM_H
#define VZCAMERASHOWINFOPARAMFORM_H

#include "vzRadarScanner/respondpacket.h"

#include <QString>
#include <QWidget>

#include <functional>

class Ui_vzCameraShowInfoParamForm;
class VzUpgradeThread;

// One camera behind a radar: its network block read-only, its option record
// (kept in the radar's extended network block; editable in modify mode) and
// the upgrade of its firmware. The page asks nothing of a device but the
// upgrade; the camera dialog reads the cameras and fills the pages.
class vzCameraShowInfoParamForm : public QWidget
{
    Q_OBJECT
public:
    explicit vzCameraShowInfoParamForm(QWidget *parent = nullptr);
    ~vzCameraShowInfoParamForm() override;

    // Clears the read-only fields and disables the upgrade; with `valid`
    // shows the block, keeps a copy of it and enables the upgrade (unless
    // one of this page runs).
    void setCameraParam(RespondPacket param, bool valid);
    // Shows an option record and forgets earlier edits of the options.
    void setCameraOption(stCameraOption option);
    // Writes into *option every option the user changed in modify mode since
    // the last setCameraOption(); every other byte of *option stays as the
    // caller holds it, so a value the lists cannot show goes back as read.
    void getCameraOption(stCameraOption *option);
    // View mode (false, the start) or modify mode.
    void setModifyEnabled(bool enable);
    // Address and port that the firmware upgrade connects to.
    void setUpgradeTarget(const QString &ip, quint16 port);
    // Asked at an upgrade press, once the image has passed its checks and
    // right before the upgrade starts: false refuses the press (the gate has
    // said why, in a box over the widget it is given).
    using UpgradeGate = std::function<bool(QWidget *)>;
    void setUpgradeGate(const UpgradeGate &gate) { m_upgradeGate = gate; }

    // For the dialog and tests.
    bool showsCamera() const { return m_shownValid; }
    bool hasKeptCamera() const { return m_hasKept; }
    const RespondPacket &keptCamera() const { return m_camera; }
    QString upgradeIp() const { return m_upgradeIp; }
    quint16 upgradePort() const { return m_upgradePort; }
    bool isUpgrading() const { return m_upgrade != UpgradeIdle; }
    VzUpgradeThread *upgrader() const { return m_upgradeThread; }

private slots:
    void on_pb_SelectFile_clicked();
    void on_pb_UpgradeCamera_clicked();
    void sltBurningFirmwareState(bool isFinish);
    void sltErrorState(uchar error);
    void on_cb_Fix_currentIndexChanged(int index);

private:
    enum UpgradeState { UpgradeIdle, UpgradeRunning, UpgradeEnding };

    void setUpgradeControls(bool enable);
    void onFocusChosen();

    Ui_vzCameraShowInfoParamForm *ui;
    RespondPacket m_camera;
    bool m_hasKept = false;
    bool m_shownValid = false;
    VzUpgradeThread *m_upgradeThread = nullptr;
    QString m_upgradeIp;
    quint16 m_upgradePort = 0;
    UpgradeGate m_upgradeGate;
    bool m_modify = false;
    UpgradeState m_upgrade = UpgradeIdle;
    // Options the user changed in modify mode since the last setCameraOption().
    bool m_editedType = false;
    bool m_editedResolution = false;
    bool m_editedFocus = false;
    bool m_editedSensor = false;
};

#endif // VZCAMERASHOWINFOPARAMFORM_H
