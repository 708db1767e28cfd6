#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>

// The part both assistant chats share: a list of entries in order (the user's questions,
// a waiting mark per question still on its way, and the assistant's answers), the blank
// check of the send action, and one `entriesChanged` after every change of the list, which
// the screens follow to scroll to the end.
//
// Roles every chat offers: `kind` (ChatModel.Question / Waiting / Answer) and `text` (the
// question as typed, or the answer's Markdown; empty for a waiting mark).
class ChatModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The base of AskAiNotifier and SupportAiNotifier")
    Q_PROPERTY(int count READ count NOTIFY entriesChanged)

public:
    enum Kind { Question, Waiting, Answer };
    Q_ENUM(Kind)
    enum Role { KindRole = Qt::UserRole + 1, TextRole, FirstOwnRole };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }

    // The send action of the screen: a text of only blanks sends nothing (false); any other
    // is asked as typed, blanks kept (true; the screen then empties its field).
    Q_INVOKABLE bool submit(const QString &text);

signals:
    void entriesChanged();

protected:
    virtual void ask(const QString &text) = 0;
    // The roles above plus a chat's own.
    QHash<int, QByteArray> roleNamesWith(const QHash<int, QByteArray> &own) const;
};
