/*
 * Checks the helpers around playback: the VLC hand-off, the protocol limit for network links,
 * series titles, the episode list, positions of downloaded files and track labels. The
 * table-driven tests call one helper per row. The episode list tests send real HTTP requests to
 * the shared FixtureServer, so each sets the answer it needs before fetching. The VLC tests change
 * HOME for the whole process, and cleanupTestCase() puts the old value back.
 */
#include "PlayerFixture.h"
#include "app/ApplicationContext.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "platform/Preferences.h"
#include "platform/VlcLauncher.h"
#include "player/DownloadResumeStore.h"
#include "player/EpisodePlaylist.h"
#include "player/MediaRequest.h"
#include "player/TrackLabels.h"
#include "support/OpenSslCipher.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

// The small pieces around playback: the VLC hand-off, the HLS test, the episode list and
// what an episode switch needs.
class TestPlayerHelpers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void replaceDomain_data();
    void replaceDomain();
    void vlcFromTheUsersApplicationsFolderGetsOneArgument();
    void vlcMissingFailsQuietly();
    void networkLinksFollowOnlyNetworkProtocols_data();
    void networkLinksFollowOnlyNetworkProtocols();
    void seriesTitle_data();
    void seriesTitle();
    void episodeListAndSwitch();
    void episodeListFailureKeepsTheList();
    void downloadedFilesRememberTheirOwnPositions();
    void trackLabels_data();
    void trackLabels();
    void repeatedTrackLabelsAreToldApart();

private:
    // Shared by the tests: it holds the made-up home folder, the VLC script's output and the
    // positions file.
    QTemporaryDir m_dir;
    std::unique_ptr<ApplicationContext> m_context;
    std::unique_ptr<FixtureServer> m_service;
    QByteArray m_originalHome;
};

void TestPlayerHelpers::initTestCase()
{
    TestEnvironment::isolate();
    m_context = std::make_unique<ApplicationContext>(TestEnvironment::settings());
    m_service = std::make_unique<FixtureServer>();
    // Read before the VLC tests overwrite it.
    m_originalHome = qgetenv("HOME");
}

void TestPlayerHelpers::cleanupTestCase()
{
    qputenv("HOME", m_originalHome);
    m_service.reset();
    m_context.reset();
}

void TestPlayerHelpers::replaceDomain_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << "https://cdn.example.com/movies/a.mp4?token=x"
                           << "https://vlc.local/movies/a.mp4?token=x";
    // Only the host may change. Replacing the text wherever it occurs would also alter the path.
    QTest::newRow("host again in path") << "https://cdn.example.com/cdn.example.com/a.mp4"
                                        << "https://vlc.local/cdn.example.com/a.mp4";
    QTest::newRow("port kept") << "http://cdn.example.com:8080/a.m3u8"
                               << "http://vlc.local:8080/a.m3u8";
    // Here the host's text appears first as the user name, so replacing the first match would
    // change the wrong part.
    QTest::newRow("user info kept") << "http://cdn.example.com@cdn.example.com/a.mp4"
                                    << "http://cdn.example.com@vlc.local/a.mp4";
    // Decoding the link and encoding it again could turn %2F into a plain slash and change the
    // query's value.
    QTest::newRow("encoding kept") << "https://cdn.example.com/a%20b.mp4?sig=a%2Fb"
                                   << "https://vlc.local/a%20b.mp4?sig=a%2Fb";
    // Without a host there is nothing to replace, so no link comes back; the test compares that as
    // an empty string.
    QTest::newRow("no host") << "not a link" << QString();
    QTest::newRow("relative") << "/movies/a.mp4" << QString();
}

void TestPlayerHelpers::replaceDomain()
{
    QFETCH(QString, link);
    QFETCH(QString, expected);
    QCOMPARE(VlcLauncher::replaceDomain(link, QStringLiteral("vlc.local")).value_or(QString()), expected);
}

void TestPlayerHelpers::vlcFromTheUsersApplicationsFolderGetsOneArgument()
{
    if (QFileInfo::exists(QStringLiteral("/Applications/VLC.app/Contents/MacOS/VLC")))
        QSKIP("a system-wide VLC would be chosen first");
    const QString home = m_dir.filePath(QStringLiteral("home"));
    // Same layout as an installed application bundle, but below the made-up home folder.
    const QString bundle = home + QStringLiteral("/Applications/VLC.app/Contents/MacOS");
    QVERIFY(QDir().mkpath(bundle));
    const QString argsFile = m_dir.filePath(QStringLiteral("args.txt"));
    QFile script(bundle + QStringLiteral("/VLC"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Stands in for VLC: writes the number of arguments on the first line, then each argument on a
    // line of its own.
    script.write("#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" + argsFile.toUtf8() + "'\n");
    // Closed before it is run: the text has to be on disk, and Linux refuses to execute a file
    // that is still open for writing.
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
    // openInMacVLC() takes no folder, so the environment has to lead it to this home.
    qputenv("HOME", home.toUtf8());

    QCOMPARE(VlcLauncher::findVlc(home), bundle + QStringLiteral("/VLC"));

    // Shell syntax in the link stays inert: the link is one argument, no shell runs it.
    const QString link = QStringLiteral("https://cdn.example.com/a.mp4?x=1;touch%20pwned&y=$(id)");
    VlcLauncher launcher;
    QSignalSpy finished(&launcher, &VlcLauncher::finished);
    launcher.openInMacVLC(link);
    // The output file is complete only once the script has ended.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 10'000);
    QFile args(argsFile);
    QVERIFY(args.open(QIODevice::ReadOnly));
    const QString expected = VlcLauncher::replaceDomain(link, m_context->settings().vlcStreamingHost).value();
    // A count of 1 followed by the whole link. Had the link been split or run by a shell, the
    // count or the text would differ.
    QCOMPARE(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList { QStringLiteral("1"), expected }));
    // The expected link came from replaceDomain() itself, so this checks separately that the host
    // really was replaced.
    QVERIFY(
        expected.startsWith(QStringLiteral("https://") + m_context->settings().vlcStreamingHost + QLatin1Char('/')));
}

void TestPlayerHelpers::vlcMissingFailsQuietly()
{
    if (!QStandardPaths::findExecutable(QStringLiteral("vlc")).isEmpty())
        QSKIP("vlc is installed on this machine");
    // This folder is never created, so no application can be found below it.
    qputenv("HOME", m_dir.filePath(QStringLiteral("nobody")).toUtf8());
    VlcLauncher launcher;
    QSignalSpy failed(&launcher, &VlcLauncher::failed);
    launcher.openInMacVLC(QStringLiteral("https://cdn.example.com/a.mp4"));
    // Compared without waiting: the signal has to be emitted before openInMacVLC() returns.
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("VLC Player not found"));
    launcher.openInMacVLC(QStringLiteral("no link at all"));
    QCOMPARE(failed.size(), 2);
}

void TestPlayerHelpers::networkLinksFollowOnlyNetworkProtocols_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("networkOnly");
    QTest::newRow("m3u8") << "https://live.example.com/a/index.m3u8" << true;
    // QUrl turns the scheme into lower case, so "HTTP" counts as a network link like "http".
    QTest::newRow("upper-case scheme") << "HTTP://live.example.com/a/INDEX.M3U8" << true;
    QTest::newRow("mp4") << "http://cdn.example.com/a.mp4" << true;
    QTest::newRow("local file") << "file:///tmp/a.mp4" << false;
}

void TestPlayerHelpers::networkLinksFollowOnlyNetworkProtocols()
{
    QFETCH(QString, link);
    QFETCH(bool, networkOnly);
    MediaRequest request;
    request.url = QUrl(link);
    QCOMPARE(request.networkOnly(), networkOnly);
    QVERIFY(!QByteArray(MediaRequest::kNetworkProtocols).split(',').contains("file"));
}

void TestPlayerHelpers::seriesTitle_data()
{
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("openedEpisode");
    QTest::addColumn<QString>("series");
    QTest::newRow("plain") << "Moon River - Episode 1"
                           << "Episode 1"
                           << "Moon River";
    // A hyphen without spaces around it does not separate series and episode.
    QTest::newRow("hyphen in series") << "Spider-Man - Episode 1"
                                      << "Episode 1"
                                      << "Spider-Man";
    // The known episode name shows where the series title ends. Cutting at the first " - " would
    // leave just "Love".
    QTest::newRow("spaced hyphen in series") << "Love - Again - Episode 1"
                                             << "Episode 1"
                                             << "Love - Again";
    // Without an episode name, the separator alone has to show where the series title ends.
    QTest::newRow("episode unknown") << "Moon River - Ep 2"
                                     << ""
                                     << "Moon River";
    QTest::newRow("no separator") << "Moon River"
                                  << ""
                                  << "Moon River";
}

void TestPlayerHelpers::seriesTitle()
{
    QFETCH(QString, opened);
    QFETCH(QString, openedEpisode);
    QFETCH(QString, series);
    QCOMPARE(EpisodePlaylist::seriesTitleOf(opened, openedEpisode), series);
}

void TestPlayerHelpers::episodeListAndSwitch()
{
    const QByteArray key = m_context->settings().playlistKey;
    // The link is 33 bytes long, and that number stands in the serialized string s:33:"..." below.
    // A different link needs a different number there.
    const QString link = QStringLiteral("http://127.0.0.1:1/media/ep2.m3u8");
    const QJsonArray list {
        QJsonObject {
            { "id", 1 }, { "episodename", "Episode 1" }, { "stream", OpenSslCipher::envelope("s:5:\"x\";", key) } },
        QJsonObject { { "id", 2 }, { "episodename", "Episode 2" },
            { "stream", OpenSslCipher::envelope(QByteArray("s:33:\"") + link.toUtf8() + "\";", key) } },
        QJsonObject { { "id", 3 }, { "episodename", "Episode 3" } },
        QJsonObject { { "id", 4 }, { "episodename", "Episode 4" }, { "stream", QStringLiteral("bm90IGpzb24") } },
    };
    m_service->answer(PlayerFixture::kEpisodeList, QJsonDocument(list).toJson());

    HttpClient http(m_service->url(QStringLiteral("/api")));
    ApiService api(http, m_service->url());
    EpisodePlaylist playlist(&api, m_context->tokenStore(), key, nullptr);
    playlist.setSeriesId(9);

    // Signed out: nothing is asked.
    TokenStoreSync::remove(*m_context->tokenStore());
    // The server is shared with other tests, so only the difference counts.
    const int before = m_service->requestCount();
    playlist.fetch();
    // A fetch that asks nothing still has to leave the loading state, or the player would wait
    // forever.
    QTRY_VERIFY(!playlist.loading());
    QCOMPARE(m_service->requestCount(), before);

    TokenStoreSync::write(*m_context->tokenStore(), QStringLiteral("t"));
    // Created after the signed-out fetch, so it counts the signals of the second fetch alone.
    QSignalSpy changed(&playlist, &EpisodePlaylist::episodesChanged);
    playlist.fetch();
    // The state changes inside fetch(), before any answer can have arrived.
    QVERIFY(playlist.loading());
    QTRY_VERIFY_WITH_TIMEOUT(!playlist.loading(), 10'000);
    // The list is announced once as a whole, not once per episode.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(playlist.episodes().size(), 4);
    QVERIFY(PlayerFixture::resumeLog(*m_service).contains(QStringLiteral("episodes 9")));

    // The opened title loses its own episode name and gains the new one: "Spider-Man - Episode 1"
    // gives the series "Spider-Man", and with episode 2 it becomes "Spider-Man - Episode 2". The
    // hyphen in the series has to survive.
    const QVariantMap next = playlist.prepareSwitch(2, QStringLiteral("Spider-Man - Episode 1"), 1);
    QCOMPARE(next.value(QStringLiteral("ok")).toBool(), true);
    QCOMPARE(next.value(QStringLiteral("url")).toString(), link);
    QCOMPARE(next.value(QStringLiteral("title")).toString(), QStringLiteral("Spider-Man - Episode 2"));
    // No stream, a stream that does not decipher, an unknown episode.
    for (int id : { 3, 4, 99 })
        QCOMPARE(
            playlist.prepareSwitch(id, QStringLiteral("S - Episode 1"), 1).value(QStringLiteral("ok")).toBool(), false);
}

void TestPlayerHelpers::episodeListFailureKeepsTheList()
{
    HttpClient http(m_service->url(QStringLiteral("/api")));
    ApiService api(http, m_service->url());
    EpisodePlaylist playlist(&api, m_context->tokenStore(), m_context->settings().playlistKey, nullptr);
    TokenStoreSync::write(*m_context->tokenStore(), QStringLiteral("t"));
    // A good list comes first, so that there is something to keep when later fetches fail.
    m_service->answer(PlayerFixture::kEpisodeList, R"([{"id":1,"episodename":"One"}])");
    playlist.fetch();
    QTRY_VERIFY_WITH_TIMEOUT(!playlist.loading(), 10'000);
    QCOMPARE(playlist.episodes().size(), 1);

    // Three kinds of failure: an error status, valid JSON whose id is not a number, and a body
    // that is not JSON at all.
    for (const auto &[status, body] : { std::pair { 500, QByteArray(R"({"message":"down"})") },
             std::pair { 200, QByteArray(R"([{"id":"x"}])") }, std::pair { 200, QByteArray("not json") } }) {
        m_service->answer(PlayerFixture::kEpisodeList, body, status);
        playlist.fetch();
        QTRY_VERIFY_WITH_TIMEOUT(!playlist.loading(), 10'000);
        QCOMPARE(playlist.episodes().size(), 1);
    }
}

// A downloaded file's position is kept per file on this computer and survives a new run.
void TestPlayerHelpers::downloadedFilesRememberTheirOwnPositions()
{
    // Both runs below open this same file.
    const QString file = m_dir.filePath(QStringLiteral("positions.ini"));
    const auto fetch = [](DownloadResumeStore &store) {
        // The outer optional tells whether the callback has run, the inner one whether the store
        // remembered anything. One level could not tell "no answer yet" from "nothing remembered".
        std::optional<std::optional<ResumeStore::Answer>> got;
        QObject context;
        // The id is 0 for each file in this test, so only the file name can keep their positions
        // apart.
        store.fetchResumeMinutes(ResumeStore::Kind::Movie, 0, &context, [&](auto answer) { got = answer; });
        QTest::qWaitFor([&] { return got.has_value(); });
        return got.value_or(std::optional<ResumeStore::Answer> {}); // never answered: the checks fail
    };
    {
        // The block plays the first run: its store and preferences are destroyed before the file
        // is opened again.
        Preferences preferences(file);
        DownloadResumeStore a(&preferences, nullptr);
        a.setFileName(QStringLiteral("A Film.mp4"));
        QVERIFY(!fetch(a).has_value()); // never played: nothing remembered
        bool saved = false;
        QObject context;
        a.saveResumeMinutes(ResumeStore::Kind::Movie, 0, 7, &context, [&] { saved = true; });
        QTRY_VERIFY(saved);
        // Writes the position to disk now, for the second run to read.
        preferences.sync();
    }
    Preferences preferences(file);
    DownloadResumeStore a(&preferences, nullptr);
    a.setFileName(QStringLiteral("A Film.mp4"));
    const auto answer = fetch(a);
    QVERIFY(answer.has_value() && answer->success);
    QCOMPARE(answer->minutes, 7);
    // Same preferences, kind and id as before, but another file name: the 7 minutes of "A
    // Film.mp4" must not turn up here.
    DownloadResumeStore b(&preferences, nullptr);
    b.setFileName(QStringLiteral("B Film.mp4"));
    QVERIFY(!fetch(b).has_value());
}

void TestPlayerHelpers::trackLabels_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    // ISO 639-2 has two codes for some languages, and files use either. "mya" and "bur" have to
    // give the same name.
    QTest::newRow("639-2/T code") << ""
                                  << "mya"
                                  << "Burmese";
    QTest::newRow("639-2/B code") << ""
                                  << "bur"
                                  << "Burmese";
    QTest::newRow("639-1 code") << ""
                                << "en"
                                << "English";
    // The region is dropped before the lookup, so "en-US" reads like "en".
    QTest::newRow("code with a region") << ""
                                        << "en-US"
                                        << "English";
    // The title already contains the language, so it is not added again: no "English SDH
    // (English)".
    QTest::newRow("title names the language") << "English SDH"
                                              << "eng"
                                              << "English SDH";
    QTest::newRow("title without the language") << "Commentary"
                                                << "eng"
                                                << "Commentary (English)";
    QTest::newRow("title, no language") << "Director's cut"
                                        << ""
                                        << "Director's cut";
    // A code without a known name is shown as it stands, which tells the viewer more than a
    // number.
    QTest::newRow("unknown code kept") << ""
                                       << "xyz"
                                       << "xyz";
    // "und" is the standard code for an undetermined language, so it is treated like no code and
    // the track's number is used.
    QTest::newRow("undetermined") << ""
                                  << "und"
                                  << "Track 3";
    QTest::newRow("nothing") << ""
                             << ""
                             << "Track 3";
}

void TestPlayerHelpers::trackLabels()
{
    QFETCH(QString, title);
    QFETCH(QString, language);
    QFETCH(QString, label);
    // The 3 is the track's number, which shows only when neither title nor language gives a label.
    QCOMPARE(TrackLabels::label(title, language, 3), label);
}

void TestPlayerHelpers::repeatedTrackLabelsAreToldApart()
{
    // Only labels that occur more than once are numbered, counting from 1 in list order, and the
    // order of the list is kept.
    QCOMPARE(TrackLabels::distinct({ QStringLiteral("English"), QStringLiteral("Burmese"), QStringLiteral("English") }),
        QStringList({ QStringLiteral("English · 1"), QStringLiteral("Burmese"), QStringLiteral("English · 2") }));
}

QTEST_GUILESS_MAIN(TestPlayerHelpers)
#include "tst_player_helpers.moc"
