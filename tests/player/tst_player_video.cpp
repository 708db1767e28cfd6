/*
 * Drives the video, YouTube and web view screens in QQuickView windows and judges them by the
 * properties and object names their QML exposes. One media server with a generated clip, one
 * fixture service and one application context are built before the first case and shared by all of
 * them, while each case opens its own view through openScreen. Decoding, HTTP answers and timers
 * finish on the event loop, so the checks on them poll, and their timeouts are upper limits rather
 * than fixed waits. main is written by hand because part of the setup must come before the
 * application object and part after it.
 */
#include "PlayerFixture.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "support/OpenSslCipher.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QJsonArray>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// References the static plugin class so that the linker keeps it and the module's types are
// registered with the engine.
Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The movie player screen in a real window (Xvfb, Mesa OpenGL): frames reach the screen,
// the controls hide after 3 s, a long press switches the fit mode.
class TestPlayerVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsFramesHidesControlsTogglesFit();
    void streamPlayerPlaysHls();
    void missingStreamShowsErrorView();
    void episodeScreenSwitchesEpisodes();
    void youtubeScreenEmbedsOnlyValidIds();
    void webViewScreenOpensOnlyWebLinks();
    void webViewScreenShowsItsOwnFailure();

private:
    // Opens a screen of the module in `view`; fails the test when it does not load.
    static bool openScreen(QQuickView &view, const QString &screen, const QVariantMap &properties);
    // Yields null for a null object as well as for a property that holds no item, so calls can be
    // nested: in child(child(root, "surface"), "video") a failure at either step comes out as
    // null, and one QVERIFY covers both.
    static QQuickItem *child(QObject *object, const char *property)
    {
        return object ? object->property(property).value<QQuickItem *>() : nullptr;
    }

    // Holds the generated clip. Declared first, so it is destroyed last and the file outlives the
    // media server that serves it.
    QTemporaryDir m_dir;
    std::unique_ptr<PlayerFixture::MediaServer> m_media;
    std::unique_ptr<FixtureServer> m_service;
    std::unique_ptr<ApplicationContext> m_context;
};

void TestPlayerVideo::initTestCase()
{
    TestEnvironment::isolate();
    const QString clip = PlayerFixture::makeClip(m_dir.path(), 60);
    // A failure here makes QtTest skip the cases, which could not show any frames without the
    // clip.
    QVERIFY2(!clip.isEmpty(), "ffmpeg could not make the test clip");
    m_media = std::make_unique<PlayerFixture::MediaServer>(clip);
    m_service = std::make_unique<FixtureServer>();
    // The default answers are in place before the context exists, so a request made while it
    // starts would already find them.
    PlayerFixture::answerDefaults(*m_service);
    m_context = std::make_unique<ApplicationContext>(
        TestEnvironment::settings(m_service->url(QStringLiteral("/api")).toString()));
}

void TestPlayerVideo::cleanupTestCase()
{
    // Views are locals of their cases, so no screen is alive any more when the servers and the
    // context go.
    m_service.reset();
    m_media.reset();
    m_context.reset();
}

bool TestPlayerVideo::openScreen(QQuickView &view, const QString &screen, const QVariantMap &properties)
{
    // Each QQuickView brings its own engine, so the preparation is repeated for every view and
    // must come before the source is set.
    Startup::prepareEngine(*view.engine());
    // Initial properties are applied while the root object is created, which setSource does; set
    // after it, they would not reach the screen.
    view.setInitialProperties(properties);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(800, 600);
    view.setSource(QUrl(QStringLiteral("qrc:/Zentri/ui/%1.qml").arg(screen)));
    // A qrc source loads synchronously, so the status is already final here and needs no waiting.
    if (view.status() != QQuickView::Ready)
        return false;
    view.show();
    // Frames, grabs and mouse events need an exposed window, so the cases start only after this
    // wait.
    return QTest::qWaitForWindowExposed(&view);
}

void TestPlayerVideo::showsFramesHidesControlsTogglesFit()
{
    QQuickView view;
    QVERIFY(openScreen(view, QStringLiteral("MoviePlayerScreen"),
        { { QStringLiteral("videoUrl"), m_media->url(QStringLiteral("/media/clip.mp4")).toString() },
            { QStringLiteral("movieTitle"), QStringLiteral("Test Pattern") },
            { QStringLiteral("movieYear"), QStringLiteral("2026") }, { QStringLiteral("movieId"), 5 } }));

    auto *surface = view.rootObject()->property("surface").value<QQuickItem *>();
    QVERIFY(surface);
    auto *video = surface->property("video").value<QQuickItem *>();
    auto *controls = surface->property("controls").value<QQuickItem *>();
    QVERIFY(video && controls);

    // Frames arrive and the picture is not black.
    QTRY_VERIFY_WITH_TIMEOUT(video->property("framesRendered").toInt() > 2, 30'000);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            // The lambda is called inside the macro's expression, which is evaluated again on each
            // try, so every attempt grabs a fresh picture.
            const QImage shot = view.grabWindow();
            // The grab covers the whole window, so the item's centre has to be turned into scene
            // coordinates first.
            const QPoint centre = video->mapToScene(QPointF(video->width() / 2, video->height() / 2)).toPoint();
            // qGray computes (11r + 16g + 5b) / 32: black gives 0, while even pure blue gives 39
            // and passes the limit of 20.
            return qGray(shot.pixel(centre.x(), centre.y() - 40)) > 20;
        }(),
        10'000);

    // The controls hide 3 s after the last activity.
    QVERIFY(controls->property("controlsVisible").toBool());
    // The limit is five times the 3 s delay, so a slow machine does not fail the case.
    QTRY_VERIFY_WITH_TIMEOUT(!controls->property("controlsVisible").toBool(), 15'000);

    // A long press switches contain → fill, and the next one back.
    const QPoint centre = controls->mapToScene(QPointF(controls->width() / 2, controls->height() / 3)).toPoint();
    // The starting mode is read, not assumed; both presses are judged against this value.
    const int contain = surface->property("fitMode").toInt();
    // The button stays down while the next line polls and runs the event loop, so the mode has to
    // change during the press and not on release.
    QTest::mousePress(&view, Qt::LeftButton, {}, centre);
    QTRY_VERIFY_WITH_TIMEOUT(surface->property("fitMode").toInt() != contain, 10'000);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, centre);
    QVERIFY(controls->property("controlsVisible").toBool()); // the press showed them again
    // The second press waits until the lock of the first is gone, so the two count as separate
    // presses.
    QTRY_VERIFY_WITH_TIMEOUT(!controls->property("longPressLock").toBool(), 5'000);
    QTest::mousePress(&view, Qt::LeftButton, {}, centre);
    // Coming back to the starting value shows that there are two modes in the cycle; a third one
    // would time out here.
    QTRY_COMPARE_WITH_TIMEOUT(surface->property("fitMode").toInt(), contain, 10'000);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, centre);
}

void TestPlayerVideo::streamPlayerPlaysHls()
{
    QQuickView view;
    QVERIFY(openScreen(view, QStringLiteral("FootballPlayerScreen"),
        { { QStringLiteral("streamUrl"), m_media->url(QStringLiteral("/media/live.m3u8")).toString() },
            { QStringLiteral("streamTitle"), QStringLiteral("HD") } }));
    QQuickItem *video = child(child(view.rootObject(), "surface"), "video");
    QVERIFY(video);
    QTRY_VERIFY_WITH_TIMEOUT(video->property("framesRendered").toInt() > 2, 30'000);
    // The stream player sends the service's own User-Agent ("Mac").
    QTRY_VERIFY(!m_media->userAgents().isEmpty());
    // The media server is shared, so the list may also hold agents of earlier cases. Frames have
    // already arrived, so the newest entry belongs to this screen. The wait above also guarantees
    // that constLast has an element to return.
    QVERIFY(m_media->userAgents().constLast().contains(QStringLiteral("(Mac)")));
}

void TestPlayerVideo::missingStreamShowsErrorView()
{
    QQuickView view;
    QVERIFY(openScreen(view, QStringLiteral("MoviePlayerScreen"),
        { { QStringLiteral("videoUrl"), m_media->url(QStringLiteral("/media/missing.mp4")).toString() },
            { QStringLiteral("movieTitle"), QStringLiteral("Gone") },
            { QStringLiteral("movieYear"), QStringLiteral("2026") }, { QStringLiteral("movieId"), 6 } }));
    QQuickItem *surface = child(view.rootObject(), "surface");
    auto *errorView = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("playerErrorView"));
    // The error view must exist as soon as the screen is loaded; the failure changes its
    // visibility, not its existence.
    QVERIFY(surface && errorView);
    // QQuickItem::isVisible reports the effective state, parents included, so the buttons are
    // checked only after the error view has appeared.
    QTRY_VERIFY_WITH_TIMEOUT(errorView->isVisible(), 30'000);
    QVERIFY(view.rootObject()->findChild<QQuickItem *>(QStringLiteral("retryButton"))->isVisible());
    QVERIFY(view.rootObject()->findChild<QQuickItem *>(QStringLiteral("goBackButton"))->isVisible());
}

void TestPlayerVideo::episodeScreenSwitchesEpisodes()
{
    // The stream addresses below are enciphered with the context's own playlist key, the one the
    // application is configured with.
    const QByteArray key = m_context->settings().playlistKey;
    const QByteArray clip = m_media->url(QStringLiteral("/media/clip.mp4")).toString().toUtf8();
    QJsonArray list;
    // Both episodes carry the same clip, so the picture cannot tell them apart. The switch is
    // therefore checked through the title, the session's id, the resume requests and the frame
    // counter.
    for (int id : { 1, 2 })
        list.append(QJsonObject { { QStringLiteral("id"), id },
            { QStringLiteral("episodename"), QStringLiteral("Episode %1").arg(id) },
            { QStringLiteral("stream"), OpenSslCipher::envelope("s:1:\"" + clip + "\";", key) } });
    m_service->answer(PlayerFixture::kEpisodeList, QJsonDocument(list).toJson());
    // The resume store sends nothing without a stored token, and the resume request for episode 2
    // is checked below.
    TokenStoreSync::write(*m_context->tokenStore(), QStringLiteral("t"));

    QQuickView view;
    QVERIFY(openScreen(view, QStringLiteral("EpisodePlayerScreen"),
        { { QStringLiteral("videoUrl"), QString::fromUtf8(clip) },
            { QStringLiteral("movieTitle"), QStringLiteral("Test-Pattern - Episode 1") },
            { QStringLiteral("movieYear"), QStringLiteral("2026") }, { QStringLiteral("episodeId"), 1 },
            { QStringLiteral("seriesId"), 9 } }));
    QObject *screen = view.rootObject();
    QQuickItem *video = child(child(screen, "surface"), "video");
    QVERIFY(video);
    QTRY_VERIFY_WITH_TIMEOUT(video->property("framesRendered").toInt() > 2, 30'000);
    auto *playlistButton = screen->findChild<QQuickItem *>(QStringLiteral("playlistButton"));
    // The button is looked up once, before the wait, so it must exist by then; only its visibility
    // is awaited. A null pointer fails the check instead of crashing it.
    QTRY_VERIFY_WITH_TIMEOUT(playlistButton && playlistButton->isVisible(), 10'000);

    // The panel behind the playlist button lists the episodes; choosing one closes it.
    const int framesBefore = video->property("framesRendered").toInt();
    // Emits the signal directly instead of sending a mouse event, so the button's position does
    // not matter. The handlers run before the call returns, which is why the panel can be checked
    // without a wait.
    QVERIFY(QMetaObject::invokeMethod(playlistButton, "clicked"));
    auto *panel = screen->findChild<QQuickItem *>(QStringLiteral("episodePanel"));
    QVERIFY(panel && panel->isVisible());
    auto *episodeList = panel->findChild<QQuickItem *>(QStringLiteral("episodeListView"));
    QVERIFY(episodeList);
    QTRY_COMPARE_WITH_TIMEOUT(episodeList->property("count").toInt(), 2, 10'000);
    QQuickItem *second = nullptr;
    // The index counts from 0, so 1 is episode 2. The result is null while the list has no
    // delegate for that row, hence the check that follows.
    QMetaObject::invokeMethod(episodeList, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, second), Q_ARG(int, 1));
    QVERIFY(second);
    QVERIFY(QMetaObject::invokeMethod(second, "clicked"));
    QVERIFY(!panel->isVisible());
    // The series part stays and the episode part comes from the list: "Test-Pattern - Episode 1"
    // becomes "Test-Pattern - Episode 2", and the hyphen inside the name is left alone.
    QCOMPARE(screen->property("currentMovieTitle").toString(), QStringLiteral("Test-Pattern - Episode 2"));
    QObject *session = screen->property("session").value<QObject *>();
    QTRY_COMPARE_WITH_TIMEOUT(session->property("titleId").toInt(), 2, 10'000);
    QTRY_VERIFY_WITH_TIMEOUT(PlayerFixture::resumeLog(*m_service).contains(QStringLiteral("fetch episode 2")), 10'000);
    // Counted from the value before the click: with 40 frames then, at least 43 are needed now.
    QTRY_VERIFY_WITH_TIMEOUT(video->property("framesRendered").toInt() > framesBefore + 2, 30'000);
}

void TestPlayerVideo::youtubeScreenEmbedsOnlyValidIds()
{
    // The accepted ids have 11 characters, one of them with "-" and "_". The refused ones have 10
    // or 12, contain path steps, or, like the markup one, have the right length but forbidden
    // characters.
    for (const auto &[id, valid] :
        { std::pair { QStringLiteral("dQw4w9WgXcQ"), true }, std::pair { QStringLiteral("x\"><script>"), false },
            std::pair { QStringLiteral("a/../../b"), false }, std::pair { QStringLiteral("dQw4w9WgXc"), false },
            std::pair { QStringLiteral("dQw4w9WgXcQQ"), false }, std::pair { QStringLiteral("M7lc1UVf-V_"), true } }) {
        QQuickView view;
        QVERIFY(openScreen(view, QStringLiteral("YoutubePlayerScreen"),
            { { QStringLiteral("videoId"), id }, { QStringLiteral("title"), QStringLiteral("Live") } }));
        auto *web = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("youtubeView"));
        QVERIFY(web);
        QCOMPARE(web->isVisible(), valid);
        // A refused id must also leave the hidden view on the blank page; hiding alone would not
        // prove that nothing was requested.
        QCOMPARE(web->property("url").toUrl().toString(),
            valid ? QStringLiteral("https://www.youtube.com/embed/") + id + QStringLiteral("?autoplay=1&playsinline=1")
                  : QStringLiteral("about:blank"));
    }
}

// The in-app page that stands in for a browser: web links load, anything else is refused.
void TestPlayerVideo::webViewScreenOpensOnlyWebLinks()
{
    for (const auto &[link, valid] : { std::pair { QStringLiteral("https://t.me/zentrimovie"), true },
             std::pair { QStringLiteral("http://127.0.0.1:1/page"), true },
             std::pair { QStringLiteral("file:///etc/passwd"), false },
             std::pair { QStringLiteral("javascript:alert(1)"), false } }) {
        QQuickView view;
        QVERIFY(openScreen(view, QStringLiteral("WebViewScreen"), { { QStringLiteral("url"), link } }));
        auto *web = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("webView"));
        QVERIFY(web);
        // Checked right after opening: a load that fails later hides the view too, as the next
        // case shows.
        QCOMPARE(web->isVisible(), valid);
        QCOMPARE(web->property("url").toUrl().toString(), valid ? link : QStringLiteral("about:blank"));
    }
}

// A page that cannot be reached shows the screen's own failure view, not the engine's page.
void TestPlayerVideo::webViewScreenShowsItsOwnFailure()
{
    QQuickView view;
    QVERIFY(
        openScreen(view, QStringLiteral("WebViewScreen"), { { QStringLiteral("url"), "http://127.0.0.1:1/page" } }));
    auto *web = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("webView"));
    auto *failure = view.rootObject()->findChild<QQuickItem *>(QStringLiteral("webFailure"));
    QVERIFY(web && failure);
    // The load fails asynchronously inside the web engine, so the failure view has to be awaited.
    QTRY_VERIFY_WITH_TIMEOUT(failure->isVisible(), 20000);
    QVERIFY(!web->isVisible());
    // The search starts at the failure view, so a button elsewhere on the screen would not satisfy
    // it.
    QVERIFY(failure->findChild<QQuickItem *>(QStringLiteral("retryButton")));
    QVERIFY(failure->findChild<QQuickItem *>(QStringLiteral("webBackButton")));
}

int main(int argc, char *argv[])
{
    // As the application does: OpenGL scene graph for the video item, Qt WebEngine set up
    // before the application object.
    Startup::prepareProcess();
    QGuiApplication app(argc, argv);
    Startup::prepareApplication();
    // Declared after the application object, so it and whatever it still owns are destroyed while
    // that object exists.
    TestPlayerVideo test;
    // qExec returns the number of failed cases, so the exit code is 0 only when all pass.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_video.moc"
