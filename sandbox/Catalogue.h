#pragma once

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class FieldCipher;

// Where the sandbox's own servers answer, as the client must reach them (bound ports).
struct Origins
{
    QString service; // http://127.0.0.1:<port>
    QString api; // service + API path
    QString replay;
    QString tmdb;
};

struct CatalogueMovie
{
    int id = 0;
    QString title, year, genres, language, quality, imdb, recommand, review, filesize, audio, oscarReason, hqName;
    QString country; // list slug: english, korea, ...
    QJsonValue availableHq; // as sent: 1, true, 0, false, null or undefined (absent)
    bool hq = false; // an HQ copy exists
    bool recommended = false;
    bool linksAvailable = true; // some titles have no stream yet
    bool serversListed = true; // some answer success without naming a single server
    bool downloadAvailable = true;
    bool knownToMovieDatabase = true;
    qint64 views = -1, downloads = -1; // -1: member left out
    QList<int> cast; // actor ids
};

struct CatalogueEpisode
{
    int id = 0;
    int seriesId = 0;
    QString name, filesize;
    qint64 views = 0, downloads = 0;
};

struct CatalogueSeries
{
    int id = 0;
    QString title, year, genres, review, language, quality, translate, download, country;
    int seasonNumber = 1;
    bool newEpisodes = false;
    bool knownToMovieDatabase = true;
    QList<int> episodeIds;
    QList<int> cast;
};

struct CatalogueActor
{
    int id = 0; // movie database person id
    QString name;
    bool hasPicture = true;
};

struct FootballFixture
{
    int id = 0;
    QString home, away, league, date, time;
    int links = 0; // live servers open (0: none yet)
};

struct FootballRecording
{
    int id = 0;
    QString home, away, league, date, time, homeScore, awayScore;
    enum class Stream { Present, Missing, Empty, Null } stream = Stream::Present;
};

struct TvChannelEntry
{
    int id = 0;
    QString name;
    QJsonValue categories; // string or null
    int premium = 0;
    QString type; // "" (member null), "hls" or "youtube"
    QJsonValue referer;
};

enum class TitleKind { Movie, Series };

// The deterministic catalogue: every title, person, match and channel the sandbox knows,
// generated once from a seed and never changed afterwards (safe to read from any thread).
class Catalogue
{
public:
    static constexpr int kPageSize = 20;

    explicit Catalogue(quint32 seed, int movieCount = 2400);

    const QList<CatalogueMovie> &movies() const { return m_movies; }
    const QList<CatalogueSeries> &series() const { return m_series; }
    const CatalogueMovie *movie(int id) const;
    const CatalogueSeries *seriesById(int id) const;
    const CatalogueEpisode *episode(int id) const;
    const QList<CatalogueActor> &actors() const { return m_actors; }
    const CatalogueActor *actor(int id) const;
    const QList<FootballFixture> &fixtures() const { return m_fixtures; }
    const QList<FootballRecording> &replays() const { return m_replays; }
    const QList<FootballRecording> &highlights() const { return m_highlights; }
    const QList<TvChannelEntry> &channels() const { return m_channels; }
    QList<int> oscarMovies() const { return m_oscar; }

    // Ids of a paged list by its path word (movies: all, 4k, hq, ..., custom-audio; series:
    // all, new_episodes, ...). False when the word is unknown.
    bool category(TitleKind kind, const QString &word, QList<int> &ids) const;
    // Every title, in the order of the period's (made-up) popularity.
    QList<int> popular(TitleKind kind, const QString &period) const;
    // Titles whose name contains `query`, newest first.
    QList<int> search(TitleKind kind, const QString &query) const;
    QList<int> relatedMovies(const QString &genre) const;
    QList<int> relatedSeries(int seriesId) const;
    QList<int> moviesWithActor(int actorId) const;
    QList<int> seriesWithActor(int actorId) const;
    const CatalogueActor *actorByName(const QString &name) const;
    QString character(int titleId, int actorId) const;

    // Wire shapes (JSON members exactly as the client reads them).
    QJsonObject movieJson(const CatalogueMovie &m, const Origins &o) const;
    QJsonObject seriesJson(const CatalogueSeries &s, const Origins &o, const FieldCipher *playlist) const;
    QJsonObject episodeJson(const CatalogueEpisode &e, const Origins &o, const FieldCipher &playlist) const;
    QJsonArray moviesJson(const QList<int> &ids, const Origins &o) const;
    QJsonArray seriesListJson(const QList<int> &ids, const Origins &o) const;
    // A paged envelope (current_page, data, last_page, total) of `ids` for `page`.
    QJsonObject moviePage(const QList<int> &ids, int page, const Origins &o, int pageSize = kPageSize) const;
    QJsonObject seriesPage(const QList<int> &ids, int page, const Origins &o, int pageSize = kPageSize) const;
    QJsonObject page(TitleKind kind, const QList<int> &ids, int page, const Origins &o) const;
    QJsonArray list(TitleKind kind, const QList<int> &ids, const Origins &o) const;
    QJsonArray tutorialsJson(const Origins &o) const;
    QJsonArray editorCollectionsJson(const Origins &o) const;

    static QString downloadName(const CatalogueMovie &m);
    static QString downloadName(const CatalogueSeries &s, const CatalogueEpisode &e);

private:
    void makePeople(quint32 seed);
    void makeMovies(quint32 seed, int count);
    void makeSeries(quint32 seed);
    void makeFootball(quint32 seed);
    void makeChannels();

    QList<CatalogueMovie> m_movies;
    QList<CatalogueSeries> m_series;
    QList<CatalogueEpisode> m_episodes;
    QList<CatalogueActor> m_actors;
    QList<FootballFixture> m_fixtures;
    QList<FootballRecording> m_replays;
    QList<FootballRecording> m_highlights;
    QList<TvChannelEntry> m_channels;
    QList<int> m_oscar;
    QHash<int, qsizetype> m_movieIndex, m_seriesIndex, m_episodeIndex, m_actorIndex;
    QHash<QString, QList<int>> m_movieCategories, m_seriesCategories;
};

// Slices `ids` into the page `page` (counted from 1).
QList<int> pageSlice(const QList<int> &ids, int page, int pageSize);
int lastPage(qsizetype total, int pageSize);
// True when the comma-separated `list` holds `word` (any case).
bool containsWord(const QString &list, const QString &word);
