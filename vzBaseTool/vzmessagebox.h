#ifndef VZMESSAGEBOX_H
#define VZMESSAGEBOX_H

#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// Every message box and file dialog of the tool goes through here. By default
// the real modal box or dialog is shown; a test installs a handler that
// records each request and answers it, so that no test blocks on a box.
class VzMessageBox
{
public:
    enum Kind { Information, Warning, Question, Critical, Busy };
    enum FileKind { OpenFile, SaveFile, ExistingDirectory };

    struct Box {
        Kind kind;
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
    };
    struct FileRequest {
        FileKind kind;
        QString caption;
        QString dir;
        QString filter;
    };

    using BoxHandler = std::function<QMessageBox::StandardButton(const Box &)>;
    using FileHandler = std::function<QString(const FileRequest &)>;
    // Answers a popup menu with the action to trigger, or null for none.
    using MenuHandler = std::function<QAction *(QMenu *)>;

    static QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    static QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons = QMessageBox::Ok | QMessageBox::Cancel,
                                                QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

    // A modal box shown while the caller works in a nested event loop. The
    // user may close it (Escape, its Ok button) before the work is done: it is
    // then deleted, and the guarded pointer becomes null. closeBusy takes it
    // away unless it is gone already. Null when a test handler recorded the
    // box without showing it; a handler that answers a busy box with Ok lets
    // the real box show as well.
    static QPointer<QMessageBox> openBusy(QWidget *parent, const QString &title, const QString &text);
    static void closeBusy(const QPointer<QMessageBox> &box);

    // Shows a popup menu at pos and runs the chosen action.
    static void execMenu(QMenu *menu, const QPoint &pos);

    static QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                                   const QString &filter = QString());
    static QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                                   const QString &filter = QString());
    static QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir = QString());

    // Test seam: a null handler restores the real boxes and dialogs.
    static void setBoxHandler(BoxHandler handler);
    static void setFileHandler(FileHandler handler);
    static void setMenuHandler(MenuHandler handler);

private:
    static QMessageBox::StandardButton show(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                            QMessageBox::StandardButtons buttons);
    static QString file(FileKind kind, QWidget *parent, const QString &caption, const QString &dir,
                        const QString &filter);
};

#endif // VZMESSAGEBOX_H
