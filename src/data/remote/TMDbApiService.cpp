/*
 * Turns typed lookups of people, movies, TV series and credits into GET requests on a shared
 * HttpClient. Each lookup builds an HttpRequest with a path relative to the client's base URL and
 * hands it to call(), which sends it and passes the parsed answer to the callback. The client must
 * come from makeClient() or be set up alike, since the lookups themselves add neither the "/3"
 * prefix nor the key.
 */
#include "data/remote/TMDbApiService.h"

#include "data/remote/AnswerReader.h"
#include "data/remote/HttpClient.h"

// The client is not owned and must outlive this service. Stripping the origin's trailing slash
// avoids "//t/p/w200".
TMDbApiService::TMDbApiService(HttpClient &client, const QUrl &imageOrigin, QObject *parent)
    : QObject(parent)
    , m_client(client)
    , m_imageBase(QString::fromUtf8(imageOrigin.toEncoded(QUrl::StripTrailingSlash)) + QStringLiteral("/t/p/w200"))
{ }

HttpClient *TMDbApiService::makeClient(const QUrl &apiOrigin, const QString &apiKey, QObject *parent)
{
    auto *client = new HttpClient(QUrl(apiOrigin.toString(QUrl::StripTrailingSlash) + QStringLiteral("/3")), parent);
    // Default items precede a request's own: page 2 of popular actors becomes
    // /3/person/popular?api_key=...&page=2.
    client->setDefaultQuery({ { QStringLiteral("api_key"), apiKey } });
    return client;
}

// T is deduced from the callback, so the callback's type alone decides how the answer is parsed.
template <typename T>
RequestHandle TMDbApiService::call(const HttpRequest &request, QObject *context, ApiCallback<T> done)
{
    return sendAndRead(m_client, request, context, std::move(done));
}

RequestHandle TMDbApiService::getPopularActors(int page, QObject *context, ApiCallback<TMDbPersonSearchResponse> done)
{
    return call(HttpRequest::get(QStringLiteral("/person/popular")).query(QStringLiteral("page"), page), context,
        std::move(done));
}

RequestHandle TMDbApiService::searchPerson(
    const QString &query, QObject *context, ApiCallback<TMDbPersonSearchResponse> done)
{
    // Pass raw text: urlFor() percent-encodes it, so "A&B" is sent as query=A%26B.
    return call(HttpRequest::get(QStringLiteral("/search/person")).query(QStringLiteral("query"), query), context,
        std::move(done));
}

RequestHandle TMDbApiService::searchMovie(
    const QString &query, int year, QObject *context, ApiCallback<TMDbMovieSearchResponse> done)
{
    // The year is sent even when it is 0.
    return call(HttpRequest::get(QStringLiteral("/search/movie"))
                    .query(QStringLiteral("query"), query)
                    .query(QStringLiteral("year"), year),
        context, std::move(done));
}

RequestHandle TMDbApiService::searchTvSeries(
    const QString &query, std::optional<int> firstAirDateYear, QObject *context, ApiCallback<TMDbTvSearchResponse> done)
{
    HttpRequest request = HttpRequest::get(QStringLiteral("/search/tv")).query(QStringLiteral("query"), query);
    // Without a year the item is left out entirely.
    if (firstAirDateYear)
        request.query(QStringLiteral("first_air_date_year"), *firstAirDateYear);
    return call(request, context, std::move(done));
}

RequestHandle TMDbApiService::getMovieCredits(qint64 id, QObject *context, ApiCallback<TMDbCreditsResponse> done)
{
    // A number needs no escaping in the path.
    return call(HttpRequest::get(QStringLiteral("/movie/%1/credits").arg(id)), context, std::move(done));
}

RequestHandle TMDbApiService::getTvSeriesCredits(qint64 id, QObject *context, ApiCallback<TMDbCreditsResponse> done)
{
    return call(HttpRequest::get(QStringLiteral("/tv/%1/credits").arg(id)), context, std::move(done));
}
