#pragma once

#include "providers/KeyedFamily.h"
#include "providers/SharedValue.h"

#include <QString>
#include <tuple>

// The title screens' shared entries, one holder per key, alive while a screen watches it:
//  - detail:   the title's TitleDetailView; an id of 0 or less
//              fails at once with "Invalid Movie ID" / "Invalid Series ID";
//  - related:  a list of TitleView values; movies by their first genre, series by the series id;
//  - cast:     a list of { name, character, photo } from the movie database;
//  - recent episodes of a series: a list of EpisodeView values (empty without a stored token).
// Their loaders ask the services of AppContext.
struct CastKey
{
    QString title;
    QString year;
    bool operator<(const CastKey &other) const { return std::tie(title, year) < std::tie(other.title, other.year); }
};

using IdFamily = KeyedFamily<qint64, SharedValue>;
using TextFamily = KeyedFamily<QString, SharedValue>;
using CastFamily = KeyedFamily<CastKey, SharedValue>;

IdFamily &movieDetailProvider();
IdFamily &seriesDetailProvider();
TextFamily &relatedMoviesProvider(); // keyed by firstGenre()
IdFamily &relatedSeriesProvider();
CastFamily &movieCastProvider();
CastFamily &seriesCastProvider();
IdFamily &recentEpisodesProvider();

namespace DetailTexts {
inline const QString kInvalidMovieId = QStringLiteral("Invalid Movie ID");
inline const QString kInvalidSeriesId = QStringLiteral("Invalid Series ID");
inline const QString kInvalidYear = QStringLiteral("Invalid movie year format.");
} // namespace DetailTexts

// The genre related movies are asked for: the text before the first ",", trimmed.
QString firstGenre(const QString &genres);
