/*
 * Plays the signed-in user's way from the hub to a drawn video, with the application and its QML
 * root running inside the test process and a sandbox process answering it. The test slots share
 * one window and one navigation stack, and Qt Test runs them in the order they are declared. The
 * first two slots end on CategoriesScreen, where the next one taps its tile, so reordering them or
 * ending one elsewhere breaks the one after. The three journeys meet in playFromPlayerSheet(),
 * which returns to the screen below the player. The last slot tears down engine and context and
 * launches again while the sandbox process keeps running.
 */
#include "SandboxApp.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "navigation/Navigator.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"
#include "support/VisibleItems.h"

#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

// A statically linked QML module is dropped by the linker unless something refers to its plugin
// class; this macro is that reference.
Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox, under Xvfb so the player draws:
// hub → Football Replay → a league's replay plays frames; a live match with two servers →
// the server sheet → the chosen stream plays, and one with none explains why; hub → TV → a
// channel found by part of its name plays and, after a restart, leads the recent channels.
namespace {

// Depth-first walk that adds an item before its descendants. A hidden item ends its whole branch,
// and a match does not stop the descent, so nested items of the same name are found too.
void collect(QQuickItem *root, const QString &name, QList<QQuickItem *> &found)
{
    if (!root || !root->isVisible())
        return;
    if (root->objectName() == name)
        found << root;
    const auto children = root->childItems();
    for (QQuickItem *child : children)
        collect(child, name, found);
}

// Qt Quick views create delegates only around the visible part, and itemAtIndex gives null for the
// others. Moving the view to the index first makes the delegate exist and brings it where tap()
// can reach it. The result stays null when the lookup yields nothing.
QQuickItem *rowItem(QQuickItem *row, int index)
{
    QQuickItem *card = nullptr;
    QMetaObject::invokeMethod(row, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 1 /* Beginning */));
    QMetaObject::invokeMethod(row, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, index));
    return card;
}

} // namespace

class TestE2eFootballTv : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    // Engine, context and sandbox are torn down in that order: members are destroyed in reverse of
    // their declaration, and cleanupTestCase() resets them the same way. Keep the declarations in
    // this order.
    std::unique_ptr<ApplicationContext> m_context;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    // Not owned: it points at the engine's root object, so it dangles once m_engine is reset,
    // until launch() sets it again.
    QQuickWindow *m_window = nullptr;

    Navigator &navigator() { return *m_context->navigator(); }
    // Looked up anew on each call, because the current item changes with every push and pop. Null
    // while the stack cannot be found.
    QQuickItem *topScreen()
    {
        QQuickItem *stack = findItem(m_window->contentItem(), QStringLiteral("screenStack"));
        return stack ? qvariant_cast<QQuickItem *>(stack->property("currentItem")) : nullptr;
    }
    // On the screen on top, or in the window's overlay (sheets and dialogs).
    QQuickItem *item(const QString &name) { return findItem(topScreen(), name); }
    QQuickItem *anywhere(const QString &name) { return findItem(m_window->contentItem(), name); }
    // A stack that is not there counts as unsettled, so waiting on this also covers the time
    // before it is created.
    bool stackSettled()
    {
        QQuickItem *stack = anywhere(QStringLiteral("screenStack"));
        return stack && !stack->property("busy").toBool();
    }
    // Clicks through the window rather than calling the item, so whatever lies on top at that
    // point gets the click. An open sheet or a running transition must therefore be dealt with
    // before tapping.
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        // For an unscaled item of 200 by 100 at scene position (40, 60) the click goes to (140,
        // 110).
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        // An item scrolled out of view still has a position, and a click there would reach
        // nothing; this fails at the cause instead of at a later timeout.
        QVERIFY2(m_window->contentItem()->contains(centre), "the item is outside the window");
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    // Two waits, since the navigator's screen name and the stack's animation are separate states:
    // up to ten seconds for the name, then for the transition to end, so that the next tap hits
    // items at rest.
    void expectScreen(const QString &screen)
    {
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        QTRY_VERIFY(stackSettled());
    }
    // Starts from the window's content item, so sheets in the overlay count as well as the screen
    // below them.
    QList<QQuickItem *> allShown(const QString &name)
    {
        QList<QQuickItem *> found;
        collect(m_window->contentItem(), name, found);
        return found;
    }
    // Picks the only tile of the player sheet once it is the one sheet open, then watches the
    // stream player draw.
    void playFromPlayerSheet(const QString &expectedTitle)
    {
        // The server sheet and the player sheet both use the names sheetHeading and sheetTile0.
        // While one gives way to the other, two headings can be visible and a lookup by name could
        // return the wrong sheet's tile, hence exactly one heading with the player sheet's text.
        const auto playerSheetAlone = [this] {
            const QList<QQuickItem *> headings = allShown(QStringLiteral("sheetHeading"));
            return headings.size() == 1
                && headings.constFirst()->property("text").toString() == QStringLiteral("Player ရွေးချယ်ပါ");
        };
        QTRY_VERIFY_WITH_TIMEOUT(playerSheetAlone(), 10000);
        QTest::qWait(250); // the sheet slides in
        tap(anywhere(QStringLiteral("sheetTile0")));
        expectScreen(QStringLiteral("FootballPlayerScreen"));
        QQuickItem *player = topScreen();
        QCOMPARE(player->property("title").toString(), expectedTitle);
        // The video item is reached through two properties, the screen's surface and that
        // surface's video; the checks between them tell which link is absent.
        auto *surface = player->property("surface").value<QQuickItem *>();
        QVERIFY(surface);
        auto *video = surface->property("video").value<QQuickItem *>();
        QVERIFY(video);
        // The count must reach at least 3, so opening the player is not enough: the stream has to
        // load, decode and draw within 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(video->property("framesRendered").toInt() > 2, 30000);
        // Starts the way back without waiting for it; the callers follow up with expectScreen()
        // for the screen they came from.
        QVERIFY(navigator().pop());
    }
    // ZENTRI_E2E_SCREENSHOTS=<folder> keeps a picture of each stage for a person to look at.
    void snapshot(const char *stage)
    {
        const QString folder = qEnvironmentVariable("ZENTRI_E2E_SCREENSHOTS");
        // Leaves before the pause below, so an ordinary run loses no time here.
        if (folder.isEmpty())
            return;
        // Lets animations finish before the picture is taken. With the folder /tmp/shots, the
        // stage server_sheet is saved as /tmp/shots/server_sheet.png.
        QTest::qWait(600);
        m_window->grabWindow().save(folder + QLatin1Char('/') + QLatin1String(stage) + QStringLiteral(".png"));
    }
    // `fresh`: as after a sign-out, whatever an earlier run left in the keyring.
    void launch(bool fresh)
    {
        // The addresses are asked of the sandbox process, so it has to be running before launch()
        // is called.
        DeploymentSettings settings = TestEnvironment::settings(m_sandbox->api());
        settings.replayHost = QUrl(m_sandbox->replay());
        settings.tmdbApiOrigin = QUrl(m_sandbox->tmdb());
        settings.tmdbImageOrigin = QUrl(m_sandbox->tmdb());
        m_context = std::make_unique<ApplicationContext>(settings);
        // Done before the QML root is loaded, so the application starts without a stored token.
        // The restart passes false, because there the kept token is what is being tested.
        if (fresh)
            TokenStoreSync::remove(*m_context->tokenStore());
        m_engine = std::make_unique<QQmlApplicationEngine>();
        Startup::prepareEngine(*m_engine);
        m_engine->load(QUrl(QStringLiteral("qrc:/Zentri/ui/Main.qml")));
        // load() returns nothing; a QML error shows up as an empty list of root objects.
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        // A fixed size keeps the layout the same between runs and puts the point (500, 400) used
        // for the back button in the middle of the window.
        m_window->resize(1000, 800);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        // Keyboard shortcuts reach only the active window.
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }
    void signInAndOpenTheHub()
    {
        // Either screen may come first: LoginScreen without a usable token, HomeScreen with one.
        // Other names, such as one shown while starting, keep the wait going.
        QTRY_VERIFY_WITH_TIMEOUT(navigator().currentScreen() == QLatin1String("LoginScreen")
                || navigator().currentScreen() == QLatin1String("HomeScreen"),
            20000);
        if (navigator().currentScreen() == QLatin1String("LoginScreen")) {
            QTRY_VERIFY(item(QStringLiteral("loginButton")));
            // Sets the fields and emits the button's signal directly; typing and clicking are not
            // what this step is about.
            item(QStringLiteral("loginEmailField"))->setProperty("text", demoSetting("demoEmail"));
            item(QStringLiteral("loginPasswordField"))->setProperty("text", demoSetting("demoPassword"));
            QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("loginButton")), "clicked"));
            // Compares the whole stack, so LoginScreen must be gone and not merely covered by
            // HomeScreen.
            QTRY_COMPARE_WITH_TIMEOUT(navigator().stack(), QStringList { "HomeScreen" }, 20000);
        }
        QVERIFY(navigator().pushNamed(QStringLiteral("/categories")));
        expectScreen(QStringLiteral("CategoriesScreen"));
    }

private slots:
    void initTestCase()
    {
        // Comes before the sandbox and the context are created, so both start in the prepared
        // environment.
        TestEnvironment::isolate();
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), m_sandbox->errorOutput().constData());
        launch(true);
        signInAndOpenTheHub();
    }
    void cleanupTestCase()
    {
        m_engine.reset();
        m_context.reset();
        m_sandbox.reset();
    }

    void replayOfALeaguePlays()
    {
        QTRY_VERIFY_WITH_TIMEOUT(anywhere(QStringLiteral("tile_Football Replay")), 10000);
        tap(anywhere(QStringLiteral("tile_Football Replay")));
        expectScreen(QStringLiteral("FootballReplayScreen"));
        QQuickItem *sections = nullptr;
        // The macro evaluates its expression again at each poll, so the assignment inside it
        // leaves the pointer at the item that ended the wait.
        QTRY_VERIFY_WITH_TIMEOUT((sections = item(QStringLiteral("footballSections"))), 10000);
        // The second section is the first league's row.
        QMetaObject::invokeMethod(sections, "positionViewAtIndex", Q_ARG(int, 1), Q_ARG(int, 1));
        QQuickItem *league = nullptr;
        QMetaObject::invokeMethod(sections, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, league), Q_ARG(int, 1));
        QVERIFY(league);
        QQuickItem *row = findItem(league, QStringLiteral("sectionRow"));
        QVERIFY(row);
        const int count = row->property("count").toInt();
        QQuickItem *card = nullptr;
        // Scrolls to one card after another and stops at the first with a recording, leaving that
        // card in view for the tap. If cards 0 and 1 have none and card 2 does, the row rests at
        // index 2.
        for (int i = 0; i < count && !card; ++i) {
            QQuickItem *candidate = rowItem(row, i);
            if (candidate && candidate->property("recording").toMap().value("hasRecording").toBool())
                card = candidate;
        }
        QVERIFY2(card, "no replay with a recording in the first league");
        // A copy of the values, taken before the tap, so the expected title does not depend on the
        // delegate surviving the change of screen.
        const QVariantMap replay = card->property("recording").toMap();
        QTRY_VERIFY(stackSettled());
        tap(card);
        playFromPlayerSheet(replay.value("home").toString() + " vs " + replay.value("away").toString());
        expectScreen(QStringLiteral("FootballReplayScreen"));
        QTest::keyClick(m_window, Qt::Key_Escape);
        expectScreen(QStringLiteral("CategoriesScreen"));
    }

    void liveMatchWithTwoServersPlaysTheChosenOne()
    {
        // The hub's football area leads to live matches next to replays and highlights.
        QTRY_VERIFY(stackSettled());
        QTRY_VERIFY_WITH_TIMEOUT(anywhere(QStringLiteral("tile_Live Football")), 10000);
        tap(anywhere(QStringLiteral("tile_Live Football")));
        expectScreen(QStringLiteral("FootballLiveScreen"));
        QQuickItem *row = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((row = item(QStringLiteral("sectionRow"))), 10000);
        // All matches in the service's order: the second has two servers, the fourth none.
        QQuickItem *twoServers = rowItem(row, 1);
        QVERIFY(twoServers);
        // Pins the sandbox's data: if its order changes, the test stops here and not at a sheet
        // with the wrong number of tiles.
        QCOMPARE(twoServers->property("match").toMap().value("id").toInt(), 802);
        snapshot("football_live");
        tap(twoServers);
        // Tiles count from 0, so sheetTile1 present and sheetTile2 absent, checked below, means
        // exactly two servers.
        QTRY_VERIFY_WITH_TIMEOUT(anywhere(QStringLiteral("sheetTile1")), 10000);
        QVERIFY(!twoServers->property("busy").toBool());
        QCOMPARE(
            anywhere(QStringLiteral("sheetHeading"))->property("text").toString(), QStringLiteral("Server ရွေးချယ်ပါ"));
        QVERIFY(!anywhere(QStringLiteral("sheetTile2")));
        snapshot("server_sheet");
        QTest::qWait(250); // the sheet slides in
        tap(anywhere(QStringLiteral("sheetTile1")));
        // The title names the second server, which shows that the choice was passed on and the
        // first was not simply taken.
        playFromPlayerSheet(QStringLiteral("Server 2 • 720p"));
        expectScreen(QStringLiteral("FootballLiveScreen"));

        // Index 3 is the fourth match. The row is looked up again now that the player has been
        // left.
        QQuickItem *noServer = rowItem(item(QStringLiteral("sectionRow")), 3);
        QVERIFY(noServer);
        QTRY_VERIFY(stackSettled());
        tap(noServer);
        QTRY_VERIFY_WITH_TIMEOUT(anywhere(QStringLiteral("noServerOk")), 10000);
        snapshot("no_server_dialog");
        tap(anywhere(QStringLiteral("noServerOk")));
        // The dialog must be gone before the next tap, which it would otherwise catch.
        QTRY_VERIFY(!anywhere(QStringLiteral("noServerOk")));

        // "See all" lists the section at full width; the mouse's back button returns.
        const QString sectionTitle = item(QStringLiteral("sectionTitle"))->property("text").toString();
        // The heading ends in a count, so only the part before the number is fixed here. The full
        // text is kept and must reappear as the title of the category screen.
        QVERIFY2(sectionTitle.startsWith(QStringLiteral("Upcoming Football Live (")), qPrintable(sectionTitle));
        tap(item(QStringLiteral("seeAllButton")));
        expectScreen(QStringLiteral("FootballCategoryScreen"));
        QCOMPARE(item(QStringLiteral("topBarTitle"))->property("text").toString(), sectionTitle);
        QTRY_VERIFY(item(QStringLiteral("categoryMatches")));
        QTest::mouseClick(m_window, Qt::BackButton, {}, QPoint(500, 400));
        expectScreen(QStringLiteral("FootballLiveScreen"));

        QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
        expectScreen(QStringLiteral("CategoriesScreen"));
    }

    void channelFoundBySearchPlaysAndLeadsRecentsAfterRestart()
    {
        tap(anywhere(QStringLiteral("tile_TV Channel")));
        expectScreen(QStringLiteral("TvChannelScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("channelRows")), 10000);
        // Letters from the middle of Mandalay, so a search that compared only the beginnings of
        // names would find nothing.
        item(QStringLiteral("channelSearch"))->setProperty("text", QStringLiteral("ndalay"));
        // One result also means that card 0 of the row is the channel looked for.
        QTRY_COMPARE(
            item(QStringLiteral("channelRowTitle"))->property("text").toString(), QStringLiteral("Search Results (1)"));
        QQuickItem *card = rowItem(item(QStringLiteral("channelRow")), 0);
        QVERIFY(card);
        tap(card);
        playFromPlayerSheet(QStringLiteral("Mandalay Music"));
        expectScreen(QStringLiteral("TvChannelScreen"));

        // A restart: the token and the recent channels were kept.
        m_engine.reset();
        // The window pointer is stale from the engine's reset until launch() has run again;
        // nothing may use it in between.
        m_context.reset();
        launch(false);
        signInAndOpenTheHub();
        QCOMPARE(navigator().stack().constFirst(), QStringLiteral("HomeScreen")); // signed in by the kept token
        QVERIFY(navigator().pushNamed(QStringLiteral("/tv-channels")));
        expectScreen(QStringLiteral("TvChannelScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("channelRowTitle")), 10000);
        // The count is 1 because a single channel has been played in this run; playing another one
        // earlier would change both this text and possibly the first card.
        QCOMPARE(item(QStringLiteral("channelRowTitle"))->property("text").toString(),
            QStringLiteral("Recent Channels (1)"));
        QCOMPARE(findItem(rowItem(item(QStringLiteral("channelRow")), 0), QStringLiteral("channelName"))
                     ->property("text")
                     .toString(),
            QStringLiteral("Mandalay Music"));
    }
};

// Written out instead of using QTEST_MAIN, which would create the application object with no room
// for the step before it. The result of qExec becomes the exit code, non-zero when a test fails.
int main(int argc, char *argv[])
{
    // As the application does: OpenGL scene graph for the video item, Qt WebEngine set up
    // before the application object.
    Startup::prepareProcess();
    QGuiApplication app(argc, argv);
    Startup::prepareApplication();
    TestE2eFootballTv test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_e2e_football_tv.moc"
