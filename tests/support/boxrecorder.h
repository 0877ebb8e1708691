#ifndef BOXRECORDER_H
#define BOXRECORDER_H

#include "vzBaseTool/vzmessagebox.h"

#include <QList>
#include <QStringList>

// Replaces every message box and file dialog while it lives: records each box
// and answers with the scripted buttons (Ok when none is left), and answers
// file dialogs with the scripted paths (empty when none is left).
class BoxRecorder
{
public:
    BoxRecorder();
    ~BoxRecorder();

    QList<VzMessageBox::Box> boxes;
    QList<VzMessageBox::FileRequest> fileRequests;
    QList<QMessageBox::StandardButton> answers;
    QStringList paths;

    QStringList texts() const;
};

#endif // BOXRECORDER_H
