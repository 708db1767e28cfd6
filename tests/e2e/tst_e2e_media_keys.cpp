/*
 * Opens player screens, drives them through MPRIS2 calls on D-Bus, and checks the effect both on
 * the MpvPlayer in this process and on the properties and signals that come back over the bus.
 * initTestCase must first connect to the bus, subscribe to its signals and load the episodes. The
 * tests then open a player with openMovie or openEpisode and talk to it through call and the
 * property helpers built on it. The two signal slots fill m_changes and m_seeks while the event
 * loop runs, so tests clear a list before the action whose announcement they await. cleanup
 * returns to the home screen between tests.
 */
#include "SandboxApp.h"
#include "navigation/Navigator.h"
#include "player/EpisodePlaylist.h"
#include "player/MpvPlayer.h"
#include "player/NowPlaying.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// A statically linked QML module needs this reference, or the linker may drop the plugin and its
// types would be unknown to the engine.
Q_IMPORT_QML_PLUGIN(ZentriPlugin)

namespace {
// One service name and one object path carry both MPRIS2 interfaces, kRoot and kPlayer; their
// properties are read and written through the standard kProperties interface.
const QString kService = QStringLiteral("org.mpris.MediaPlayer2.zentri");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
// Must be a series with at least two episodes, as initTestCase waits for that many.
constexpr int kSeriesId = 3012;
}

// The desktop's media keys and "now playing" panel, as a desktop shell meets them: the real
// application against the real zentri-sandbox, a private session bus (dbus-run-session), and
// a second connection of its own on that bus that reads and calls the MPRIS2 service as any
// other program would.
class TestE2eMediaKeys : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QDBusConnection m_bus { QString() };
    // Changed player properties, one map for each signal, in order of arrival.
    QList<QVariantMap> m_changes;
    // Positions from Seeked, in microseconds.
    QList<qlonglong> m_seeks;
    // In playlist order. Tests keep references into this list, so it must not change after
    // initTestCase.
    QList<Episode> m_episodes;

    Navigator &navigator() { return *m_app.context->navigator(); }
    QQuickItem *top() { return m_app.topScreen(); }

    // Waits for the answer with the event loop running: the service lives on this thread.
    QDBusMessage call(const QString &interface, const QString &method, const QVariantList &arguments = {})
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
        message.setArguments(arguments);
        // The bus timeout of 10 s is shorter than the 12 s wait, so an unanswered call normally
        // ends as a D-Bus error reply, with test.Timeout as the last resort. Callers get an error
        // message either way.
        QDBusPendingCall pending = m_bus.asyncCall(message, 10000);
        if (!QTest::qWaitFor([&] { return pending.isFinished(); }, 12000))
            return QDBusMessage::createError(QStringLiteral("test.Timeout"), method);
        return pending.reply();
    }
    QVariant property(const QString &interface, const QString &name)
    {
        const QDBusMessage reply = call(kProperties, QStringLiteral("Get"), { interface, name });
        // A failed read gives an invalid QVariant, which converts to false, 0 or an empty text.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return qvariant_cast<QDBusVariant>(reply.arguments().constFirst()).variant();
    }
    QVariant playerProperty(const QString &name) { return property(kPlayer, name); }
    // A map inside a variant arrives still marshalled as a QDBusArgument, which qdbus_cast
    // unpacks.
    QVariantMap metadata() { return qdbus_cast<QVariantMap>(playerProperty(QStringLiteral("Metadata"))); }
    // True means that the service answered without an error, not that the player has already taken
    // the value, so callers wait on the player afterwards.
    bool setPlayerProperty(const QString &name, const QVariant &value)
    {
        return call(kProperties, QStringLiteral("Set"), { kPlayer, name, QVariant::fromValue(QDBusVariant(value)) })
                   .type()
            == QDBusMessage::ReplyMessage;
    }
    // Asks the bus whether anyone owns the name, which includes this test's own connection.
    bool nameOnBus() { return m_bus.interface()->isServiceRegistered(kService); }

    // Opens `screen` on the sandbox's 96 s clip and waits until it plays.
    MpvPlayer *openPlayer(const QString &screen, QVariantMap properties)
    {
        properties.insert(
            QStringLiteral("videoUrl"), m_app.sandbox->service() + QStringLiteral("/media/stream/long-1200.mp4"));
        properties.insert(QStringLiteral("movieYear"), QStringLiteral("2026"));
        navigator().pushScreen(screen, properties);
        // qWaitFor is used since the QTRY macros return without a value. A failure comes back as
        // nullptr, which callers must check. The stack has to settle before top() is searched for
        // the new screen's player.
        if (!QTest::qWaitFor([&] { return navigator().currentScreen() == screen && m_app.stackSettled(); }, 10000))
            return nullptr;
        auto *player = top()->findChild<MpvPlayer *>();
        // The duration is awaited along with playback because the length and seek checks need it.
        if (!player || !QTest::qWaitFor([&] { return player->playing() && player->duration() > 0; }, 30000))
            return nullptr;
        return player;
    }
    MpvPlayer *openMovie()
    {
        return openPlayer(QStringLiteral("MoviePlayerScreen"),
            { { QStringLiteral("movieTitle"), QStringLiteral("Long Clip") }, { QStringLiteral("movieId"), 1200 },
                { QStringLiteral("posterUrl"), QStringLiteral("http://127.0.0.1/poster-1200.jpg") } });
    }
    MpvPlayer *openEpisode(const Episode &episode)
    {
        // Series and episode go in as one title; the episode test expects them back apart, as
        // album and title.
        return openPlayer(QStringLiteral("EpisodePlayerScreen"),
            { { QStringLiteral("movieTitle"), QStringLiteral("Sandbox Series - ") + episode.episodename },
                { QStringLiteral("episodeId"), episode.id }, { QStringLiteral("seriesId"), kSeriesId } });
    }
    void closeScreen()
    {
        // Taken before the pop, as the wait below ends when the current screen's name differs from
        // it.
        const QString screen = navigator().currentScreen();
        QVERIFY(navigator().pop());
        QTRY_VERIFY_WITH_TIMEOUT(navigator().currentScreen() != screen && m_app.stackSettled(), 10000);
    }

private slots:
    // Qt Test runs only slots without parameters as tests, so this one and onSeeked can stand
    // among them. The root interface shares the object path, hence the filter.
    void onPropertiesChanged(const QString &interface, const QVariantMap &changed, const QStringList &)
    {
        if (interface == kPlayer)
            m_changes << changed;
    }
    void onSeeked(qlonglong position) { m_seeks << position; }

    void initTestCase()
    {
        const QString failure = m_app.launchSignedIn({ 1000, 800 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("desktop-shell"));
        QVERIFY2(m_bus.isConnected(), "no private session bus");
        // No sender is named, so the subscription holds while the service name comes and goes with
        // the player screens.
        QVERIFY(m_bus.connect(QString(), kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
            SLOT(onPropertiesChanged(QString, QVariantMap, QStringList))));
        QVERIFY(m_bus.connect(QString(), kPath, kPlayer, QStringLiteral("Seeked"), this, SLOT(onSeeked(qlonglong))));

        // Needed only for the fetch; its episodes are copied into m_episodes before it goes out of
        // scope.
        EpisodePlaylist playlist;
        playlist.setSeriesId(kSeriesId);
        playlist.fetch();
        QTRY_VERIFY_WITH_TIMEOUT(!playlist.loading() && playlist.episodes().size() >= 2, 10000);
        m_episodes = playlist.episodes();
    }
    void cleanupTestCase()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("desktop-shell"));
        m_app.stop();
    }
    void cleanup()
    {
        // Runs after failed tests too, so a player left open does not reach the next test. A
        // refused pop ends the loop.
        while (navigator().currentScreen() != QLatin1String("HomeScreen") && navigator().pop())
            QTRY_VERIFY_WITH_TIMEOUT(m_app.stackSettled(), 10000);
    }

    // A movie: the name appears with the screen, the panel reads what plays, and play/pause,
    // seeks, volume and speed from the bus move the player; the name goes with the screen.
    void movieIsControlledOverTheBus()
    {
        // Shows that the name seen later comes with the player screen.
        QVERIFY(!nameOnBus());
        MpvPlayer *player = openMovie();
        QVERIFY(player);
        QTRY_VERIFY(nameOnBus());

        QCOMPARE(property(kRoot, QStringLiteral("Identity")).toString(), QStringLiteral("Zentri Movie"));
        QVERIFY(property(kRoot, QStringLiteral("CanRaise")).toBool());
        QCOMPARE(playerProperty(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
        QVERIFY(!playerProperty(QStringLiteral("CanGoNext")).toBool());
        for (const char *can : { "CanPlay", "CanPause", "CanSeek", "CanControl" })
            QVERIFY2(playerProperty(QLatin1String(can)).toBool(), can);
        const QVariantMap meta = metadata();
        QCOMPARE(meta.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Long Clip"));
        QCOMPARE(
            meta.value(QStringLiteral("mpris:artUrl")).toString(), QStringLiteral("http://127.0.0.1/poster-1200.jpg"));
        QVERIFY(!meta.contains(QStringLiteral("xesam:album")));
        const auto track = qvariant_cast<QDBusObjectPath>(meta.value(QStringLiteral("mpris:trackid")));
        QVERIFY2(track.path().endsWith(QStringLiteral("/1200")), qPrintable(track.path()));
        // Seconds become whole microseconds, rounded to the nearest: 1.2345678 s gives 1234568,
        // where plain truncation would give 1234567.
        QCOMPARE(meta.value(QStringLiteral("mpris:length")).toLongLong(), qlonglong(player->duration() * 1e6 + 0.5));

        // PlayPause both ways; the status change is announced, not polled.
        m_changes.clear();
        QCOMPARE(call(kPlayer, QStringLiteral("PlayPause")).type(), QDBusMessage::ReplyMessage);
        // The reply can arrive before mpv has paused, so the state is waited for.
        QTRY_VERIFY(player->paused());
        QTRY_VERIFY(std::any_of(m_changes.cbegin(), m_changes.cend(), [](const QVariantMap &changed) {
            return changed.value(QStringLiteral("PlaybackStatus")).toString() == QLatin1String("Paused");
        }));
        QCOMPARE(playerProperty(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
        // Paused, the position stays where it is and nothing is announced for it.
        m_changes.clear();
        QTest::qWait(500);
        for (const QVariantMap &changed : std::as_const(m_changes))
            QVERIFY(!changed.contains(QStringLiteral("Position")));

        // Seek is relative, in microseconds, and is followed by Seeked with the new position.
        // A relative seek lands on a key frame, at most one group of pictures (10 s) further.
        const double before = player->position();
        m_seeks.clear();
        call(kPlayer, QStringLiteral("Seek"), { qlonglong(20'000'000) });
        QTRY_VERIFY_WITH_TIMEOUT(!m_seeks.isEmpty(), 10000);
        // For 20 s asked and up to 10 s of overshoot the move is 20 to 30 s; the limits leave some
        // room on both sides.
        const double moved = player->position() - before;
        QVERIFY2(moved > 15 && moved < 31, qPrintable(QString::number(moved)));
        QVERIFY(std::abs(m_seeks.constLast() / 1e6 - player->position()) < 1.5);
        QVERIFY(std::abs(playerProperty(QStringLiteral("Position")).toLongLong() / 1e6 - player->position()) < 1.5);

        // SetPosition needs the current track id; a stale one or a place past the end is ignored.
        const double here = player->position();
        // Each of the two calls is wrong in one way only: this one has a reachable place but
        // another track, the next has the right track but 10,000 s in a 96 s clip.
        call(kPlayer, QStringLiteral("SetPosition"),
            { QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/zentri/Movie/Title/1"))),
                qlonglong(60'000'000) });
        call(kPlayer, QStringLiteral("SetPosition"), { QVariant::fromValue(track), qlonglong(10'000'000'000) });
        QTest::qWait(700);
        // The player is still paused, so any larger move would come from one of those calls.
        QVERIFY(std::abs(player->position() - here) < 1);
        call(kPlayer, QStringLiteral("SetPosition"), { QVariant::fromValue(track), qlonglong(60'000'000) });
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(player->position() - 60) < 1, 10000);

        call(kPlayer, QStringLiteral("Play"));
        QTRY_VERIFY(player->playing());
        QTRY_COMPARE(playerProperty(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));

        // Volume 0..1 is mpv's 0..100; the rate is the run's speed, kept inside the menu's range.
        QVERIFY(setPlayerProperty(QStringLiteral("Volume"), 0.4));
        QTRY_COMPARE(player->volume(), 40.0);
        QCOMPARE(playerProperty(QStringLiteral("Volume")).toDouble(), 0.4);
        QVERIFY(setPlayerProperty(QStringLiteral("Rate"), 1.5));
        QTRY_COMPARE(player->speed(), 1.5);
        QTRY_VERIFY(std::any_of(m_changes.cbegin(), m_changes.cend(),
            [](const QVariantMap &changed) { return changed.value(QStringLiteral("Rate")).toDouble() == 1.5; }));
        // The answer is not checked; what counts is that the speed is still 1.5 after the wait.
        setPlayerProperty(QStringLiteral("Rate"), 8.0);
        QTest::qWait(300);
        QCOMPARE(player->speed(), 1.5);
        QVERIFY(setPlayerProperty(QStringLiteral("Rate"), 1.0));
        QTRY_COMPARE(player->speed(), 1.0);
        QVERIFY(setPlayerProperty(QStringLiteral("Volume"), 1.0));

        // Raise brings the window back in front of another one.
        QWindow other;
        other.resize(300, 200);
        other.show();
        other.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!m_app.window->isActive());
        QCOMPARE(call(kRoot, QStringLiteral("Raise")).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY(m_app.window->isActive());
        other.close();

        closeScreen();
        QTRY_VERIFY(!nameOnBus());
    }

    // An episode shows its series and place; Next plays the following episode and the panel
    // learns the new title; the last episode offers no Next. Stop leaves the screen.
    void episodesGoNextAndStopLeaves()
    {
        const Episode &first = m_episodes.constFirst();
        const Episode &second = m_episodes.at(1);
        QVERIFY(openEpisode(first));
        QTRY_VERIFY(nameOnBus());
        // Awaited before metadata() is read, since that read is made once and not retried.
        QTRY_VERIFY_WITH_TIMEOUT(playerProperty(QStringLiteral("CanGoNext")).toBool(), 10000);
        QVariantMap meta = metadata();
        QCOMPARE(meta.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Sandbox Series"));
        QCOMPARE(meta.value(QStringLiteral("xesam:title")).toString(), first.episodename);
        QCOMPARE(meta.value(QStringLiteral("xesam:trackNumber")).toInt(), 1);

        m_changes.clear();
        call(kPlayer, QStringLiteral("Next"));
        QObject *session = top()->property("session").value<QObject *>();
        QTRY_COMPARE_WITH_TIMEOUT(session->property("titleId").toLongLong(), second.id, 20000);
        // Maps without Metadata unpack to an empty map and do not match.
        QTRY_VERIFY(std::any_of(m_changes.cbegin(), m_changes.cend(), [&](const QVariantMap &changed) {
            const auto announced = qdbus_cast<QVariantMap>(changed.value(QStringLiteral("Metadata")));
            return announced.value(QStringLiteral("xesam:title")).toString() == second.episodename;
        }));
        // The earlier map is a snapshot from before Next, so it is read again.
        meta = metadata();
        QCOMPARE(meta.value(QStringLiteral("xesam:trackNumber")).toInt(), 2);
        QVERIFY(qvariant_cast<QDBusObjectPath>(meta.value(QStringLiteral("mpris:trackid")))
                    .path()
                    .endsWith(QLatin1Char('/') + QString::number(second.id)));

        call(kPlayer, QStringLiteral("Stop"));
        QTRY_VERIFY_WITH_TIMEOUT(navigator().currentScreen() != QLatin1String("EpisodePlayerScreen"), 10000);
        QTRY_VERIFY(!nameOnBus());

        // The last one: Next is not offered and does nothing.
        const Episode &last = m_episodes.constLast();
        QVERIFY(openEpisode(last));
        QTRY_VERIFY(nameOnBus());
        // With n episodes, track number n shows that the place in the series is known. Only then
        // does a false CanGoNext mean the last episode rather than a list not yet loaded.
        QTRY_VERIFY_WITH_TIMEOUT(
            metadata().value(QStringLiteral("xesam:trackNumber")).toInt() == m_episodes.size(), 10000);
        QVERIFY(!playerProperty(QStringLiteral("CanGoNext")).toBool());
        call(kPlayer, QStringLiteral("Next"));
        QTest::qWait(1000);
        QCOMPARE(top()->property("session").value<QObject *>()->property("titleId").toLongLong(), last.id);
        closeScreen();
    }

    // Another program holds the name: the player plays on without the service.
    void takenNamePlaysWithoutTheService()
    {
        // From here nameOnBus() is true through the test's own connection, so the checks below ask
        // NowPlaying instead.
        QVERIFY(m_bus.registerService(kService));
        MpvPlayer *player = openMovie();
        QVERIFY(player);
        auto *nowPlaying = top()->findChild<NowPlaying *>(QStringLiteral("nowPlaying"));
        QVERIFY(nowPlaying);
        QVERIFY(nowPlaying->active());
        QVERIFY(!nowPlaying->published());
        QVERIFY(player->playing());
        closeScreen();
        // Released only after the player screen has closed, so the next screen is the one that
        // finds the name free.
        QVERIFY(m_bus.unregisterService(kService));

        // Once it is free again, the next screen has it.
        QVERIFY(openMovie());
        QTRY_VERIFY(top()->findChild<NowPlaying *>(QStringLiteral("nowPlaying"))->published());
        // The test no longer holds the name, so its presence now goes with published() above.
        QTRY_VERIFY(nameOnBus());
    }
};

QTEST_MAIN(TestE2eMediaKeys)
#include "tst_e2e_media_keys.moc"
