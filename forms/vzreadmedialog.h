#ifndef VZREADMEDIALOG_H
#define VZREADMEDIALOG_H

#include <QDialog>

class Ui_vzReadMeDialog;

// Shows the program's release notes, newest first. Its close button only
// hides it, so the main window can show it again where it was.
class vzReadMeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit vzReadMeDialog(QWidget *parent = nullptr);
    ~vzReadMeDialog() override;

private:
    Ui_vzReadMeDialog *ui;
};

#endif
