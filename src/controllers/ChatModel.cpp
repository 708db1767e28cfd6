/*
 * Passes on a question that holds more than blanks, and merges the shared role names with a chat's
 * own.
 */
#include "controllers/ChatModel.h"

bool ChatModel::submit(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    ask(text);
    return true;
}

QHash<int, QByteArray> ChatModel::roleNamesWith(const QHash<int, QByteArray> &own) const
{
    QHash<int, QByteArray> names { { KindRole, "kind" }, { TextRole, "text" } };
    names.insert(own);
    return names;
}
