/*
 * Loads the signed-in user's requests and keeps them sorted for every watcher of the shared store.
 * Each load passes through Loading and ends in publish or setFailed. A failure leaves the previous
 * requests in place, but isAvailable() is then false, so they no longer block a new request.
 */
#include "requests/MovieRequestStore.h"

#include "account/CurrentUser.h"
#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "util/MovieRequestLabels.h"

#include <algorithm>

MovieRequestStore::MovieRequestStore(ApiService &api, TokenStore &tokens, const CurrentUser &user, QObject *parent)
    : RequestController(parent)
    , m_signedIn(api, tokens)
    , m_user(user)
{
    fetchRequests();
}

bool MovieRequestStore::newRequestAllowed() const
{
    if (!isAvailable())
        return true;
    return std::none_of(m_requests.cbegin(), m_requests.cend(),
        [](const MovieRequest &r) { return MovieRequestLabels::isPending(r.status); });
}

void MovieRequestStore::fetchRequests()
{
    setLoading();
    const auto publish = [this](QList<MovieRequest> requests) {
        // Highest id first: ids 3, 7, 5 become 7, 5, 3. Equal ids keep the order they arrived in.
        std::stable_sort(
            requests.begin(), requests.end(), [](const MovieRequest &a, const MovieRequest &b) { return a.id > b.id; });
        m_requests = std::move(requests);
        m_loaded = true;
        // Sent while the status is still Loading; setDone() follows, and its stateChanged lets
        // views read the list as available.
        emit requestsChanged();
        setDone();
    };
    if (!m_user.isSignedIn()) {
        // Stops a load begun while someone was signed in, so its answer can't refill the list
        // emptied here.
        m_fetch.cancel();
        return publish({});
    }
    m_fetch = m_signedIn.getRequestMovie(this, [this, publish](ApiResult<QList<MovieRequest>> result) {
        if (result)
            publish(std::move(result).value());
        else if (SignedInApi::isSignedOut(result.error()))
            publish({});
        else
            setFailed(result.error());
    });
}

MovieRequestsFamily &movieRequestStores()
{
    // Built on the first call; std::monostate has a single value, so the family can hold only one
    // store.
    static MovieRequestsFamily family([](std::monostate) {
        AppContext &context = AppContext::instance();
        return new MovieRequestStore(*context.apiService(), *context.tokenStore(), *context.currentUser());
    });
    return family;
}
