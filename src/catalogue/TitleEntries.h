#pragma once

#include "data/views/TitleView.h"
#include "state/SharedEntry.h"

// The title screens' shared entries, each with its own key (see SharedEntry for the state):
//
//   TitleDetail { id: detail; kind: TitleKind.Movie; titleId: root.movieId }
//   RelatedTitles { kind: TitleKind.Movie; genres: detail.detail.genres; leaveOut: root.movieId }
//   TitleCast { kind: TitleKind.Series; name: info.name; year: info.year }
//   RecentEpisodes { seriesId: root.seriesId }

// A title's detail (TitleDetailView); an id that is not a whole number above 0 fails with
// "Invalid Movie ID" / "Invalid Series ID".
class TitleDetail : public SharedEntry
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TitleKind::Value kind READ kind WRITE setKind NOTIFY keyChanged)
    Q_PROPERTY(double titleId READ titleIdNumber WRITE setTitleId NOTIFY keyChanged)
    Q_PROPERTY(TitleDetailView detail READ detail NOTIFY changed)

public:
    explicit TitleDetail(QObject *parent = nullptr)
        : SharedEntry(parent)
    { }

    TitleKind::Value kind() const { return m_kind; }
    void setKind(TitleKind::Value kind);
    qint64 titleId() const { return m_titleId; }
    double titleIdNumber() const { return double(m_titleId); }
    void setTitleId(double id);
    // An empty view before the answer.
    TitleDetailView detail() const;

private:
    std::shared_ptr<SharedValueBase> watchKey() const override;

    TitleKind::Value m_kind = TitleKind::Movie;
    qint64 m_titleId = 0;
};

// The titles related to one: movies by the first of their `genres`, series by `titleId`.
// `leaveOut` is a title id never shown (the screen's own, which the service lists among its
// relatives).
class RelatedTitles : public SharedEntry
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TitleKind::Value kind READ kind WRITE setKind NOTIFY keyChanged)
    Q_PROPERTY(double titleId READ titleIdNumber WRITE setTitleId NOTIFY keyChanged)
    Q_PROPERTY(QString genres READ genres WRITE setGenres NOTIFY keyChanged)
    Q_PROPERTY(double leaveOut READ leaveOutNumber WRITE setLeaveOut NOTIFY changed)
    Q_PROPERTY(QVariantList titles READ titlesForQml NOTIFY changed) // TitleView values

public:
    explicit RelatedTitles(QObject *parent = nullptr)
        : SharedEntry(parent)
    { }

    TitleKind::Value kind() const { return m_kind; }
    void setKind(TitleKind::Value kind);
    double titleIdNumber() const { return double(m_titleId); }
    void setTitleId(double id);
    QString genres() const { return m_genres; }
    void setGenres(const QString &genres);
    double leaveOutNumber() const { return double(m_leaveOut); }
    void setLeaveOut(double id);
    QList<TitleView> titles() const;
    QVariantList titlesForQml() const;

private:
    std::shared_ptr<SharedValueBase> watchKey() const override;

    TitleKind::Value m_kind = TitleKind::Movie;
    qint64 m_titleId = 0;
    QString m_genres;
    qint64 m_leaveOut = 0;
};

// A title's cast from the movie database, found by its name and year (a movie's year must be
// a whole number: "Invalid movie year format." otherwise).
class TitleCast : public SharedEntry
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TitleKind::Value kind READ kind WRITE setKind NOTIFY keyChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY keyChanged)
    Q_PROPERTY(QString year READ year WRITE setYear NOTIFY keyChanged)
    Q_PROPERTY(QVariantList people READ peopleForQml NOTIFY changed) // CastMember values

public:
    explicit TitleCast(QObject *parent = nullptr)
        : SharedEntry(parent)
    { }

    TitleKind::Value kind() const { return m_kind; }
    void setKind(TitleKind::Value kind);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString year() const { return m_year; }
    void setYear(const QString &year);
    QList<CastMember> people() const;
    QVariantList peopleForQml() const;

private:
    std::shared_ptr<SharedValueBase> watchKey() const override;

    TitleKind::Value m_kind = TitleKind::Movie;
    QString m_name;
    QString m_year;
};

// The episodes of a series the signed-in user watched lately (none when signed out).
class RecentEpisodes : public SharedEntry
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double seriesId READ seriesIdNumber WRITE setSeriesId NOTIFY keyChanged)
    Q_PROPERTY(QVariantList episodes READ episodesForQml NOTIFY changed) // EpisodeView values

public:
    explicit RecentEpisodes(QObject *parent = nullptr)
        : SharedEntry(parent)
    { }

    double seriesIdNumber() const { return double(m_seriesId); }
    void setSeriesId(double id);
    QVariantList episodesForQml() const;

private:
    std::shared_ptr<SharedValueBase> watchKey() const override;

    qint64 m_seriesId = 0;
};
