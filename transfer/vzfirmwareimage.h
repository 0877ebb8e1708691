#ifndef VZFIRMWAREIMAGE_H
#define VZFIRMWAREIMAGE_H

#include "stfirmwarehead.h"

#include <QString>

class QProgressBar;
class QWidget;

// The first step of a one-device upgrade, the same on the main window and on
// a camera page: a path must be given, the image must open, and its head must
// be whole. Which device the head fits is each caller's own rule.
class VzFirmwareImage
{
public:
    // The boxes' texts, translated by the page that shows them.
    struct Texts {
        QString title;      // of every box
        QString noPath;     // the path is empty
        QString unreadable; // the file does not open
        QString tooShort;   // fewer bytes than a head
    };

    // Reads the head of the image at `path`. Once a path is given the
    // progress bar goes back to 0; a refusal shows its information box on
    // `owner` and returns false.
    static bool readHead(QWidget *owner, const QString &path, QProgressBar *progress, const Texts &texts,
                         stFirmwareHead &head);
};

#endif // VZFIRMWAREIMAGE_H
