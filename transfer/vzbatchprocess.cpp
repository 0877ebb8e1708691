#include "vzbatchprocess.h"

vzBatchProcess::vzBatchProcess(QWidget *parent)
    : QWidget(parent)
{
}

