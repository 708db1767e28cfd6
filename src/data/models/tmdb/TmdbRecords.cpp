#include "data/models/tmdb/TmdbRecords.h"

#include "util/JsonReader.h"

Actor Actor::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "Actor");
    return { f.requiredInt("id"), f.requiredText("name"), f.optionalText("profile_path"), f.optionalText("character") };
}

QJsonObject Actor::toJson() const
{
    return JsonBuilder().put("id", id).put("name", name).put("profile_path", profilePath).put("character", character).build();
}

TMDbPersonSearchResponse TMDbPersonSearchResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "TMDbPersonSearchResponse");
    return { f.requiredList<Actor>("results"), f.requiredInt("page"), f.requiredInt("total_pages") };
}

QJsonObject TMDbPersonSearchResponse::toJson() const
{
    return JsonBuilder().put("results", results).put("page", page).put("total_pages", totalPages).build();
}

TMDbCreditsResponse TMDbCreditsResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "TMDbCreditsResponse");
    return { f.requiredList<Actor>("cast") };
}

QJsonObject TMDbCreditsResponse::toJson() const
{
    return JsonBuilder().put("cast", cast).build();
}

TMDbMovie TMDbMovie::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "TMDbMovie");
    return { f.requiredInt("id"), f.requiredText("title"), f.optionalText("release_date") };
}

QJsonObject TMDbMovie::toJson() const
{
    return JsonBuilder().put("id", id).put("title", title).put("release_date", releaseDate).build();
}

TMDbMovieSearchResponse TMDbMovieSearchResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "TMDbMovieSearchResponse");
    return { f.requiredList<TMDbMovie>("results") };
}

QJsonObject TMDbMovieSearchResponse::toJson() const
{
    return JsonBuilder().put("results", results).build();
}

TMDbTv TMDbTv::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "TMDbTv");
    return { f.requiredInt("id"), f.requiredText("name"), f.optionalText("first_air_date") };
}

QJsonObject TMDbTv::toJson() const
{
    return JsonBuilder().put("id", id).put("name", name).put("first_air_date", firstAirDate).build();
}

TMDbTvSearchResponse TMDbTvSearchResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "TMDbTvSearchResponse");
    return { f.requiredList<TMDbTv>("results") };
}

QJsonObject TMDbTvSearchResponse::toJson() const
{
    return JsonBuilder().put("results", results).build();
}
