/*
 * Checks how route names and arguments turn into a screen with properties, and how the navigator's
 * own list of screens follows each request. Resolving needs no instance; pushing, replacing and
 * popping change the list and emit a request that a host would carry out. Most tests have no host
 * and watch the signals with spies, while one connects a small host that refuses a certain screen,
 * to check that the list is rolled back. Each test builds its own navigator, so the script engine
 * used to make arguments is all they share.
 */
#include "navigation/Navigator.h"

#include <QJSEngine>
#include <QJSValue>
#include <QSignalSpy>
#include <QTest>

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
    // Lists routes that open without an argument. A route that requires one would fail to resolve
    // in the test below; its rows belong in routeArguments_data().
    void everyRouteResolvesToItsScreen_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        const QList<std::pair<const char *, const char *>> rows {
            { "/splash", "SplashScreen" },
            { "/login", "LoginScreen" },
            { "/register", "RegisterScreen" },
            { "/home", "HomeScreen" },
            { "/profile", "ProfileScreen" },
            { "/history", "HistoryScreen" },
            { "/categories", "CategoriesScreen" },
            { "/movies", "MoviesScreen" },
            { "/actors", "ActorSearchScreen" },
            { "/movies-search", "MovieSearchScreen" },
            { "/series", "SeriesScreen" },
            { "/series-search", "SeriesSearchScreen" },
            { "/ask-ai", "AskAiScreen" },
            { "/support-ai", "SupportAiScreen" },
            { "/movie-request", "MovieRequestScreen" },
            { "/download-manager", "DownloadManagerScreen" },
            { "/tv-channels", "TvChannelScreen" },
            { "/football-live", "FootballLiveScreen" },
            { "/football-replay", "FootballReplayScreen" },
            { "/football-highlight", "FootballHighlightScreen" },
            { "/editor-choice", "EditorChoiceScreen" },
            { "/mystery-box", "MysteryBoxScreen" },
            { "/trending-movies", "TrendingMoviesScreen" },
            { "/trending-series", "TrendingSeriesScreen" },
            { "/movie-request-wizard", "MovieRequestWizard" },
        };
        // The route also serves as the row's name, so a failure names the route and a single one
        // can be run from the command line.
        for (const auto &[route, screen] : rows)
            QTest::newRow(route) << QString::fromLatin1(route) << QString::fromLatin1(screen);
    }

    void everyRouteResolvesToItsScreen()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QString error;
        // The empty variant stands for "no argument". On failure the result is empty and the error
        // text says why, which the next check prints.
        const auto request = Navigator::resolve(route, {}, &error);
        QVERIFY2(request, qPrintable(error));
        QCOMPARE(request->screen, screen);
        // Holds also for routes with an optional argument, such as /login: leaving it out sets no
        // property at all, not an empty one.
        QVERIFY(request->properties.isEmpty());
    }

    // Each row gives a route, an argument, whether it is accepted and the properties the screen
    // should get. For refused rows the properties are left empty, and the test does not read them.
    void routeArguments_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariantMap>("properties");
        const QString series = QStringLiteral("/series-detail");
        const QString downloads = QStringLiteral("/download-manager");
        const auto seriesId = [](int id) { return QVariantMap { { QStringLiteral("seriesId"), id } }; };
        // Serves as argument and as expected result, so the link must pass through unchanged: its
        // %20 stays encoded while the file name keeps a plain space.
        const QVariantMap download { { QStringLiteral("url"), QStringLiteral("https://cdn.example/a%20b.mp4") },
            { QStringLiteral("filename"), QStringLiteral("a b.mp4") } };

        QTest::newRow("series: int") << series << QVariant(42) << true << seriesId(42);
        // Script numbers may arrive as doubles, so a double is accepted if it is whole: 7.0
        // becomes 7, while 7.5 in the next row is refused and not rounded.
        QTest::newRow("series: whole double from JS") << series << QVariant(7.0) << true << seriesId(7);
        QTest::newRow("series: fraction") << series << QVariant(7.5) << false << QVariantMap {};
        // Text is not converted to a number, even where it would parse.
        QTest::newRow("series: numeric string") << series << QVariant(QStringLiteral("42")) << false << QVariantMap {};
        QTest::newRow("series: missing") << series << QVariant() << false << QVariantMap {};
        QTest::newRow("series: map") << series << QVariant(QVariantMap { { QStringLiteral("id"), 1 } }) << false
                                     << QVariantMap {};
        QTest::newRow("downloads: nothing lists only") << downloads << QVariant() << true << QVariantMap {};
        // A null from QML is a valid variant that holds a null pointer, unlike the invalid variant
        // in the row above. Both must count as no argument.
        QTest::newRow("downloads: null from QML")
            << downloads << QVariant::fromValue(nullptr) << true << QVariantMap {};
        QTest::newRow("downloads: link and name") << downloads << QVariant(download) << true << download;
        // The variant here wraps a script value, not a map, so it has to be unpacked before its
        // members can be checked.
        QTest::newRow("downloads: JS object")
            << downloads << QVariant::fromValue(m_js.toScriptValue(download)) << true << download;
        QTest::newRow("downloads: name missing")
            << downloads
            << QVariant(QVariantMap { { QStringLiteral("url"), QStringLiteral("https://cdn.example/a.mp4") } }) << false
            << QVariantMap {};
        // Both members are present but hold numbers, so this row fails on the types alone.
        QTest::newRow("downloads: not texts")
            << downloads << QVariant(QVariantMap { { QStringLiteral("url"), 1 }, { QStringLiteral("filename"), 2 } })
            << false << QVariantMap {};
        QTest::newRow("downloads: a bare link")
            << downloads << QVariant(QStringLiteral("https://cdn.example/a.mp4")) << false << QVariantMap {};
        const QString actor = QStringLiteral("/actor-movies");
        const QVariantMap named { { QStringLiteral("name"), QStringLiteral("Mia Park") } };
        // A bare text is turned into the property "name"; two spaces count as blank and are
        // refused like a missing name.
        QTest::newRow("actor: name") << actor << QVariant(QStringLiteral("Mia Park")) << true << named;
        QTest::newRow("actor: blank") << actor << QVariant(QStringLiteral("  ")) << false << QVariantMap {};
        QTest::newRow("actor: missing") << actor << QVariant() << false << QVariantMap {};
        QTest::newRow("actor: number") << actor << QVariant(7) << false << QVariantMap {};
        const QString login = QStringLiteral("/login");
        QTest::newRow("login: new account's e-mail")
            << login << QVariant(QStringLiteral("mg@example.com")) << true
            << QVariantMap { { QStringLiteral("email"), QStringLiteral("mg@example.com") } };
        QTest::newRow("login: a number") << login << QVariant(3) << false << QVariantMap {};
        const QString movie = QStringLiteral("/movie-detail");
        // 5,000,000,000 lies above 4,294,967,296, the number of values 32 bits can hold, so an id
        // squeezed through an int would come out wrong. A double still holds it exactly.
        QTest::newRow("movie: id beyond 32 bits")
            << movie << QVariant(double(5'000'000'000)) << true
            << QVariantMap { { QStringLiteral("movieId"), qint64(5'000'000'000) } };
        // Movie ids start at 1: zero, negative numbers and NaN are each refused.
        QTest::newRow("movie: zero") << movie << QVariant(0) << false << QVariantMap {};
        QTest::newRow("movie: negative") << movie << QVariant(-3) << false << QVariantMap {};
        QTest::newRow("movie: NaN") << movie << QVariant(qQNaN()) << false << QVariantMap {};
        // Builds the map form of a movie argument, an id with a step to start at once. It makes
        // both the arguments and the expected properties.
        const auto started = [](const QVariant &id, const QVariant &start) {
            return QVariantMap { { QStringLiteral("movieId"), id }, { QStringLiteral("start"), start } };
        };
        QTest::newRow("movie: watch at once, from JS")
            << movie << QVariant::fromValue(m_js.toScriptValue(started(7.0, QStringLiteral("watch")))) << true
            << started(qint64(7), QStringLiteral("watch"));
        QTest::newRow("movie: download at once") << movie << QVariant(started(7, QStringLiteral("download"))) << true
                                                 << started(qint64(7), QStringLiteral("download"));
        // Only the known steps pass; "watch" and "download" are accepted above, any other text
        // such as this one is refused.
        QTest::newRow("movie: an unknown step")
            << movie << QVariant(started(7, QStringLiteral("delete"))) << false << QVariantMap {};
        QTest::newRow("movie: a step without an id")
            << movie << QVariant(QVariantMap { { QStringLiteral("start"), QStringLiteral("watch") } }) << false
            << QVariantMap {};
        // The id and step are valid here, so the additional member is the only possible cause of
        // the refusal.
        QVariantMap extra = started(7, QStringLiteral("watch"));
        extra.insert(QStringLiteral("hq"), true);
        QTest::newRow("movie: a member too many") << movie << QVariant(extra) << false << QVariantMap {};
        // Map routes take exactly their members: a misspelt one fails here, not as an unset
        // property on the screen.
        const QString player = QStringLiteral("/movie-player");
        // The complete argument, also used as the expected result. The rows below each change one
        // member of a copy, so a failure points to that member.
        const QVariantMap play { { QStringLiteral("videoUrl"), QStringLiteral("https://cdn.example/m.mp4") },
            { QStringLiteral("movieTitle"), QStringLiteral("Dune") },
            { QStringLiteral("movieYear"), QStringLiteral("2021") }, { QStringLiteral("movieId"), qint64(7) },
            { QStringLiteral("posterUrl"), QStringLiteral("https://img.example/dune.jpg") } };
        QVariantMap fromJs = play;
        fromJs.insert(QStringLiteral("movieId"), 7.0); // JS numbers are doubles
        QTest::newRow("player: every member, from JS")
            << player << QVariant::fromValue(m_js.toScriptValue(fromJs)) << true << play;
        // The correct movieId is still in the map; the key that differs only in case is refused as
        // unknown, not ignored.
        QVariantMap misspelt = play;
        misspelt.insert(QStringLiteral("movieID"), 7);
        QTest::newRow("player: unknown member") << player << QVariant(misspelt) << false << QVariantMap {};
        QVariantMap noId = play;
        noId.remove(QStringLiteral("movieId"));
        QTest::newRow("player: id missing") << player << QVariant(noId) << false << QVariantMap {};
        QVariantMap textId = play;
        textId.insert(QStringLiteral("movieId"), QStringLiteral("7"));
        QTest::newRow("player: id as text") << player << QVariant(textId) << false << QVariantMap {};
        QVariantMap untitled = play;
        untitled.remove(QStringLiteral("movieTitle"));
        QVariantMap emptyTitle = play;
        emptyTitle.insert(QStringLiteral("movieTitle"), QString());
        // A missing text is filled in as an empty one, so the screen gets every property. A
        // missing id, by contrast, is refused above.
        QTest::newRow("player: a missing text reads empty") << player << QVariant(untitled) << true << emptyTitle;
        // The category stays a number, while the same value as text is refused in the next row,
        // although that row uses the series route.
        QTest::newRow("grid: category as a number")
            << QStringLiteral("/movie-category")
            << QVariant(QVariantMap {
                   { QStringLiteral("title"), QStringLiteral("Oscar Movies") }, { QStringLiteral("category"), 2.0 } })
            << true
            << QVariantMap { { QStringLiteral("title"), QStringLiteral("Oscar Movies") },
                   { QStringLiteral("category"), 2.0 } };
        QTest::newRow("grid: category as text")
            << QStringLiteral("/series-category")
            << QVariant(QVariantMap { { QStringLiteral("title"), QStringLiteral("Variety") },
                   { QStringLiteral("category"), QStringLiteral("2") } })
            << false << QVariantMap {};
        QTest::newRow("no-argument route given one")
            << QStringLiteral("/categories") << QVariant(3) << false << QVariantMap {};
    }

    // Runs each row against a navigator that already shows the home screen, so an accepted push
    // gives depth 2 and a refused one must leave only that screen.
    void routeArguments()
    {
        QFETCH(QString, route);
        QFETCH(QVariant, argument);
        QFETCH(bool, accepted);
        QFETCH(QVariantMap, properties);

        Navigator navigator(nullptr);
        navigator.replaceAllNamed(QStringLiteral("/home"));
        QSignalSpy pushed(&navigator, &Navigator::pushRequested);
        QSignalSpy failed(&navigator, &Navigator::routeFailed);

        // The return value and the signals must agree: an accepted push emits one push request and
        // no failure, a refused one the reverse.
        QCOMPARE(navigator.pushNamed(route, argument), accepted);
        QCOMPARE(pushed.size(), accepted ? 1 : 0);
        QCOMPARE(failed.size(), accepted ? 0 : 1);
        if (accepted) {
            // The request carries the screen's name from the route table, not the route; the
            // failure signal below carries the route.
            QCOMPARE(pushed.at(0).at(0).toString(), Navigator::routeTable().value(route));
            QCOMPARE(pushed.at(0).at(1).toMap(), properties);
            QCOMPARE(navigator.depth(), 2);
        } else {
            QCOMPARE(failed.at(0).at(0).toString(), route);
            QCOMPARE(navigator.stack(), QStringList { QStringLiteral("HomeScreen") });
        }
    }

    void unknownRouteFailsWithoutTouchingTheStack()
    {
        Navigator navigator(nullptr);
        navigator.replaceAllNamed(QStringLiteral("/splash"));
        QSignalSpy failed(&navigator, &Navigator::routeFailed);
        // Differs from the refused arguments above in that the route itself is missing from the
        // table.
        QVERIFY(!navigator.pushNamed(QStringLiteral("/nowhere")));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(navigator.depth(), 1);
    }

    // Walks one navigator through a whole session, so each step depends on the stack left by the
    // one before.
    void stackOperations()
    {
        Navigator navigator(nullptr);
        QSignalSpy replacedAll(&navigator, &Navigator::replaceAllRequested);
        QSignalSpy replacedCurrent(&navigator, &Navigator::replaceCurrentRequested);
        QSignalSpy popped(&navigator, &Navigator::popRequested);

        navigator.replaceAllNamed(QStringLiteral("/splash"));
        // Replacing everything drops the splash screen, so Back can never return to it.
        navigator.replaceAllNamed(QStringLiteral("/home"));
        QCOMPARE(navigator.stack(), QStringList { QStringLiteral("HomeScreen") });

        navigator.pushNamed(QStringLiteral("/categories"));
        TitleView movie;
        movie.id = 3;
        // The kind is left at its default, which leads to the movie detail screen; the series
        // further down sets its kind and gets another screen.
        QVERIFY(navigator.openTitle(movie));
        // A related title replaces the detail screen instead of stacking another one.
        TitleView related;
        related.id = 9;
        QVERIFY(navigator.openTitle(related, true));
        QCOMPARE(replacedCurrent.size(), 1);
        // The depth stays the same after a replacement, so the id in the request is what shows
        // that the new title was opened.
        QCOMPARE(replacedCurrent.at(0).at(1).toMap().value(QStringLiteral("movieId")).toLongLong(), 9);
        QCOMPARE(navigator.stack(),
            QStringList({ QStringLiteral("HomeScreen"), QStringLiteral("CategoriesScreen"),
                QStringLiteral("MovieDetailScreen") }));

        // Two pops take the three screens down to the home screen, with one request each.
        QVERIFY(navigator.pop());
        QVERIFY(navigator.pop());
        QCOMPARE(popped.size(), 2);
        // The last screen stays: popping it would leave an empty window.
        QVERIFY(!navigator.pop());
        // The refused pop must not emit a request, or a host would still remove its last screen.
        QCOMPARE(popped.size(), 2);
        QCOMPARE(navigator.currentScreen(), QStringLiteral("HomeScreen"));
        TitleView series;
        series.kind = TitleKind::Series;
        series.id = 4;
        QVERIFY(navigator.openTitle(series));
        QCOMPARE(navigator.currentScreen(), QStringLiteral("SeriesDetailScreen"));
        QVERIFY(navigator.pop());

        // Sign-out: the login screen alone in the stack.
        navigator.pushNamed(QStringLiteral("/profile"));
        navigator.replaceAllNamed(QStringLiteral("/login"));
        QCOMPARE(navigator.stack(), QStringList { QStringLiteral("LoginScreen") });
        // The splash, home and login replacements, one request each.
        QCOMPARE(replacedAll.size(), 3);
    }

    // The host reports a screen it cannot build while it handles the request, and leaves
    // its own stack untouched: the mirror must match it again, whatever the operation.
    void failedBuildRestoresTheStack_data()
    {
        // The number selects the case in the switch of the test below, so the two have to be kept
        // in step.
        QTest::addColumn<int>("operation");
        QTest::newRow("push route") << 0;
        QTest::newRow("replace all with route") << 1;
        QTest::newRow("replace current with route") << 2;
        QTest::newRow("push screen") << 3;
        QTest::newRow("replace current screen") << 4;
    }

    void failedBuildRestoresTheStack()
    {
        QFETCH(int, operation);
        Navigator navigator(nullptr);
        const QString broken = QStringLiteral("MysteryBoxScreen");
        // Plays the host. It runs inside the emit, so the failure is reported before the
        // navigator's call returns, which is how that call can answer false.
        const auto host = [&](const QString &screen, const QVariantMap &) {
            if (screen == broken)
                navigator.screenFailed(screen, QStringLiteral("no such file"));
        };
        // The three requests carry the same arguments, a screen and its properties, so one handler
        // serves them all.
        connect(&navigator, &Navigator::pushRequested, this, host);
        connect(&navigator, &Navigator::replaceAllRequested, this, host);
        connect(&navigator, &Navigator::replaceCurrentRequested, this, host);
        navigator.replaceAllNamed(QStringLiteral("/home"));
        navigator.pushNamed(QStringLiteral("/categories"));
        // Two screens, home and categories. The copy is taken after both opened, since this is the
        // state every failed operation must return to.
        const QStringList shown = navigator.stack();
        QSignalSpy failed(&navigator, &Navigator::routeFailed);

        switch (operation) {
        case 0:
            QVERIFY(!navigator.pushNamed(QStringLiteral("/mystery-box")));
            break;
        case 1:
            QVERIFY(!navigator.replaceAllNamed(QStringLiteral("/mystery-box")));
            break;
        case 2:
            QVERIFY(!navigator.replaceCurrentNamed(QStringLiteral("/mystery-box")));
            break;
        case 3:
            // The last two cases name the screen directly and bypass the route table; they are
            // judged by the signal and the stack alone.
            navigator.pushScreen(broken);
            break;
        case 4:
            navigator.replaceCurrentScreen(broken);
            break;
        }
        QCOMPARE(failed.size(), 1);
        QCOMPARE(navigator.stack(), shown);

        // Back still works, and a later failure after a success drops only its own request.
        QVERIFY(navigator.pop());
        QCOMPARE(navigator.currentScreen(), QStringLiteral("HomeScreen"));
        // This success lies between two failures: the login screen must stay when the next request
        // is undone, which would not hold if an older copy of the stack were restored.
        QVERIFY(navigator.pushNamed(QStringLiteral("/login")));
        QVERIFY(!navigator.pushNamed(QStringLiteral("/mystery-box")));
        QCOMPARE(navigator.stack(), QStringList({ QStringLiteral("HomeScreen"), QStringLiteral("LoginScreen") }));
    }

    // A failure may also arrive after its screen has been left. It is still reported, but the home
    // screen now in front is not the one that failed, so nothing is taken off the stack.
    void lateFailureOfAnOlderScreenLeavesTheStack()
    {
        Navigator navigator(nullptr);
        navigator.replaceAllNamed(QStringLiteral("/home"));
        navigator.pushNamed(QStringLiteral("/login"));
        navigator.pop();
        QSignalSpy failed(&navigator, &Navigator::routeFailed);
        navigator.screenFailed(QStringLiteral("LoginScreen"), QStringLiteral("late"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(navigator.stack(), QStringList { QStringLiteral("HomeScreen") });
    }

private:
    QJSEngine m_js; // for arguments as QML hands them over
};

// No window or screen is built here, so an application object without a GUI is enough, and the
// test runs without a display.
QTEST_GUILESS_MAIN(TestNavigator)
#include "tst_navigator.moc"
