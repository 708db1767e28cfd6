/*
 * Loads the episode list of one series and answers questions about it by episode id: name,
 * position, successor, and the deciphered link and title needed to switch to another episode.
 * Setting the series id does not load anything; fetch() does, and until it succeeds the lookups
 * work on the previous list, which is empty at first.
 */
#include "player/EpisodePlaylist.h"

#include "base/AppContext.h"
#include "base/Logging.h"
#include "config/DeploymentSettings.h"
#include "data/remote/ApiService.h"
#include "platform/SignedInApi.h"
#include "platform/TokenStore.h"
#include "util/Encrypter.h"

EpisodePlaylist::EpisodePlaylist(QObject *parent)
    : EpisodePlaylist(AppContext::exists() ? AppContext::instance().apiService() : nullptr,
        AppContext::exists() ? AppContext::instance().tokenStore() : nullptr,
        AppContext::exists() ? AppContext::instance().settings().playlistKey : QByteArray(), parent)
{ }

EpisodePlaylist::EpisodePlaylist(ApiService *api, TokenStore *tokens, QByteArray playlistKey, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_tokens(tokens)
    , m_playlistKey(std::move(playlistKey))
{ }

void EpisodePlaylist::setSeriesId(qint64 id)
{
    if (id == m_seriesId)
        return;
    m_seriesId = id;
    emit seriesIdChanged();
}

void EpisodePlaylist::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void EpisodePlaylist::fetch()
{
    if (m_loading)
        return;
    // Checked before loading is set: no callback would follow to clear it, and later fetches would
    // be turned away.
    if (!m_api || !m_tokens)
        return;
    setLoading(true);
    m_fetch = SignedInApi(*m_api, *m_tokens)
                  .getEpisodeMainServerList(m_seriesId, this, [this](ApiResult<QList<Episode>> result) {
                      // A failure, being signed out included, leaves the previous list in place
                      // and is only logged.
                      if (result) {
                          m_episodes = *result;
                          emit episodesChanged();
                      } else {
                          qCDebug(lcPlayer) << "episode list failed:" << result.error().toString();
                      }
                      // Cleared last, so a fetch() made from an episodesChanged handler is still
                      // ignored.
                      setLoading(false);
                  });
}

QList<EpisodeView> EpisodePlaylist::episodeViews() const
{
    QList<EpisodeView> views;
    views.reserve(m_episodes.size());
    for (const Episode &episode : m_episodes)
        views.append(EpisodeView::of(episode));
    return views;
}

// The pointer leads into m_episodes and must not be kept once the list may be replaced. With
// duplicate ids the first one wins.
const Episode *EpisodePlaylist::find(qint64 episodeId) const
{
    for (const Episode &episode : m_episodes) {
        if (episode.id == episodeId)
            return &episode;
    }
    return nullptr;
}

QString EpisodePlaylist::episodeName(qint64 episodeId) const
{
    const Episode *episode = find(episodeId);
    return episode ? episode->episodename : QString();
}

int EpisodePlaylist::episodeNumber(qint64 episodeId) const
{
    const Episode *episode = find(episodeId);
    // The distance from the start of the list gives the position counted from 1: the third element
    // is at offset 2 and yields 3. An unknown id yields 0.
    return episode ? int(episode - m_episodes.constData()) + 1 : 0;
}

QVariantMap EpisodePlaylist::prepareSwitch(qint64 episodeId, const QString &openedTitle, qint64 openedEpisodeId) const
{
    const Episode *episode = find(episodeId);
    if (!episode || !episode->stream || episode->stream->isEmpty())
        return { { QStringLiteral("ok"), false } };
    const DecryptResult link = Encrypter::decryptWithKey(*episode->stream, m_playlistKey);
    if (!link || link->isEmpty()) {
        qCDebug(lcPlayer) << "episode" << episodeId << "playlist does not decipher";
        return { { QStringLiteral("ok"), false } };
    }
    // The opened episode may be missing from the list; the empty name then makes seriesTitleOf()
    // fall back to the first separator.
    const Episode *opened = find(openedEpisodeId);
    const QString series = seriesTitleOf(openedTitle, opened ? opened->episodename : QString());
    return { { QStringLiteral("ok"), true }, { QStringLiteral("url"), *link },
        { QStringLiteral("title"), series + QStringLiteral(" - ") + episode->episodename } };
}

QString EpisodePlaylist::seriesTitleOf(const QString &openedTitle, const QString &openedEpisodeName)
{
    const QString suffix = QStringLiteral(" - ") + openedEpisodeName;
    // Removing the known episode name keeps separators inside the series title: "Show - Part 2 -
    // Pilot" with "Pilot" gives "Show - Part 2", where the fallback below would give only "Show".
    if (!openedEpisodeName.isEmpty() && openedTitle.endsWith(suffix))
        return openedTitle.chopped(suffix.size()).trimmed();
    const qsizetype separator = openedTitle.indexOf(QStringLiteral(" - "));
    return (separator >= 0 ? openedTitle.left(separator) : openedTitle).trimmed();
}

qint64 EpisodePlaylist::nextEpisodeId(qint64 currentId) const
{
    // "Next" means list order. The bound stops before the last element, so the last episode, an
    // unknown id and an empty list all give 0.
    for (qsizetype i = 0; i + 1 < m_episodes.size(); ++i) {
        if (m_episodes.at(i).id == currentId)
            return m_episodes.at(i + 1).id;
    }
    return 0;
}
