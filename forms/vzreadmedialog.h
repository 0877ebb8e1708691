#ifndef VZREADMEDIALOG_H
#define VZREADMEDIALOG_H

#include <QDialog>

class vzReadMeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit vzReadMeDialog(QWidget *parent = nullptr);

};

#endif
