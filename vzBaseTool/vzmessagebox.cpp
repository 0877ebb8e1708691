/*
 * Wraps the application's message boxes, file dialogs and popup menus in static calls whose
 * behaviour installed handlers can replace. Each kind has one function-local handler. When it is
 * set, a call builds a plain request (Box, FileRequest or the menu itself) and returns the
 * handler's answer without opening any widget. When it is empty, the matching QMessageBox,
 * QFileDialog or QMenu call runs. The named helpers only pick a Kind or FileKind and route through
 * show or file.
 */
#include "vzmessagebox.h"

#include <QAction>
#include <QFileDialog>
#include <QMenu>

namespace {
// Function-local statics are built on first use, so a handler can be set before anything else here
// has run.
VzMessageBox::BoxHandler &boxHandler()
{
    static VzMessageBox::BoxHandler handler;
    return handler;
}

VzMessageBox::FileHandler &fileHandler()
{
    static VzMessageBox::FileHandler handler;
    return handler;
}
VzMessageBox::MenuHandler &menuHandler()
{
    static VzMessageBox::MenuHandler handler;
    return handler;
}
} // namespace

QPointer<QMessageBox> VzMessageBox::openBusy(QWidget *parent, const QString &title, const QString &text)
{
    // With a box handler installed, an answer of NoButton means no busy box: the caller gets null,
    // and closeBusy on it does nothing. Any other answer still opens the real box.
    if (boxHandler() && boxHandler()(Box{Busy, title, text, QMessageBox::NoButton}) == QMessageBox::NoButton)
        return nullptr;
    auto *box = new QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::NoButton, parent);
    // WA_DeleteOnClose makes close() delete the box, which turns the returned QPointer null;
    // closeBusy tests exactly that.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(true);
    box->show();
    return box;
}

void VzMessageBox::closeBusy(const QPointer<QMessageBox> &box)
{
    // Null when the box was never opened or was already closed and deleted.
    if (!box.isNull())
        box->close();
}

void VzMessageBox::execMenu(QMenu *menu, const QPoint &pos)
{
    if (!menu)
        return;
    if (menuHandler()) {
        // The handler picks the action, and trigger() fires its triggered signal as if the user
        // had chosen it; null stands for a dismissed menu.
        if (QAction *action = menuHandler()(menu))
            action->trigger();
        return;
    }
    menu->exec(pos);
}

void VzMessageBox::setMenuHandler(MenuHandler handler)
{
    menuHandler() = std::move(handler);
}

QMessageBox::StandardButton VzMessageBox::show(Kind kind, QWidget *parent, const QString &title, const QString &text,
                                               QMessageBox::StandardButtons buttons)
{
    // The handler answers every kind, and the parent widget is not passed to it.
    if (boxHandler())
        return boxHandler()(Box{kind, title, text, buttons});
    switch (kind) {
    case Information: return QMessageBox::information(parent, title, text, buttons);
    case Warning: return QMessageBox::warning(parent, title, text, buttons);
    case Critical: return QMessageBox::critical(parent, title, text, buttons);
    case Question: return QMessageBox::question(parent, title, text, buttons);
    // Busy opens nothing here and yields NoButton; busy boxes are opened through openBusy.
    case Busy: break;
    }
    return QMessageBox::NoButton;
}

QMessageBox::StandardButton VzMessageBox::information(QWidget *parent, const QString &title, const QString &text,
                                                      QMessageBox::StandardButtons buttons)
{
    return show(Information, parent, title, text, buttons);
}

QMessageBox::StandardButton VzMessageBox::warning(QWidget *parent, const QString &title, const QString &text,
                                                  QMessageBox::StandardButtons buttons)
{
    return show(Warning, parent, title, text, buttons);
}

QMessageBox::StandardButton VzMessageBox::critical(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons)
{
    return show(Critical, parent, title, text, buttons);
}

QMessageBox::StandardButton VzMessageBox::question(QWidget *parent, const QString &title, const QString &text,
                                                   QMessageBox::StandardButtons buttons,
                                                   QMessageBox::StandardButton defaultButton)
{
    // Only the real dialog can honour a default button, so it takes this path; with a handler
    // installed, the default is dropped from the request.
    if (!boxHandler() && defaultButton != QMessageBox::NoButton)
        return QMessageBox::question(parent, title, text, buttons, defaultButton);
    return show(Question, parent, title, text, buttons);
}

QString VzMessageBox::file(FileKind kind, QWidget *parent, const QString &caption, const QString &dir,
                           const QString &filter)
{
    if (fileHandler())
        return fileHandler()(FileRequest{kind, caption, dir, filter});
    switch (kind) {
    case OpenFile: return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    case SaveFile: return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    // The directory chooser takes no filter, so getExistingDirectory passes an empty one.
    case ExistingDirectory: return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
    return QString();
}

QString VzMessageBox::getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return file(OpenFile, parent, caption, dir, filter);
}

QString VzMessageBox::getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return file(SaveFile, parent, caption, dir, filter);
}

QString VzMessageBox::getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    return file(ExistingDirectory, parent, caption, dir, QString());
}

// Passing an empty handler restores the real dialogs.
void VzMessageBox::setBoxHandler(BoxHandler handler) { boxHandler() = std::move(handler); }
void VzMessageBox::setFileHandler(FileHandler handler) { fileHandler() = std::move(handler); }
