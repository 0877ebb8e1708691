#ifndef BOXRECORDER_H
#define BOXRECORDER_H

#include "vzBaseTool/vzmessagebox.h"

#include <QList>
#include <QStringList>

// Replaces every message box and file dialog while it lives: records each box
// and answers with the scripted buttons (Ok when none is left), and answers
// file dialogs with the scripted paths (empty when none is left), and popup
// menus with menuChoice.
class BoxRecorder
{
public:
    BoxRecorder();
    ~BoxRecorder();

    QList<VzMessageBox::Box> boxes;
    QList<VzMessageBox::FileRequest> fileRequests;
    QList<QMessageBox::StandardButton> answers;
    QStringList paths;
    // Busy boxes (shown while a call works) are kept apart and answer nothing.
    QList<VzMessageBox::Box> busyBoxes;
    // When set, busy boxes are also shown for real (they do not block), so
    // that a test can close one while the caller waits.
    bool showBusyBoxes = false;
    // Called for every box before it is answered (the box is modal: code
    // that runs here runs while the caller waits for the box).
    std::function<void(const VzMessageBox::Box &)> onBox;
    // Texts of the actions of every popup menu, and the action to choose.
    QList<QStringList> menus;
    std::function<QAction *(QMenu *)> menuChoice;

    QStringList texts() const;
};

#endif // BOXRECORDER_H
