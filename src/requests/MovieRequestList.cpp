/*
 * Turns the shared store's movie requests into rows for QML. The store's requestsChanged rebuilds
 * the rows, while its stateChanged is passed on as changed without touching them. Holding the
 * shared pointer keeps the store alive for as long as this view exists.
 */
#include "requests/MovieRequestList.h"

#include "util/MovieRequestLabels.h"

MovieRequestList::MovieRequestList(QObject *parent)
    : MovieRequestList(movieRequestStores().watch({}), parent)
{ }

MovieRequestList::MovieRequestList(std::shared_ptr<MovieRequestStore> holder, QObject *parent)
    : QObject(parent)
    , m_holder(std::move(holder))
{
    connect(m_holder.get(), &MovieRequestStore::requestsChanged, this, &MovieRequestList::rebuild);
    connect(m_holder.get(), &RequestController::stateChanged, this, &MovieRequestList::changed);
    // The store starts loading in its own constructor and may already hold requests, so the first
    // rows are read here instead of waiting for a signal.
    rebuild();
}

void MovieRequestList::rebuild()
{
    m_rows.clear();
    for (const MovieRequest &r : m_holder->requests())
        m_rows.append(rowOf(r));
    emit changed();
}

QVariantMap MovieRequestList::rowOf(const MovieRequest &request)
{
    using namespace MovieRequestLabels;
    const Status status = statusOf(request.status);
    // The fallbacks cover absent values only: a request without a name shows "Unknown", but a name
    // that is present and empty stays empty.
    return QVariantMap {
        { QStringLiteral("id"), request.id },
        { QStringLiteral("name"), request.movieName.value_or(QStringLiteral("Unknown")) },
        { QStringLiteral("year"), request.movieYear.value_or(QStringLiteral("-")) },
        { QStringLiteral("language"), request.movieLanguage.value_or(QStringLiteral("-")) },
        { QStringLiteral("status"), request.status.value_or(QString()) },
        { QStringLiteral("statusKey"), statusKey(status) },
        { QStringLiteral("statusText"), statusText(request.status.value_or(QString())) },
        { QStringLiteral("created"), createdText(request.createdAt) },
        { QStringLiteral("reason"), request.reason.value_or(kNoReason) },
        { QStringLiteral("opensDetail"), status != Status::Absent && status != Status::Pending },
    };
}
