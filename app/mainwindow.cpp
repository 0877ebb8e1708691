#include "mainwindow.h"
#include "mainwindow_p.h"
#include "ui_mainwindow.h"

#include "forms/vzcameraparamformedialog.h"
#include "forms/vzmaintenanceboardsingleparamform.h"
#include "forms/vznormalsingleparamform.h"
#include "forms/vzvortasingleparamform.h"
#include "transfer/vzupgradethread.h"
#include "vzRadarScanner/vzradarimportthread.h"
#include "vzRadarScanner/vzradarmanager.h"

#include <QCloseEvent>
#include <QNetworkInterface>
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
    vortaBlock.header.head = FRAME_MAGIC;
    vortaBlock.header.cmd = 0;
    vortaBlock.header.flag = 1;
    vortaBlock.header.total = 1;
    vortaBlock.header.index = 1;
    vortaBlock.header.dataLen = 0;
    vortaBlock.header.extra = 0x03E8;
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
    QStringList lan;
    QStringList loopback;
    for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        (address.isLoopback() ? loopback : lan) << address.toString();
    }
    ui->comboBox_IP->addItems(lan + loopback);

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

    radarManager = new VzRadarManager;
    connect(radarManager, &VzRadarManager::sigSeachFinished, this, &MainWindow::slt_radarSeachFinish);

    for (QLineEdit *filter : {ui->lineEdit_Filter1, ui->lineEdit_Filter2, ui->lineEdit_Filter3, ui->lineEdit_Filter4})
        connect(filter, &QLineEdit::textChanged, this, &MainWindow::sltUpDataList);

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

    ui->pb_SolidifyNet->hide();
    ui->sb_Mac4->setReadOnly(true);
    ui->sb_Mac5->setReadOnly(true);
    ui->sb_Mac6->setReadOnly(true);
    ui->pb_SolidifySingleBoardParameter->hide();

    vortaForm = new vzVORTASingleParamForm;
    radarForm = new vzNormalSingleParamForm;
    maintenanceForm = new vzMaintenanceBoardSingleParamForm;
    ui->verticalLayout_SingleBroad->addWidget(radarForm);
    ui->verticalLayout_SingleBroad->addWidget(vortaForm);
    ui->verticalLayout_SingleBroad->addWidget(maintenanceForm);
    vortaForm->hide();
    maintenanceForm->hide();
    radarForm->setEnabled(false);

    setWindowTitle(windowTitle() + tr("_客户版"));
    applyEditionLayout();

    cameraModifyEnabled = false;
    addressPort = DEVICE_PORT;

    connect(ui->rb_NewPort, &QRadioButton::clicked, this, &MainWindow::sltPortChanged);
    connect(ui->rb_OldPort, &QRadioButton::clicked, this, &MainWindow::sltPortChanged);
    connect(this, &MainWindow::sglModifyCameraChanged, this, &MainWindow::sltModifyCameraChanged);
    connect(this, &MainWindow::sglModifyCameraChanged, cameraDialog, &vzCameraParamFormeDialog::sltModifyCameraChanged);
    emit sglModifyCameraChanged(cameraModifyEnabled);

    adjustSize();
}

MainWindow::~MainWindow()
{
    emit upgradeThread->sglStop();
    upgradeThread->quit();
    upgradeThread->wait();
    upgradeThread->deleteLater();
    // Closing the window has stopped the import thread already; a window
    // destroyed without being closed stops it here.
    importThread->quit();
    importThread->wait();
    delete importThread;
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
        return;
    }
    QMainWindow::changeEvent(e);
}

// ------------------------------------------------- device calls, research

void MainWindow::deviceCallFinished()
{
    deviceCallBusy = false;
    if (refreshPending) {
        refreshPending = false;
        QTimer::singleShot(0, this, &MainWindow::on_pb_Dec_clicked);
    }
}

void MainWindow::scheduleResearch()
{
    QTimer::singleShot(RESEARCH_DELAY_MS, this, &MainWindow::on_pb_Dec_clicked);
}
