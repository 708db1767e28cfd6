#pragma once

#include "data/models/LibraryRecords.h"
#include "platform/SignedInApi.h"
#include "util/ApiError.h"
#include "util/RequestHandle.h"

#include <QObject>

class ApiService;

// What one history tab shows: every entry loaded so far and where paging stands.
struct HistoryState
{
    QList<HistoryItem> items; // in the order received, page after page
    int page = 1; // the next page to ask for
    qint64 total = 0; // every entry the service holds, not only those loaded
    bool isLoading = false;
    bool hasMore = true;
    bool initialized = false; // a first answer or failure has arrived
    QString error; // worded for the user (friendlyApiError); empty when none
};

// One history (streams or downloads), page by page. Created, it asks for page 1. loadMore()
// asks for the next page unless one is in flight or the list is complete; a failure keeps the
// entries and the page, so the next loadMore() asks again. refresh() starts again from page 1.
//
// Every request carries the list's generation and refresh() starts a new one: a page asked for
// before a refresh never lands in the fresh list, whenever it arrives.
class WatchHistory : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Streams, Downloads };

    WatchHistory(ApiService &api, TokenStore &tokens, Kind kind, QObject *parent = nullptr);

    Kind kind() const { return m_kind; }
    const HistoryState &state() const { return m_state; }
    // How many times the list started again (0 for the first run).
    int generation() const { return m_generation; }

    void loadMore();
    void refresh();
    // Ends the request in flight; its answer is dropped. The family calls this on release.
    void cancelRequests() { m_fetch.cancel(); }

signals:
    // After every new state value, including the loading one.
    void stateChanged();

private:
    void takePage(int generation, int requested, HistoryPage page);
    void takeFailure(int generation, const ApiError &error);
    void publish(HistoryState next);

    SignedInApi m_signedIn;
    Kind m_kind;
    HistoryState m_state;
    int m_generation = 0;
    RequestHandle m_fetch;
};
