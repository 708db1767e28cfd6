/*
 * Maps The Movie Database records to and from JSON. Each fromJson() wraps the object in JsonFields
 * under a record name and fills the struct from its required and optional members; the matching
 * toJson() writes the same keys through JsonBuilder. The list records name their item type in
 * requiredList().
 */
#include "data/models/tmdb/TmdbRecords.h"

#include "util/JsonReader.h"

Actor Actor::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "Actor");
    // The braces fill the members by position, in the order the header declares them. The last two
    // are both optional texts, so swapping them would still compile and put the role into the
    // picture path.
    return { f.requiredInt("id"), f.requiredText("name"), f.optionalText("profile_path"), f.optionalText("character") };
}

QJsonObject Actor::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("name", name)
        .put("profile_path", profilePath)
        .put("character", character)
        .build();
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

TMDbTv TMDbTv::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "TMDbTv");
    return { f.requiredInt("id"), f.requiredText("name"), f.optionalText("first_air_date") };
}

QJsonObject TMDbTv::toJson() const
{
    return JsonBuilder().put("id", id).put("name", name).put("first_air_date", firstAirDate).build();
}

template <typename Item> TMDbSearchResults<Item> TMDbSearchResults<Item>::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, std::is_same_v<Item, TMDbMovie> ? "TMDbMovieSearchResponse" : "TMDbTvSearchResponse");
    return { f.requiredList<Item>("results") };
}

template <typename Item> QJsonObject TMDbSearchResults<Item>::toJson() const
{
    return JsonBuilder().put("results", results).build();
}

// The template's member bodies are visible only in this source, so these two lines create the code
// that other sources link against; a third item type needs its own line here.
template struct TMDbSearchResults<TMDbMovie>;
template struct TMDbSearchResults<TMDbTv>;
