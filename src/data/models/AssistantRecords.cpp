/*
 * Turns the AI assistant's answers into value structs and back. Each fromJson() wraps the object
 * in a JsonFields reader labelled with the record's name and pulls its members by key, and the
 * matching toJson() puts them back under the same keys.
 */
#include "data/models/AssistantRecords.h"

#include "util/JsonReader.h"

GeminiSummaryResponse GeminiSummaryResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "GeminiSummaryResponse");
    return { f.optionalText("summary") };
}

QJsonObject GeminiSummaryResponse::toJson() const
{
    return JsonBuilder().put("summary", summary).build();
}

RecommendationResponse RecommendationResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "RecommendationResponse");
    // The braces fill the struct by position, so these reads must follow the header's member
    // order: success, summary, movies, series. A new member needs its read at the matching place.
    return { f.requiredBool("success"), f.requiredText("summary"), f.requiredList<Movie>("movies"),
        f.requiredList<Series>("series") };
}

QJsonObject RecommendationResponse::toJson() const
{
    return JsonBuilder()
        .put("success", success)
        .put("summary", summary)
        .put("movies", movies)
        .put("series", series)
        .build();
}

SupportAiResponse SupportAiResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "SupportAiResponse");
    return { f.requiredBool("success"), f.requiredText("reply") };
}

QJsonObject SupportAiResponse::toJson() const
{
    return JsonBuilder().put("success", success).put("reply", reply).build();
}
