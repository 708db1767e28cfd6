#pragma once

#include "data/models/tmdb/TmdbRecords.h"
#include "data/remote/ApiService.h"

#include <QObject>
#include <optional>

class HttpClient;

// The Movie Database (v3) read operations, over a client of its own (base URL origin + "/3",
// the API key as the `api_key` query item of every request, no User-Agent of ours, no
// Authorization). Failures reach the caller unchanged; callers show their own messages.
// Callback conventions as in ApiService.
class TMDbApiService : public QObject
{
    Q_OBJECT

public:
    // `client` must have been made with makeClient().
    TMDbApiService(HttpClient &client, const QUrl &imageOrigin, QObject *parent = nullptr);

    // A client configured for The Movie Database.
    static HttpClient *makeClient(const QUrl &apiOrigin, const QString &apiKey, QObject *parent);

    RequestHandle getPopularActors(int page, QObject *context, ApiCallback<TMDbPersonSearchResponse> done);
    RequestHandle searchPerson(const QString &query, QObject *context, ApiCallback<TMDbPersonSearchResponse> done);
    RequestHandle searchMovie(
        const QString &query, int year, QObject *context, ApiCallback<TMDbMovieSearchResponse> done);
    // `firstAirDateYear` is left out of the request when not given.
    RequestHandle searchTvSeries(const QString &query, std::optional<int> firstAirDateYear, QObject *context,
        ApiCallback<TMDbTvSearchResponse> done);
    RequestHandle getMovieCredits(qint64 id, QObject *context, ApiCallback<TMDbCreditsResponse> done);
    RequestHandle getTvSeriesCredits(qint64 id, QObject *context, ApiCallback<TMDbCreditsResponse> done);

    HttpClient &client() const { return m_client; }

    // Image origin + "/t/p/w200": prefix of Actor::fullProfileUrl().
    QString imageBase() const { return m_imageBase; }
    std::optional<QString> fullProfileUrl(const Actor &actor) const { return actor.fullProfileUrl(m_imageBase); }

private:
    template <typename T> RequestHandle call(const HttpRequest &request, QObject *context, ApiCallback<T> done);

    HttpClient &m_client;
    QString m_imageBase;
};
