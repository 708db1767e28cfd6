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

// The mystery box's answers are not fixed by the service's documentation, so both records
// read leniently: known members when present (any scalar through its text form), and the
// whole object kept in `raw` for whatever a screen wants to show.
struct MysteryBoxItem
{
    std::optional<bool> success;
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QString> image;
    std::optional<QString> message;
    QJsonObject raw;

    static MysteryBoxItem fromJson(const QJsonObject &json);
    QJsonObject toJson() const { return raw; }
};

struct MysteryBoxHistoryResponse
{
    std::optional<bool> success;
    QList<MysteryBoxItem> items; // the first array among "data", "history", "items"; non-objects skipped
    QJsonObject raw;

    static MysteryBoxHistoryResponse fromJson(const QJsonObject &json);
    QJsonObject toJson() const { return raw; }
};
