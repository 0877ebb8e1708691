#ifndef VZGREENROADTYPEDIALOG_H
#define VZGREENROADTYPEDIALOG_H

#include <QDialog>

class Ui_vzGreenRoadTypeDialog;

// Asks which kind of control-unit configuration a green-wave download or
// upload moves: a single-point or a green-wave configuration. The answer
// (a GreenType) chooses the sub-folder of the files.
class vzGreenRoadTypeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit vzGreenRoadTypeDialog(QWidget *parent = nullptr);
    ~vzGreenRoadTypeDialog() override;

    // GREEN_SINGLE_POINT when "单点配置" is checked, otherwise GREEN_WAVE.
    int fileType() const;

private:
    Ui_vzGreenRoadTypeDialog *ui;
};

#endif // VZGREENROADTYPEDIALOG_H
