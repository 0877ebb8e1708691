#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "vzRadarScanner/stmaintenanceboardparam.h"
#include "vzRadarScanner/stradarboardparam.h"
#include "vzRadarScanner/stvortaboardparam.h"
#include "forms/vzreadmedialog.h"
#include "vzRadarScanner/stradarsearchresonse.h"

#include <QHash>
#include <QSet>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QLabel;
class QMenu;
class VzRadarManager;
class VzUpgradeThread;
class vzRadarImportThread;
class vzVORTASingleParamForm;
class vzNormalSingleParamForm;
class vzMaintenanceBoardSingleParamForm;
class vzCameraParamFormeDialog;
class vzEditTracker;

class Ui_MainWindow;

// Columns of the device table, in the order of the column menu.
enum DeviceColumn : int {
    COL_IP = 0,
    COL_MASK,
    COL_GATEWAY,
    COL_MAC,
    COL_SERIAL,
    COL_DEVICE_TYPE,
    COL_PROTOCOL,
    COL_TARGET_FORMAT,
    COL_FIRMWARE,
    COL_SOFTWARE,
    COL_NAME,
    COL_COUNT
};

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Translated title of a column, and the column of a translated title
    // (COL_COUNT when none matches).
    static QString columnTitle(DeviceColumn column);
    static DeviceColumn columnOfTitle(const QString &title);
    // The text that a table cell of this column shows for a device.
    static QString cellText(const stRadarSearchResonse &device, DeviceColumn column);

    // Test access to the lists behind the table.
    const QVector<stRadarSearchResonse> &devices() const { return allDevices; }
    const QVector<stRadarSearchResonse> &visibleDevices() const { return shownDevices; }
    const stRadarSearchResonse &selectedDevice() const { return currentDevice; }
    VzRadarManager *manager() const { return radarManager; }
    VzUpgradeThread *upgrader() const { return upgradeThread; }
    vzNormalSingleParamForm *radarParamForm() const { return radarForm; }
    vzRadarImportThread *importer() const { return importThread; }
    // True while a synchronous device call waits in a nested event loop.
    bool isDeviceCallBusy() const { return deviceCallBusy; }
    // The address list and port last accepted in the add-device dialog.
    const QStringList &addedAddresses() const { return addressList; }
    quint16 addedPort() const { return addressPort; }
    vzReadMeDialog *changeLogDialog() { return &readMeDialog; }

signals:
    void sglSatrtImport();
    void sglModifyCameraChanged(bool);

public slots:
    void on_pb_Dec_clicked();
    void on_pb_add_radar_clicked();
    void on_pb_Export_clicked();
    void on_pb_Import_clicked();
    void on_pb_ImportShow_clicked();
    void on_pb_ModifyNet_clicked();
    void on_pb_SolidifyNet_clicked();
    void on_pb_ModifySingleBoardParameter_clicked();
    void on_pb_SolidifySingleBoardParameter_clicked();
    void on_pb_SelectFile_clicked();
    void on_pb_Upgrade_clicked();
    void on_pb_GetCurrentGPS_clicked();
    void on_tableWidget_RadarInfo_customContextMenuRequested(QPoint pos);
    void slt_delRadar();
    void slots_Head_customContexMenuRequested(QPoint pos);
    void slots_headAction_Triggered(bool checked);
    void slots_WidgetHeadClicked(int col);
    void slt_radarSeachFinish(QVector<stRadarSearchResonse> resonse);
    void slt_radarSeachTcpFinish(stRadarSearchResonse resonse);
    void sltUpDataList();
    void on_tableWidget_RadarInfo_cellClicked(int row, int column);
    void sltBurningFirmwareState(bool isFinish);
    void sltMacChanged();
    void sltImportFinish(int state);
    void on_pb_ReadMe_clicked();
    void on_pb_ExportDeviceInfo_clicked();
    void on_pb_OpenSSH_clicked();
    void on_pb_CloseSSH_clicked();
    void on_cb_CameraNum_currentIndexChanged(int index);
    void sltErrorState(uchar error);
    void on_pb_CameraParam_clicked();
    void sltPortChanged();
    void on_pb_Reboot_clicked();
    void sltModifyCameraChanged(bool b);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *e) override;

private:
    using ModelCache = QHash<quint64, QString>;
    static QString cellText(const stRadarSearchResonse &device, DeviceColumn column, ModelCache *models);
    void takeRecords(const QVector<stRadarSearchResonse> &records);
    void mergeTcpDevices();
    int findDeviceBySerial(const stRadarSearchResonse &dev) const;
    // Fills the detail panel from a record, or only clears it; `kept` fields
    // keep what they show.
    void showDeviceInfo(const stRadarSearchResonse &record, bool enable, const QSet<const QWidget *> &kept = {});
    void showNewerBlock(bool addressMoved);
    QList<QWidget *> panelFields() const;
    void setIpv6Visible(bool visible);
    void showCameras();
    void readCamerasLater();
    bool addressShared(const stRadarSearchResonse &device) const;
    bool refuseSharedAddress(QWidget *boxParent = nullptr);
    void followKeyboardRow(bool movesRow, int rowBefore);
    bool netFieldWritten(const QWidget *field) const;
    void fillNetParam(RespondPacketEx &block, quint8 cmd);
    void writeNetParam(quint8 cmd);
    void trackNetEdits();
    void writeBoardParam(quint8 cmd);
    void showRadarParam(stRadarBoardParam block);
    void showVortaParam(stVortaBoardParam block);
    void showMaintenanceParam(stMaintenanceBoardParam block);
    void resetParamForms();
    void applyEditionLayout();
    void fitSmallScreens();
    void fitPanelBoxes();
    void keepTableSideNarrow();
    void scheduleResearch();
    void lockListDuringUpgrade(bool locked);
    void deviceCallFinished();
    void switchSsh(bool on);
    void clearGpsFields();
    int panelRow() const;
    void syncTableSelection();
    bool importTargetsSelection() const;

    Ui_MainWindow *ui;
    QStringList allColumns;
    QStringList shownColumns;
    VzRadarManager *radarManager = nullptr;
    QVector<stRadarSearchResonse> allDevices;
    QVector<stRadarSearchResonse> shownDevices;
    stRadarSearchResonse currentDevice;
    stRadarBoardParam radarBlock;
    stVortaBoardParam vortaBlock;
    stMaintenanceBoardParam maintenanceBlock;
    vzRadarImportThread *importThread = nullptr;
    bool sortDescending[COL_COUNT];
    VzUpgradeThread *upgradeThread = nullptr;
    vzReadMeDialog readMeDialog;
    QStringList addressList;
    quint16 addressPort = DEVICE_PORT;
    vzVORTASingleParamForm *vortaForm = nullptr;
    vzNormalSingleParamForm *radarForm = nullptr;
    vzMaintenanceBoardSingleParamForm *maintenanceForm = nullptr;
    vzCameraParamFormeDialog *cameraDialog = nullptr;
    bool cameraModifyEnabled = false;

    // What the detail panel showed for the selected device, so that a write
    // sends back unchanged what the user did not touch.
    struct ShownNet {
        bool valid = false;
        QString cameraText;
        // Every field's text as shown, by field (panelFields()).
        QHash<const QWidget *, QString> texts;
    } shownNet;
    // Fields the user edited since the panel last showed a device: written
    // even when they show what was read.
    vzEditTracker *netEdits = nullptr;

    // Guard of the synchronous device calls that wait in a nested event loop:
    // a refresh asked for meanwhile runs when the call is over; row clicks,
    // sorts and writes are refused.
    bool deviceCallBusy = false;
    bool refreshPending = false;
    bool upgradeRunning = false;
    bool upgradeEnding = false; // the result box of an upgrade is open
    bool firstShow = true;
    // An import was handed to the import thread and has not reported yet.
    bool importStarted = false;
    // The detail panel shows the device of a table row (not a file, not
    // nothing): the table's selection stays on that row.
    bool panelShowsRow = false;
    // The device whose row the row menu was opened on, while the menu is open.
    stRadarSearchResonse menuDevice;
    bool menuDeviceSet = false;
    // The selected device's board block was read since its row was clicked.
    bool boardBlockRead = false;
    // The panel is shown again for a newer block of its device: the camera
    // pages keep what they show and read.
    bool reshowingPanel = false;
    // The panel's cameras are to be read again once no device call waits.
    bool cameraReadPending = false;
    // Says in the board area why a device's board is neither read nor written.
    QLabel *sharedAddressLabel = nullptr;
    friend class DeviceCallGuard;
    // True while the add-device slot starts its probes.
    bool addingDevices = false;
    friend struct MainWindowFuzzAccess; // fuzz/fuzz_writeback.cpp
};

#endif // MAINWINDOW_H
