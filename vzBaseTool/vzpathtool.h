#ifndef VZPATHTOOL_H
#define VZPATHTOOL_H

#include <QString>

// Turning texts from outside (device names, addresses) into parts of paths
// under a folder that the user chose.
class VzPathTool
{
public:
    // One folder or file name made from the text: path separators, control
    // characters and the characters that common file systems refuse
    // (< > : " / \ | ? *) become "_"; a name of dots only ("." or "..")
    // becomes underscores, an empty one "_".
    static QString safeName(const QString &text);

    // True when path, once cleaned, lies strictly inside folder.
    static bool isInside(const QString &folder, const QString &path);
};

#endif // VZPATHTOOL_H
