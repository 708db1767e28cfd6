#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// The service's title records: movies, series, episodes, their paging envelopes, link and
// resume answers, the generic status answer, editor's collections and tutorial banners.
//
// Each record is an immutable value: fromJson() reads one decoded JSON object by the rules
// of util/JsonReader.h (throws JsonReadError; use readJson<T>() to avoid exceptions) and
// toJson() writes the same keys back (absent optionals as null). QML never sees a record: it
// reads the TitleView (data/views/TitleView.h) made from it.
// Members marked "enciphered" hold the envelope as received; decipher with Encrypter at use.

struct Movie
{
    qint64 id = 0;
    QString movietitle;
    QString movieyear;
    QString image;
    std::optional<QString> language;
    std::optional<QString> imdb;
    std::optional<QString> recommand;
    std::optional<QString> moviegenres;
    std::optional<QString> quality;
    std::optional<QString> review;
    std::optional<qint64> viewcount;
    std::optional<qint64> downloadcount;
    std::optional<QString> filesize;
    std::optional<QString> audio;
    std::optional<QString> oscarReason; // "oscar_reason"
    bool availableHq = false; // "available_hq", read leniently
    std::optional<QString> hqName; // "hq_name"

    static Movie fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct Episode
{
    qint64 id = 0;
    std::optional<qint64> serieId; // "serie_id"
    QString episodename;
    std::optional<qint64> viewcount;
    std::optional<QString> filesize;
    std::optional<qint64> downloadcount;
    std::optional<QString> stream; // enciphered playlist (decryptPlaylist)

    static Episode fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct Series
{
    qint64 id = 0;
    QString seriestitle;
    QString seriesyear;
    QString image;
    std::optional<qint64> seasonnumber;
    std::optional<QString> seriesgenres;
    std::optional<QString> review;
    std::optional<QString> language;
    std::optional<QString> quality;
    std::optional<QString> translate;
    std::optional<QString> download;
    std::optional<qint64> episodenumber;
    std::optional<QList<Episode>> episodes;

    static Series fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// One page of a paged list. More pages exist while currentPage < lastPage.
template <typename Item> struct PageEnvelope
{
    qint64 currentPage = 0; // "current_page", counted from 1
    QList<Item> data;
    qint64 lastPage = 0; // "last_page"
    qint64 total = 0;

    bool hasMorePages() const { return currentPage < lastPage; }
    static PageEnvelope fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
using MovieResponse = PageEnvelope<Movie>;
using SeriesResponse = PageEnvelope<Series>;

// Stream servers of a movie or an episode; each present server is one choice.
struct MovieLinkResponse
{
    bool success = false;
    std::optional<QString> vstream; // enciphered
    std::optional<QString> vbackup; // enciphered
    std::optional<QString> freemium; // enciphered
    std::optional<QString> downloadLink; // "download_link"
    std::optional<QString> hqServer1; // "hq_server1", enciphered
    std::optional<QString> hqServer2; // "hq_server2", enciphered
    std::optional<QString> hqServer3; // "hq_server3", enciphered

    static MovieLinkResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct MovieDownloadLinkResponse
{
    bool success = false; // missing or null reads as false
    std::optional<QString> vdownload2; // enciphered
    std::optional<QString> hqServer1; // "hq_server1", enciphered
    std::optional<QString> message;

    static MovieDownloadLinkResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct ResumeResponse
{
    bool success = false;
    qint64 message = 0; // the stored position in whole minutes (the key is named so)

    static ResumeResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct SimpleResponse
{
    bool success = false;
    QString message;

    static SimpleResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct EditorItem
{
    qint64 id = 0;
    qint64 editorId = 0; // "editor_id"
    std::optional<qint64> moviesId; // "movies_id"
    std::optional<qint64> seriesId; // "series_id"
    std::optional<Movie> movies;
    std::optional<Series> series;

    static EditorItem fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct EditorCollection
{
    qint64 id = 0;
    QString title;
    QList<EditorItem> tv;

    static EditorCollection fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TutorialBanner
{
    qint64 id = 0;
    QString images;
    QString title;
    QString link;

    static TutorialBanner fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The answer of getMediaByActor: one page of each of the actor's lists.
struct ActorMediaResponse
{
    MovieResponse movies;
    SeriesResponse series;

    static ActorMediaResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
