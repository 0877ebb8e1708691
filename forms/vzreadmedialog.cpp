#include "vzreadmedialog.h"

vzReadMeDialog::vzReadMeDialog(QWidget *parent)
    : QDialog(parent)
{
}

