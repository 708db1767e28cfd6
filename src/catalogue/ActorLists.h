#pragma once

#include "data/remote/TMDbApiService.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QTimer>

// People from the movie database: the popular actors and an actor search by name.

// Rows of actors. Roles: actorId, name, photo (the picture's address, "" without one),
// character ("" when none).
class ActorRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { ActorIdRole = Qt::UserRole + 1, NameRole, PhotoRole, CharacterRole };
    Q_ENUM(Role)

    ActorRows(TMDbApiService &movieDatabase, QObject *parent);

    int count() const { return int(m_actors.size()); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    const QList<Actor> &actors() const { return m_actors; }
    void append(const QList<Actor> &actors);
    void replace(const QList<Actor> &actors);

signals:
    void countChanged();

protected:
    TMDbApiService &movieDatabase() const { return m_movieDatabase; }

private:
    TMDbApiService &m_movieDatabase;
    QList<Actor> m_actors;
};

// The text a failure of the movie database shows: the client's own wording of it, which never
// holds the request's address or its key.
QString movieDatabaseFailureText(const ApiError &error);

// The popular actors, page after page: `PopularActorList { }`. Asks for page 1 when created;
// fetchMore() asks for the next page unless one is in flight or the list is complete. A failed
// page changes nothing but `loading` (its line goes to the console), so the next call asks for
// the same page again.
class PopularActorList : public ActorRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)

public:
    explicit PopularActorList(QObject *parent = nullptr);
    PopularActorList(TMDbApiService &movieDatabase, QObject *parent);

    bool loading() const { return m_loading; }
    bool hasMore() const { return m_hasMore; }
    int currentPage() const { return m_currentPage; }

    using QAbstractListModel::fetchMore;
    Q_INVOKABLE void fetchMore();

signals:
    void stateChanged();

private:
    int m_currentPage = 1; // the next page to ask for
    bool m_loading = false;
    bool m_hasMore = true;
    RequestHandle m_fetch;
};

// The actor search: `ActorSearchResults { query: field.text }`. Every change of the text drops
// what was shown; a text that is not empty is searched (first page only) after a pause of
// kDebounceMs, and `loading` is true from the change until its answer. Only the answer for the
// latest text is shown: a newer text ends the older request. A failure shows as `error`
// ("Failed to fetch actors: " and the client's text) until the next change.
class ActorSearchResults : public ActorRows
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE search NOTIFY queryChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString error READ error NOTIFY stateChanged)
    // The same failure worded for the user (friendlyApiError), "" when none.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)

public:
    static constexpr int kDebounceMs = 500;

    explicit ActorSearchResults(QObject *parent = nullptr);
    ActorSearchResults(TMDbApiService &movieDatabase, QObject *parent);

    QString query() const { return m_query; }
    void search(const QString &query);
    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    QString errorMessage() const { return m_errorMessage; }

signals:
    void queryChanged();
    void stateChanged();

private:
    void send();
    void setState(bool loading, const QString &error, const QString &errorMessage = {});

    QTimer m_debounce;
    QString m_query;
    bool m_loading = false;
    QString m_error;
    QString m_errorMessage;
    RequestHandle m_fetch;
};
