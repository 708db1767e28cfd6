#pragma once

#include "data/models/FootballRecords.h"
#include "state/RequestController.h"
#include "util/RequestHandle.h"

#include <QVariantList>

class ApiService;

// One football feed for the screen that declares it: it loads when created and dies with the
// screen, so every opening fetches afresh; reload() asks again (pull to refresh).
//
// `sections` is what the screen lists: first every record under `allTitle` + " (" + count +
// ")", then one section per league in the order of each league's first record. A section is
// { title, league, items }; an item is the record under the service's JSON keys plus
// `dateText` (the card's date) and, for recordings, `hasRecording`.
class FootballFeed : public RequestController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("a feed is one of FootballMatchFeed, FootballReplayFeed, FootballHighlightFeed")
    Q_PROPERTY(QVariantList sections READ sections NOTIFY stateChanged)
    Q_PROPERTY(int count READ count NOTIFY stateChanged)
    Q_PROPERTY(bool hasAnswer READ hasAnswer NOTIFY stateChanged)

public:
    QVariantList sections() const { return m_sections; }
    int count() const { return m_count; }
    bool hasAnswer() const { return m_hasAnswer; }

    Q_INVOKABLE void reload();

protected:
    FootballFeed(ApiService &api, QString allTitle, QObject *parent);
    virtual RequestHandle fetch() = 0;
    ApiService &api() { return m_api; }

    // Subclasses hand over each answer here; `sortByDate` orders recordings newest first.
    template <typename Record> void take(ApiResult<QList<Record>> result, bool sortByDate);

private:
    ApiService &m_api;
    QString m_allTitle;
    QVariantList m_sections;
    int m_count = 0;
    bool m_hasAnswer = false;
    RequestHandle m_fetch;
};

// Upcoming and live matches, in the service's order.
class FootballMatchFeed : public FootballFeed
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FootballMatchFeed(QObject *parent = nullptr);
    FootballMatchFeed(ApiService &api, QObject *parent);

protected:
    RequestHandle fetch() override;
};

// Replays of finished matches, newest first.
class FootballReplayFeed : public FootballFeed
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FootballReplayFeed(QObject *parent = nullptr);
    FootballReplayFeed(ApiService &api, QObject *parent);

protected:
    RequestHandle fetch() override;
};

// Highlights, newest first.
class FootballHighlightFeed : public FootballFeed
{
    Q_OBJECT
    QML_ELEMENT
public:
    explicit FootballHighlightFeed(QObject *parent = nullptr);
    FootballHighlightFeed(ApiService &api, QObject *parent);

protected:
    RequestHandle fetch() override;
};
