#pragma once

#include "catalogue/TitleCategories.h"
#include "catalogue/TitleListState.h"
#include "util/RequestHandle.h"

#include <QLoggingCategory>
#include <QObject>

Q_DECLARE_LOGGING_CATEGORY(lcCatalogue)

// The signal half of TitleListHolder (a class template cannot carry Q_OBJECT).
class TitleListSignals : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // After every new state value, including the loading one.
    void stateChanged();
};

// Fills one paged list page by page. Created with its page operation, it asks for page 1 at
// once; fetchNext() asks for the next page unless one is in flight or the list is complete.
// A page's answer appends its items and advances from the page number that was requested;
// a failure keeps everything loaded, records its text in `error` and leaves the page to be
// asked again by the next fetchNext(). Nothing is retried by the holder itself.
template <typename Item> class TitleListHolder : public TitleListSignals
{
public:
    using State = TitleListState<Item>;

    // `failureLine` opens the console line of a failure ("Error fetching favorite movies"); the
    // failure's text follows it after ": ".
    TitleListHolder(PageFetcher<Item> fetchPage, QString failureLine, QObject *parent = nullptr)
        : TitleListSignals(parent)
        , m_fetchPage(std::move(fetchPage))
        , m_failureLine(std::move(failureLine))
    {
        fetchNext();
    }
    // Starts from page 1 already received (an answer that carried several lists); the next
    // pages come from `fetchPage`.
    TitleListHolder(
        PageFetcher<Item> fetchPage, QString failureLine, PageEnvelope<Item> firstPage, QObject *parent = nullptr)
        : TitleListSignals(parent)
        , m_fetchPage(std::move(fetchPage))
        , m_failureLine(std::move(failureLine))
    {
        takePage(1, std::move(firstPage));
    }

    const State &state() const { return m_state; }
    // How many items the last successful page added (0 before any success). A view that fills
    // itself without the user's scroll goes on only after a page that added something: a
    // failure, or a server that reports more pages but sends none, would repeat forever.
    int lastPageCount() const { return m_lastPageCount; }
    // The failure behind `error`, for wording it to the user (friendlyApiError).
    const std::optional<ApiError> &lastError() const { return m_lastError; }

    void fetchNext()
    {
        if (m_state.isLoading || !m_state.hasMore)
            return;
        m_lastError.reset();
        m_state.isLoading = true;
        m_state.error.reset();
        emit stateChanged();
        const int requested = m_state.currentPage;
        m_fetch = m_fetchPage(requested, this, [this, requested](ApiResult<PageEnvelope<Item>> result) {
            if (result)
                takePage(requested, std::move(result).value());
            else
                takeFailure(result.error());
        });
    }

    // Starts again from page 1 because the list changed on the service: the request in flight
    // ends, the loaded items go (views remove their rows) and page 1 is asked for.
    void reload()
    {
        m_fetch.cancel();
        m_lastPageCount = 0;
        m_lastError.reset();
        publish(State());
        fetchNext();
    }

    // Takes every loaded title with this id out of the list (a title the service may list twice
    // goes at once) and counts one title less in `total`: the service removed one entry. Paging
    // goes on from where it stood.
    void removeTitle(qint64 id)
    {
        State next = m_state;
        if (next.items.removeIf([id](const Item &item) { return item.id == id; }) == 0)
            return;
        next.total = std::max<qint64>(0, next.total - 1);
        publish(std::move(next));
    }

    // Ends the request in flight; its answer is dropped. The family calls this on release.
    void cancelRequests() { m_fetch.cancel(); }

private:
    void takePage(int requested, PageEnvelope<Item> page)
    {
        m_lastPageCount = int(page.data.size());
        State next = m_state;
        next.items.append(std::move(page.data));
        next.currentPage = requested + 1;
        next.isLoading = false;
        next.hasMore = page.currentPage < page.lastPage;
        next.total = std::max<qint64>(0, page.total); // a negative count is the server's mistake
        publish(std::move(next));
    }

    void takeFailure(const ApiError &error)
    {
        m_lastError = error;
        const QString text = error.toString();
        qCWarning(lcCatalogue).noquote() << m_failureLine + QStringLiteral(": ") + text;
        m_state.isLoading = false;
        m_state.error = text;
        emit stateChanged();
    }

    void publish(State next)
    {
        m_state = std::move(next);
        emit stateChanged();
    }

    PageFetcher<Item> m_fetchPage;
    QString m_failureLine;
    State m_state;
    int m_lastPageCount = 0;
    std::optional<ApiError> m_lastError;
    RequestHandle m_fetch;
};

using MovieListHolder = TitleListHolder<Movie>;
using SeriesListHolder = TitleListHolder<Series>;
