#include "boxrecorder.h"

BoxRecorder::BoxRecorder()
{
    VzMessageBox::setBoxHandler([this](const VzMessageBox::Box &box) {
        boxes.append(box);
        return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
    });
    VzMessageBox::setFileHandler([this](const VzMessageBox::FileRequest &request) {
        fileRequests.append(request);
        return paths.isEmpty() ? QString() : paths.takeFirst();
    });
}

BoxRecorder::~BoxRecorder()
{
    VzMessageBox::setBoxHandler(nullptr);
    VzMessageBox::setFileHandler(nullptr);
}

QStringList BoxRecorder::texts() const
{
    QStringList list;
    for (const auto &box : boxes)
        list << box.text;
    return list;
}
