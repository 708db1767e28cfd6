/*
 * Takes a movie or episode from a tap to a player or a download. For playing, the links are
 * fetched, the servers offered, one chosen by index and then opened in the app or in VLC; a
 * download has a single link and goes straight to the choice of downloader. Both use the same
 * request handle and busy state, so starting one replaces the other. The links are stored
 * enciphered, and usableLink() deciphers them at each use.
 */
#include "catalogue/PlayRoad.h"

#include "base/AppContext.h"
#include "config/DeploymentSettings.h"
#include "data/remote/ApiService.h"
#include "downloads/DownloadFileName.h"
#include "navigation/Navigator.h"
#include "platform/ExternalLinks.h"
#include "platform/SignedInApi.h"
#include "platform/TokenStore.h"
#include "platform/VlcLauncher.h"
#include "state/SnackbarBus.h"
#include "util/Encrypter.h"

#include <QUrl>

namespace {
const QString kServerImage = QStringLiteral("qrc:/assets/images/server.png");
} // namespace

PlayRoad::PlayRoad(QObject *parent)
    : PlayRoad(*AppContext::instance().apiService(), *AppContext::instance().tokenStore(),
        *AppContext::instance().snackbarBus(), AppContext::instance().navigator(),
        AppContext::instance().settings().decryptKey, parent)
{ }

PlayRoad::PlayRoad(
    ApiService &api, TokenStore &tokens, SnackbarBus &snackbars, Navigator *navigator, QByteArray key, QObject *parent)
    : QObject(parent)
    , m_api(&api)
    , m_tokens(&tokens)
    , m_snackbars(&snackbars)
    , m_navigator(navigator)
    , m_key(std::move(key))
    , m_vlc(new VlcLauncher(this))
{
    VlcLauncher::locate(this, [this](bool found) {
        m_vlcFound = found;
        emit vlcFoundChanged();
    });
    // Found but not startable (removed since, not executable): say so rather than nothing.
    connect(m_vlc, &VlcLauncher::failed, this, [this] { notice(kVlcFailedText); });
}

PlayRoad::~PlayRoad() = default;

// Movies pass 0 as the episode id. The matching end() comes from the answer, from noLink() or from
// cancel().
void PlayRoad::begin(Busy busy, qint64 episodeId)
{
    // A superseded fetch opens nothing: its answer never arrives once its handle is replaced.
    m_request.cancel();
    m_busy = busy;
    m_busyEpisodeId = episodeId;
    emit busyChanged();
}

void PlayRoad::end()
{
    // Repeated calls are harmless: cancel() on an idle object emits no busy signal.
    if (m_busy == Idle)
        return;
    m_busy = Idle;
    m_busyEpisodeId = 0;
    emit busyChanged();
}

void PlayRoad::notice(const QString &message)
{
    if (m_snackbars)
        m_snackbars->show(kNoticeTitle, message);
}

void PlayRoad::noLink(const ApiError &error)
{
    // The busy state ends first, so whoever handles the sign-in signal already finds this object
    // idle.
    end();
    if (SignedInApi::isSignedOut(error))
        emit signInRequired();
    else
        notice(friendlyApiError(error));
}

void PlayRoad::playMovie(qint64 movieId, const QString &title, const QString &year, bool hq)
{
    begin(hq ? HqLink : Link, 0);
    Play play { false, movieId, 0, title, year, hq ? kHqMovieLinkMissing : kMovieLinkMissing };
    fetchLinks(std::move(play), [this, movieId, hq](const SignedInApi &signedIn, auto done) {
        return hq ? signedIn.getMovieHqLink(movieId, this, std::move(done))
                  : signedIn.getMovieLink(movieId, this, std::move(done));
    });
}

void PlayRoad::playEpisode(qint64 seriesId, qint64 episodeId, const QString &title, const QString &year)
{
    begin(Link, episodeId);
    // For an episode the title id is the episode's and the series id stands beside it; for a movie
    // the series id is 0. playInApp() relies on this when it names the page's properties.
    Play play { true, episodeId, seriesId, title, year, kEpisodeLinkMissing };
    fetchLinks(std::move(play), [this, seriesId, episodeId](const SignedInApi &signedIn, auto done) {
        return signedIn.getEpisodeLink(seriesId, episodeId, this, std::move(done));
    });
}

void PlayRoad::fetchLinks(
    Play play, std::function<RequestHandle(const SignedInApi &, ApiCallback<MovieLinkResponse>)> op)
{
    // The caller has already called begin(), so leaving without a request must undo the busy
    // state.
    if (!m_api || !m_tokens)
        return end();
    // The SignedInApi is a temporary that is gone after this statement: `op` may use it to start
    // the request but must not keep a reference to it.
    m_request = op(SignedInApi(*m_api, *m_tokens), [this, play](ApiResult<MovieLinkResponse> result) {
        if (!result)
            return noLink(result.error());
        end();
        if (!result->success)
            return notice(play.missingText);
        // Stored before offerServers(), which reads the episode flag from it. Until a successful
        // answer arrives, the earlier title and its servers stay paired.
        m_play = play;
        offerServers(*result);
    });
}

void PlayRoad::offerServers(const MovieLinkResponse &answer)
{
    struct Row
    {
        // Refers into the answer, so a row is valid only during this call; the links that are kept
        // are copied into m_servers.
        const std::optional<QString> &link;
        const char *title;
        const char *icon;
    };
    // Episodes offer only the first three servers.
    const Row rows[]
        = { { answer.vstream, "Main Server", "arrow_forward" }, { answer.vbackup, "Back Server", "arrow_forward" },
              { answer.freemium, "Back Server 2", "arrow_forward" }, { answer.hqServer1, "HQ Server 1", "hd" },
              { answer.hqServer2, "HQ Server 2", "hd" }, { answer.hqServer3, "HQ Server 3", "hd" } };
    const int rowCount = m_play.episode ? 3 : 6;
    m_servers.clear();
    // Drops the earlier choice, so that a player cannot open the previous title's link under the
    // new title.
    m_chosen.clear();
    QVariantList choices;
    for (int i = 0; i < rowCount; ++i) {
        if (!rows[i].link)
            continue;
        // The key is the position in m_servers, not in the table: with only "Main Server" and "HQ
        // Server 1" present the keys are 0 and 1, although the rows are 0 and 3. chooseServer()
        // expects this key.
        choices.append(QVariantMap { { QStringLiteral("key"), int(m_servers.size()) },
            { QStringLiteral("title"), QString::fromLatin1(rows[i].title) }, { QStringLiteral("image"), kServerImage },
            { QStringLiteral("trailingIcon"), QString::fromLatin1(rows[i].icon) } });
        m_servers.append(*rows[i].link);
    }
    emit serversOffered(choices);
}

// Returns the plain link, or nothing after a message has been shown, so callers can simply stop.
// Text that cannot be deciphered has its own message; an empty or unusable link shows
// `missingText`.
std::optional<QString> PlayRoad::usableLink(const QString &enciphered, const QString &missingText)
{
    const DecryptResult plain = Encrypter::decryptWithKey(enciphered, m_key);
    if (!plain) {
        if (m_snackbars)
            m_snackbars->show(kDecryptTitle, kDecryptText);
        return std::nullopt;
    }
    const QString link = plain->trimmed();
    if (link.isEmpty()) {
        notice(missingText);
        return std::nullopt;
    }
    const QUrl url(link, QUrl::StrictMode);
    if (!url.isValid() || !ExternalLinks::isWebLink(url) || url.host().isEmpty()) {
        notice(missingText);
        return std::nullopt;
    }
    return link;
}

void PlayRoad::chooseServer(int index)
{
    // A choice made from an old list, for example after cancel() emptied the servers, is ignored.
    if (index < 0 || index >= m_servers.size())
        return;
    m_chosen = m_servers.at(index);
    // Checked now so that a link that cannot be played opens no sheet; deciphered again at use.
    if (usableLink(m_chosen, m_play.missingText))
        emit playersOffered();
    else
        m_chosen.clear();
}

void PlayRoad::playInApp()
{
    if (m_chosen.isEmpty())
        return;
    const std::optional<QString> link = usableLink(m_chosen, m_play.missingText);
    // A missing link has already been reported by usableLink(); a missing navigator ends the call
    // silently.
    if (!link || !m_navigator)
        return;
    QVariantMap properties { { QStringLiteral("videoUrl"), *link }, { QStringLiteral("movieTitle"), m_play.title },
        { QStringLiteral("movieYear"), m_play.year }, { QStringLiteral("posterUrl"), m_poster } };
    // The two player pages take different ids: an episode needs its own and its series' id, a
    // movie only its own.
    if (m_play.episode) {
        properties.insert(QStringLiteral("episodeId"), m_play.titleId);
        properties.insert(QStringLiteral("seriesId"), m_play.seriesId);
    } else {
        properties.insert(QStringLiteral("movieId"), m_play.titleId);
    }
    m_navigator->pushNamed(
        m_play.episode ? QStringLiteral("/episode-player") : QStringLiteral("/movie-player"), properties);
}

void PlayRoad::playInVlc()
{
    if (m_chosen.isEmpty())
        return;
    // A failure to start VLC is not handled here; it comes back through the failed signal
    // connected in the constructor.
    if (const std::optional<QString> link = usableLink(m_chosen, m_play.missingText))
        m_vlc->openInMacVLC(*link);
}

void PlayRoad::downloadMovie(qint64 movieId, bool hq)
{
    begin(hq ? HqDownload : Download, 0);
    // The `hq` flag goes along because the two kinds of answer carry their link in different
    // fields.
    fetchDownload(hq ? kHqDownloadLinkMissing : kDownloadLinkMissing, hq,
        [this, movieId, hq](const SignedInApi &signedIn, auto done) {
            return hq ? signedIn.getMovieHqDownloadLink(movieId, this, std::move(done))
                      : signedIn.getMovieDownloadLink(movieId, this, std::move(done));
        });
}

void PlayRoad::downloadEpisode(qint64 episodeId)
{
    begin(Download, episodeId);
    fetchDownload(kDownloadLinkMissing, false, [this, episodeId](const SignedInApi &signedIn, auto done) {
        return signedIn.getEpisodeDownloadLink(episodeId, this, std::move(done));
    });
}

void PlayRoad::fetchDownload(const QString &missingText, bool hqField,
    std::function<RequestHandle(const SignedInApi &, ApiCallback<MovieDownloadLinkResponse>)> op)
{
    if (!m_api || !m_tokens)
        return end();
    m_request
        = op(SignedInApi(*m_api, *m_tokens), [this, missingText, hqField](ApiResult<MovieDownloadLinkResponse> result) {
              if (!result)
                  return noLink(result.error());
              end();
              // A reference is enough here, since `result` belongs to this callback and lives
              // until it returns.
              const std::optional<QString> &link = hqField ? result->hqServer1 : result->vdownload2;
              if (!result->success || !link) {
                  // The service's own message is preferred; one that is absent or only blanks
                  // gives way to the fixed text.
                  const QString message = result->message.value_or(QString());
                  return notice(message.trimmed().isEmpty() ? missingText : message);
              }
              // Kept enciphered with its own message text, apart from m_play, so a download does
              // not disturb a server choice still open. The check below keeps the downloader
              // choice from opening for an unusable link.
              m_download = *link;
              m_downloadMissingText = missingText;
              if (usableLink(m_download, missingText))
                  emit downloadersOffered();
              else
                  m_download.clear();
          });
}

void PlayRoad::downloadInApp()
{
    if (m_download.isEmpty() || !m_navigator)
        return;
    const std::optional<QString> link = usableLink(m_download, m_downloadMissingText);
    if (!link)
        return;
    // The file name is derived from the deciphered link, so it can be worked out only at this
    // point.
    m_navigator->pushNamed(QStringLiteral("/download-manager"),
        QVariantMap {
            { QStringLiteral("url"), *link }, { QStringLiteral("filename"), DownloadFileName::fromLink(*link) } });
}

void PlayRoad::downloadInBrowser()
{
    if (m_download.isEmpty())
        return;
    if (const std::optional<QString> link = usableLink(m_download, m_downloadMissingText))
        ExternalLinks::openInBrowser(*link);
}

void PlayRoad::cancel()
{
    // The request is cancelled first so that no late answer can offer servers again. m_play and
    // the download's message text may stay: they are used only with a stored link, and all of
    // those are cleared here.
    m_request.cancel();
    end();
    m_servers.clear();
    m_chosen.clear();
    m_download.clear();
}
