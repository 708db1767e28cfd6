#pragma once

#include "data/models/TitleRecords.h"
#include "util/ApiError.h"
#include "util/RequestHandle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>
#include <optional>

class ApiService;
class TokenStore;
class SignedInApi;
class SnackbarBus;
class Navigator;
class VlcLauncher;

// The road from a title's Watch or Download button to a player or a downloader, shared by
// the movie and series detail screens (declare one per screen: `PlayRoad { id: road }`).
//
// Play: playMovie / playEpisode fetch the stream links (with the stored token) and offer the
// servers present (serversOffered); chooseServer() checks that the link deciphers to a web
// address and offers the players (playersOffered); playInApp() opens the built-in player,
// playInVlc() hands the link to VLC. Download: downloadMovie / downloadEpisode fetch the
// download link and offer the downloaders (downloadersOffered); downloadInApp() opens the
// download manager with the link and a safe file name, downloadInBrowser() the browser.
//
// Links stay enciphered until the moment they are used and are deciphered again at every use;
// a deciphered link is never logged nor kept. One request runs at a time: a new fetch
// supersedes the one in flight (its answer is dropped, it opens nothing) and the busy mark
// moves to it. Every failure is a snackbar titled "အသိပေးချက်", except a missing sign-in:
// nothing is sent and signInRequired() lets the screen offer the login screen.
class PlayRoad : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Busy busy READ busy NOTIFY busyChanged)
    // The episode whose link or download link is being fetched, 0 when none.
    Q_PROPERTY(int busyEpisodeId READ busyEpisodeId NOTIFY busyChanged)
    // VLC is offered only once it has been found on this computer.
    Q_PROPERTY(bool vlcFound READ vlcFound NOTIFY vlcFoundChanged)
    // The title's poster, handed to the player for the desktop's "now playing".
    Q_PROPERTY(QString poster MEMBER m_poster NOTIFY posterChanged)

public:
    enum Busy { Idle, Link, HqLink, Download, HqDownload };
    Q_ENUM(Busy)

    static inline const QString kNoticeTitle = QStringLiteral("အသိပေးချက်");
    static inline const QString kMovieLinkMissing = QStringLiteral("Movie link ရယူ၍ မရသေးပါ။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။");
    static inline const QString kHqMovieLinkMissing = QStringLiteral("HQ Movie link ရယူ၍ မရသေးပါ။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။");
    static inline const QString kEpisodeLinkMissing = QStringLiteral("Episode link ရယူ၍ မရသေးပါ။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။");
    static inline const QString kDownloadLinkMissing
        = QStringLiteral("Download link ရယူ၍ မရသေးပါ။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။");
    static inline const QString kHqDownloadLinkMissing
        = QStringLiteral("HQ Download link ရယူ၍ မရသေးပါ။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။");
    static inline const QString kDecryptTitle = QStringLiteral("Decryption Error");
    static inline const QString kDecryptText = QStringLiteral("Failed to decrypt video link.");
    static inline const QString kVlcFailedText
        = QStringLiteral("VLC could not be started. Play it in Zentri Player instead.");

    explicit PlayRoad(QObject *parent = nullptr);
    PlayRoad(ApiService &api, TokenStore &tokens, SnackbarBus &snackbars, Navigator *navigator, QByteArray key,
        QObject *parent);
    ~PlayRoad() override;

    Busy busy() const { return m_busy; }
    int busyEpisodeId() const { return int(m_busyEpisodeId); }
    bool vlcFound() const { return m_vlcFound; }

    Q_INVOKABLE void playMovie(qint64 movieId, const QString &title, const QString &year, bool hq);
    // `title` is "<series title> - <episode name>".
    Q_INVOKABLE void playEpisode(qint64 seriesId, qint64 episodeId, const QString &title, const QString &year);
    Q_INVOKABLE void downloadMovie(qint64 movieId, bool hq);
    Q_INVOKABLE void downloadEpisode(qint64 episodeId);

    // `index`: the key of a choice of serversOffered.
    Q_INVOKABLE void chooseServer(int index);
    Q_INVOKABLE void playInApp();
    Q_INVOKABLE void playInVlc();
    Q_INVOKABLE void downloadInApp();
    Q_INVOKABLE void downloadInBrowser();
    // Ends the fetch in flight and forgets the links offered (the screen is going away).
    Q_INVOKABLE void cancel();

signals:
    void posterChanged();
    // ChoiceSheet choices: { key (index), title, image, trailingIcon }, one per link present.
    void serversOffered(const QVariantList &choices);
    void playersOffered();
    void downloadersOffered();
    // Nobody is signed in, so no link can be asked for.
    void signInRequired();
    void busyChanged();
    void vlcFoundChanged();

private:
    struct Play
    {
        bool episode = false;
        qint64 titleId = 0; // the movie, or the episode
        qint64 seriesId = 0;
        QString title;
        QString year;
        QString missingText;
    };

    void begin(Busy busy, qint64 episodeId);
    void end();
    void notice(const QString &message);
    // A fetch that failed: signed out asks for a sign-in, anything else is a notice.
    void noLink(const ApiError &error);
    void fetchLinks(Play play, std::function<RequestHandle(const SignedInApi &, ApiCallback<MovieLinkResponse>)> op);
    void fetchDownload(const QString &missingText, bool hqField,
        std::function<RequestHandle(const SignedInApi &, ApiCallback<MovieDownloadLinkResponse>)> op);
    void offerServers(const MovieLinkResponse &answer);
    // The deciphered web address of `enciphered`, or nothing after showing why not.
    std::optional<QString> usableLink(const QString &enciphered, const QString &missingText);

    QPointer<ApiService> m_api;
    QPointer<TokenStore> m_tokens;
    QPointer<SnackbarBus> m_snackbars;
    QPointer<Navigator> m_navigator;
    QByteArray m_key;
    VlcLauncher *m_vlc = nullptr;
    bool m_vlcFound = false;

    RequestHandle m_request;
    Busy m_busy = Idle;
    qint64 m_busyEpisodeId = 0;

    Play m_play;
    QStringList m_servers; // enciphered, in the order offered
    QString m_poster;
    QString m_chosen; // enciphered
    QString m_download; // enciphered
    QString m_downloadMissingText;
};
