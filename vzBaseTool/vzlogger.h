#ifndef VZLOGGER_H
#define VZLOGGER_H

#include <QMutex>
#include <QString>
#include <QTextStream>
#include <QThread>
#include <QVector>

#include <atomic>

class QFile;

// Writes diagnostic lines to "Log_<time>.log" files. Callers hand in finished
// lines from any thread; a writer thread of its own appends them to the
// current file, so no caller waits for the disk. A file that grows past
// LOG_MAX_SIZE is closed after the batch that passed it and a new one started.
class VzLogger : public QThread
{
    Q_OBJECT
public:
    static constexpr qint64 LOG_MAX_SIZE = 0xA00000;
    static constexpr int LOG_SLEEP_MS = 5;

    // The process-wide logger, writing to applicationDirPath() + "/Log".
    static VzLogger *instance();
    // Folder used by instance() in place of the default; only for tests, and
    // only before the first instance() call.
    static void setInstanceFolder(const QString &folder);

    // A logger writing into `folder` (created when missing). Opens the first
    // file and starts the writer thread.
    explicit VzLogger(const QString &folder);
    // Writes every line handed in so far, then closes the file.
    ~VzLogger() override;

    // Queues one line; the writer adds the line feed. Never blocks on I/O.
    void writeLog(const QString &line);

    // Size above which the current file is switched (default LOG_MAX_SIZE).
    void setMaxSize(qint64 bytes);

    // "[time][source:line][function]message", the line format of every caller.
    static QString formatLine(const QString &source, int line, const QString &function,
                              const QString &message);

private:
    void openLogFile();
    void run() override;
    void writeLines(const QVector<QString> &lines);
    QVector<QString> takeQueue();

    QString m_folder;
    QTextStream m_stream;
    QVector<QString> m_queue;
    QMutex m_mutex;
    QFile *m_file = nullptr;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_maxSize{LOG_MAX_SIZE};
};

#endif // VZLOGGER_H
