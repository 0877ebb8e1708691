#ifndef FAKEDEVICE_H
#define FAKEDEVICE_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

// A device that speaks the frame protocol over real sockets, on its own
// loopback address. Answers are scripted per command byte; faults are
// injected per answer. Every frame it receives is recorded.
class FakeDevice : public QObject
{
    Q_OBJECT
public:
    struct Answer {
        QByteArray bytes;          // what to send; ignored when echo is set
        bool echo = false;         // send the received frame back
        int echoCmd = -1;          // with echo: replace the command byte
        QByteArray junkBefore;     // bytes sent before the answer
        QByteArray trailing;       // bytes sent after the answer
        QList<int> chunks;         // send in pieces of these sizes (rest last)
        int chunkDelayMs = 30;     // pause between pieces
        int truncateTo = -1;       // send only the first N bytes
        bool silent = false;       // send nothing
        bool closeAfter = false;   // close the connection after answering
        int repeat = 1;            // send the answer this many times
    };

    explicit FakeDevice(const QString &ip = QStringLiteral("127.0.0.2"), quint16 port = 4001,
                        QObject *parent = nullptr);
    ~FakeDevice() override;

    bool start();
    void stop();
    QString ip() const { return m_ip; }
    quint16 port() const { return m_port; }

    // Scripted answer for a command byte. Without a script a frame is not answered.
    void setAnswer(quint8 cmd, const Answer &answer);
    void setReply(quint8 cmd, const QByteArray &bytes);   // plain answer
    void setEcho(quint8 cmd);                              // answer with the frame itself
    void clearAnswers();

    // Function frames (command 0x06) are answered by their function code
    // (the uint16 at offset 12) when one is scripted here, before the answer
    // of command 0x06. A responder builds the answer from the received frame;
    // an empty result sends nothing.
    using Responder = std::function<QByteArray(const QByteArray &frame)>;
    void setFunctionAnswer(quint16 function, const Answer &answer);
    void setFunctionReply(quint16 function, const QByteArray &bytes);
    void setFunctionResponder(quint16 function, const Responder &responder);
    // Received function frames of one function code.
    QList<QByteArray> functionFrames(quint16 function) const;

    // Frames of a command without a scripted answer go to this handler when it
    // is set (it writes its own replies on the socket), e.g. FakeFileDevice::serveOn.
    using FrameHandler = std::function<void(QTcpSocket *socket, const QByteArray &frame)>;
    void setFallback(const FrameHandler &handler) { m_fallback = handler; }

    // A device that keeps its network block: a request for the block (0x00)
    // is answered with the block it holds, a network write (0x10, 0x20)
    // becomes the block it holds and is echoed. Comes before the scripts.
    void keepNetBlock(const QByteArray &block) { m_netBlock = block; }
    QByteArray keptNetBlock() const { return m_netBlock; }

    // Drop each connection after it has received this many frames (0 = never).
    void setDropAfterFrames(int n) { m_dropAfter = n; }

    QList<QByteArray> receivedFrames() const { return m_frames; }
    int connectionCount() const { return m_connections; }
    // Connections that are open now.
    int openConnectionCount() const { return m_buffers.size(); }

signals:
    void frameReceived(const QByteArray &frame);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const QByteArray &frame);
    static void sendPieces(QPointer<QTcpSocket> socket, QList<QByteArray> pieces, int delayMs, bool closeAfter);

    QString m_ip;
    quint16 m_port;
    QTcpServer *m_server = nullptr;
    QHash<quint8, Answer> m_answers;
    QHash<quint16, Answer> m_functionAnswers;
    QHash<quint16, Responder> m_functionResponders;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QHash<QTcpSocket *, int> m_frameCounts;
    QList<QByteArray> m_frames;
    QByteArray m_netBlock;
    int m_dropAfter = 0;
    int m_connections = 0;
    FrameHandler m_fallback;
};

Q_DECLARE_METATYPE(FakeDevice::Answer)

#endif // FAKEDEVICE_H
