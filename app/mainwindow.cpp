#include "mainwindow.h"
#include "mainwindow_p.h"
#include "ui_mainwindow.h"

#include "forms/vzcameraparamformedialog.h"
#include "forms/vzmaintenanceboardsingleparamform.h"
#include "forms/vznormalsingleparamform.h"
#include "forms/vzvortasingleparamform.h"
#include "transfer/vzupgradethread.h"
#include "vzRadarScanner/vzradarimportthread.h"
#include "vzBaseTool/vzframecodec.h"
#include "vzRadarScanner/vzradarmanager.h"
#include "widgets/txipaddressedit.h"
#include "widgets/vzdevicetextlimit.h"
#include "widgets/vzwheelguard.h"
#include "widgets/vztextwidth.h"

#include <QAbstractSpinBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QShowEvent>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <algorithm>
#include <cstring>

using namespace MainWindowPrivate;

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui_MainWindow)
{
    std::memset(&radarBlock, 0, sizeof(radarBlock));
    std::memset(&vortaBlock, 0, sizeof(vortaBlock));
    std::memset(&maintenanceBlock, 0, sizeof(maintenanceBlock));
    vortaBlock.header = VzFrameCodec::header(0, 0);
    std::fill(std::begin(sortDescending), std::end(sortDescending), false);

    ui->setupUi(this);

    ui->label_6->hide();
    ui->le_IPV6->hide();
    ui->label_8->hide();
    ui->le_GateWayIPV6->hide();
    ui->label_7->hide();
    ui->le_SubNetMaskIPV6->hide();
    ui->cb_CameraNum->hide();
    ui->labelNet_TARGET_DATA_FORMAT_3->hide();
    ui->groupBox->hide();

    registerVzMetaTypes();

    setWindowTitle(windowTitle() + QLatin1Char(' ') + QCoreApplication::applicationVersion());

    // Non-loopback addresses first, so that the first search reaches the LAN.
    ui->comboBox_IP->addItems(VzRadarManager::bindAddresses());

    for (int c = 0; c < COL_COUNT; ++c)
        allColumns << columnTitle(DeviceColumn(c));
    shownColumns << columnTitle(COL_IP) << columnTitle(COL_MAC) << columnTitle(COL_SERIAL)
                 << columnTitle(COL_DEVICE_TYPE);

    QTableWidget *table = ui->tableWidget_RadarInfo;
    table->setColumnCount(4);
    table->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->setHorizontalHeaderLabels(shownColumns);
    // The row menu (remove a row) opens on a right click in the table.
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table->horizontalHeader(), &QWidget::customContextMenuRequested, this,
            &MainWindow::slots_Head_customContexMenuRequested);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this, &MainWindow::slots_WidgetHeadClicked);
    // The highlight follows the keyboard as a click would, and goes back to
    // the panel's device when a press ends without a click.
    table->installEventFilter(this);
    table->viewport()->installEventFilter(this);

    radarManager = new VzRadarManager;
    connect(radarManager, &VzRadarManager::sigSeachFinished, this, &MainWindow::slt_radarSeachFinish);

    for (QLineEdit *filter : {ui->lineEdit_Filter1, ui->lineEdit_Filter2, ui->lineEdit_Filter3, ui->lineEdit_Filter4})
        connect(filter, &QLineEdit::textChanged, this, &MainWindow::sltUpDataList);

    trackNetEdits();

    for (QSpinBox *mac : {ui->sb_Mac1, ui->sb_Mac2, ui->sb_Mac3, ui->sb_Mac4, ui->sb_Mac5, ui->sb_Mac6})
        connect(mac, QOverload<int>::of(&QSpinBox::valueChanged), this, &MainWindow::sltMacChanged);

    upgradeThread = new VzUpgradeThread;
    connect(upgradeThread, &VzUpgradeThread::sglDSPSendValue, ui->pg_Upgrade, &QProgressBar::setValue);
    connect(upgradeThread, &VzUpgradeThread::sglDSPChanged, this, &MainWindow::sltBurningFirmwareState);
    connect(upgradeThread, &VzUpgradeThread::sglErrorState, this, &MainWindow::sltErrorState);

    importThread = new vzRadarImportThread;
    connect(importThread, &vzRadarImportThread::sglImportFinish, this, &MainWindow::sltImportFinish);
    connect(this, &MainWindow::sglSatrtImport, importThread, &vzRadarImportThread::sglStartImport);
    importThread->start(QThread::InheritPriority);

    ui->pb_Export->setEnabled(false);
    ui->pb_Import->setEnabled(false);

    cameraDialog = new vzCameraParamFormeDialog;
    // A camera is reached at its radar's address: while another listed
    // device holds that address, no camera upgrade starts.
    cameraDialog->setUpgradeGate([this](QWidget *page) { return !refuseSharedAddress(page); });

    ui->pb_SolidifyNet->hide();
    ui->sb_Mac4->setReadOnly(true);
    ui->sb_Mac5->setReadOnly(true);
    ui->sb_Mac6->setReadOnly(true);
    ui->pb_SolidifySingleBoardParameter->hide();
    // The texts hold what their fields of the network block store.
    VzDeviceTextLimit::limit(ui->le_Name, DEVICE_NAME_SIZE - 1);
    VzDeviceTextLimit::limit(ui->le_IPV6, int(sizeof(RespondPacketEx::ipv6)));
    VzDeviceTextLimit::limit(ui->le_GateWayIPV6, int(sizeof(RespondPacketEx::ipv6Gateway)));
    VzWheelGuard::install(ui->groupBox_4); // the detail panel scrolls under the wheel, its values do not

    vortaForm = new vzVORTASingleParamForm;
    radarForm = new vzNormalSingleParamForm;
    maintenanceForm = new vzMaintenanceBoardSingleParamForm;
    ui->verticalLayout_SingleBroad->addWidget(radarForm);
    ui->verticalLayout_SingleBroad->addWidget(vortaForm);
    ui->verticalLayout_SingleBroad->addWidget(maintenanceForm);
    vortaForm->hide();
    maintenanceForm->hide();
    radarForm->setEnabled(false);
    sharedAddressLabel = new QLabel(tr("该设备的IP地址与列表中的其他设备相同,不读写其单板参数;请先修改网络参数,为其设置独立的IP地址"));
    sharedAddressLabel->setObjectName(QStringLiteral("lb_SharedAddress"));
    sharedAddressLabel->setWordWrap(true);
    ui->verticalLayout_SingleBroad->addWidget(sharedAddressLabel);
    sharedAddressLabel->hide();

    setWindowTitle(windowTitle() + tr("_客户版"));
    applyEditionLayout();

    cameraModifyEnabled = false;
    addressPort = DEVICE_PORT;

    connect(ui->rb_NewPort, &QRadioButton::clicked, this, &MainWindow::sltPortChanged);
    connect(ui->rb_OldPort, &QRadioButton::clicked, this, &MainWindow::sltPortChanged);
    connect(this, &MainWindow::sglModifyCameraChanged, this, &MainWindow::sltModifyCameraChanged);
    connect(this, &MainWindow::sglModifyCameraChanged, cameraDialog, &vzCameraParamFormeDialog::sltModifyCameraChanged);
    emit sglModifyCameraChanged(cameraModifyEnabled);

    fitSmallScreens();
    adjustSize();
}

// The first show sizes the window: the whole detail panel where the screen
// has room for it, never larger than the screen's free area (a laptop's
// 1366 x 768). The layouts are active here, before the window is mapped.
void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!firstShow)
        return;
    firstShow = false;
    keepTableSideNarrow();
    QSize wanted = size();
    if (auto *detail = findChild<QScrollArea *>(QStringLiteral("scrollArea_Detail"))) {
        const QSize content = ui->groupBox_4->sizeHint();
        const QSize shown = detail->viewport()->size();
        wanted += QSize(qMax(0, content.width() - shown.width()), qMax(0, content.height() - shown.height()));
    }
    if (const QScreen *screen = this->screen()) {
        const QSize frame = frameGeometry().size() - geometry().size();
        wanted = wanted.boundedTo(screen->availableGeometry().size() - frame);
    }
    resize(wanted.expandedTo(minimumSizeHint()));
}

// The window stays usable on a small screen (1366 x 768): the detail panel
// scrolls on its own, so the window's minimum size is that of the device
// table's side; labels, combo boxes, the panel's boxes and the MAC boxes
// take the width their texts need in the current font, so that nothing is cut.
void MainWindow::fitSmallScreens()
{
    auto *detail = new QScrollArea(ui->tab);
    detail->setObjectName(QStringLiteral("scrollArea_Detail"));
    detail->setFrameShape(QFrame::NoFrame);
    detail->setWidgetResizable(true);
    detail->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    detail->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    detail->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ui->gridLayout_4->removeWidget(ui->groupBox_4);
    detail->setWidget(ui->groupBox_4);
    ui->gridLayout_4->addWidget(detail, 0, 1);
    ui->gridLayout_4->setColumnStretch(1, 1);

    // The batch page's rows of buttons are wider than a laptop's screen: the
    // page scrolls on its own as well.
    auto *batch = new QScrollArea(ui->tab_2);
    batch->setObjectName(QStringLiteral("scrollArea_Batch"));
    batch->setFrameShape(QFrame::NoFrame);
    batch->setWidgetResizable(true);
    ui->gridLayout_7->removeWidget(ui->widget);
    batch->setWidget(ui->widget);
    ui->gridLayout_7->addWidget(batch, 0, 0);
    ui->label_24->setWordWrap(true); // a note: two lines where the row is short of room

    // At least what their texts need, whatever the language.
    ui->label->setMaximumWidth(QWIDGETSIZE_MAX);
    ui->label->setSizePolicy(QSizePolicy::Minimum, ui->label->sizePolicy().verticalPolicy());
    VzTextWidth::fitItems(ui->comboBox_IP);
    VzTextWidth::fitItems(ui->cb_protocolType);
    fitPanelBoxes();
}

// The device table's side takes what its rows need and no more: every
// further pixel goes to the detail panel, which needs the most.
void MainWindow::keepTableSideNarrow()
{
    for (QComboBox *box : {ui->comboBox_IP, ui->cb_protocolType})
        box->setMinimumWidth(box->sizeHint().width()); // never cut, in any font or language
    ui->groupBox_3->setMaximumWidth(QWIDGETSIZE_MAX);
    ui->groupBox_3->setMaximumWidth(ui->groupBox_3->minimumSizeHint().width());
}

// Every box and choice of the detail panel (the board forms' too) is at
// least as wide as the value it shows needs in the current font, an address
// box as wide as the widest address; each MAC box holds two hexadecimal
// digits of the widest kind. They follow later values, fonts and styles.
void MainWindow::fitPanelBoxes()
{
    for (QLineEdit *edit : ui->groupBox_4->findChildren<QLineEdit *>()) {
        if (edit == ui->le_File_Path || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
            continue; // a file's path scrolls; a spin box sizes its own text
        VzTextWidth::fitText(edit, qobject_cast<txIpAddressEdit *>(edit) ? QStringLiteral("255.255.255.255")
                                                                          : QString());
    }
    for (QComboBox *box : ui->groupBox_4->findChildren<QComboBox *>())
        VzTextWidth::fitItems(box);
    for (QSpinBox *box : {ui->sb_Mac1, ui->sb_Mac2, ui->sb_Mac3, ui->sb_Mac4, ui->sb_Mac5, ui->sb_Mac6})
        VzTextWidth::fitHexDigits(box);
}

MainWindow::~MainWindow()
{
    // The window owns what it created without a parent; the threads end first.
    emit upgradeThread->sglStop();
    upgradeThread->quit();
    upgradeThread->wait();
    delete upgradeThread;
    if (importThread->isRunning()) {
        importThread->quit();
        importThread->wait();
    }
    delete importThread;
    delete cameraDialog; // no parent; its pages stop their upgrades
    delete radarManager;
    delete ui;
}

void MainWindow::applyEditionLayout()
{
    radarForm->hideAdvancedParam();
    ui->pb_SolidifySingleBoardParameter->hide();
    ui->pb_SolidifyNet->hide();
    ui->pb_Export->hide();
    ui->pb_Import->hide();
}

// ---------------------------------------------------------------- events

void MainWindow::keyPressEvent(QKeyEvent *)
{
}

// Only a left click on a row, or a key that moves the table's current row,
// shows a row (refused while a device call or an upgrade runs); every other
// press in the table (another mouse button, Tab, a letter, text committed by
// an input method, which the table searches its rows for as it does typed
// letters) leaves the highlight on the panel's device. Both look once the
// table has handled the event.
bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    QTableWidget *table = ui->tableWidget_RadarInfo;
    if (watched == table && (event->type() == QEvent::KeyPress || event->type() == QEvent::InputMethod)) {
        bool movesRow = false;
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<QKeyEvent *>(event);
            static const int rowKeys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                          Qt::Key_Home, Qt::Key_End};
            movesRow = std::find(std::begin(rowKeys), std::end(rowKeys), key->key()) != std::end(rowKeys);
        }
        const int rowBefore = table->currentRow();
        QTimer::singleShot(0, this, [this, movesRow, rowBefore] { followKeyboardRow(movesRow, rowBefore); });
    } else if (watched == table->viewport() && event->type() == QEvent::MouseButtonRelease) {
        QTimer::singleShot(0, this, &MainWindow::syncTableSelection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::followKeyboardRow(bool movesRow, int rowBefore)
{
    QTableWidget *table = ui->tableWidget_RadarInfo;
    const int row = table->currentRow();
    if (!movesRow || row == rowBefore || row < 0 || row >= shownDevices.size() || row == panelRow()) {
        syncTableSelection();
        return;
    }
    on_tableWidget_RadarInfo_cellClicked(row, qMax(0, table->currentColumn()));
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (importThread->isRunning()) {
        importThread->quit();
        importThread->wait();
    }
    cameraDialog->close();
    readMeDialog.close();
    event->accept();
}

void MainWindow::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        keepTableSideNarrow();
        return;
    }
    if (e->type() == QEvent::FontChange) {
        keepTableSideNarrow();
    }
    QMainWindow::changeEvent(e);
}

// ------------------------------------------------- device calls, research

void MainWindow::deviceCallFinished()
{
    deviceCallBusy = false;
    if (refreshPending) {
        refreshPending = false;
        cameraReadPending = false;
        QTimer::singleShot(0, this, &MainWindow::on_pb_Dec_clicked);
    } else if (cameraReadPending) {
        QTimer::singleShot(0, this, &MainWindow::readCamerasLater);
    }
}

void MainWindow::scheduleResearch()
{
    QTimer::singleShot(RESEARCH_DELAY_MS, this, &MainWindow::on_pb_Dec_clicked);
}
