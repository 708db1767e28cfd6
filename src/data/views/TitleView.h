#pragma once

#include "data/models/TitleRecords.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

// Whether a title is a movie or a series. QML: TitleKind.Movie, TitleKind.Series.
namespace TitleKind {
Q_NAMESPACE
QML_ELEMENT
enum Value { Movie, Series };
Q_ENUM_NS(Value)
} // namespace TitleKind

// One title as cards, rows and tiles show it, whichever kind it is: QML reads `title.name`,
// `title.year`, ... and never the service's own keys. Made only by of(), the one place that
// knows which record member feeds which field. Texts the record lacks read "", numbers -1.
// QML reads the id as a number (Qt 6.4's QML tools know no 64-bit integer; ids fit exactly).
struct TitleView
{
    Q_GADGET
    QML_VALUE_TYPE(titleView)
    Q_PROPERTY(double id READ idNumber CONSTANT)
    Q_PROPERTY(TitleKind::Value kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool isSeries READ isSeries CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString year MEMBER year CONSTANT)
    Q_PROPERTY(QString poster MEMBER poster CONSTANT)
    Q_PROPERTY(QString rating MEMBER rating CONSTANT)
    Q_PROPERTY(QString quality MEMBER quality CONSTANT)
    Q_PROPERTY(bool fourK READ fourK CONSTANT)
    Q_PROPERTY(QString language MEMBER language CONSTANT)
    Q_PROPERTY(bool hasHq MEMBER hasHq CONSTANT)
    Q_PROPERTY(QString hqName MEMBER hqName CONSTANT)
    Q_PROPERTY(int seasonNumber MEMBER seasonNumber CONSTANT)
    Q_PROPERTY(QString seasonLabel MEMBER seasonLabel CONSTANT)
    Q_PROPERTY(int episodeCount MEMBER episodeCount CONSTANT)
    Q_PROPERTY(QString translation MEMBER translation CONSTANT)
    Q_PROPERTY(QString genres MEMBER genres CONSTANT)
    Q_PROPERTY(QString oscarReason MEMBER oscarReason CONSTANT)

public:
    qint64 id = 0;
    TitleKind::Value kind = TitleKind::Movie;
    QString name;
    QString year;
    QString poster; // image URL
    QString rating; // movies: the IMDb rating text
    QString quality;
    QString language;
    bool hasHq = false; // movies: a high-quality copy exists
    QString hqName; // movies: that copy's label
    int seasonNumber = -1; // series
    QString seasonLabel; // series: "Season 3", "Complete", "Ongoing"; "" without a season
    int episodeCount = -1; // series
    QString translation; // series
    QString genres; // comma-separated, as the service lists them
    QString oscarReason; // movies: why it is in the Oscar list

    double idNumber() const { return double(id); }
    bool isSeries() const { return kind == TitleKind::Series; }
    // The quality names a 4K copy (in any letter case).
    bool fourK() const;

    static TitleView of(const Movie &movie);
    static TitleView of(const Series &series);

    bool operator==(const TitleView &) const = default;
};

// One episode of a series as the series screen lists it. Missing counts read 0, a missing
// file size "".
struct EpisodeView
{
    Q_GADGET
    QML_VALUE_TYPE(episodeView)
    Q_PROPERTY(double id READ idNumber CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(double viewCount READ viewCountNumber CONSTANT)
    Q_PROPERTY(double downloadCount READ downloadCountNumber CONSTANT)
    Q_PROPERTY(QString fileSize MEMBER fileSize CONSTANT)

public:
    qint64 id = 0;
    QString name;
    qint64 viewCount = 0;
    qint64 downloadCount = 0;
    QString fileSize;

    double idNumber() const { return double(id); }
    double viewCountNumber() const { return double(viewCount); }
    double downloadCountNumber() const { return double(downloadCount); }

    static EpisodeView of(const Episode &episode);

    bool operator==(const EpisodeView &) const = default;
};

// One person of a title's cast, as the movie database lists them; `photo` is "" without one.
struct CastMember
{
    Q_GADGET
    QML_VALUE_TYPE(castMember)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString character MEMBER character CONSTANT)
    Q_PROPERTY(QString photo MEMBER photo CONSTANT)

public:
    QString name;
    QString character;
    QString photo; // image URL

    bool operator==(const CastMember &) const = default;
};

// Everything a detail screen shows of one title: its card fields, then the counts, the file
// size, the audio label, the storyline and a series' episodes (EpisodeView values). Missing
// counts read 0; missing texts read "".
struct TitleDetailView
{
    Q_GADGET
    QML_VALUE_TYPE(titleDetailView)
    Q_PROPERTY(TitleView title MEMBER title CONSTANT)
    Q_PROPERTY(double viewCount READ viewCountNumber CONSTANT)
    Q_PROPERTY(double downloadCount READ downloadCountNumber CONSTANT)
    Q_PROPERTY(QString fileSize MEMBER fileSize CONSTANT)
    Q_PROPERTY(QString audio MEMBER audio CONSTANT)
    Q_PROPERTY(bool hasStoryline MEMBER hasStoryline CONSTANT)
    Q_PROPERTY(QString storyline MEMBER storyline CONSTANT)
    Q_PROPERTY(bool downloadable MEMBER downloadable CONSTANT)
    Q_PROPERTY(QVariantList episodes MEMBER episodes CONSTANT)

public:
    TitleView title;
    qint64 viewCount = 0; // movies
    qint64 downloadCount = 0; // movies
    QString fileSize; // movies, as display text
    QString audio; // movies: the audio label
    bool hasStoryline = false; // the service sent a synopsis (it may still be empty)
    QString storyline;
    bool downloadable = false; // series: the service allows its episodes to be downloaded
    QVariantList episodes; // series: EpisodeView values, when the answer embeds them

    double viewCountNumber() const { return double(viewCount); }
    double downloadCountNumber() const { return double(downloadCount); }

    static TitleDetailView of(const Movie &movie);
    static TitleDetailView of(const Series &series);

    bool operator==(const TitleDetailView &) const = default;
};

// The view of a title held as a service record (a map under the service's own keys, as QML
// tests write their fixtures), read by the record's own reader. A record that does not read
// gives an empty view of the kind.
//   PosterCard { title: TitleViews.fromRecord(modelData, false) }
class TitleViews : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static TitleView fromRecord(const QVariantMap &record, bool series);
};
