#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

// Looks through a Qt Quick item tree for what a user can see: an item that is not visible is
// skipped together with everything inside it. Used by the end-to-end tests and the benchmarks
// that drive the real window.

// Every visible item called `name`, depth first.
inline void collectItems(QQuickItem *root, const QString &name, QList<QQuickItem *> &out)
{
    if (!root || !root->isVisible())
        return;
    if (root->objectName() == name)
        out.append(root);
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        collectItems(child, name, out);
}

// The first visible item called `name`, depth first, or null.
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->objectName() == name)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}
