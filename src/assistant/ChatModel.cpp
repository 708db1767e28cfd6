/*
 * Holds the request bookkeeping and model signals that concrete chats build on, while they own the
 * entries. A question takes a number from nextQuestion(), gets its rows through appendEntry() and
 * its request through track(), and ends with settle() and entryChanged().
 */
#include "assistant/ChatModel.h"

bool ChatModel::submit(const QString &text)
{
    if (text.trimmed().isEmpty())
        return false;
    ask(text);
    return true;
}

void ChatModel::showMore(int row)
{
    AnswerPages *pages = row >= 0 && row < rowCount() ? pagesAt(row) : nullptr;
    if (!pages || !pages->revealNext())
        return;
    // The first page and the full text stay as they were, so views refresh only these two roles.
    const QModelIndex changed = index(row);
    emit dataChanged(changed, changed, { MorePagesRole, HiddenLengthRole });
}

QVariant ChatModel::pagesRole(const AnswerPages &pages, int role)
{
    if (role == MorePagesRole)
        return pages.morePages();
    if (role == HiddenLengthRole)
        return int(pages.hiddenLength());
    return {};
}

QHash<int, QByteArray> ChatModel::roleNamesWith(const QHash<int, QByteArray> &own) const
{
    QHash<int, QByteArray> names { { KindRole, "kind" }, { TextRole, "text" }, { ShownRole, "shown" },
        { MorePagesRole, "morePages" }, { HiddenLengthRole, "hiddenLength" } };
    names.insert(own);
    return names;
}

void ChatModel::settle(int question)
{
    if (auto done = m_requests.find(question); done != m_requests.end()) {
        done->second.release(); // it has ended; nothing to cancel
        m_requests.erase(done);
    }
}

void ChatModel::appendEntry(const std::function<void()> &add)
{
    // The count before the insertion is the new row's index: with 3 entries, row 3 is announced.
    // `add` must therefore append exactly one.
    const int row = rowCount();
    beginInsertRows({}, row, row);
    add();
    endInsertRows();
    emit entriesChanged();
}

void ChatModel::entryChanged(int row)
{
    const QModelIndex changed = index(row);
    // Without a role list every role counts as changed, as kind and text both do here.
    emit dataChanged(changed, changed);
    emit entriesChanged();
}
