/*
 * Moves VORTA configuration files between this program and one device over TCP, one file at a
 * time. startTransfer resets state through prepare and connects; once connected the send timer
 * runs sltSendTimerout, which requests the head file of the current list or sends it as parts,
 * marking it outstanding. Received bytes are cut into whole frames, and a reply of the outstanding
 * direction ends that file through takeOutstanding, a log line and nextOrFinish, which arms the
 * next send or ends the run with a summary. Downloads are assembled from numbered parts and
 * written by sltSavefile.
 */
#include "vzvortafileget.h"

#include "vzBaseTool/vzframecodec.h"
#include "vzBaseTool/vzpathtool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTcpSocket>
#include <QTimer>

namespace {

// The length given to the header is the part length plus 4, so a 1000-byte part gives 1004 and a
// download request with no part gives 4; count and number are cast to quint8.
QByteArray requestHead(quint8 cmd, int count, int number, int partLength, FileType type)
{
    stVortaFileRequest head;
    head.header = VzFrameCodec::header(cmd, quint16(partLength + 4), 0, quint8(count), quint8(number));
    head.product = VORTA_PRODUCT_TYPE;
    head.reserved2 = 0;
    head.paramType = VORTA_PARAM_TYPE;
    head.fileType = type;
    return VzFrameCodec::bytes(head);
}

} // namespace

vzVortaFileGet::vzVortaFileGet(QObject *parent)
    : QObject(parent)
    , m_sendTimer(new QTimer)
    , m_reconnectTimer(new QTimer)
    , m_errorTimer(new QTimer)
    , m_socket(new QTcpSocket)
    , m_backupList(backupFiles())
    , m_greenList(greenFiles())
{
    // Registering the type by name lets signals carrying a FileType be queued.
    qRegisterMetaType<FileType>("FileType");
    connect(m_sendTimer, &QTimer::timeout, this, &vzVortaFileGet::sltSendTimerout);
    connect(m_reconnectTimer, &QTimer::timeout, this, &vzVortaFileGet::sltReConnectTimerout);
    connect(m_errorTimer, &QTimer::timeout, this, &vzVortaFileGet::sltErrorTimerout);
    connect(m_socket, &QTcpSocket::connected, this, &vzVortaFileGet::sltSocketConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &vzVortaFileGet::sltSocketReadyRead);
    connect(m_socket, &QAbstractSocket::errorOccurred, this,
            &vzVortaFileGet::sltSocketError);
    // DirectConnection runs the save inside the emit, so m_lastSaveOk is set before
    // onDownloadReply reads it.
    connect(this, &vzVortaFileGet::sig_GetFileFile, this, &vzVortaFileGet::sltSavefile, Qt::DirectConnection);
}

vzVortaFileGet::~vzVortaFileGet()
{
    // Detaching the socket first keeps its signals from reaching this object while sltStop aborts
    // it during destruction.
    m_socket->disconnect(this);
    sltStop();
    delete m_sendTimer;
    delete m_reconnectTimer;
    delete m_errorTimer;
    delete m_socket;
}

QList<FileType> vzVortaFileGet::backupFiles()
{
    return {FILE_LINE1, FILE_LINE2, FILE_LINE3, FILE_LINE4, FILE_LINE5, FILE_LINE6, FILE_LINE7,
            FILE_LINE8, FILE_LINE9, FILE_LINE10, FILE_LINE11, FILE_LINE12, FILE_LINE13, FILE_LINE14,
            FILE_LINE15, FILE_LINE16, FILE_CONTROL_SET, FILE_SEMAPHORE, FILE_ADD_FUN_SET, FILE_GREEN_ROAD,
            FILE_GET_COM_CAR_SET, FILE_CONTROL_SET_T, FILE_GREEN_ROAD_T, FILE_FIXED_TIME,
            FILE_CONGESTION_CONTROL, FILE_ROAD_CONFIG};
}

QList<FileType> vzVortaFileGet::greenFiles()
{
    return {FILE_CONTROL_SET, FILE_GREEN_ROAD};
}

QString vzVortaFileGet::fileName(FileType type)
{
    // The sixteen line files are named from the enum value itself, so their names follow the
    // numbering of FILE_LINE1 to FILE_LINE16.
    if (type >= FILE_LINE1 && type <= FILE_LINE16)
        return QStringLiteral("Line%1.txt").arg(int(type));
    switch (type) {
    case FILE_CONTROL_SET: return QStringLiteral("ControlSet.xml");
    case FILE_SEMAPHORE: return QStringLiteral("Semaphore.xml");
    case FILE_GREEN_ROAD: return QStringLiteral("GreenRoad.xml");
    case FILE_ADD_FUN_SET: return QStringLiteral("AddFunSet.xml");
    case FILE_GET_COM_CAR_SET: return QStringLiteral("GetComCarSet.xml");
    case FILE_CONTROL_SET_T: return QStringLiteral("ControlSet_T.xml");
    case FILE_GREEN_ROAD_T: return QStringLiteral("GreenRoad_T.xml");
    case FILE_FIXED_TIME: return QStringLiteral("FixedTime.xml");
    case FILE_CONGESTION_CONTROL: return QStringLiteral("CongestionControl.xml");
    case FILE_ROAD_CONFIG: return QStringLiteral("RoadConfig.xml");
    // An empty name makes localFileName, localFilePath and sltSavefile refuse the type.
    default: return QString();
    }
}

QString vzVortaFileGet::pcFileName(FileType type)
{
    // Only the green-road file has a different name on this computer than on the device.
    return type == FILE_GREEN_ROAD ? QStringLiteral("GreenRoad_1.xml") : fileName(type);
}

QString vzVortaFileGet::localFileName(FileType type, const QString &dir)
{
    const QString name = fileName(type);
    return name.isEmpty() ? QString() : dir + QLatin1Char('/') + name;
}

QString vzVortaFileGet::fileErrorText(quint8 code)
{
    switch (code) {
    case VFE_OK: return tr("VORTA正常收到文件");
    case VFE_PRODUCT_TYPE: return tr("产品类型错误");
    case VFE_PARAM_TYPE: return tr("参数类型错误");
    case VFE_FILE_TYPE: return tr("文件类型错误");
    case VFE_CHECKSUM: return tr("校验码错误");
    case VFE_NOT_EXIST: return tr("配置文件不存在");
    case VFE_READ_ERROR: return tr("配置文件读取错误");
    case VFE_FORMAT: return tr("文件格式错误");
    default: return tr("未知错误");
    }
}

QString vzVortaFileGet::greenFolderWord(int greenType)
{
    switch (greenType) {
    case GREEN_SINGLE_POINT: return tr("单点");
    case GREEN_WAVE: return tr("绿波");
    default: return QString();
    }
}

QString vzVortaFileGet::relativeDir() const
{
    const QString word = greenFolderWord(m_greenType);
    const QString level = word.isEmpty() ? QString() : QLatin1Char('/') + VzPathTool::safeName(word);
    QString device = QString(m_ip).replace(QLatin1Char('.'), QLatin1Char('_'));
    // Only backups add the name, so backups of one device under different names land in different
    // folders.
    if (m_operation == VORTA_OP_BACKUP)
        device += QLatin1Char('_') + m_name;
    return level + QLatin1Char('/') + VzPathTool::safeName(device);
}

QString vzVortaFileGet::downloadDir() const
{
    // relativeDir starts with '/', so it is simply appended to the folder.
    return m_folder + relativeDir();
}

QString vzVortaFileGet::localFilePath(FileType type) const
{
    const QString name = pcFileName(type);
    // An unknown type or no folder gives an empty path, which sendUpload reports as not found.
    if (name.isEmpty() || m_folder.isEmpty())
        return QString();
    // Uploads read from the folder that a green-wave download of the same
    // kind filled: no name suffix.
    const QString word = greenFolderWord(m_greenType);
    const QString level = word.isEmpty() ? QString() : QLatin1Char('/') + VzPathTool::safeName(word);
    const QString device = VzPathTool::safeName(QString(m_ip).replace(QLatin1Char('.'), QLatin1Char('_')));
    const QString path = m_folder + level + QLatin1Char('/') + device + QLatin1Char('/') + name;
    return VzPathTool::isInside(m_folder, path) ? path : QString();
}

void vzVortaFileGet::setIntervals(int sendMs, int reconnectMs, int errorMs)
{
    // Non-positive values keep the current interval.
    if (sendMs > 0)
        m_sendMs = sendMs;
    if (reconnectMs > 0)
        m_reconnectMs = reconnectMs;
    if (errorMs > 0)
        m_errorMs = errorMs;
}

// ---- running --------------------------------------------------------------

void vzVortaFileGet::prepare(const QString &ip, quint16 port, const QString &folder, const QString &name, int op,
                             int greenType)
{
    m_ip = ip;
    m_port = port;
    m_folder = folder;
    m_name = name;
    // A negative operation falls back to a backup.
    m_operation = op < 0 ? int(VORTA_OP_BACKUP) : op;
    m_greenType = greenType;
    // The lists are rebuilt each run, since answered files are removed from them.
    m_backupList = backupFiles();
    m_greenList = greenFiles();
    m_receiveBuffer.clear();
    m_accumulator.clear();
    m_outstanding = -1;
    // An invalid clock means no per-file deadline: progress() then grants a full m_errorMs.
    m_fileClock.invalidate();
    resetParts();
    m_failed = 0;
    m_finished = false;
}

void vzVortaFileGet::startTransfer(const QString &ip, quint16 port, const QString &folder, const QString &name,
                                   int op, int greenType)
{
    prepare(ip, port, folder, name, op, greenType);
    // abort first, so a socket left from an earlier run does not carry into this connection.
    m_socket->abort();
    m_socket->connectToHost(m_ip, m_port);
    // The error timer bounds the whole attempt to connect; the reconnect timer retries every
    // m_reconnectMs until sltSocketConnected stops it.
    m_errorTimer->start(m_errorMs);
    m_reconnectTimer->start(m_reconnectMs);
}

void vzVortaFileGet::sltStop()
{
    m_finished = true;
    m_outstanding = -1;
    m_socket->disconnectFromHost();
    m_socket->abort();
    m_sendTimer->stop();
    m_errorTimer->stop();
    m_reconnectTimer->stop();
}

void vzVortaFileGet::sltReConnectTimerout()
{
    // After the end the timer stops itself instead of reconnecting.
    if (m_finished) {
        m_reconnectTimer->stop();
        return;
    }
    m_socket->disconnectFromHost();
    m_socket->abort();
    m_socket->connectToHost(m_ip, m_port);
}

void vzVortaFileGet::sltSocketConnected()
{
    // The first request waits m_sendMs after connecting; the error timer restarts to cover that
    // wait.
    m_reconnectTimer->stop();
    if (m_finished)
        return;
    m_sendTimer->start(m_sendMs);
    m_errorTimer->start(m_errorMs);
}

void vzVortaFileGet::sltSocketError(QAbstractSocket::SocketError)
{
}

void vzVortaFileGet::sltErrorTimerout()
{
    m_errorTimer->stop();
    if (m_finished)
        return;
    finish(tr("下载文件异常/连接雷达异常"));
}

// Something came for the file being moved: the limit starts again, but the
// whole file must come within FILE_DEADLINE_FACTOR limits of its request.
void vzVortaFileGet::progress()
{
    // left = factor × m_errorMs − elapsed, clamped to 0..m_errorMs: with m_errorMs 10000 and 24000
    // ms still to go the timer gets 10000, with 4000 to go 4000, past the deadline 0, so it fires
    // at once and ends the run.
    const qint64 left = m_fileClock.isValid()
                            ? qint64(FILE_DEADLINE_FACTOR) * m_errorMs - m_fileClock.elapsed()
                            : qint64(m_errorMs);
    m_errorTimer->start(int(qBound<qint64>(0, left, m_errorMs)));
}

void vzVortaFileGet::finish(const QString &lastLine)
{
    // m_finished is set before the signals, so any slot reacting to them finds the transfer ended.
    m_finished = true;
    m_outstanding = -1;
    m_sendTimer->stop();
    m_errorTimer->stop();
    m_reconnectTimer->stop();
    if (!lastLine.isEmpty())
        emit sglVortaFileLog(lastLine);
    emit sglVortaFileFinished();
}

// The list is done: the last line says whether every file came through.
void vzVortaFileGet::nextOrFinish()
{
    if (!currentList().isEmpty()) {
        m_sendTimer->start(m_sendMs);
        return;
    }
    QString line;
    // isUpload picks the wording; m_failed counts files that failed in either direction, at
    // reading, sending, the device's status, the parts or saving.
    if (isUpload())
        line = m_failed > 0 ? tr("下发完成，%1个文件失败").arg(m_failed) : tr("下发完成");
    else
        line = m_failed > 0 ? tr("获取完成，%1个文件失败").arg(m_failed) : tr("获取完成");
    finish(line);
}

void vzVortaFileGet::sltSendTimerout()
{
    m_sendTimer->stop();
    if (m_finished)
        return;
    // Each file starts with an empty buffer and part state, so leftovers of the previous file
    // cannot be taken for this one.
    m_receiveBuffer.clear();
    resetParts();
    m_outstanding = -1;

    QList<FileType> &list = currentList();
    if (list.isEmpty()) {
        nextOrFinish();
        return;
    }
    const FileType type = list.first();
    if (!isUpload()) {
        sendDownloadRequest(type);
        return;
    }
    // A file that cannot be read is counted as failed and skipped; the next follows after
    // m_sendMs, or the run ends.
    if (!sendUpload(type)) {
        ++m_failed;
        list.removeFirst();
        if (list.isEmpty())
            nextOrFinish();
        else
            m_sendTimer->start(m_sendMs);
    }
}

void vzVortaFileGet::sendDownloadRequest(FileType type)
{
    // A download request is a single frame, part 1 of 1, with no payload.
    QByteArray request = requestHead(CMD_FILE_GET, 1, 1, 0, type);
    VzFrameCodec::seal(request);
    m_outstanding = type;
    m_socket->write(request);
    // The clock starts at the request, so the per-file deadline in progress() counts from here.
    m_fileClock.start();
    m_errorTimer->start(m_errorMs);
}

bool vzVortaFileGet::sendUpload(FileType type)
{
    const QString path = localFilePath(type);
    const QString name = fileName(type);
    // A directory bearing the file's name fails the isFile test and is reported as not found.
    if (path.isEmpty() || !QFileInfo::exists(path) || !QFileInfo(path).isFile()) {
        emit sglVortaFileLog(tr("%1 未找到，请检查后再试").arg(name));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        emit sglVortaFileLog(tr("%1 打开失败，请检查后再试").arg(name));
        return false;
    }
    // The size is checked before reading, so an oversized file is never loaded into memory.
    if (file.size() > VORTA_MAX_FILE_SIZE) {
        emit sglVortaFileLog(tr("%1 文件过大").arg(name));
        return false;
    }
    const QByteArray bytes = file.readAll();
    // A short read is reported like a failed open.
    if (bytes.size() != file.size()) {
        emit sglVortaFileLog(tr("%1 打开失败，请检查后再试").arg(name));
        return false;
    }
    // Each part holds VORTA_PART_SIZE bytes and the last the rest: with a part size of 1000, 2500
    // bytes give 3 parts of 1000, 1000 and 500; an empty file still gives one part with no
    // payload.
    const int count = bytes.size() <= VORTA_PART_SIZE ? 1 : (bytes.size() + VORTA_PART_SIZE - 1) / VORTA_PART_SIZE;
    QByteArray parts;
    for (int i = 0; i < count; ++i) {
        const int from = i * VORTA_PART_SIZE;
        const int length = qMin(VORTA_PART_SIZE, bytes.size() - from);
        QByteArray part = requestHead(CMD_FILE_PUT, count, i + 1, length, type);
        part.append(bytes.constData() + from, length);
        VzFrameCodec::seal(part);
        // All parts go out in one write; the first upload reply that follows ends the file in
        // onUploadReply.
        parts.append(part);
    }
    m_outstanding = type;
    m_socket->write(parts);
    m_fileClock.start();
    m_errorTimer->start(m_errorMs);
    return true;
}

// ---- replies --------------------------------------------------------------

void vzVortaFileGet::sltSocketReadyRead()
{
    receiveBytes(m_socket->readAll());
}

void vzVortaFileGet::receiveBytes(const QByteArray &bytes)
{
    // Bytes arriving after the end are dropped.
    if (m_finished) {
        m_receiveBuffer.clear();
        return;
    }
    m_receiveBuffer.append(bytes);
    int pos = 0;
    while (!m_finished) {
        // Unlike the lane transfer's, a reply here is judged only once it is whole.
        if (!VzFrameCodec::nextFrame(m_receiveBuffer, pos, FRAME_HEADER_SIZE))
            break;
        const stFrameHeader head = VzFrameCodec::headerAt(m_receiveBuffer, pos);
        // A whole frame is the header plus dataLen: dataLen 1004 needs FRAME_HEADER_SIZE + 1004
        // bytes from pos before it is handled.
        const int frameSize = FRAME_HEADER_SIZE + head.dataLen;
        if (m_receiveBuffer.size() - pos < frameSize)
            break;
        const bool download = head.cmd == CMD_FILE_GET;
        const bool upload = head.cmd == CMD_FILE_PUT_ACK || head.cmd == CMD_FILE_PUT;
        if ((!download && !upload) || head.dataLen < 4) {
            // Another frame, or one too short for its own head.
            progress();
            // Skipping only the magic lets a frame start inside this one still be found; the
            // skipped frame still restarted the error timer.
            pos += VzFrameCodec::MAGIC_SIZE;
            continue;
        }
        const QByteArray frame = m_receiveBuffer.mid(pos, frameSize);
        pos += frameSize;
        // A reply that answers nothing asked for changes nothing.
        if (m_outstanding < 0 || download == isUpload())
            continue;
        // A reply of the other direction was passed over above, e.g. a CMD_FILE_GET frame during
        // an upload.
        if (download)
            onDownloadReply(frame);
        else
            onUploadReply(frame);
    }
    // Handled bytes are removed; a partial frame from pos on waits for the next read.
    if (m_finished)
        m_receiveBuffer.clear();
    else if (pos > 0)
        m_receiveBuffer.remove(0, qMin(pos, m_receiveBuffer.size()));
}

void vzVortaFileGet::resetParts()
{
    m_accumulator.clear();
    m_tooLarge = false;
    m_partCount = 0;
    m_nextPart = 1;
    m_partsBroken = false;
}

void vzVortaFileGet::onDownloadReply(const QByteArray &frame)
{
    const stVortaFileReply reply = VzFrameCodec::headAt<stVortaFileReply>(frame, 0);
    const int last = reply.last;
    const int number = reply.index;
    // A file is whole only when its parts come numbered 1, 2, ... up to the
    // last, all with the count of the first; a part missing, repeated or out
    // of turn spoils it, and nothing more of it is kept.
    if (m_nextPart == 1)
        m_partCount = last;
    // Parts 1, 2, 3 of 3 pass; if part 3 follows part 1, 3 differs from m_nextPart 2 and the file
    // is marked broken.
    if (number != m_nextPart || last != m_partCount || number > last)
        m_partsBroken = true;
    // m_nextPart follows the number received, not the expected one, so the check continues from
    // the sequence that actually came.
    m_nextPart = number + 1;
    const int payload = frame.size() - VORTA_HEAD_SIZE;
    // Once broken the accumulator stays empty, yet the file is still followed to its last part so
    // it leaves the list.
    if (m_partsBroken)
        m_accumulator.clear();
    else if (m_accumulator.size() + payload > VORTA_MAX_FILE_SIZE)
        m_tooLarge = true;
    else
        m_accumulator.append(frame.constData() + VORTA_HEAD_SIZE, payload);
    // Any part but the last only restarts the error timer; the part numbered like last ends the
    // file whether or not earlier parts arrived.
    if (number != last) {
        progress();
        return;
    }

    const FileType type = takeOutstanding();
    const QString name = fileName(type);
    const quint8 result = reply.status11;
    // The device's status is judged first, then the part order, then the size; only a file passing
    // all three is saved.
    if (result != VFE_OK) {
        ++m_failed;
        emit sglVortaFileLog(tr("%1获取失败,错误码:%2").arg(name, fileErrorText(result)));
    } else if (m_partsBroken) {
        ++m_failed;
        emit sglVortaFileLog(tr("%1获取失败,分包缺失或乱序").arg(name));
    } else if (m_tooLarge) {
        ++m_failed;
        emit sglVortaFileLog(tr("%1 文件过大").arg(name));
    } else {
        // The flag is reset before the emit, and the direct connection to sltSavefile sets it
        // during it.
        m_lastSaveOk = false;
        emit sig_GetFileFile(type, m_accumulator);
        if (m_lastSaveOk) {
            emit sglVortaFileLog(tr("%1获取成功").arg(name));
        } else {
            // sltSavefile has logged the failure already; only the count grows here.
            ++m_failed;
        }
    }
    // The part state is cleared and the error timer given a full interval before the next file.
    resetParts();
    m_errorTimer->start(m_errorMs);
    nextOrFinish();
}

// The file asked for is answered: it leaves the list and nothing is outstanding.
FileType vzVortaFileGet::takeOutstanding()
{
    QList<FileType> &list = currentList();
    const FileType type = FileType(m_outstanding);
    // Only the list's head is removed, and only when it is the outstanding type, so another file
    // at the head stays.
    if (!list.isEmpty() && list.first() == type)
        list.removeFirst();
    m_outstanding = -1;
    // Invalidating the clock ends the per-file deadline until the next request.
    m_fileClock.invalidate();
    return type;
}

void vzVortaFileGet::onUploadReply(const QByteArray &frame)
{
    const FileType type = takeOutstanding();
    const QString name = fileName(type);
    // Upload replies carry their status in status15, download replies in status11.
    const quint8 result = VzFrameCodec::headAt<stVortaFileReply>(frame, 0).status15;
    if (result == VFE_OK) {
        emit sglVortaFileLog(tr("%1下发成功").arg(name));
    } else {
        ++m_failed;
        emit sglVortaFileLog(tr("%1下发失败,错误码:%2").arg(name, fileErrorText(result)));
    }
    m_errorTimer->start(m_errorMs);
    nextOrFinish();
}

void vzVortaFileGet::sltSavefile(FileType type, QByteArray array)
{
    const QString name = pcFileName(type);
    // relative serves only the log; the path written is built from the same parts under m_folder.
    const QString relative = relativeDir() + QLatin1Char('/') + name;
    const QString dir = downloadDir();
    const QString path = dir + QLatin1Char('/') + name;
    bool ok = false;
    // Nothing is written unless there is a name and a folder, the path lies inside the folder and
    // its directory could be made.
    if (!name.isEmpty() && !m_folder.isEmpty() && VzPathTool::isInside(m_folder, path) && QDir().mkpath(dir)) {
        // Written beside the old file and put in its place only when complete.
        QSaveFile file(path);
        if (file.open(QIODevice::WriteOnly)) {
            // A short write cancels, leaving any earlier file untouched; commit reports whether
            // the replacement succeeded.
            if (file.write(array) == array.size())
                ok = file.commit();
            else
                file.cancelWriting();
        }
    }
    // onDownloadReply reads this right after the emit that called this slot.
    m_lastSaveOk = ok;
    if (ok)
        emit sglVortaFileLog(tr("%1接收成功").arg(relative));
    else
        emit sglVortaFileLog(tr("%1保存失败").arg(relative));
}
