#pragma once

#include "util/AnswerPages.h"
#include "util/RequestHandle.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <functional>
#include <map>

// The part both assistant chats share: a list of entries in order (the user's questions,
// a waiting mark per question still on its way, and the assistant's answers), the blank
// check of the send action, and one `entriesChanged` after every change of the list, which
// the screens follow to scroll to the end. It also keeps each question's request until its
// answer, so that answers land on their own question whatever order they arrive in.
//
// Roles every chat offers: `kind` (ChatModel.Question / Waiting / Answer), `text` (the
// question as typed, or the answer's Markdown; empty for a waiting mark), and, since an
// answer may be far longer than a view can lay out at once, its pages (AnswerPages):
// `shown` (the first page, as far as it is shown), `morePages` (the pages shown after it)
// and `hiddenLength` (UTF-16 units not shown yet); showMore(row) shows the next page.
class ChatModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of AskAiChat and SupportChat")
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)

public:
    enum Kind { Question, Waiting, Answer };
    Q_ENUM(Kind)
    enum Role { KindRole = Qt::UserRole + 1, TextRole, ShownRole, MorePagesRole, HiddenLengthRole, FirstOwnRole };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

    // The send action of the screen: a text of only blanks sends nothing (false); any other
    // is asked as typed, blanks kept (true; the screen then empties its field).
    Q_INVOKABLE bool submit(const QString &text);
    // "Show the rest": the next page of the answer at `row`.
    Q_INVOKABLE void showMore(int row);

signals:
    void entriesChanged();

protected:
    virtual void ask(const QString &text) = 0;
    // The pages of the entry at `row`, or nothing.
    virtual AnswerPages *pagesAt(int row) = 0;
    // The value of MorePagesRole or HiddenLengthRole.
    static QVariant pagesRole(const AnswerPages &pages, int role);
    // The roles above plus a chat's own.
    QHash<int, QByteArray> roleNamesWith(const QHash<int, QByteArray> &own) const;

    // A new question's number, which its question, waiting mark and answer entries carry.
    int nextQuestion() { return ++m_lastQuestion; }
    // Keeps the request of `question` until settle() or the end of the chat.
    void track(int question, RequestHandle request) { m_requests[question] = std::move(request); }
    // The request of `question` has ended on its own: forgotten, nothing to cancel.
    void settle(int question);
    int pendingQuestions() const { return static_cast<int>(m_requests.size()); }
    // `add` puts one entry at the end of the chat's list; this wraps it in the model's signals.
    void appendEntry(const std::function<void()> &add);
    // The entry at `row` changed in place (a waiting mark became its answer).
    void entryChanged(int row);
    // The row of the waiting mark of `question`, or -1.
    template <typename Entry> static int waitingMarkOf(const QList<Entry> &entries, int question)
    {
        for (qsizetype row = 0; row < entries.size(); ++row) {
            if (entries.at(row).kind == Waiting && entries.at(row).question == question)
                return static_cast<int>(row);
        }
        return -1;
    }

private:
    std::map<int, RequestHandle> m_requests; // by question
    int m_lastQuestion = 0;
};
