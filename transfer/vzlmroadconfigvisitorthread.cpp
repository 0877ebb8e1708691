/*
 * Runs one lane-configuration transfer on a worker thread. run() builds an LmRoadConfigVisitor
 * there, wires its outcome signals back to this object queued, and starts either a commit of the
 * block read from the device's lane file or a download. The worker saves a successful download
 * itself before the owner's thread hears of it through sltDownloadSucceed, which picks success or
 * a save-failure text from m_saved. The error slots turn the engine's codes into texts. When the
 * owner quits the loop, run() clears m_engine and deletes the engine in the thread that made it.
 */
#include "vzlmroadconfigvisitorthread.h"

#include "lmroadconfigvisitor.h"
#include "vzBaseTool/vzpathtool.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>

vzLmRoadConfigVisitorThread::vzLmRoadConfigVisitorThread(QObject *parent)
    : QThread(parent)
{
}

vzLmRoadConfigVisitorThread::~vzLmRoadConfigVisitorThread()
{
    // A QThread destroyed while it still runs is fatal in Qt, so a running loop is ended and
    // awaited first.
    if (isRunning()) {
        quit();
        wait();
    }
}

void vzLmRoadConfigVisitorThread::setParams(const QString &ip, quint16 port, bool upload, const QString &folder)
{
    m_ip = ip;
    m_port = port;
    m_upload = upload;
    m_folder = folder;
}

QString vzLmRoadConfigVisitorThread::commitErrorText(int error)
{
    switch (error) {
    case ROAD_COMMIT_LINK: return tr("上传车道连接错误");
    case ROAD_COMMIT_TIMEOUT: return tr("上传车道等待回复超时");
    case ROAD_COMMIT_REJECTED: return tr("上传车道收到无效回复");
    case -1: return tr("正在写入或读取雷达参数,稍后再试");
    default: return tr("上传车道未知错误");
    }
}

QString vzLmRoadConfigVisitorThread::downloadErrorText(int error)
{
    switch (error) {
    case ROAD_DL_LINK: return tr("下载车道连接错误");
    case ROAD_DL_TIMEOUT: return tr("下载车道等待数据超时");
    case ROAD_DL_BAD_PACKET: return tr("下载车道收到错误数据包");
    case ROAD_DL_SEQUENCE: return tr("下载车道收到数据包序号错误");
    case ROAD_DL_SIZE: return tr("下载车道数据文件大小不匹配");
    case ROAD_DL_CHECKSUM: return tr("下载车道校验错误");
    default: return tr("下载车道未知错误");
    }
}

QString vzLmRoadConfigVisitorThread::laneFilePath(const QString &folder, const QString &ip)
{
    if (folder.isEmpty())
        return QString();
    const QString name = VzPathTool::safeName(QString(ip).replace(QLatin1Char('.'), QLatin1Char('_')));
    const QString path = QDir(folder).filePath(name + QLatin1Char('/') + name + QStringLiteral(".rdc"));
    // The path is kept only when isInside places it within the folder; an empty result makes the
    // upload report a read error and saveBlock return false.
    return VzPathTool::isInside(folder, path) ? path : QString();
}

void vzLmRoadConfigVisitorThread::run()
{
    // Created inside run(), the engine has this worker thread as its thread, so its slots and
    // queued calls run in the exec() below.
    m_engine = new LmRoadConfigVisitor;
    // Zero or negative limits leave the engine's own defaults.
    if (m_linkCheckMs > 0)
        m_engine->setLinkCheckTimeout(m_linkCheckMs);
    if (m_replyTimeoutMs > 0)
        m_engine->setReplyTimeout(m_replyTimeoutMs);

    // The block is saved here, in the engine's thread: the owner's thread
    // neither reads the engine nor writes the file. sltDownloadSucceed then
    // reports the outcome from the owner's thread, like every other signal
    // of this object (the queued call orders the write of m_saved before it).
    LmRoadConfigVisitor *engine = m_engine;
    connect(engine, &LmRoadConfigVisitor::sglDownloadSucceed, engine, [this, engine] {
        m_saved = saveBlock(engine->roadConfig());
        QMetaObject::invokeMethod(this, &vzLmRoadConfigVisitorThread::sltDownloadSucceed, Qt::QueuedConnection);
    }, Qt::DirectConnection);
    connect(engine, &LmRoadConfigVisitor::sglDownloadError, this, &vzLmRoadConfigVisitorThread::sltDownloadError,
            Qt::QueuedConnection);
    connect(engine, &LmRoadConfigVisitor::sglCommitFinished, this, &vzLmRoadConfigVisitorThread::sglCommitFinished,
            Qt::QueuedConnection);
    connect(engine, &LmRoadConfigVisitor::sglCommitError, this, &vzLmRoadConfigVisitorThread::sltCommitError,
            Qt::QueuedConnection);

    if (m_upload) {
        // The block is zero-filled to ROAD_CONFIG_SIZE before loadConfigFile writes into it.
        QByteArray block(ROAD_CONFIG_SIZE, '\0');
        const QString path = laneFilePath(m_folder, m_ip);
        // A load failure is not emitted here but delivered through a 20 ms single-shot timer bound
        // to this object, so it reaches the owner as a commit error like the engine's own.
        if (!path.isEmpty() && LmRoadConfigVisitor::loadConfigFile(path, block.data()) == ROAD_FILE_OK)
            engine->startCommit(m_ip, m_port, block.constData());
        else
            QTimer::singleShot(20, this, &vzLmRoadConfigVisitorThread::sltReadError);
    } else {
        engine->startDownload(m_ip, m_port, 0);
    }

    // Blocks until the owner calls quit(); the engine's replies are handled in this loop.
    exec();

    // m_engine is cleared before the delete so it never points at a freed engine.
    m_engine = nullptr;
    delete engine;
}

bool vzLmRoadConfigVisitorThread::saveBlock(const QByteArray &block) const
{
    const QString path = laneFilePath(m_folder, m_ip);
    // A block of any other length is not written, so a short download leaves the existing file in
    // place.
    if (path.isEmpty() || block.size() != ROAD_CONFIG_SIZE)
        return false;
    const QString dir = QFileInfo(path).absolutePath();
    // mkpath creates the per-device sub-folder; saveConfigFile runs only when that succeeds.
    return QDir().mkpath(dir) && LmRoadConfigVisitor::saveConfigFile(path, block.constData()) == ROAD_FILE_OK;
}

void vzLmRoadConfigVisitorThread::sltDownloadSucceed()
{
    if (m_saved)
        emit sglDownloadSucceed();
    else
        emit sglDownloadError(tr("下载成功，保存失败"));
}

void vzLmRoadConfigVisitorThread::sltDownloadError(int error)
{
    emit sglDownloadError(downloadErrorText(error));
}

void vzLmRoadConfigVisitorThread::sltCommitError(int error)
{
    emit sglCommitError(commitErrorText(error));
}

// Covers upload failures found before any connection: no usable path, or a file that
// loadConfigFile could not read.
void vzLmRoadConfigVisitorThread::sltReadError()
{
    emit sglCommitError(tr("加载配置文件错误"));
}
