#pragma once

#include "catalogue/TitleListModel.h"

#include <QTimer>

// The signal half of TitleSearchHolder (a class template cannot carry Q_OBJECT).
class TitleSearchSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The list of results was replaced (a new text, or none to show).
    void resultsChanged();
    // A search became due or was sent.
    void waitingChanged();
};

// The search behind a title search screen. search(text) runs on every change of the field:
// the results shown so far go at once; a text of at least kMinimumLength characters is
// waited on for kDebounceMs and then searched from page 1, with the text as typed. Each text
// gets a list holder of its own, made when its search is sent: a newer text lets go of the
// older holder, which ends its request in flight (first page or a later one), so an answer
// for any text but the field's latest is never shown.
template <typename Item> class TitleSearchHolder : public TitleSearchSignals
{
public:
    using Holder = TitleListHolder<Item>;
    // The page operation that searches one text.
    using FetcherFor = std::function<PageFetcher<Item>(const QString &query)>;

    static constexpr int kMinimumLength = 3;
    static constexpr int kDebounceMs = 500;

    // `failureLine` opens the console line of a failed page (see TitleListHolder).
    TitleSearchHolder(FetcherFor fetcherFor, QString failureLine, QObject *parent = nullptr)
        : TitleSearchSignals(parent)
        , m_fetcherFor(std::move(fetcherFor))
        , m_failureLine(std::move(failureLine))
    {
        m_debounce.setSingleShot(true);
        m_debounce.setInterval(kDebounceMs);
        QObject::connect(&m_debounce, &QTimer::timeout, this, [this] { send(); });
    }
    ~TitleSearchHolder() override { m_debounce.stop(); }

    void search(const QString &query)
    {
        m_debounce.stop();
        m_query = query;
        showResults(nullptr);
        const bool due = query.size() >= kMinimumLength;
        setWaiting(due);
        if (due)
            m_debounce.start();
    }

    const QString &query() const { return m_query; }
    // A search is due but not sent yet: the screen shows it as loading.
    bool waiting() const { return m_waiting; }
    // The list of the latest text that was sent; null while waiting or below the minimum.
    const std::shared_ptr<Holder> &results() const { return m_results; }
    void fetchNext()
    {
        if (m_results)
            m_results->fetchNext();
    }

    // Ends the pending wait and the request in flight.
    void cancelRequests()
    {
        m_debounce.stop();
        setWaiting(false);
        showResults(nullptr);
    }

private:
    void send()
    {
        setWaiting(false);
        showResults(std::shared_ptr<Holder>(new Holder(m_fetcherFor(m_query), m_failureLine), &retire));
    }

    // A holder may be let go while one of its own signals runs: cancel now, delete later.
    static void retire(Holder *holder)
    {
        holder->cancelRequests();
        holder->deleteLater();
    }

    void showResults(std::shared_ptr<Holder> results)
    {
        if (!results && !m_results)
            return;
        m_results = std::move(results);
        emit resultsChanged();
    }

    void setWaiting(bool waiting)
    {
        if (waiting == m_waiting)
            return;
        m_waiting = waiting;
        emit waitingChanged();
    }

    FetcherFor m_fetcherFor;
    QString m_failureLine;
    QTimer m_debounce;
    QString m_query;
    bool m_waiting = false;
    std::shared_ptr<Holder> m_results;
};

// The search operations of ApiService as page operations for one text.
PageFetcher<Movie> movieSearchFetcher(ApiService &api, const QString &query);
PageFetcher<Series> seriesSearchFetcher(ApiService &api, const QString &query);

// A title search of either kind as a QML list: `TitleSearchList { query: field.text }` (movies)
// or `TitleSearchList { kind: TitleKind.Series; query: field.text }`, with the roles of every
// title list. `loading` is also true while a search waits out the typing pause. The search
// lives with the element, so a new screen starts from nothing.
class TitleSearchList : public TitleListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TitleKind::Value kind READ kind WRITE setKind NOTIFY kindChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(int minimumLength READ minimumLength CONSTANT)

public:
    explicit TitleSearchList(QObject *parent = nullptr);

    TitleKind::Value kind() const { return m_kind; }
    void setKind(TitleKind::Value kind);
    QString query() const { return m_query; }
    void setQuery(const QString &query);
    static int minimumLength() { return TitleSearchHolder<Movie>::kMinimumLength; }
    bool loading() const override;

signals:
    void kindChanged();
    void queryChanged();

protected:
    void watchCurrent() override;

private:
    void search();

    TitleKind::Value m_kind = TitleKind::Movie;
    QString m_query;
    TitleSearchHolder<Movie> m_movies;
    TitleSearchHolder<Series> m_series;
};
