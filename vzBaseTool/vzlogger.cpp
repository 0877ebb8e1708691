#include "vzlogger.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutexLocker>

namespace {

// Suffixes tried when a file of the same second already exists.
constexpr int MAX_NAME_SUFFIX = 1000;

QString &instanceFolderOverride()
{
    static QString folder;
    return folder;
}

} // namespace

VzLogger *VzLogger::instance()
{
    static VzLogger logger(instanceFolderOverride().isEmpty()
                               ? QCoreApplication::applicationDirPath() + QStringLiteral("/Log")
                               : instanceFolderOverride());
    return &logger;
}

void VzLogger::setInstanceFolder(const QString &folder)
{
    instanceFolderOverride() = folder;
}

VzLogger::VzLogger(const QString &folder)
    : QThread(nullptr)
    , m_folder(folder)
{
    openLogFile();
    m_stop = false;
    start(QThread::InheritPriority);
}

VzLogger::~VzLogger()
{
    m_stop = true;
    quit();
    wait();
    delete m_file;
    m_file = nullptr;
}

void VzLogger::writeLog(const QString &line)
{
    QMutexLocker locker(&m_mutex);
    m_queue.append(line);
}

void VzLogger::setMaxSize(qint64 bytes)
{
    m_maxSize = bytes;
}

QString VzLogger::formatLine(const QString &source, int line, const QString &function,
                             const QString &message)
{
    // One multi-argument arg() so that a '%' in a source, function or message
    // text is never taken for a place marker.
    return QStringLiteral("[%1][%2:%3][%4]%5")
        .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss_zzz")),
             source, QString::number(line), function, message);
}

void VzLogger::openLogFile()
{
    if (!QDir(m_folder).exists())
        QDir().mkdir(m_folder);

    const QString base = m_folder + QStringLiteral("/Log_")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy_MM_dd_hh_mm_ss"));

    m_file = new QFile;
    // A file opened earlier in the same second (by this run or another) keeps
    // its name and content: the new one takes the next free "_<n>" name, and
    // NewOnly refuses to open (and so to truncate) a file that exists.
    for (int n = 0; n <= MAX_NAME_SUFFIX; ++n) {
        const QString path = n == 0 ? base + QStringLiteral(".log")
                                    : base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".log");
        if (QFile::exists(path))
            continue;
        m_file->setFileName(path);
        if (m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_stream.setDevice(m_file);
            m_stream.setCodec("UTF-8"); // setDevice resets the codec
            return;
        }
        if (!QFile::exists(path))
            return; // not a name clash: folder missing or not writable
    }
}

QVector<QString> VzLogger::takeQueue()
{
    QVector<QString> lines;
    QMutexLocker locker(&m_mutex);
    lines.swap(m_queue);
    return lines;
}

void VzLogger::writeLines(const QVector<QString> &lines)
{
    // Without an open file the lines are dropped (the stream would otherwise
    // keep them in its buffer for good).
    if (!m_file || !m_file->isOpen())
        return;
    for (const QString &line : lines) {
        m_stream << line << '\n';
        m_stream.flush();
    }
    m_stream.flush();
}

void VzLogger::run()
{
    while (!m_stop) {
        const QVector<QString> lines = takeQueue();
        if (lines.isEmpty()) {
            msleep(LOG_SLEEP_MS);
            continue;
        }
        writeLines(lines);

        if (m_file && m_file->size() > m_maxSize) {
            m_stream.setDevice(nullptr);
            m_file->close();
            delete m_file;
            m_file = nullptr;
            openLogFile();
        }
    }

    // Lines handed in before the stop are written too.
    writeLines(takeQueue());
    m_stream.setDevice(nullptr);
    if (m_file)
        m_file->close();
}
