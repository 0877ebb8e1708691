/*
 * Checks a chosen firmware image in three steps: path, open, head. It stops at the first refusal
 * and shows that step's message box.
 */
#include "vzfirmwareimage.h"

#include "vzBaseTool/vzmessagebox.h"

#include <QFile>
#include <QProgressBar>

bool VzFirmwareImage::readHead(QWidget *owner, const QString &path, QProgressBar *progress, const Texts &texts,
                               stFirmwareHead &head)
{
    if (path.isEmpty()) {
        VzMessageBox::information(owner, texts.title, texts.noPath);
        return false;
    }
    // The bar is reset only after the path check passes, so an empty path leaves it as it was.
    progress->setValue(0);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        VzMessageBox::information(owner, texts.title, texts.unreadable);
        return false;
    }
    const QByteArray bytes = file.read(FIRMWARE_HEAD_SIZE);
    file.close();
    // bytes holds at most FIRMWARE_HEAD_SIZE bytes. A head that fromImage refuses is reported with
    // the tooShort text.
    if (!stFirmwareHead::fromImage(bytes, head)) {
        VzMessageBox::information(owner, texts.title, texts.tooShort);
        return false;
    }
    return true;
}
