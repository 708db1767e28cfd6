/*
 * Loads the user's history page by page, beginning in the constructor. loadMore() asks for
 * m_state.page, takePage() appends the answer and moves the page on, and takeFailure() leaves the
 * page alone so that the next call asks for it again. refresh() starts over and raises
 * m_generation; callbacks compare it with their own copy and drop answers meant for the earlier
 * list.
 */
#include "providers/HistoryNotifier.h"

#include "data/remote/ApiService.h"

HistoryNotifier::HistoryNotifier(ApiService &api, TokenStore &tokens, Kind kind, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_signedIn(tokens)
    , m_kind(kind)
{
    loadMore();
}

void HistoryNotifier::loadMore()
{
    // Lets one request run at a time and stops after the last page or a sign-out.
    if (m_state.isLoading || !m_state.hasMore)
        return;
    HistoryState loading = m_state;
    loading.isLoading = true;
    loading.error.clear();
    publish(std::move(loading));

    // Copied into the callbacks, because refresh() may change both members before the answer
    // arrives.
    const int generation = m_generation;
    const int requested = m_state.page;
    m_fetch = m_signedIn.run(
        this,
        [this, generation, requested](const QString &authorization) {
            auto done = [this, generation, requested](ApiResult<HistoryPage> result) {
                if (result)
                    takePage(generation, requested, std::move(result).value());
                else
                    takeFailure(generation, result.error());
            };
            return m_kind == Kind::Streams ? m_api.getStreamHistory(authorization, requested, this, std::move(done))
                                           : m_api.getDownloadHistory(authorization, requested, this, std::move(done));
        },
        [this, generation](const ApiError &) {
            if (generation != m_generation)
                return;
            HistoryState signedOut = m_state;
            signedOut.isLoading = false;
            signedOut.hasMore = false;
            signedOut.initialized = true;
            signedOut.error = QStringLiteral("Login ပြန်ဝင်ပေးပါ။");
            publish(std::move(signedOut));
        });
}

void HistoryNotifier::refresh()
{
    // Raised before the cancel, so an answer that still gets through is ignored. The fresh state
    // must be published before loadMore(), whose guard would return if the old state were still
    // loading.
    ++m_generation;
    m_fetch.cancel();
    publish(HistoryState());
    loadMore();
}

void HistoryNotifier::takePage(int generation, int requested, HistoryPage page)
{
    if (generation != m_generation)
        return;
    HistoryState next = m_state;
    next.items.append(std::move(page.data));
    // The next page follows from the one requested, while hasMore relies on the answer's numbers:
    // page 2 of 3 leaves more to load, page 3 of 3 does not. A negative total becomes 0.
    next.page = requested + 1;
    next.total = std::max<qint64>(0, page.total);
    next.hasMore = page.currentPage < page.lastPage;
    next.isLoading = false;
    next.initialized = true;
    publish(std::move(next));
}

void HistoryNotifier::takeFailure(int generation, const ApiError &error)
{
    if (generation != m_generation)
        return;
    HistoryState next = m_state;
    next.isLoading = false;
    next.initialized = true;
    next.error = friendlyApiError(error);
    publish(std::move(next));
}

void HistoryNotifier::publish(HistoryState next)
{
    m_state = std::move(next);
    emit stateChanged();
}
