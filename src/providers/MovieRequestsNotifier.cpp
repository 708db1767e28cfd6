/*
 * Keeps the user's movie requests, highest id first, and tells whether a new one may be made. A
 * fetch goes from setLoading() to setDone(), or to setFailed() on an error; being signed out
 * counts as an empty list, not as a failure.
 */
#include "providers/MovieRequestsNotifier.h"

#include "base/AppContext.h"
#include "data/remote/ApiService.h"
#include "providers/UserProvider.h"
#include "util/MovieRequestLabels.h"

#include <algorithm>

MovieRequestsNotifier::MovieRequestsNotifier(
    ApiService &api, TokenStore &tokens, const UserProvider &user, QObject *parent)
    : RequestController(parent)
    , m_signedIn(api, tokens)
    , m_user(user)
{
    fetchRequests();
}

// Until a list is available the answer is yes; after that a single pending request is enough to
// make it no.
bool MovieRequestsNotifier::newRequestAllowed() const
{
    if (!isAvailable())
        return true;
    return std::none_of(m_requests.cbegin(), m_requests.cend(),
        [](const MovieRequest &r) { return MovieRequestLabels::isPending(r.status); });
}

void MovieRequestsNotifier::fetchRequests()
{
    setLoading();
    // The list and m_loaded are stored before the signal, so its listeners read the new values.
    const auto publish = [this](QList<MovieRequest> requests) {
        std::stable_sort(
            requests.begin(), requests.end(), [](const MovieRequest &a, const MovieRequest &b) { return a.id > b.id; });
        m_requests = std::move(requests);
        m_loaded = true;
        emit requestsChanged();
        setDone();
    };
    if (!m_user.isSignedIn()) {
        // Stops an earlier fetch, whose late answer could otherwise replace the empty list with
        // the former user's requests.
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

MovieRequestsFamily &movieRequestsProvider()
{
    static MovieRequestsFamily family([](std::monostate) {
        AppContext &context = AppContext::instance();
        return new MovieRequestsNotifier(*context.apiService(), *context.tokenStore(), *context.userProvider());
    });
    return family;
}
