#ifndef VZBATCHPROCESS_H
#define VZBATCHPROCESS_H

#include <QWidget>

class vzBatchProcess : public QWidget
{
    Q_OBJECT
public:
    explicit vzBatchProcess(QWidget *parent = nullptr);

};

#endif
