#include "navigation/Navigator.h"

#include <QSignalSpy>
#include <QTest>

class TestNavigator : public QObject
{
    Q_OBJECT

private slots:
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
        };
        for (const auto &[route, screen] : rows)
            QTest::newRow(route) << QString::fromLatin1(route) << QString::fromLatin1(screen);
    }

    void everyRouteResolvesToItsScreen()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QString error;
        const auto request = Navigator::resolve(route, {}, &error);
        QVERIFY2(request, qPrintable(error));
        QCOMPARE(request->screen, screen);
        QVERIFY(request->properties.isEmpty());
    }

    void seriesDetailArgument_data()
    {
        QTest::addColumn<QVariant>("argument");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("seriesId");
        QTest::newRow("int") << QVariant(42) << true << 42;
        QTest::newRow("whole double from JS") << QVariant(7.0) << true << 7;
        QTest::newRow("fraction") << QVariant(7.5) << false << 0;
        QTest::newRow("numeric string") << QVariant(QStringLiteral("42")) << false << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("abc")) << false << 0;
        QTest::newRow("missing") << QVariant() << false << 0;
        QTest::newRow("map") << QVariant(QVariantMap { { QStringLiteral("id"), 1 } }) << false << 0;
    }

    void seriesDetailArgument()
    {
        QFETCH(QVariant, argument);
        QFETCH(bool, accepted);
        QFETCH(int, seriesId);

        Navigator navigator(nullptr);
        navigator.replaceAllNamed(QStringLiteral("/home"));
        QSignalSpy pushed(&navigator, &Navigator::pushRequested);
        QSignalSpy failed(&navigator, &Navigator::routeFailed);

        QCOMPARE(navigator.pushNamed(QStringLiteral("/series-detail"), argument), accepted);
        QCOMPARE(pushed.size(), accepted ? 1 : 0);
        QCOMPARE(failed.size(), accepted ? 0 : 1);
        if (accepted) {
            QCOMPARE(pushed.at(0).at(0).toString(), QStringLiteral("SeriesDetailScreen"));
            QCOMPARE(pushed.at(0).at(1).toMap().value(QStringLiteral("seriesId")).toInt(), seriesId);
            QCOMPARE(navigator.stack(), QStringList({ QStringLiteral("HomeScreen"), QStringLiteral("SeriesDetailScreen") }));
        } else {
            QCOMPARE(navigator.stack(), QStringList { QStringLiteral("HomeScreen") });
        }
    }

    void unknownRouteFailsWithoutTouchingTheStack()
    {
        Navigator navigator(nullptr);
        navigator.replaceAllNamed(QStringLiteral("/splash"));
        QSignalSpy failed(&navigator, &Navigator::routeFailed);
        QVERIFY(!navigator.pushNamed(QStringLiteral("/nowhere")));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(navigator.depth(), 1);
    }

    void stackOperations()
    {
        Navigator navigator(nullptr);
        QSignalSpy replacedAll(&navigator, &Navigator::replaceAllRequested);
        QSignalSpy replacedCurrent(&navigator, &Navigator::replaceCurrentRequested);
        QSignalSpy popped(&navigator, &Navigator::popRequested);

        navigator.replaceAllNamed(QStringLiteral("/splash"));
        navigator.replaceAllNamed(QStringLiteral("/home"));
        QCOMPARE(navigator.stack(), QStringList { QStringLiteral("HomeScreen") });

        navigator.pushNamed(QStringLiteral("/categories"));
        navigator.pushScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), 3 } });
        // A related title replaces the detail screen instead of stacking another one.
        navigator.replaceCurrentScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), 9 } });
        QCOMPARE(replacedCurrent.size(), 1);
        QCOMPARE(navigator.stack(),
                 QStringList({ QStringLiteral("HomeScreen"), QStringLiteral("CategoriesScreen"),
                               QStringLiteral("MovieDetailScreen") }));

        QVERIFY(navigator.pop());
        QVERIFY(navigator.pop());
        QCOMPARE(popped.size(), 2);
        // The last screen stays: popping it would leave an empty window.
        QVERIFY(!navigator.pop());
        QCOMPARE(popped.size(), 2);
        QCOMPARE(navigator.currentScreen(), QStringLiteral("HomeScreen"));

        // Sign-out: the login screen alone in the stack.
        navigator.pushNamed(QStringLiteral("/profile"));
        navigator.replaceAllNamed(QStringLiteral("/login"));
        QCOMPARE(navigator.stack(), QStringList { QStringLiteral("LoginScreen") });
        QCOMPARE(replacedAll.size(), 3);
    }

    void screenThatFailsToBuildLeavesTheStack()
    {
        Navigator navigator(nullptr);
        navigator.replaceAllNamed(QStringLiteral("/home"));
        navigator.pushNamed(QStringLiteral("/mystery-box"));
        QSignalSpy failed(&navigator, &Navigator::routeFailed);
        navigator.screenFailed(QStringLiteral("MysteryBoxScreen"), QStringLiteral("no such file"));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(navigator.stack(), QStringList { QStringLiteral("HomeScreen") });
    }
};

QTEST_GUILESS_MAIN(TestNavigator)
#include "tst_navigator.moc"
