/*
 * Runs play and download requests against a scripted local server and watches what comes out:
 * choices offered, snackbars shown, screens pushed. For playback, a request fetches the links, the
 * road offers servers, the chosen link is deciphered and checked, and only then are players
 * offered and a screen opened; downloads go from the deciphered link straight to the downloaders.
 * Links in the answers are enciphered with the key from the context's settings, the same one the
 * road gets. Server, context and clients serve the whole run, so init() puts the token back and
 * clears the request log, and cases that open a screen pop it again. Spies are attached before the
 * action they watch, since earlier signals are lost to them.
 */
#include "app/ApplicationContext.h"
#include "catalogue/PlayRoad.h"
#include "catalogue/TitleSummary.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "downloads/DownloadFileName.h"
#include "navigation/Navigator.h"
#include "state/SnackbarBus.h"
#include "support/FixtureServer.h"
#include "support/OpenSslCipher.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The title screens' actions over real HTTP: the road from Watch / Download to a player or a
// downloader with every way it can fail, the AI summary, and the download file name.
class TestTitleActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void linkAnswers_data();
    void linkAnswers();
    void chosenServer_data();
    void chosenServer();
    void episodeOffersOnlyTheFirstThreeServers();
    void vlcIsOfferedOnlyWhenFoundAndAFailedStartIsShown();
    void newerFetchSupersedesTheOneInFlight();
    void cancelledRoadOpensNothing();
    void downloadAnswers_data();
    void downloadAnswers();
    void downloadFileName_data();
    void downloadFileName();
    void summary();

private:
    std::unique_ptr<FixtureServer> m_service;
    std::unique_ptr<ApplicationContext> m_context;
    // A client separate from the context's own, so a spy on it counts only the requests of the
    // road or summary under test.
    std::unique_ptr<HttpClient> m_http;
    std::unique_ptr<ApiService> m_api;

    QByteArray key() const { return m_context->settings().decryptKey; }
    // The service's envelope of a link (the plain text is a quoted string).
    QString enciphered(const QString &link) const
    {
        return OpenSslCipher::envelope("s:" + QByteArray::number(link.size()) + ":\"" + link.toUtf8() + "\";", key());
    }
    // Each call builds a fresh, parentless road that the caller owns. It borrows the shared
    // services, so it has to be gone before cleanupTestCase(); the cases hold it in a local and
    // declare their spies on it afterwards, so that the spies go first.
    std::unique_ptr<PlayRoad> road()
    {
        return std::make_unique<PlayRoad>(
            *m_api, *m_context->tokenStore(), *m_context->snackbarBus(), m_context->navigator(), key(), nullptr);
    }
    QList<QVariantList> snackbarsOf(const QSignalSpy &spy) const
    {
        QList<QVariantList> list;
        for (const auto &call : spy)
            list << call;
        return list;
    }
};

void TestTitleActions::initTestCase()
{
    TestEnvironment::isolate();
    m_service = std::make_unique<FixtureServer>();
    // The data functions run after this one, so they can already use the context's key to encipher
    // their links.
    m_context = std::make_unique<ApplicationContext>(
        TestEnvironment::settings(m_service->url(QStringLiteral("/api")).toString()));
    m_http = std::make_unique<HttpClient>(m_service->url(QStringLiteral("/api")));
    m_api = std::make_unique<ApiService>(*m_http, m_service->url());
    // Stops the run early if enciphering yields nothing; the link cases would otherwise fail, or
    // pass, for the wrong reason.
    QVERIFY(!enciphered(QStringLiteral("http://x/a")).isEmpty());
}

void TestTitleActions::cleanupTestCase()
{
    // Users go before what they use: the service before its client, and the server last, after
    // everything that sends to it.
    m_api.reset();
    m_http.reset();
    m_context.reset();
    m_service.reset();
}

void TestTitleActions::init()
{
    // Written anew each time because the row without a token removes it from the shared store.
    TokenStoreSync::write(*m_context->tokenStore(), QStringLiteral("tok"));
    m_service->clearRequests();
}

void TestTitleActions::linkAnswers_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("hq");
    QTest::addColumn<bool>("token");
    QTest::addColumn<QStringList>("tiles"); // offered servers; empty with a message: none offered
    QTest::addColumn<QString>("message");

    const QString e = enciphered(QStringLiteral("http://127.0.0.1/a.mp4"));
    // The tiles follow the road's own order, not that of the body, where the HQ link comes first
    // and its tile last. Three fields give three tiles although one link is empty: a field that is
    // present counts as a server, an absent one does not.
    QTest::newRow("servers in order")
        << QStringLiteral(R"({"success":true,"hq_server1":"%1","vstream":"%1","freemium":""})").arg(e).toUtf8() << 200
        << false << true << QStringList { "Main Server", "Back Server 2", "HQ Server 1" } << QString();
    // Success without any link field is no error here: the offer is made with an empty list and no
    // snackbar appears.
    QTest::newRow("no links at all") << QByteArray(R"({"success":true})") << 200 << false << true << QStringList()
                                     << QString();
    QTest::newRow("success false") << QByteArray(R"({"success":false})") << 200 << false << true << QStringList()
                                   << PlayRoad::kMovieLinkMissing;
    // The HQ request has its own text for the same answer, so the road must remember which kind it
    // asked for.
    QTest::newRow("hq success false") << QByteArray(R"({"success":false})") << 200 << true << true << QStringList()
                                      << PlayRoad::kHqMovieLinkMissing;
    // The expected text is built from the same status and body, so the row checks that the error
    // is turned into its friendly form and does not repeat the wording.
    QTest::newRow("server error") << QByteArray(R"({"message":"down"})") << 500 << false << true << QStringList()
                                  << friendlyApiError(ApiError::badResponse(500, R"({"message":"down"})"));
    // A guest is asked to sign in rather than shown the token's absence.
    QTest::newRow("no token") << QByteArray(R"({"success":true})") << 200 << false << false << QStringList()
                              << QString();
}

// Each row ends in exactly one of three ways: a sign-in request, an offer of servers or one
// snackbar. The counts of the other two are compared with zero too, so a road that does two things
// at once fails.
void TestTitleActions::linkAnswers()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(bool, hq);
    QFETCH(bool, token);
    QFETCH(QStringList, tiles);
    QFETCH(QString, message);
    // Has to happen before playMovie(), which needs the token for its request.
    if (!token)
        TokenStoreSync::remove(*m_context->tokenStore());
    m_service->answer(
        hq ? QStringLiteral("/api/get/movie/hq/link") : QStringLiteral("/api/get/movie/link"), body, status);

    auto r = road();
    QSignalSpy offered(r.get(), &PlayRoad::serversOffered);
    QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
    QSignalSpy signIn(r.get(), &PlayRoad::signInRequired);
    r->playMovie(5, QStringLiteral("Five"), QStringLiteral("2020"), hq);
    // The busy state is set within the call itself and tells the HQ fetch from the ordinary one,
    // so it can be compared without waiting.
    QCOMPARE(r->busy(), hq ? PlayRoad::HqLink : PlayRoad::Link);
    QTRY_COMPARE(r->busy(), PlayRoad::Idle);

    QCOMPARE(signIn.count(), token ? 0 : 1);
    if (!token) {
        QCOMPARE(offered.count(), 0);
        QCOMPARE(snackbars.count(), 0);
    } else if (message.isEmpty()) {
        QCOMPARE(offered.count(), 1);
        // An offer is a list of maps; only the titles are compared here, while the "key" entry is
        // what chooseServer() takes.
        QStringList titles;
        for (const QVariant &choice : offered.first().first().toList())
            titles << choice.toMap().value(QStringLiteral("title")).toString();
        QCOMPARE(titles, tiles);
        QCOMPARE(snackbars.count(), 0);
        // The stored token "tok" must travel as a bearer token, which shows that the road read it
        // from the store.
        QCOMPARE(m_service->lastRequest().header(QStringLiteral("authorization")), QStringLiteral("Bearer tok"));
    } else {
        QCOMPARE(offered.count(), 0);
        QCOMPARE(snackbars.count(), 1);
        QCOMPARE(snackbars.first().at(0).toString(), PlayRoad::kNoticeTitle);
        QCOMPARE(snackbars.first().at(1).toString(), message);
    }
    // Without a token the road stops before the network: the sign-in request comes with nothing
    // sent.
    if (!token)
        QCOMPARE(m_service->requestCount(), 0);
}

void TestTitleActions::chosenServer_data()
{
    QTest::addColumn<QString>("link"); // enciphered as the server sends it
    QTest::addColumn<QString>("snackbarTitle"); // empty: the players are offered
    QTest::addColumn<QString>("snackbarText");

    QTest::newRow("web link") << enciphered(QStringLiteral("https://cdn.test/m.mp4?t=1")) << QString() << QString();
    // Text that was never enciphered, text that is no envelope and an envelope made with another
    // key all lead to the same notice, so the user sees one explanation for a link that cannot be
    // read.
    QTest::newRow("not enciphered") << QStringLiteral("https://cdn.test/m.mp4") << PlayRoad::kDecryptTitle
                                    << PlayRoad::kDecryptText;
    QTest::newRow("garbage") << QStringLiteral("eyJpdiI6ICJ4In0.") << PlayRoad::kDecryptTitle << PlayRoad::kDecryptText;
    QTest::newRow("wrong key") << OpenSslCipher::envelope("\"https://cdn.test/a\"", QByteArray(32, 'k'))
                               << PlayRoad::kDecryptTitle << PlayRoad::kDecryptText;
    // This one deciphers well but holds nothing, so it is reported as a missing link and not as a
    // deciphering failure.
    QTest::newRow("empty text") << enciphered(QString()) << PlayRoad::kNoticeTitle << PlayRoad::kMovieLinkMissing;
    // Deciphering is not enough: a file or script address is refused like a missing link, so
    // neither reaches a player.
    QTest::newRow("not a web link") << enciphered(QStringLiteral("file:///etc/passwd")) << PlayRoad::kNoticeTitle
                                    << PlayRoad::kMovieLinkMissing;
    QTest::newRow("script") << enciphered(QStringLiteral("javascript:alert(1)")) << PlayRoad::kNoticeTitle
                            << PlayRoad::kMovieLinkMissing;
}

void TestTitleActions::chosenServer()
{
    QFETCH(QString, link);
    QFETCH(QString, snackbarTitle);
    QFETCH(QString, snackbarText);
    // `vbackup` is the only link in the answer, so the first choice offered is the one under test.
    m_service->answer(QStringLiteral("/api/get/movie/link"),
        QJsonDocument(QJsonObject { { "success", true }, { "vbackup", link } }).toJson());
    auto r = road();
    QSignalSpy offered(r.get(), &PlayRoad::serversOffered);
    QSignalSpy players(r.get(), &PlayRoad::playersOffered);
    QSignalSpy pushes(m_context->navigator(), &Navigator::pushRequested);
    QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
    r->playMovie(8, QStringLiteral("Eight"), QStringLiteral("2008"), false);
    QTRY_COMPARE(offered.count(), 1);
    // Uses the key carried by the offer instead of a position, since a key names the server
    // whatever tiles are left out. The outcome is compared right away, so choosing has to finish
    // within the call.
    r->chooseServer(offered.first().first().toList().first().toMap().value(QStringLiteral("key")).toInt());

    if (snackbarTitle.isEmpty()) {
        QCOMPARE(players.count(), 1);
        QCOMPARE(snackbars.count(), 0);
        // The road has kept title, year and id since playMovie() and hands them to the player with
        // the link. The "?t=1" of the link must survive deciphering and checking unchanged.
        r->playInApp();
        QCOMPARE(pushes.count(), 1);
        QCOMPARE(pushes.first().at(0).toString(), QStringLiteral("MoviePlayerScreen"));
        const QVariantMap properties = pushes.first().at(1).toMap();
        QCOMPARE(properties.value("videoUrl").toString(), QStringLiteral("https://cdn.test/m.mp4?t=1"));
        QCOMPARE(properties.value("movieTitle").toString(), QStringLiteral("Eight"));
        QCOMPARE(properties.value("movieYear").toString(), QStringLiteral("2008"));
        QCOMPARE(properties.value("movieId").toLongLong(), qint64(8));
        // The navigator is shared by all cases, so a pushed screen is taken off again before the
        // next one runs.
        m_context->navigator()->pop();
    } else {
        QCOMPARE(players.count(), 0);
        QCOMPARE(snackbars.count(), 1);
        QCOMPARE(snackbars.first().at(0).toString(), snackbarTitle);
        QCOMPARE(snackbars.first().at(1).toString(), snackbarText);
        // A refused link must not stay behind as the chosen one, so asking for the player now
        // opens nothing.
        r->playInApp(); // nothing was chosen
        QCOMPARE(pushes.count(), 0);
    }
}

// VLC is looked for once per home folder; where it is missing the road never offers it, and a
// VLC that is found but cannot start is reported instead of nothing happening.
void TestTitleActions::vlcIsOfferedOnlyWhenFoundAndAFailedStartIsShown()
{
    // These places lie outside the home folder, so pointing HOME elsewhere could not hide a VLC
    // that is installed there.
    if (QFileInfo::exists(QStringLiteral("/Applications/VLC.app/Contents/MacOS/VLC"))
        || !QStandardPaths::findExecutable(QStringLiteral("vlc")).isEmpty())
        QSKIP("VLC is installed on this machine");
    // Kept so that the changed variable can be put back at the end; it belongs to the whole
    // process, and later cases would see it.
    const QByteArray home = qgetenv("HOME");
    QTemporaryDir homes;
    qputenv("HOME", QFile::encodeName(homes.filePath(QStringLiteral("without"))));
    auto without = road();
    QSignalSpy withoutFound(without.get(), &PlayRoad::vlcFoundChanged);
    // The signal comes even though nothing was found: it marks the end of the search, not its
    // success. The spy is attached after construction, so the result has to arrive later than
    // that.
    QTRY_COMPARE(withoutFound.count(), 1);
    QVERIFY(!without->vlcFound());

    // A VLC that is there but not executable.
    const QString bundle = homes.filePath(QStringLiteral("with/Applications/VLC.app/Contents/MacOS"));
    QVERIFY(QDir().mkpath(bundle));
    // Opening for writing creates an empty file without execute permission, which is enough to be
    // found but not to be started.
    QFile vlc(bundle + QStringLiteral("/VLC"));
    QVERIFY(vlc.open(QIODevice::WriteOnly));
    vlc.close();
    qputenv("HOME", QFile::encodeName(homes.filePath(QStringLiteral("with"))));
    auto with = road();
    // A new road is needed because the first one made its search under the other home folder.
    QTRY_VERIFY(with->vlcFound());

    m_service->answer(QStringLiteral("/api/get/movie/link"),
        QJsonDocument(QJsonObject { { "success", true }, { "vstream", enciphered("https://cdn.test/m.mp4") } })
            .toJson());
    QSignalSpy offered(with.get(), &PlayRoad::serversOffered);
    QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
    with->playMovie(8, QStringLiteral("Eight"), QStringLiteral("2008"), false);
    QTRY_COMPARE(offered.count(), 1);
    // 0 is the key of the `vstream` server, the only link in this answer.
    with->chooseServer(0);
    with->playInVlc();
    // Waits for the notice, as a failed start may be reported after playInVlc() has returned.
    QTRY_COMPARE(snackbars.count(), 1);
    QCOMPARE(snackbars.first().at(1).toString(), PlayRoad::kVlcFailedText);
    qputenv("HOME", home);
}

void TestTitleActions::episodeOffersOnlyTheFirstThreeServers()
{
    const QString e = enciphered(QStringLiteral("http://127.0.0.1/e.m3u8"));
    // Both links are filled in, but an episode leaves the HQ server out: one choice remains, where
    // a movie would offer two.
    m_service->answer(QStringLiteral("/api/get/episode/link"),
        QStringLiteral(R"({"success":true,"vstream":"%1","hq_server1":"%1"})").arg(e).toUtf8());
    auto r = road();
    QSignalSpy offered(r.get(), &PlayRoad::serversOffered);
    QSignalSpy pushes(m_context->navigator(), &Navigator::pushRequested);
    r->playEpisode(3, 44, QStringLiteral("Show - Ep 1"), QStringLiteral("2019"));
    // Names the episode being fetched, so a list can mark that one row; it is 0 again once the
    // servers are offered.
    QCOMPARE(r->busyEpisodeId(), 44);
    QTRY_COMPARE(offered.count(), 1);
    QCOMPARE(r->busyEpisodeId(), 0);
    QCOMPARE(offered.first().first().toList().size(), 1);
    // The ids are sent as form fields in the request body, not in the address.
    const QUrlQuery form = m_service->lastRequest().form();
    QCOMPARE(form.queryItemValue("serie_id"), QStringLiteral("3"));
    QCOMPARE(form.queryItemValue("episode_id"), QStringLiteral("44"));

    r->chooseServer(0);
    r->playInApp();
    QCOMPARE(pushes.count(), 1);
    // Episodes open their own screen and carry the series id next to the episode id, 3 and 44
    // here, where a movie has a single id.
    QCOMPARE(pushes.first().at(0).toString(), QStringLiteral("EpisodePlayerScreen"));
    QCOMPARE(pushes.first().at(1).toMap().value("seriesId").toLongLong(), qint64(3));
    QCOMPARE(pushes.first().at(1).toMap().value("episodeId").toLongLong(), qint64(44));
    m_context->navigator()->pop();
}

void TestTitleActions::newerFetchSupersedesTheOneInFlight()
{
    const QString e = enciphered(QStringLiteral("http://127.0.0.1/e.m3u8"));
    FixtureServer::Answer slow(200, QStringLiteral(R"({"success":true,"vstream":"%1"})").arg(e).toUtf8());
    // Both requests get this delay, so the second one starts while the first is still unanswered.
    slow.silenceMs = 400;
    m_service->answer(QStringLiteral("/api/get/episode/link"), slow);
    auto r = road();
    QSignalSpy offered(r.get(), &PlayRoad::serversOffered);
    QSignalSpy busy(r.get(), &PlayRoad::busyChanged);
    QSignalSpy ended(m_http.get(), &HttpClient::requestEnded);

    r->playEpisode(3, 1, QStringLiteral("Show - Ep 1"), QStringLiteral("2019"));
    // Makes sure that the first request is really under way; otherwise the second call might
    // replace one that was never sent.
    QTRY_COMPARE(m_service->requestCount(), 1);
    r->playEpisode(3, 2, QStringLiteral("Show - Ep 2"), QStringLiteral("2019"));
    QCOMPARE(r->busyEpisodeId(), 2); // the mark moved
    QTRY_COMPARE(offered.count(), 1);
    // Both requests must have ended before the offers are counted again, or a late offer from the
    // first could be missed.
    QTRY_COMPARE(ended.count(), 2);
    QCOMPARE(offered.count(), 1); // the first answer opened nothing
    QCOMPARE(r->busy(), PlayRoad::Idle);
    r->chooseServer(0);
    QSignalSpy pushes(m_context->navigator(), &Navigator::pushRequested);
    r->playInApp();
    // Both answers hold the same link, so the title is what tells them apart. An episode's title
    // travels under "movieTitle" as well.
    QCOMPARE(pushes.first().at(1).toMap().value("movieTitle").toString(), QStringLiteral("Show - Ep 2"));
    m_context->navigator()->pop();
}

void TestTitleActions::cancelledRoadOpensNothing()
{
    FixtureServer::Answer slow(200, R"({"success":true})");
    slow.silenceMs = 200;
    m_service->answer(QStringLiteral("/api/get/movie/link"), slow);
    auto r = road();
    QSignalSpy offered(r.get(), &PlayRoad::serversOffered);
    QSignalSpy ended(m_http.get(), &HttpClient::requestEnded);
    r->playMovie(5, QStringLiteral("Five"), QStringLiteral("2020"), false);
    QTRY_COMPARE(m_service->requestCount(), 1);
    r->cancel();
    QCOMPARE(r->busy(), PlayRoad::Idle);
    // A cancelled request still reports its end, so this waits for the real close and not for a
    // fixed time.
    QTRY_COMPARE(ended.count(), 1);
    // Longer than the 200 ms the answer is held back, so an offer that slipped past the
    // cancellation would have shown.
    QTest::qWait(300);
    QCOMPARE(offered.count(), 0);
}

void TestTitleActions::downloadAnswers_data()
{
    QTest::addColumn<bool>("hq");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message"); // empty: the downloaders are offered
    QTest::addColumn<QString>("fileName");

    // The percent signs are part of the link on purpose: the file name has to come out decoded
    // while the address stays as it is.
    const QString link = enciphered(QStringLiteral("http://127.0.0.1/media/download/My%20Movie%20(2020).mp4"));
    QTest::newRow("normal") << false << QStringLiteral(R"({"success":true,"vdownload2":"%1"})").arg(link).toUtf8()
                            << QString() << QStringLiteral("My Movie (2020).mp4");
    // An HQ download is read from `hq_server1`, an ordinary one from `vdownload2`. The next row
    // gives an HQ request only the ordinary field, and that must count as missing instead of being
    // used as a fallback.
    QTest::newRow("hq reads its own field")
        << true << QStringLiteral(R"({"success":true,"hq_server1":"%1"})").arg(link).toUtf8() << QString()
        << QStringLiteral("My Movie (2020).mp4");
    QTest::newRow("hq without its field")
        << true << QStringLiteral(R"({"success":true,"vdownload2":"%1"})").arg(link).toUtf8()
        << PlayRoad::kHqDownloadLinkMissing << QString();
    // A message from the service is shown word for word; without one, the road falls back to its
    // own text.
    QTest::newRow("service message") << false << QByteArray(R"({"success":false,"message":"Not yet."})")
                                     << QStringLiteral("Not yet.") << QString();
    QTest::newRow("no message") << false << QByteArray(R"({"success":false})") << PlayRoad::kDownloadLinkMissing
                                << QString();
    QTest::newRow("undecipherable") << false << QByteArray(R"({"success":true,"vdownload2":"plain"})")
                                    << PlayRoad::kDecryptText << QString();
}

// Unlike playback there is no server to choose: a link that deciphers leads straight to the offer
// of downloaders, anything else to one snackbar.
void TestTitleActions::downloadAnswers()
{
    QFETCH(bool, hq);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(QString, fileName);
    m_service->answer(
        hq ? QStringLiteral("/api/get/movie/hq/download/link") : QStringLiteral("/api/get/movie/download/link"), body);
    auto r = road();
    QSignalSpy offered(r.get(), &PlayRoad::downloadersOffered);
    QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
    QSignalSpy routes(m_context->navigator(), &Navigator::pushRequested);
    r->downloadMovie(9, hq);
    QCOMPARE(r->busy(), hq ? PlayRoad::HqDownload : PlayRoad::Download);
    QTRY_COMPARE(r->busy(), PlayRoad::Idle);
    if (message.isEmpty()) {
        QCOMPARE(offered.count(), 1);
        r->downloadInApp();
        // The route is known even before its screen exists; the host reports a missing file.
        QCOMPARE(routes.count(), 1);
        const QVariantMap properties = routes.first().at(1).toMap();
        QCOMPARE(properties.value("filename").toString(), fileName);
        // Compared in its encoded form: decoding "%20" here as in the file name would change the
        // address that is requested.
        QCOMPARE(properties.value("url").toString(),
            QStringLiteral("http://127.0.0.1/media/download/My%20Movie%20(2020).mp4"));
        m_context->navigator()->pop();
    } else {
        QCOMPARE(offered.count(), 0);
        QCOMPARE(snackbars.count(), 1);
        QCOMPARE(snackbars.first().at(1).toString(), message);
    }
}

// The name is the last segment of the path, split off before decoding and cleaned after it.
// Separators and control characters become "_", leading dots are dropped, and "download" stands in
// when nothing is left.
void TestTitleActions::downloadFileName_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("name");
    // The query after the file name is not part of the name.
    QTest::newRow("plain") << "https://h/x/Movie.mp4?sig=1"
                           << "Movie.mp4";
    QTest::newRow("percent-decoded") << "https://h/x/My%20Movie%20(2020).mp4"
                                     << "My Movie (2020).mp4";
    QTest::newRow("burmese") << "https://h/x/%E1%80%9F%E1%80%AC.mp4"
                             << "ဟာ.mp4";
    // Decoded, the segment reads "../../etc/passwd". Its slashes turn it into ".._.._etc_passwd",
    // and without the leading dots "_.._etc_passwd" is left. Splitting after decoding would have
    // given "passwd".
    QTest::newRow("encoded slash") << "https://h/x/..%2F..%2Fetc%2Fpasswd"
                                   << "_.._etc_passwd"; // one name in the folder: no separator
    // A backslash separates folders on Windows, so it is replaced like a slash; dots inside the
    // name may stay.
    QTest::newRow("backslash") << "https://h/x/a%5C..%5Cb.mp4"
                               << "a_.._b.mp4";
    // Only dots, so dropping the leading ones leaves nothing and the fallback name is used.
    QTest::newRow("dot dot") << "https://h/x/%2E%2E"
                             << "download";
    QTest::newRow("hidden") << "https://h/x/.bashrc"
                            << "bashrc";
    QTest::newRow("no segment") << "https://h/"
                                << "download";
    // "%0A" is a line break, which is replaced and not removed, so the letters on either side stay
    // apart.
    QTest::newRow("control") << "https://h/a%0Ab.mp4"
                             << "a_b.mp4";
}

void TestTitleActions::downloadFileName()
{
    QFETCH(QString, link);
    QFETCH(QString, name);
    QCOMPARE(DownloadFileName::fromLink(link), name);
}

void TestTitleActions::summary()
{
    const QString path = QStringLiteral("/api/gemini/v2/movie-summary");
    // Built once and used for three fetches in a row, so each part also shows that the one before
    // left it ready for another.
    TitleSummary summary(*m_api, *m_context->tokenStore(), *m_context->snackbarBus(), nullptr);
    QSignalSpy ready(&summary, &TitleSummary::ready);
    QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);

    FixtureServer::Answer slow(200, R"({"summary":"**Plot**"})");
    // Keeps the first fetch open long enough for the second call to meet a busy object. That call
    // is dropped, not queued: one request and one result follow.
    slow.silenceMs = 100;
    m_service->answer(path, slow);
    summary.fetchMovie(QStringLiteral("Dune"), QStringLiteral("2021"));
    summary.fetchMovie(QStringLiteral("Dune"), QStringLiteral("2021")); // ignored while busy
    QVERIFY(summary.busy());
    QTRY_COMPARE(ready.count(), 1);
    QCOMPARE(ready.first().at(0).toString(), QStringLiteral("**Plot**"));
    QCOMPARE(m_service->requestCount(), 1);
    const QJsonObject body = QJsonDocument::fromJson(m_service->lastRequest().body).object();
    // The prompt is all that is sent; title and year are worked into its opening words and not
    // passed as fields of their own.
    QCOMPARE(body.keys(), QStringList { "prompt" });
    QVERIFY(body.value("prompt").toString().startsWith(QStringLiteral("Dune (2021) Movie ကို")));

    // An answer without a summary is no failure: the result signal still comes, with a stand-by
    // text to show.
    m_service->answer(path, R"({})");
    summary.fetchSeries(QStringLiteral("Show"), QStringLiteral("2019"));
    QTRY_COMPARE(ready.count(), 2);
    QCOMPARE(ready.last().at(0).toString(), TitleSummary::kNoSummary);
    QCOMPARE(ready.last().at(1).toBool(), false);

    m_service->answer(path, R"({"message":"x"})", 500);
    summary.fetchMovie(QStringLiteral("Dune"), QStringLiteral("2021"));
    // A failed request goes to the snackbar instead of the result signal, placed at the bottom,
    // and busy has to be released so that the user can try again.
    QTRY_COMPARE(snackbars.count(), 1);
    QVERIFY(snackbars.first().at(1).toString().startsWith(QStringLiteral("Error fetching summary: ")));
    QCOMPARE(snackbars.first().at(2).toMap().value("position").toString(), QStringLiteral("bottom"));
    QVERIFY(!summary.busy());
}

QTEST_MAIN(TestTitleActions)
#include "tst_title_actions.moc"
