#include "SandboxApp.h"
#include "navigation/Navigator.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox, signed in as the demo account:
// the favourite rows of the movies and series screens, and a favourite button pressed while
// the row's screen sits under it (as a detail screen would) adding and then removing a title;
// a card's menu removing one.
namespace { } // namespace

class TestE2eFavorites : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;
    TestHttp m_http;

    // The sandbox answers requests under `path` with `status`, `times` times.
    void fail(const QString &path, int status, int times)
    {
        const QJsonObject rule { { "path", path }, { "status", status }, { "times", times } };
        QCOMPARE(
            m_http.postJson(m_app.sandbox->service() + QStringLiteral("/__admin/faults"), QJsonDocument(rule)).status,
            200);
    }

    Navigator &navigator() { return *m_app.context->navigator(); }
    // ZENTRI_E2E_SCREENSHOTS=<folder> keeps a picture of each stage for a person to look at.
    void snapshot(const QString &stage)
    {
        const QString folder = qEnvironmentVariable("ZENTRI_E2E_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(600);
        m_window->grabWindow().save(folder + QLatin1Char('/') + stage + QStringLiteral(".png"));
    }
    QQuickItem *item(const QString &name) { return findItem(m_window->contentItem(), name); }
    QQuickItem *onTop(const QString &name)
    {
        QQuickItem *stack = item(QStringLiteral("screenStack"));
        auto *top = stack ? qvariant_cast<QQuickItem *>(stack->property("currentItem")) : nullptr;
        return findItem(top, name);
    }
    void expectScreen(const QString &screen)
    {
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        QTRY_VERIFY(!item(QStringLiteral("screenStack"))->property("busy").toBool());
    }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    // The favourite row's strip on the screen on top, scrolled into view.
    QQuickItem *favoriteStrip(const QString &rowName)
    {
        QQuickItem *rows = onTop(QStringLiteral("browseRows"));
        if (!rows)
            return nullptr;
        QQuickItem *row = findItem(rows, rowName);
        if (!row) { // built lazily: bring the next rows in
            QMetaObject::invokeMethod(rows, "positionViewAtIndex", Q_ARG(int, 4), Q_ARG(int, 1 /* Beginning */));
            return nullptr;
        }
        return findItem(row, QStringLiteral("rowStrip"));
    }
    // A favourite button over the whole window, as a detail screen above the row would hold it.
    std::unique_ptr<QQuickItem> favoriteButton(qint64 titleId, bool series)
    {
        QQmlComponent component(m_app.engine.get());
        component.setData(
            QStringLiteral("import QtQuick\nimport Zentri\nFavoriteButton { titleId: %1; series: %2; z: 1000 }")
                .arg(titleId)
                .arg(series ? "true" : "false")
                .toUtf8(),
            QUrl());
        std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem *>(component.create()));
        if (!button)
            qWarning() << component.errors();
        else
            button->setParentItem(m_window->contentItem());
        return button;
    }

private slots:
    void initTestCase()
    {
        Startup::applyStyle();
        const QString sandboxFailure = m_app.startSandbox();
        QVERIFY2(sandboxFailure.isEmpty(), qPrintable(sandboxFailure));
        const QString failure = m_app.launch({ 1000, 800 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
        const QString signIn = m_app.signInOnLoginScreen();
        QVERIFY2(signIn.isEmpty(), qPrintable(signIn));
    }
    void cleanupTestCase() { QVERIFY(m_app.signOutAndStop()); }

    void togglingShowsAndHidesTheTitleInTheRow_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("rowName");
        QTest::addColumn<bool>("series");
        QTest::addColumn<qint64>("titleId"); // not among the demo account's favourites

        QTest::newRow("movies") << "/movies"
                                << "MoviesScreen"
                                << "favoriteMoviesRow" << false << qint64(1005);
        QTest::newRow("series") << "/series"
                                << "SeriesScreen"
                                << "favoriteSeriesRow" << true << qint64(3007);
    }
    void togglingShowsAndHidesTheTitleInTheRow()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QFETCH(QString, rowName);
        QFETCH(bool, series);
        QFETCH(qint64, titleId);

        QVERIFY(navigator().pushNamed(route));
        expectScreen(screen);
        QTRY_VERIFY_WITH_TIMEOUT(favoriteStrip(rowName) && !idsOf(favoriteStrip(rowName)).isEmpty(), 10000);
        const QList<qint64> before = idsOf(favoriteStrip(rowName));
        QVERIFY(!before.contains(titleId));
        QQuickItem *title = findItem(onTop(rowName), QStringLiteral("rowTitle"));
        QVERIFY(title);
        QVERIFY(
            title->property("text").toString().startsWith(series ? "My Favorite Series (" : "My Favorite Movies ("));

        auto button = favoriteButton(titleId, series);
        QVERIFY(button);
        QTRY_VERIFY(!button->property("busy").toBool());
        QVERIFY(!button->property("isFavorite").toBool());
        tap(button.get());
        QTRY_VERIFY_WITH_TIMEOUT(button->property("isFavorite").toBool(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(favoriteStrip(rowName)).value(0), titleId, 10000);
        QCOMPARE(idsOf(favoriteStrip(rowName)).size(), before.size() + 1);
        snapshot(rowName + QStringLiteral("-added"));

        tap(button.get());
        QTRY_VERIFY_WITH_TIMEOUT(!button->property("isFavorite").toBool() && !button->property("busy").toBool(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(favoriteStrip(rowName)), before, 10000);

        button.reset();
        navigator().pop();
        expectScreen(QStringLiteral("HomeScreen"));
    }

    // The heart on a movie's detail screen: the title is first in the row on the way back, and
    // gone again after a second toggle there.
    void toggledOnTheDetailScreenShowsInTheRow()
    {
        const qint64 movieId = 1005; // not among the demo account's favourites
        const QString rowName = QStringLiteral("favoriteMoviesRow");
        QVERIFY(navigator().pushNamed(QStringLiteral("/movies")));
        expectScreen(QStringLiteral("MoviesScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(favoriteStrip(rowName) && !idsOf(favoriteStrip(rowName)).isEmpty(), 10000);
        const QList<qint64> before = idsOf(favoriteStrip(rowName));
        QVERIFY(!before.contains(movieId));

        const auto toggleOnDetail = [&](bool expected) {
            navigator().pushScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), movieId } });
            expectScreen(QStringLiteral("MovieDetailScreen"));
            QQuickItem *heart = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (heart = onTop(QStringLiteral("favoriteButton"))) && !heart->property("busy").toBool(), 10000);
            QCOMPARE(heart->property("isFavorite").toBool(), !expected);
            tap(heart);
            QTRY_VERIFY_WITH_TIMEOUT(
                heart->property("isFavorite").toBool() == expected && !heart->property("busy").toBool(), 10000);
            navigator().pop();
            expectScreen(QStringLiteral("MoviesScreen"));
        };
        toggleOnDetail(true);
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(favoriteStrip(rowName)).value(0), movieId, 10000);
        toggleOnDetail(false);
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(favoriteStrip(rowName)), before, 10000);

        navigator().pop();
        expectScreen(QStringLiteral("HomeScreen"));
    }

    // A card's menu takes a favourite off the row; the movie's detail screen then shows an
    // outlined heart, and the heart there puts it back.
    void cardMenuRemovesAFavorite()
    {
        const QString rowName = QStringLiteral("favoriteMoviesRow");
        QVERIFY(navigator().pushNamed(QStringLiteral("/movies")));
        expectScreen(QStringLiteral("MoviesScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(favoriteStrip(rowName) && !idsOf(favoriteStrip(rowName)).isEmpty(), 10000);
        const QList<qint64> before = idsOf(favoriteStrip(rowName));
        const qint64 movieId = before.value(0);
        // The row may sit below the window: scroll the rows so that it leads.
        QQuickItem *rows = onTop(QStringLiteral("browseRows"));
        auto *rowsContent = qvariant_cast<QQuickItem *>(rows->property("contentItem"));
        rows->setProperty("contentY", findItem(rows, rowName)->mapToItem(rowsContent, QPointF(0, 0)).y());
        QTRY_VERIFY(!rows->property("moving").toBool());
        QQuickItem *card = nullptr;
        QMetaObject::invokeMethod(
            favoriteStrip(rowName), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, card), Q_ARG(int, 0));
        QVERIFY(card);
        const QPoint centre = card->mapToScene(QPointF(card->width() / 2, card->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::RightButton, {}, centre);
        QObject *menu = nullptr;
        QTRY_VERIFY((menu = m_window->findChild<QObject *>(QStringLiteral("titleContextMenu")))
            && menu->property("opened").toBool());
        QQuickItem *favorite = menu->findChild<QQuickItem *>(QStringLiteral("menuFavorite"));
        QTRY_VERIFY_WITH_TIMEOUT(favorite->isEnabled(), 10000);
        QCOMPARE(favorite->property("text").toString(), QStringLiteral("Remove from Favorites"));
        snapshot(QStringLiteral("favorite-card-menu"));
        // The row starts again once the service answers, and the card goes with its menu.
        const QPointer<QObject> closing(menu);
        tap(favorite);
        QTRY_VERIFY(!closing || !closing->property("visible").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!idsOf(favoriteStrip(rowName)).contains(movieId), 10000);

        navigator().pushScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), movieId } });
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QQuickItem *heart = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (heart = onTop(QStringLiteral("favoriteButton"))) && !heart->property("busy").toBool(), 10000);
        QVERIFY(!heart->property("isFavorite").toBool());
        tap(heart);
        QTRY_VERIFY_WITH_TIMEOUT(heart->property("isFavorite").toBool() && !heart->property("busy").toBool(), 10000);
        navigator().pop();
        expectScreen(QStringLiteral("MoviesScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(idsOf(favoriteStrip(rowName)).contains(movieId), 10000);

        navigator().pop();
        expectScreen(QStringLiteral("HomeScreen"));
    }

    // A toggle the service refuses keeps the heart and is announced once, for a movie only.
    void failedToggleKeepsTheHeart_data()
    {
        QTest::addColumn<bool>("series");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("announced");

        QTest::newRow("movie") << false << "/api/pro/mobile/movies/saveOrRemoveFav"
                               << QStringList { "Error|An error occurred. Please try again." };
        QTest::newRow("series") << true << "/api/pro/mobile/series/saveOrRemoveFav" << QStringList();
    }
    void failedToggleKeepsTheHeart()
    {
        QFETCH(bool, series);
        QFETCH(QString, path);
        QFETCH(QStringList, announced);

        auto button = favoriteButton(series ? 3160 : 1390, series); // demo favourites
        QVERIFY(button);
        QTRY_VERIFY(!button->property("busy").toBool());
        QVERIFY(button->property("isFavorite").toBool());
        QStringList shown;
        connect(m_app.context->snackbarBus(), &SnackbarBus::requested, button.get(),
            [&](const QString &title, const QString &message) { shown << title + "|" + message; });
        fail(path, 500, 1);
        tap(button.get());
        QTRY_VERIFY(button->property("busy").toBool());
        QTRY_VERIFY_WITH_TIMEOUT(!button->property("busy").toBool(), 10000);
        QTest::qWait(200);
        QCOMPARE(shown, announced);
        QVERIFY(button->property("isFavorite").toBool());
    }

    // A favourite list whose first page fails shows its box; the retry loads the row.
    void failedFirstPageShowsTheBoxAndRetries()
    {
        fail(QStringLiteral("/api/get/fav/movies"), 503, 1);
        QVERIFY(navigator().pushNamed(QStringLiteral("/movies")));
        expectScreen(QStringLiteral("MoviesScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(onTop(QStringLiteral("favoriteRowFailure")), 10000);
        QVERIFY(!favoriteStrip(QStringLiteral("favoriteMoviesRow")));
        snapshot(QStringLiteral("favoriteMoviesRow-failed"));
        // The recently watched row above it can push the box below the window: bring it up.
        QMetaObject::invokeMethod(
            onTop(QStringLiteral("browseRows")), "positionViewAtIndex", Q_ARG(int, 2), Q_ARG(int, 1 /* Beginning */));
        QTRY_VERIFY(!onTop(QStringLiteral("browseRows"))->property("moving").toBool());
        tap(onTop(QStringLiteral("favoriteRowRetry")));
        QTRY_VERIFY_WITH_TIMEOUT(!idsOf(favoriteStrip(QStringLiteral("favoriteMoviesRow"))).isEmpty(), 10000);
        QVERIFY(!onTop(QStringLiteral("favoriteRowFailure")));
        navigator().pop();
        expectScreen(QStringLiteral("HomeScreen"));
    }
};

QTEST_MAIN(TestE2eFavorites)
#include "tst_e2e_favorites.moc"
