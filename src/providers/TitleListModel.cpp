/*
 * Decides when a list is watched and turns its items into role values for views. Changing active
 * and completing the component both go through rewatch(), which hands over to the subclass's
 * watchCurrent() or unwatch(). A role needs both a case in data() and an entry in roleNames() to
 * be readable by name from QML.
 */
#include "providers/TitleListModel.h"

namespace {

QString textOf(const std::optional<QString> &text)
{
    return text.value_or(QString());
}

// Both branches hold a qint64, so a delegate gets a number either way, and a real 0 stays distinct
// from a missing value.
QVariant numberOf(const std::optional<qint64> &number)
{
    return number ? QVariant(*number) : QVariant(qint64(-1));
}

} // namespace

TitleListModel::TitleListModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

void TitleListModel::setActive(bool active)
{
    if (active == m_active)
        return;
    // Stored before rewatch(), which reads it through shouldWatch(); listeners of activeChanged
    // then find the rows already switched.
    m_active = active;
    rewatch();
    emit activeChanged();
}

void TitleListModel::componentComplete()
{
    m_complete = true;
    rewatch();
}

// While QML is still setting properties shouldWatch() is false, so an early call ends in
// unwatch(), which changes nothing when no holder is held.
void TitleListModel::rewatch()
{
    if (shouldWatch())
        watchCurrent();
    else
        unwatch();
}

// Does not watch yet: QML assigns the category after construction, and watching here would ask for
// the All list first.
MovieList::MovieList(QObject *parent)
    : CategoryListModel(&moviesProvider, MovieCategory::All, parent)
{ }

MovieList::MovieList(MovieCategory::Value category, QObject *parent)
    : CategoryListModel(&moviesProvider, category, parent)
{
    // Both flags start true, so this watches at once. It belongs in this body because
    // watchCurrent() is virtual and needs the family and category already stored in the base.
    rewatch();
}

QVariant MovieRows::data(const QModelIndex &index, int role) const
{
    if (!hasRow(index))
        return {};
    const Movie &movie = itemAt(index.row());
    switch (role) {
    case TitleIdRole:
        return movie.id;
    case Qt::DisplayRole:
    case TitleRole:
        return movie.movietitle;
    case YearRole:
        return movie.movieyear;
    case ImageRole:
        return movie.image;
    case ImdbRole:
        return textOf(movie.imdb);
    case QualityRole:
        return textOf(movie.quality);
    case LanguageRole:
        return textOf(movie.language);
    case AvailableHqRole:
        return movie.availableHq;
    case HqNameRole:
        return textOf(movie.hqName);
    case OscarReasonRole:
        return textOf(movie.oscarReason);
    case RecordRole:
        return movie.toJson().toVariantMap();
    default:
        return {};
    }
}

// Replaces the default names, so the title is reached as "title"; Qt::DisplayRole still answers
// with it for C++ views.
QHash<int, QByteArray> MovieRows::roleNames() const
{
    return {
        { TitleIdRole, "titleId" },
        { TitleRole, "title" },
        { YearRole, "year" },
        { ImageRole, "image" },
        { ImdbRole, "imdb" },
        { QualityRole, "quality" },
        { LanguageRole, "language" },
        { AvailableHqRole, "availableHq" },
        { HqNameRole, "hqName" },
        { OscarReasonRole, "oscarReason" },
        { RecordRole, "record" },
    };
}

SeriesList::SeriesList(QObject *parent)
    : CategoryListModel(&seriesProvider, SeriesCategory::All, parent)
{ }

SeriesList::SeriesList(SeriesCategory::Value category, QObject *parent)
    : CategoryListModel(&seriesProvider, category, parent)
{
    rewatch();
}

// Role numbers are not shared with MovieRows: QualityRole is Qt::UserRole + 5 here but + 6 there,
// so code handling both kinds must go by role name.
QVariant SeriesRows::data(const QModelIndex &index, int role) const
{
    if (!hasRow(index))
        return {};
    const Series &series = itemAt(index.row());
    switch (role) {
    case TitleIdRole:
        return series.id;
    case Qt::DisplayRole:
    case TitleRole:
        return series.seriestitle;
    case YearRole:
        return series.seriesyear;
    case ImageRole:
        return series.image;
    case QualityRole:
        return textOf(series.quality);
    case LanguageRole:
        return textOf(series.language);
    case TranslateRole:
        return textOf(series.translate);
    case SeasonNumberRole:
        return numberOf(series.seasonnumber);
    case EpisodeNumberRole:
        return numberOf(series.episodenumber);
    case RecordRole:
        // The map is built anew on each read, so a delegate that needs one field is cheaper using
        // its own role.
        return series.toJson().toVariantMap();
    default:
        return {};
    }
}

QHash<int, QByteArray> SeriesRows::roleNames() const
{
    return {
        { TitleIdRole, "titleId" },
        { TitleRole, "title" },
        { YearRole, "year" },
        { ImageRole, "image" },
        { QualityRole, "quality" },
        { LanguageRole, "language" },
        { TranslateRole, "translate" },
        { SeasonNumberRole, "seasonNumber" },
        { EpisodeNumberRole, "episodeNumber" },
        { RecordRole, "record" },
    };
}
