#include "SandboxApp.h"
#include "navigation/Navigator.h"
#include "platform/Preferences.h"
#include "player/MpvPlayer.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The built-in player as a desktop user meets it, in the real application against the real
// zentri-sandbox (signed in as the demo account): the picture's place and its subtitles, the
// track menus, the display kept awake only while playing, full screen, the speed, the offer
// to start over after a resume, what the end of an episode or a movie offers, and the keys.
class TestE2ePlayer : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;

    Navigator &navigator() { return *m_app.context->navigator(); }
    QQuickItem *top() { return m_app.topScreen(); }
    QQuickItem *item(const QString &name) { return findItem(top(), name); }
    static QQuickItem *child(QObject *object, const char *property)
    {
        return object ? object->property(property).value<QQuickItem *>() : nullptr;
    }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QVERIFY2(m_window->contentItem()->contains(centre), "the item is outside the window");
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    // Opens the movie player on the sandbox's 96 s clip (movie 1200) and waits for frames.
    MpvPlayer *openMoviePlayer()
    {
        const QString url = m_app.sandbox->service() + QStringLiteral("/media/stream/long-1200.mp4");
        navigator().pushScreen(QStringLiteral("MoviePlayerScreen"),
            { { QStringLiteral("videoUrl"), url }, { QStringLiteral("movieTitle"), QStringLiteral("Long Clip") },
                { QStringLiteral("movieYear"), QStringLiteral("2026") }, { QStringLiteral("movieId"), 1200 } });
        if (!QTest::qWaitFor(
                [&] {
                    return navigator().currentScreen() == QLatin1String("MoviePlayerScreen") && m_app.stackSettled();
                },
                10000))
            return nullptr;
        auto *player = top()->findChild<MpvPlayer *>();
        QQuickItem *video = child(child(top(), "surface"), "video");
        if (!player || !video
            || !QTest::qWaitFor(
                [&] { return player->playing() && video->property("framesRendered").toInt() > 2; }, 30000))
            return nullptr;
        return player;
    }
    // The series' detail → its first episode → server and player sheets → the episode player.
    // `server` picks the server tile (the first is the HLS rendition, the second the MP4 with
    // every audio and subtitle track).
    bool openFirstEpisode(int seriesId, int server = 0)
    {
        if (!navigator().pushNamed(QStringLiteral("/series-detail"), seriesId))
            return false;
        QQuickItem *episode = nullptr;
        if (!QTest::qWaitFor(
                [&] { return m_app.stackSettled() && (episode = item(QStringLiteral("episodeRow"))); }, 10000))
            return false;
        QQuickItem *page = item(QStringLiteral("detailPage"));
        page->setProperty(
            "contentY", episode->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF()).y() - 40);
        if (!QTest::qWaitFor([&] { return !page->property("moving").toBool(); }, 5000))
            return false;
        tap(episode);
        for (const char *sheet : { "serverSheet", "playerSheet" }) {
            QObject *popup = top()->findChild<QObject *>(QLatin1String(sheet));
            QQuickItem *tile = nullptr;
            const QString tileName = QStringLiteral("sheetTile%1").arg(qstrcmp(sheet, "serverSheet") == 0 ? server : 0);
            if (!popup
                || !QTest::qWaitFor(
                    [&] {
                        return popup->property("opened").toBool()
                            && (tile = findItem(m_window->contentItem(), tileName));
                    },
                    10000))
                return false;
            tap(tile);
            if (!QTest::qWaitFor([&] { return !popup->property("visible").toBool(); }, 5000))
                return false;
        }
        return QTest::qWaitFor(
            [&] { return navigator().currentScreen() == QLatin1String("EpisodePlayerScreen") && m_app.stackSettled(); },
            10000);
    }
    void backToHome()
    {
        while (navigator().currentScreen() != QLatin1String("HomeScreen") && navigator().pop())
            QTRY_VERIFY_WITH_TIMEOUT(m_app.stackSettled(), 10000);
        QTRY_VERIFY(m_window->visibility() != QWindow::FullScreen);
    }
    void closeScreen()
    {
        const QString screen = navigator().currentScreen();
        QVERIFY(navigator().pop());
        QTRY_VERIFY_WITH_TIMEOUT(navigator().currentScreen() != screen && m_app.stackSettled(), 10000);
    }

private slots:
    void initTestCase()
    {
        const QString failure = m_app.launchSignedIn({ 1000, 800 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
        // The player's keys are window shortcuts: they need the active window.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    void cleanupTestCase() { m_app.stop(); }
    // Each case starts on the home screen, whatever the one before left open.
    void cleanup() { backToHome(); }

    // The picture fills the area below the top bar at any window size, keeping its aspect;
    // subtitles rise above the control bar while it shows and go back when it hides.
    void pictureFillsTheWindowAndSubtitlesClearTheControls_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1000x800") << QSize(1000, 800);
        QTest::newRow("700x500") << QSize(700, 500);
    }
    void pictureFillsTheWindowAndSubtitlesClearTheControls()
    {
        QFETCH(QSize, size);
        m_window->resize(size);
        QTRY_COMPARE(m_window->size(), size);
        MpvPlayer *player = openMoviePlayer();
        QVERIFY(player);
        QQuickItem *surface = child(top(), "surface");
        QQuickItem *video = child(surface, "video");
        QQuickItem *controls = child(surface, "controls");
        QQuickItem *topBar = child(top(), "topBar");
        QVERIFY(video && controls && topBar);

        const QRectF area = video->mapRectToScene(QRectF(0, 0, video->width(), video->height()));
        QCOMPARE(area.top(), topBar->height());
        QCOMPARE(area.bottom(), qreal(size.height()));
        QCOMPARE(area.width(), qreal(size.width()));

        // The 16:9 clip spans the whole width: its picture reaches both sides at mid height,
        // with black bars above and below.
        const QImage shot = m_window->grabWindow();
        const int middle = int(area.center().y());
        const int pictureHeight = int(area.width() * 9 / 16);
        QVERIFY(pictureHeight < area.height());
        QVERIFY2(qGray(shot.pixel(4, middle)) > 20 || qGray(shot.pixel(size.width() - 5, middle)) > 20,
            "the picture does not reach the window's sides");
        const int barTop = int(area.center().y() - pictureHeight / 2.0) - 6;
        QCOMPARE(qGray(shot.pixel(size.width() / 2, barTop)), 0);

        // Controls shown: subtitles sit above the bar; hidden: back at the bottom.
        QMetaObject::invokeMethod(controls, "showControlsTemporarily");
        const qreal barHeight = controls->property("occupiedHeight").toReal();
        QVERIFY(barHeight > 40);
        QTRY_COMPARE(player->subtitlePosition(), int(std::lround(100 * (1 - barHeight / area.height()))));
        QTRY_VERIFY_WITH_TIMEOUT(!controls->property("controlsVisible").toBool(), 10000);
        QTRY_COMPARE(player->subtitlePosition(), 100);
        closeScreen();
        m_window->resize(1000, 800);
    }

    // Track menus name languages and open inside the window, clear of its edges.
    void trackMenuShowsLanguageNamesInsideTheWindow()
    {
        MpvPlayer *player = openMoviePlayer();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(!player->subtitleTracks().isEmpty(), 10000);
        QCOMPARE(player->subtitleTracks().constFirst().title, QStringLiteral("Burmese"));

        QQuickItem *controls = child(child(top(), "surface"), "controls");
        QMetaObject::invokeMethod(controls, "showControlsTemporarily");
        tap(item(QStringLiteral("subtitleTrackButton")));
        QObject *menu = top()->findChild<QObject *>(QStringLiteral("subtitleMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QQuickItem *background = child(menu, "background");
        QVERIFY(background);
        const QRectF box = background->mapRectToScene(QRectF(0, 0, background->width(), background->height()));
        const QRectF inside = QRectF(QPointF(0, 0), m_window->size()).adjusted(4, 4, -4, -4);
        QVERIFY2(inside.contains(box),
            qPrintable(
                QStringLiteral("menu at %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QCOMPARE(navigator().currentScreen(), QStringLiteral("MoviePlayerScreen"));
        closeScreen();
    }

    // The display may sleep while paused; playing holds it awake again.
    void displayKeptAwakeOnlyWhilePlaying()
    {
        MpvPlayer *player = openMoviePlayer();
        QVERIFY(player);
        QObject *keepAwake = top()->findChild<QObject *>(QStringLiteral("keepAwake"));
        QVERIFY(keepAwake);
        QVERIFY(keepAwake->property("active").toBool());
        player->pause();
        QTRY_VERIFY(!keepAwake->property("active").toBool());
        player->play();
        QTRY_VERIFY(keepAwake->property("active").toBool());
        closeScreen();
    }

    // F, F11, a double click on the picture and the button switch the window to full screen
    // and back; Esc leaves it; the pointer hides over a picture left alone; closing the player
    // in full screen gives the window back as it was.
    void fullScreenByKeysClicksAndButton()
    {
        MpvPlayer *player = openMoviePlayer();
        QVERIFY(player);
        QQuickItem *screen = top();
        QQuickItem *surface = child(screen, "surface");
        QQuickItem *video = child(surface, "video");
        QQuickItem *controls = child(surface, "controls");
        const auto fullScreen = [&] { return m_window->visibility() == QWindow::FullScreen; };
        const auto coversTheWindow = [&] {
            const QRectF area = video->mapRectToScene(QRectF(0, 0, video->width(), video->height()));
            return area == QRectF(QPointF(0, 0), m_window->size());
        };

        QTest::keyClick(m_window, Qt::Key_F);
        QTRY_VERIFY_WITH_TIMEOUT(fullScreen(), 5000);
        QTRY_VERIFY(coversTheWindow());
        QVERIFY(screen->property("fullScreen").toBool());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY_WITH_TIMEOUT(!fullScreen(), 5000);
        QCOMPARE(navigator().currentScreen(), QStringLiteral("MoviePlayerScreen")); // Esc did not go back

        QTest::keyClick(m_window, Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(fullScreen(), 5000);
        QTest::keyClick(m_window, Qt::Key_F11);
        QTRY_VERIFY_WITH_TIMEOUT(!fullScreen(), 5000);

        // A double click, whether the controls show or not.
        const QPoint middle = video->mapToScene(QPointF(video->width() / 2, video->height() / 3)).toPoint();
        QTest::mouseDClick(m_window, Qt::LeftButton, {}, middle);
        QTRY_VERIFY_WITH_TIMEOUT(fullScreen(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!controls->property("controlsVisible").toBool(), 10000);
        const QPoint centre = video->mapToScene(QPointF(video->width() / 2, video->height() / 3)).toPoint();
        QTest::mouseMove(m_window, centre);
        QTRY_VERIFY_WITH_TIMEOUT(!controls->property("controlsVisible").toBool(), 10000);
        // Over hidden controls the pointer is blank (the cover that takes the pointer).
        QQuickItem *cover = findItem(controls, QStringLiteral("controlsCover"));
        QVERIFY(cover);
        QCOMPARE(cover->cursor().shape(), Qt::BlankCursor);
        QTest::mouseDClick(m_window, Qt::LeftButton, {}, centre);
        QTRY_VERIFY_WITH_TIMEOUT(!fullScreen(), 5000);

        // The button, and the top bar over the picture while the controls show. (The cover stays a
        // double-click interval after a click on it, so that a double click counts.)
        QMetaObject::invokeMethod(controls, "showControlsTemporarily");
        QTRY_VERIFY(!cover->isVisible());
        tap(item(QStringLiteral("fullScreenButton")));
        QTRY_VERIFY_WITH_TIMEOUT(fullScreen(), 5000);
        QQuickItem *topBar = child(screen, "topBar");
        QVERIFY(topBar->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!topBar->isVisible(), 10000);

        // Leaving the player leaves full screen.
        closeScreen();
        QTRY_VERIFY_WITH_TIMEOUT(!fullScreen(), 5000);
        QCOMPARE(m_window->size(), QSize(1000, 800));
    }

    // The speed menu and [ / ] change the speed between 0.5× and 2×; the next player of the
    // run starts at it.
    void speedHoldsForTheRun()
    {
        MpvPlayer *player = openMoviePlayer();
        QVERIFY(player);
        QQuickItem *controls = child(child(top(), "surface"), "controls");
        QCOMPARE(player->speed(), 1.0);
        QTest::keyClick(m_window, Qt::Key_BracketRight);
        QTest::keyClick(m_window, Qt::Key_BracketRight);
        QTRY_COMPARE(player->speed(), 1.5);
        QQuickItem *notice = findItem(controls, QStringLiteral("playerNotice"));
        QVERIFY(notice);
        QCOMPARE(notice->property("text").toString(), QStringLiteral("Speed 1.5×"));
        for (int i = 0; i < 6; ++i)
            QTest::keyClick(m_window, Qt::Key_BracketLeft);
        QTRY_COMPARE(player->speed(), 0.5); // stops at the slowest

        // The menu, from the bar's button.
        QMetaObject::invokeMethod(controls, "showControlsTemporarily");
        tap(item(QStringLiteral("speedButton")));
        QObject *menu = top()->findChild<QObject *>(QStringLiteral("speedMenu"));
        QVERIFY(menu);
        QTRY_VERIFY(menu->property("opened").toBool());
        QCOMPARE(menu->property("count").toInt(), 7);
        QMetaObject::invokeMethod(menu, "chosen", Q_ARG(int, 6)); // 1.75×
        menu->setProperty("visible", false);
        QTRY_COMPARE(player->speed(), 1.75);
        QCOMPARE(item(QStringLiteral("speedLabel"))->property("text").toString(), QStringLiteral("1.75×"));
        closeScreen();

        player = openMoviePlayer();
        QVERIFY(player);
        QTRY_COMPARE(player->speed(), 1.75);
        QTest::keyClick(m_window, Qt::Key_BracketRight);
        QTest::keyClick(m_window, Qt::Key_BracketRight);
        QTRY_COMPARE(player->speed(), 2.0); // the fastest
        // Back to normal for the other tests.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(m_window, Qt::Key_BracketLeft);
        QTRY_COMPARE(player->speed(), 1.0);
        closeScreen();
    }

    // With a remembered position the player starts there and offers "Start over" for a few
    // seconds; Start over goes back to 0:00.
    void resumeOfferStartsOver()
    {
        MpvPlayer *player = openMoviePlayer();
        QVERIFY(player);
        player->seek(75);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 74, 20000);
        closeScreen();
        QTest::qWait(500); // the position reaches the service as the player closes

        player = openMoviePlayer();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->position() >= 59, 20000);
        QQuickItem *offer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((offer = item(QStringLiteral("resumeOffer"))), 5000);
        QCOMPARE(findItem(offer, QStringLiteral("resumeOfferText"))->property("text").toString(),
            QStringLiteral("Resumed at 1:00 ·"));
        tap(findItem(offer, QStringLiteral("startOverButton")));
        QTRY_VERIFY_WITH_TIMEOUT(player->position() < 5, 10000);
        QVERIFY(!offer->isVisible());
        closeScreen();

        // Left alone, the offer goes after a few seconds.
        player = openMoviePlayer();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(!item(QStringLiteral("resumeOffer")), 15000);
        closeScreen();
    }

    // At the end of an episode the next one starts after a 10 s countdown (Play now sooner,
    // Cancel stays); with autoplay off (remembered) the card waits for Play now. The bar's Next
    // button and the top bar's episode list work in full screen too.
    void nextEpisodeCountdownAutoplayAndNextButton()
    {
        QVERIFY(openFirstEpisode(3012));
        QQuickItem *screen = top();
        auto *player = screen->findChild<MpvPlayer *>();
        QObject *session = screen->property("session").value<QObject *>();
        QVERIFY(player && session);
        QTRY_VERIFY_WITH_TIMEOUT(screen->property("nextEpisodeId").toInt() > 0, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, 20000);
        const int first = session->property("titleId").toInt();
        const int second = screen->property("nextEpisodeId").toInt();
        QVERIFY(second != first);

        // Cancel keeps the episode.
        player->seek(player->duration() - 1);
        QQuickItem *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = item(QStringLiteral("endCard"))), 10000);
        const auto cardTitle
            = [&] { return findItem(card, QStringLiteral("endCardTitle"))->property("text").toString(); };
        QTRY_VERIFY(cardTitle().startsWith(QStringLiteral("Next episode in ")));
        QTRY_COMPARE_WITH_TIMEOUT(cardTitle(), QStringLiteral("Next episode in 8 s"), 5000);
        tap(findItem(card, QStringLiteral("cancelNextButton")));
        QVERIFY(!card->isVisible());
        QTest::qWait(1500);
        QCOMPARE(session->property("titleId").toInt(), first);

        // The countdown runs out: the next episode plays.
        player->seek(0);
        player->play();
        QTRY_VERIFY(player->playing());
        player->seek(player->duration() - 1);
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("endCard")), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(session->property("titleId").toInt(), second, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->playing(), 20000);
        QVERIFY(!item(QStringLiteral("endCard")));

        // Autoplay off: the card waits; the choice is kept for the next player.
        QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, 20000);
        player->seek(player->duration() - 1);
        QTRY_VERIFY_WITH_TIMEOUT((card = item(QStringLiteral("endCard"))), 10000);
        tap(findItem(card, QStringLiteral("autoplaySwitch")));
        QTRY_COMPARE(cardTitle(), QStringLiteral("Next episode"));
        QTest::qWait(2500);
        QCOMPARE(session->property("titleId").toInt(), second);
        const int third = screen->property("nextEpisodeId").toInt();
        QVERIFY(third > 0);
        tap(findItem(card, QStringLiteral("playNextNowButton")));
        QTRY_COMPARE_WITH_TIMEOUT(session->property("titleId").toInt(), third, 20000);

        // In full screen: the Next button and the episode list above the picture.
        QQuickItem *controls = child(child(screen, "surface"), "controls");
        QTest::keyClick(m_window, Qt::Key_F);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->visibility() == QWindow::FullScreen, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(player->playing(), 20000);
        const int fourth = screen->property("nextEpisodeId").toInt();
        QMetaObject::invokeMethod(controls, "showControlsTemporarily");
        if (fourth > 0) {
            tap(item(QStringLiteral("nextButton")));
            QTRY_COMPARE_WITH_TIMEOUT(session->property("titleId").toInt(), fourth, 20000);
        }
        QMetaObject::invokeMethod(controls, "showControlsTemporarily");
        tap(item(QStringLiteral("playlistButton")));
        QTRY_VERIFY(item(QStringLiteral("episodePanel")));
        backToHome(); // leaves full screen too

        QVERIFY(openFirstEpisode(3012));
        player = top()->findChild<MpvPlayer *>();
        QTRY_VERIFY_WITH_TIMEOUT(player->duration() > 0, 20000);
        player->seek(player->duration() - 1);
        QTRY_VERIFY_WITH_TIMEOUT((card = item(QStringLiteral("endCard"))), 10000);
        QCOMPARE(cardTitle(), QStringLiteral("Next episode"));
        QVERIFY(!findItem(card, QStringLiteral("autoplaySwitch"))->property("checked").toBool());
        tap(findItem(card, QStringLiteral("autoplaySwitch"))); // on again for other tests
    }

    // At the end of a movie: Replay plays it again from the start; Back leaves the player.
    void movieEndCardReplaysAndGoesBack()
    {
        MpvPlayer *player = openMoviePlayer();
        QVERIFY(player);
        player->seek(player->duration() - 1);
        QQuickItem *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = item(QStringLiteral("endCard"))), 10000);
        QCOMPARE(
            findItem(card, QStringLiteral("endCardTitle"))->property("text").toString(), QStringLiteral("The end"));
        tap(findItem(card, QStringLiteral("replayButton")));
        QTRY_VERIFY_WITH_TIMEOUT(player->playing() && player->position() < 10, 10000);
        QVERIFY(!card->isVisible());
        player->seek(player->duration() - 1);
        QTRY_VERIFY_WITH_TIMEOUT((card = item(QStringLiteral("endCard"))), 10000);
        const QString below = navigator().stack().value(navigator().depth() - 2);
        tap(findItem(card, QStringLiteral("endBackButton")));
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), below, 10000);
    }

    // V and C switch subtitles, "?" lists every key over the picture and Esc closes the list
    // without leaving the player.
    void keysForTracksAndTheShortcutList()
    {
        MpvPlayer *player = openMoviePlayer();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->subtitleTrack() > 0, 10000);
        const int shown = player->subtitleTrack();
        QTest::keyClick(m_window, Qt::Key_V);
        QTRY_COMPARE(player->subtitleTrack(), 0);
        QQuickItem *notice = findItem(child(child(top(), "surface"), "controls"), QStringLiteral("playerNotice"));
        QTRY_COMPARE(notice->property("text").toString(), QStringLiteral("Subtitles: Off"));
        QTest::keyClick(m_window, Qt::Key_V);
        QTRY_COMPARE(player->subtitleTrack(), shown);
        QTRY_COMPARE(notice->property("text").toString(), QStringLiteral("Subtitles: Burmese"));
        QTest::keyClick(m_window, Qt::Key_C); // the next track
        QTRY_COMPARE(notice->property("text").toString(), QStringLiteral("Subtitles: English"));
        QTest::keyClick(m_window, Qt::Key_C); // after the last → off
        QTRY_COMPARE(player->subtitleTrack(), 0);
        QTest::keyClick(m_window, Qt::Key_C);
        QTRY_COMPARE(player->subtitleTrack(), shown);

        QTest::keyClick(m_window, Qt::Key_Question, Qt::ShiftModifier);
        QObject *overlay = top()->findChild<QObject *>(QStringLiteral("shortcutsOverlay"));
        QVERIFY(overlay);
        QTRY_VERIFY(overlay->property("opened").toBool());
        QCOMPARE(overlay->property("shortcuts").toList().size(), 12);
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!overlay->property("visible").toBool());
        QCOMPARE(navigator().currentScreen(), QStringLiteral("MoviePlayerScreen"));
        closeScreen();
    }

    // The subtitles chosen while watching a series are the ones it starts with when it is opened
    // again; a movie keeps the file's own choice. (The audio half, and the next episode, are
    // covered with mpv's null audio output in tst_player_session: this machine has no sound
    // device, so mpv plays these without an audio track.)
    void subtitlesChosenForASeriesCarryOn()
    {
        const auto subtitle = [](const MpvPlayer *player) {
            for (const PlayerTrack &track : player->subtitleTracks())
                if (track.id == player->subtitleTrack())
                    return track.language;
            return QStringLiteral("off");
        };
        // The MP4 server: every audio and subtitle track (the HLS rendition has no subtitles).
        QVERIFY(openFirstEpisode(3012, 1));
        auto *player = top()->findChild<MpvPlayer *>();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->subtitleTracks().size() == 2 && player->loaded(), 20000);
        player->pause(); // the clip is short: its end must not come first
        QTRY_COMPARE_WITH_TIMEOUT(subtitle(player), QStringLiteral("mya"), 10000);
        QTest::keyClick(m_window, Qt::Key_C);
        QTRY_COMPARE_WITH_TIMEOUT(subtitle(player), QStringLiteral("eng"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(
            m_app.context->preferences().value(QStringLiteral("player_series_3012_subtitle")).toString(),
            QStringLiteral("eng"), 10000);
        backToHome();

        QVERIFY(openFirstEpisode(3012, 1));
        player = top()->findChild<MpvPlayer *>();
        QTRY_VERIFY_WITH_TIMEOUT(player->subtitleTracks().size() == 2 && player->loaded(), 20000);
        player->pause();
        QTRY_COMPARE_WITH_TIMEOUT(subtitle(player), QStringLiteral("eng"), 10000);
        backToHome();

        player = openMoviePlayer();
        QVERIFY(player);
        QTRY_COMPARE_WITH_TIMEOUT(subtitle(player), QStringLiteral("mya"), 10000);
        closeScreen();
        Preferences &preferences = m_app.context->preferences();
        preferences.remove(QStringLiteral("player_series_3012_audio"));
        preferences.remove(QStringLiteral("player_series_3012_subtitle"));
    }
};

QTEST_MAIN(TestE2ePlayer)
#include "tst_e2e_player.moc"
