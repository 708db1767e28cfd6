#pragma once

#include "data/views/TitleView.h"
#include "state/KeyedFamily.h"
#include "state/SharedValue.h"

#include <QString>
#include <tuple>

// The title screens' shared entries, one holder per key, alive while a screen watches it:
//  - detail:   the title's TitleDetailView; an id of 0 or less
//              fails at once with "Invalid Movie ID" / "Invalid Series ID";
//  - related:  TitleView values; movies by their first genre, series by the series id;
//  - cast:     CastMember values from the movie database;
//  - recent episodes of a series: EpisodeView values (none without a stored token).
// Their loaders ask the services of AppContext.
struct CastKey
{
    QString title;
    QString year;
    bool operator<(const CastKey &other) const { return std::tie(title, year) < std::tie(other.title, other.year); }
};

using DetailHolder = SharedValue<TitleDetailView>;
using TitlesHolder = SharedValue<QList<TitleView>>;
using CastHolder = SharedValue<QList<CastMember>>;
using EpisodesHolder = SharedValue<QList<EpisodeView>>;

KeyedFamily<qint64, DetailHolder> &movieDetailFamily();
KeyedFamily<qint64, DetailHolder> &seriesDetailFamily();
KeyedFamily<QString, TitlesHolder> &relatedMoviesFamily(); // keyed by firstGenre()
KeyedFamily<qint64, TitlesHolder> &relatedSeriesFamily();
KeyedFamily<CastKey, CastHolder> &movieCastFamily();
KeyedFamily<CastKey, CastHolder> &seriesCastFamily();
KeyedFamily<qint64, EpisodesHolder> &recentEpisodesFamily();

namespace DetailTexts {
inline const QString kInvalidMovieId = QStringLiteral("Invalid Movie ID");
inline const QString kInvalidSeriesId = QStringLiteral("Invalid Series ID");
inline const QString kInvalidYear = QStringLiteral("Invalid movie year format.");
} // namespace DetailTexts

// The genre related movies are asked for: the text before the first ",", trimmed.
QString firstGenre(const QString &genres);
