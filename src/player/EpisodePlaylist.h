#pragma once

#include "data/models/TitleRecords.h"
#include "data/views/TitleView.h"
#include "util/RequestHandle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

class ApiService;
class TokenStore;

// The episode list of the series being played (getEpisodeMainServerList, with the signed-in
// user's stored token), and what an episode switch needs: the deciphered playlist link and
// the title to show. A failed list fetch is silent: the list stays as it was.
class EpisodePlaylist : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // QML numbers are doubles: whole ids stay exact up to 2^53 (and qmllint of Qt 6.4 knows no
    // 64-bit integer type).
    Q_PROPERTY(double seriesId READ seriesIdNumber WRITE setSeriesIdNumber NOTIFY seriesIdChanged)
    // One map per episode: id, episodename.
    Q_PROPERTY(QList<EpisodeView> episodes READ episodeViews NOTIFY episodesChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)

public:
    explicit EpisodePlaylist(QObject *parent = nullptr);
    EpisodePlaylist(ApiService *api, TokenStore *tokens, QByteArray playlistKey, QObject *parent);

    qint64 seriesId() const { return m_seriesId; }

    double seriesIdNumber() const { return double(m_seriesId); }

    void setSeriesIdNumber(double id) { setSeriesId(qint64(id)); }
    void setSeriesId(qint64 id);
    const QList<Episode> &episodes() const { return m_episodes; }
    bool loading() const { return m_loading; }

    Q_INVOKABLE void fetch();

    // The episode after `currentId` in the list's order; 0 after the last one or when
    // `currentId` is not in the list.
    Q_INVOKABLE qint64 nextEpisodeId(qint64 currentId) const;

    // For the episode `episodeId` of the list: {ok: true, url, title} with the deciphered
    // link and "<series title> - <episode name>", or {ok: false} when it has no stream or
    // the stream does not decipher. `openedTitle` / `openedEpisodeId` are what the screen
    // was opened with ("<series title> - <episode name>").
    Q_INVOKABLE QVariantMap prepareSwitch(qint64 episodeId, const QString &openedTitle, qint64 openedEpisodeId) const;

    // The episode's name and its place in the list (1 = first); empty and 0 when not listed.
    Q_INVOKABLE QString episodeName(qint64 episodeId) const;
    Q_INVOKABLE int episodeNumber(qint64 episodeId) const;
    // seriesTitleOf() for the title the screen was opened with.
    Q_INVOKABLE QString seriesTitle(const QString &openedTitle, qint64 openedEpisodeId) const
    {
        return seriesTitleOf(openedTitle, episodeName(openedEpisodeId));
    }

    // The series part of "<series title> - <episode name>". When the opened episode's name is
    // known the suffix " - <name>" is removed, so a series title holding "-" stays whole;
    // otherwise the text before the first " - ".
    static QString seriesTitleOf(const QString &openedTitle, const QString &openedEpisodeName);

signals:
    void seriesIdChanged();
    void episodesChanged();
    void loadingChanged();

private:
    QList<EpisodeView> episodeViews() const;
    const Episode *find(qint64 episodeId) const;
    void setLoading(bool loading);

    QPointer<ApiService> m_api;
    QPointer<TokenStore> m_tokens;
    QByteArray m_playlistKey;
    qint64 m_seriesId = 0;
    RequestHandle m_fetch;
    QList<Episode> m_episodes;
    bool m_loading = false;
};
