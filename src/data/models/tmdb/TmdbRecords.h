#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The Movie Database (v3) records; only these members are read, everything else is ignored.
// Reading rules as in data/models/TitleRecords.h.

struct Actor
{
    qint64 id = 0;
    QString name;
    std::optional<QString> profilePath; // "profile_path", begins with "/"
    std::optional<QString> character; // the role, in cast lists

    // `imageBase` is TMDbApiService::imageBase() (origin + "/t/p/w200"); nothing without a path.
    std::optional<QString> fullProfileUrl(const QString &imageBase) const
    {
        if (!profilePath)
            return std::nullopt;
        return imageBase + *profilePath;
    }

    static Actor fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TMDbPersonSearchResponse
{
    QList<Actor> results;
    qint64 page = 0;
    qint64 totalPages = 0; // "total_pages"

    static TMDbPersonSearchResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TMDbCreditsResponse
{
    QList<Actor> cast;

    static TMDbCreditsResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TMDbMovie
{
    qint64 id = 0;
    QString title;
    std::optional<QString> releaseDate; // "release_date"

    static TMDbMovie fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TMDbTv
{
    qint64 id = 0;
    QString name;
    std::optional<QString> firstAirDate; // "first_air_date"

    static TMDbTv fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// A search answer: `results` (required), an array of Item.
template <typename Item> struct TMDbSearchResults
{
    QList<Item> results;

    static TMDbSearchResults fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
using TMDbMovieSearchResponse = TMDbSearchResults<TMDbMovie>;
using TMDbTvSearchResponse = TMDbSearchResults<TMDbTv>;
