/*
 * Flattens service records, many of whose members are optional, into plain values for QML. The
 * detail views build their card part with TitleView::of and add the rest themselves, so a card and
 * a detail screen read the shared fields through one mapping. fromRecord turns a map into JSON,
 * lets readJson make the typed record and then takes the same path.
 */
#include "data/views/TitleView.h"

#include "util/JsonReader.h"
#include "util/Season.h"

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

} // namespace

bool TitleView::fourK() const
{
    return quality.contains(QLatin1String("4k"), Qt::CaseInsensitive);
}

TitleView TitleView::of(const Movie &movie)
{
    TitleView view;
    view.id = movie.id;
    view.kind = TitleKind::Movie;
    view.name = movie.movietitle;
    view.year = movie.movieyear;
    view.poster = movie.image;
    view.rating = textOf(movie.imdb);
    view.quality = textOf(movie.quality);
    view.language = textOf(movie.language);
    view.hasHq = movie.availableHq;
    view.hqName = textOf(movie.hqName);
    view.genres = textOf(movie.moviegenres);
    view.oscarReason = textOf(movie.oscarReason);
    return view;
}

TitleView TitleView::of(const Series &series)
{
    TitleView view;
    view.id = series.id;
    view.kind = TitleKind::Series;
    view.name = series.seriestitle;
    view.year = series.seriesyear;
    view.poster = series.image;
    view.quality = textOf(series.quality);
    view.language = textOf(series.language);
    view.seasonNumber = int(series.seasonnumber.value_or(-1));
    // The label is taken from the optional itself, so the -1 used for a missing season is not
    // passed to getSeriesSeason.
    view.seasonLabel = series.seasonnumber ? getSeriesSeason(*series.seasonnumber) : QString();
    view.episodeCount = int(series.episodenumber.value_or(-1));
    view.translation = textOf(series.translate);
    view.genres = textOf(series.seriesgenres);
    return view;
}

EpisodeView EpisodeView::of(const Episode &episode)
{
    EpisodeView view;
    view.id = episode.id;
    view.name = episode.episodename;
    view.viewCount = episode.viewcount.value_or(0);
    view.downloadCount = episode.downloadcount.value_or(0);
    view.fileSize = textOf(episode.filesize);
    return view;
}

TitleDetailView TitleDetailView::of(const Movie &movie)
{
    TitleDetailView detail;
    detail.title = TitleView::of(movie);
    detail.viewCount = movie.viewcount.value_or(0);
    detail.downloadCount = movie.downloadcount.value_or(0);
    detail.fileSize = textOf(movie.filesize);
    detail.audio = textOf(movie.audio);
    // Kept apart from the text because textOf gives an empty string both for a missing review and
    // for an empty one.
    detail.hasStoryline = movie.review.has_value();
    detail.storyline = textOf(movie.review);
    return detail;
}

TitleDetailView TitleDetailView::of(const Series &series)
{
    TitleDetailView detail;
    detail.title = TitleView::of(series);
    detail.hasStoryline = series.review.has_value();
    detail.storyline = textOf(series.review);
    // A case-sensitive substring test: "yes" anywhere in the text allows downloads, while "Yes" or
    // a missing value does not.
    detail.downloadable = textOf(series.download).contains(QLatin1String("yes"));
    for (const Episode &episode : series.episodes.value_or(QList<Episode>()))
        detail.episodes.append(QVariant::fromValue(EpisodeView::of(episode)));
    return detail;
}

TitleView TitleViews::fromRecord(const QVariantMap &record, bool series)
{
    const QJsonObject json = QJsonObject::fromVariantMap(record);
    if (series) {
        if (const std::optional<Series> read = readJson<Series>(json))
            return TitleView::of(*read);
    } else if (const std::optional<Movie> read = readJson<Movie>(json)) {
        return TitleView::of(*read);
    }
    TitleView empty;
    // The default kind is Movie, so a series that failed to read must have its kind set here for
    // isSeries() to answer true.
    empty.kind = series ? TitleKind::Series : TitleKind::Movie;
    return empty;
}
