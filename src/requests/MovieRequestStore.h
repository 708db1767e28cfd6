#pragma once

#include "data/models/LibraryRecords.h"
#include "platform/SignedInApi.h"
#include "state/KeyedFamily.h"
#include "state/RequestController.h"
#include "util/RequestHandle.h"

#include <QList>
#include <variant>

class ApiService;
class CurrentUser;

// The signed-in user's movie requests, newest (highest id) first. Loads when created and on
// fetchRequests(); nobody signed in or no token gives an empty list and sends nothing.
class MovieRequestStore : public RequestController
{
    Q_OBJECT

public:
    MovieRequestStore(ApiService &api, TokenStore &tokens, const CurrentUser &user, QObject *parent = nullptr);

    const QList<MovieRequest> &requests() const { return m_requests; }
    // The list is known: the last load succeeded and none runs now.
    bool isAvailable() const { return m_loaded && status() == RequestState::Done; }
    // Only one request may be pending. The rule needs the list: while it loads or after a
    // failure a new request is allowed (the service has the last word).
    bool newRequestAllowed() const;

    void fetchRequests();
    void cancelRequests() { m_fetch.cancel(); }

signals:
    void requestsChanged();

private:
    SignedInApi m_signedIn;
    const CurrentUser &m_user;
    QList<MovieRequest> m_requests;
    bool m_loaded = false;
    RequestHandle m_fetch;
};

// The one shared list, alive while the request screen watches it, so that a request sent from
// the wizard reloads the list the screen under it shows.
using MovieRequestsFamily = KeyedFamily<std::monostate, MovieRequestStore>;
MovieRequestsFamily &movieRequestStores();
