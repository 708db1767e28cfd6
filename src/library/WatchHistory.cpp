/*
 * Collects the user's history page by page into one growing state. loadMore() requests the next
 * page, takePage() or takeFailure() folds the answer into a copy of the state, and publish()
 * stores it and signals. A generation number ties an answer to the run that asked for it, so
 * refresh() can start over while a page is still on its way.
 */
#include "library/WatchHistory.h"

#include "data/remote/ApiService.h"

WatchHistory::WatchHistory(ApiService &api, TokenStore &tokens, Kind kind, QObject *parent)
    : QObject(parent)
    , m_signedIn(api, tokens)
    , m_kind(kind)
{
    loadMore();
}

void WatchHistory::loadMore()
{
    if (m_state.isLoading || !m_state.hasMore)
        return;
    HistoryState loading = m_state;
    loading.isLoading = true;
    loading.error.clear();
    publish(std::move(loading));

    // If refresh() raises the generation from 3 to 4 meanwhile, this answer still carries 3 and is
    // dropped.
    const int generation = m_generation;
    const int requested = m_state.page;
    auto done = [this, generation, requested](ApiResult<HistoryPage> result) {
        if (result)
            takePage(generation, requested, std::move(result).value());
        else
            takeFailure(generation, result.error());
    };
    m_fetch = m_kind == Kind::Streams ? m_signedIn.getStreamHistory(requested, this, std::move(done))
                                      : m_signedIn.getDownloadHistory(requested, this, std::move(done));
}

void WatchHistory::refresh()
{
    ++m_generation;
    m_fetch.cancel();
    // The reset has to come before loadMore(), which returns at once while isLoading is set or
    // hasMore is false.
    publish(HistoryState());
    loadMore();
}

void WatchHistory::takePage(int generation, int requested, HistoryPage page)
{
    if (generation != m_generation)
        return;
    HistoryState next = m_state;
    next.items.append(std::move(page.data));
    // The page advances only on success, so after a failure loadMore() asks for the same page
    // again.
    next.page = requested + 1;
    next.total = std::max<qint64>(0, page.total);
    next.hasMore = page.currentPage < page.lastPage;
    next.isLoading = false;
    next.initialized = true;
    publish(std::move(next));
}

void WatchHistory::takeFailure(int generation, const ApiError &error)
{
    if (generation != m_generation)
        return;
    HistoryState next = m_state;
    next.isLoading = false;
    next.initialized = true;
    if (SignedInApi::isSignedOut(error)) {
        // Further pages would fail the same way, so this stops loadMore() until refresh() resets
        // the state.
        next.hasMore = false;
        next.error = QStringLiteral("Login ပြန်ဝင်ပေးပါ။");
    } else {
        next.error = friendlyApiError(error);
    }
    publish(std::move(next));
}

void WatchHistory::publish(HistoryState next)
{
    m_state = std::move(next);
    emit stateChanged();
}
