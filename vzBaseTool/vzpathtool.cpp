/*
 * Makes one file or folder name from outside text, and checks that a path resolves strictly inside
 * a chosen folder. The two are independent: safeName only cleans characters, while isInside judges
 * where a whole path ends up.
 */
#include "vzpathtool.h"

#include <QDir>

QString VzPathTool::safeName(const QString &text)
{
    static const QString refused = QStringLiteral("<>:\"/\\|?*");
    QString name;
    name.reserve(text.size());
    bool onlyDots = true;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        // Besides C0 controls, DEL and the refused set, characters of the Unicode control category
        // (such as U+0080..U+009F) are replaced too.
        const bool bad = u < 0x20 || u == 0x7F || refused.contains(c)
                         || c.category() == QChar::Other_Control;
        const QChar out = bad ? QLatin1Char('_') : c;
        // Judged on the output, so a replaced character counts as a non-dot: ".?" gives "._", not
        // "__".
        if (out != QLatin1Char('.'))
            onlyDots = false;
        name.append(out);
    }
    if (name.isEmpty())
        return QStringLiteral("_");
    // fill keeps the length: "..." becomes "___".
    if (onlyDots)
        name.fill(QLatin1Char('_'));
    return name;
}

bool VzPathTool::isInside(const QString &folder, const QString &path)
{
    if (folder.isEmpty() || path.isEmpty())
        return false;
    // Both sides are resolved from folder, so a relative path is taken against it. cleanPath folds
    // "..", so "a/../../x" falls outside.
    QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString target = QDir::cleanPath(QDir(folder).absoluteFilePath(path));
    // With the slash, folder "/data/out" refuses "/data/outer/x".
    if (!base.endsWith(QLatin1Char('/')))
        base.append(QLatin1Char('/'));
    // The size test refuses the folder itself, for example "/" inside "/".
    return target.startsWith(base) && target.size() > base.size();
}
