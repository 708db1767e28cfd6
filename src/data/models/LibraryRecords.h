#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

// Records of the personal library, TV and movie requests. Reading rules as in TitleRecords.h
// unless a record says otherwise.

// One watch or download history entry. Read leniently: every member through its text form
// (numbers and texts both accepted), never failing on a wrong type.
struct HistoryItem
{
    QString title = QStringLiteral("Unknown");
    QString type; // "movie", "series" or "episode"; empty when absent
    std::optional<QString> quality; // "hq" marks a high-quality download
    std::optional<QString> contentQuality; // "content_quality"
    std::optional<QString> image;
    std::optional<qint64> id; // integer, truncated number or parsed text
    std::optional<qint64> season;
    std::optional<QString> episode;
    QString date; // "dd-MM-yyyy hh:mm a"; empty when absent

    static HistoryItem fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct HistoryPage
{
    QList<HistoryItem> data; // empty when absent
    qint64 currentPage = 1; // "current_page", 1 when absent
    qint64 lastPage = 1; // "last_page", 1 when absent
    qint64 total = 0; // 0 when absent

    static HistoryPage fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct TvChannel
{
    qint64 id = 0;
    QString channelname;
    QString poster;
    std::optional<QString> categories; // comma-separated theme words
    qint64 premium = 0;
    QString link; // enciphered (decrypt); a video id for "youtube" channels
    std::optional<QString> referer;
    std::optional<QString> type; // "youtube" or anything else

    static TvChannel fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct MovieRequest
{
    qint64 id = 0; // higher is newer
    std::optional<QString> username;
    std::optional<QString> userid;
    std::optional<QString> email;
    std::optional<QString> movieName; // "movie_name"
    std::optional<QString> movieYear; // "movie_year"
    std::optional<QString> movieLanguage; // "movie_language"
    std::optional<QString> createdAt; // "created_at", ISO 8601
    std::optional<QString> updatedAt; // "updated_at"
    std::optional<QString> status; // "pending", "done", "reject" (any letter case) or other
    std::optional<QString> reason;

    static MovieRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The mystery box (documented in docs/mystery-box.md). Read strictly like every record:
// a member of the wrong type or a required one missing fails the read.

// One prize as won. `image` is the prize's picture (http or https).
struct MysteryBoxPrize
{
    qint64 id = 0; // the win's number, higher is newer
    QString name;
    QString image;
    std::optional<QString> description;
    QString wonAt; // "won_at", ISO 8601 date-time (UTC)

    static MysteryBoxPrize fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The answer of opening the box: a prize (`success` true), or a refusal whose `message` says
// why (the day's opens are used up). `remaining` is how many opens are left today.
struct MysteryBoxItem
{
    bool success = false;
    QString message;
    std::optional<MysteryBoxPrize> prize; // required when success is true
    qint64 remaining = 0;

    static MysteryBoxItem fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// The account's prizes, newest first, and the opens left today.
struct MysteryBoxHistoryResponse
{
    bool success = false;
    QList<MysteryBoxPrize> data;
    qint64 remaining = 0;

    static MysteryBoxHistoryResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};
