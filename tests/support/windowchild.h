#ifndef WINDOWCHILD_H
#define WINDOWCHILD_H

#include <QObject>
#include <QString>

// A widget of the main window's own form by object name. The batch page's
// form reuses names of the main form ("groupBox", "label", ...), so its
// widgets are passed over.
template <typename T>
T *windowChild(QObject &window, const QString &name)
{
    for (T *found : window.findChildren<T *>(name)) {
        bool inPage = false;
        for (QObject *p = found->parent(); p && !inPage; p = p->parent())
            inPage = p->inherits("vzBatchProcess");
        if (!inPage)
            return found;
    }
    return nullptr;
}

#endif // WINDOWCHILD_H
