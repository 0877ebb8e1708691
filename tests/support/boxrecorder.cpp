/*
 * Installs handlers on VzMessageBox for as long as a BoxRecorder lives, so boxes, file requests
 * and popup menus are recorded instead of shown. Each is answered from the recorder's scripted
 * lists, and the destructor removes all three handlers again.
 */
#include "boxrecorder.h"

#include <QAction>
#include <QMenu>

BoxRecorder::BoxRecorder()
{
    VzMessageBox::setBoxHandler([this](const VzMessageBox::Box &box) {
        if (box.kind == VzMessageBox::Busy) {
            busyBoxes.append(box);
            // Busy boxes get NoButton unless showBusyBoxes is set, in which case they get Ok; they
            // never consume a scripted answer.
            return showBusyBoxes ? QMessageBox::Ok : QMessageBox::NoButton;
        }
        boxes.append(box);
        if (onBox)
            onBox(box);
        // Answers are consumed in order, one per box; once the list is empty, every box gets Ok.
        return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
    });
    VzMessageBox::setFileHandler([this](const VzMessageBox::FileRequest &request) {
        fileRequests.append(request);
        return paths.isEmpty() ? QString() : paths.takeFirst();
    });
    VzMessageBox::setMenuHandler([this](QMenu *menu) -> QAction * {
        QStringList items;
        for (QAction *action : menu->actions())
            items << action->text();
        menus.append(items);
        return menuChoice ? menuChoice(menu) : nullptr;
    });
}

BoxRecorder::~BoxRecorder()
{
    VzMessageBox::setBoxHandler(nullptr);
    VzMessageBox::setFileHandler(nullptr);
    VzMessageBox::setMenuHandler(nullptr);
}

QStringList BoxRecorder::texts() const
{
    QStringList list;
    for (const auto &box : boxes)
        list << box.text;
    return list;
}
