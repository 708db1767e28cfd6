#pragma once

#include "catalogue/TitleListModel.h"
#include "state/KeyedFamily.h"

#include <QQmlParserStatus>

class ApiService;

// One actor's titles from the service, by the actor's name: the movies and the series, each
// paged on its own. Created, it asks for the first page of both lists in one request; until
// that answer `loading` is true, and its failure is `error` (the screen shows it in place of
// both lists; retry() asks again). Later pages come through each list's own holder; their
// failures stay in that holder and the list's next fetch asks again.
class ActorMediaHolder : public QObject
{
    Q_OBJECT

public:
    ActorMediaHolder(ApiService &api, QString name, QObject *parent = nullptr);

    const QString &name() const { return m_name; }
    bool loading() const { return m_loading; }
    const std::optional<ApiError> &error() const { return m_error; }
    // Null until the first answer.
    const std::shared_ptr<MovieListHolder> &movies() const { return m_movies; }
    const std::shared_ptr<SeriesListHolder> &series() const { return m_series; }

    // Asks for the first pages again unless they are loading or already here.
    void fetchInitialMedia();
    void cancelRequests();

signals:
    void changed();

private:
    ApiService &m_api;
    QString m_name;
    bool m_loading = false;
    std::optional<ApiError> m_error;
    std::shared_ptr<MovieListHolder> m_movies;
    std::shared_ptr<SeriesListHolder> m_series;
    RequestHandle m_fetch;
};

using ActorMediaFamily = KeyedFamily<QString, ActorMediaHolder>;
// One holder per actor name, shared by every screen that shows it.
ActorMediaFamily &actorMediaFamily();

// Rows of one list the actor's holder hands over (no key of their own).
class HeldTitleRows : public TitleListModel
{
public:
    using TitleListModel::TitleListModel;
    void showList(std::unique_ptr<TitleSource> titles) { show(std::move(titles)); }

protected:
    void watchCurrent() override { }
};

// QML: `ActorMedia { name: root.name }`. `movies` and `series` are lists with the roles and
// properties of every title list (fetchMore() asks for their next page); `loading`
// is true while the first pages load, `error` is the first request's failure as text ("" when
// none) and `errorMessage` the same worded for the user. Screens showing the same name share one holder.
class ActorMedia : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(TitleListModel *movies READ movies CONSTANT)
    Q_PROPERTY(TitleListModel *series READ series CONSTANT)

public:
    explicit ActorMedia(QObject *parent = nullptr);
    ~ActorMedia() override;

    QString name() const { return m_name; }
    void setName(const QString &name);
    bool loading() const { return m_holder && m_holder->loading(); }
    QString error() const;
    QString errorMessage() const;
    TitleListModel *movies() { return &m_movies; }
    TitleListModel *series() { return &m_series; }

    Q_INVOKABLE void retry();

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

signals:
    void nameChanged();
    void changed();

private:
    void rewatch();
    void sync();

    QString m_name;
    bool m_complete = true;
    std::shared_ptr<ActorMediaHolder> m_holder;
    QMetaObject::Connection m_connection;
    HeldTitleRows m_movies;
    HeldTitleRows m_series;
};
