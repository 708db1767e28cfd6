#pragma once

#include <QJsonObject>
#include <QString>
#include <optional>

// Football records: upcoming / live matches, the stream links of a live match, and the
// recordings of finished matches (replays and highlights). Reading rules as in TitleRecords.h.

struct FootballMatch
{
    qint64 id = 0;
    QString op; // first team (left)
    QString op2; // second team (right)
    QString flag; // first team's logo URL
    QString flag2; // second team's logo URL
    QString date; // dd-MM-yyyy
    QString time; // shown as it comes
    QString league;

    static FootballMatch fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

struct FootballLiveLink
{
    QString quality; // enciphered (decrypt)
    QString link; // enciphered (decrypt)
    bool success = false;

    static FootballLiveLink fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

// A finished match with a recording. Replays and highlights differ only in the JSON key of
// the stream ("stream" / "hstream").
struct FootballRecording
{
    qint64 id = 0;
    QString home;
    QString away;
    QString hflag;
    QString aflag;
    QString date; // dd-MM-yyyy, the sort key
    QString time;
    QString hscore;
    QString ascore;
    QString league;
    std::optional<QString> stream; // enciphered (decryptVela); empty or missing: no recording

    bool hasRecording() const { return stream && !stream->isEmpty(); }

protected:
    static FootballRecording read(const QJsonObject &json, const char *record, const char *streamKey);
    QJsonObject write(const char *streamKey) const;
};

struct FootballReplay : FootballRecording
{
    static FootballReplay fromJson(const QJsonObject &json) { return { read(json, "FootballReplay", "stream") }; }
    QJsonObject toJson() const { return write("stream"); }
};

struct FootballHighlight : FootballRecording
{
    static FootballHighlight fromJson(const QJsonObject &json)
    {
        return { read(json, "FootballHighlight", "hstream") };
    }
    QJsonObject toJson() const { return write("hstream"); }
};
