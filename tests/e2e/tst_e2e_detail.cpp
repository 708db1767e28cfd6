#include "SandboxApp.h"
#include "downloads/DownloadManager.h"
#include "navigation/Navigator.h"
#include "player/MpvPlayer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox, signed in as the demo account:
// a card opens the movie's detail, Watch leads through the server and player sheets to the
// built-in player with the deciphered link; a related card replaces the detail screen; a
// series' episode leads to the episode player with its series.
class TestE2eDetail : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;

    QQuickItem *top() { return m_app.topScreen(); }
    // The named item on the screen on top of the stack.
    QQuickItem *item(const QString &name) { return findItem(top(), name); }
    // The named item anywhere in the window (sheets and dialogs live in its overlay).
    QQuickItem *anywhere(const QString &name) { return findItem(m_window->contentItem(), name); }
    Navigator &navigator() { return *m_app.context->navigator(); }
    bool stackSettled() { return m_app.stackSettled(); }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QVERIFY2(m_window->contentItem()->contains(centre), "the item is outside the window");
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    void expectScreen(const QString &screen)
    {
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        QTRY_VERIFY(stackSettled());
    }
    // Taps the first tile of the open sheet with this name once it has finished opening.
    void chooseFirst(const QString &sheet)
    {
        QObject *popup = top()->findChild<QObject *>(sheet);
        QVERIFY2(popup, qPrintable(sheet));
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 10000);
        QQuickItem *tile = nullptr;
        QTRY_VERIFY((tile = anywhere(QStringLiteral("sheetTile0"))));
        tap(tile);
        QTRY_VERIFY(!popup->property("visible").toBool());
    }

    // Detail → Watch → the first server → the built-in player; `player` is the screen's player.
    void watchMovie(int movieId, MpvPlayer *&player)
    {
        player = nullptr;
        navigator().pushScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), movieId } });
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("detailTitle")), 10000);
        const bool hq = top()->property("hq").toBool();
        tap(item(QStringLiteral("watchButton")));
        if (hq)
            chooseFirst(QStringLiteral("qualitySheet")); // the first quality is the plain one
        chooseFirst(QStringLiteral("serverSheet"));
        chooseFirst(QStringLiteral("playerSheet"));
        expectScreen(QStringLiteral("MoviePlayerScreen"));
        player = top()->findChild<MpvPlayer *>();
    }

private slots:
    void initTestCase()
    {
        const QString failure = m_app.launchSignedIn({ 1000, 800 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
    }
    void cleanupTestCase() { m_app.stop(); }

    void cardDetailWatchServerPlayer()
    {
        QVERIFY(navigator().pushNamed(QStringLiteral("/categories")));
        expectScreen(QStringLiteral("CategoriesScreen"));
        tap(item(QStringLiteral("tile_Movies")));
        expectScreen(QStringLiteral("MoviesScreen"));
        QQuickItem *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = item(QStringLiteral("cardPoster"))), 10000);
        tap(card);
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("detailTitle")), 10000);
        QVERIFY(!item(QStringLiteral("detailTitle"))->property("text").toString().isEmpty());
        const int depth = navigator().depth();

        // A related movie takes the detail screen's place.
        QQuickItem *related = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (related = item(QStringLiteral("relatedList"))) && findItem(related, QStringLiteral("cardPoster")), 10000);
        QQuickItem *relatedCard = findItem(related, QStringLiteral("cardPoster"));
        QVERIFY(relatedCard);
        // Brought into view first: the row sits below the fold.
        QQuickItem *page = item(QStringLiteral("detailPage"));
        page->setProperty("contentY", std::max(0.0, page->property("contentHeight").toReal() - page->height()));
        QTRY_VERIFY(!page->property("moving").toBool());
        tap(relatedCard);
        QTRY_VERIFY_WITH_TIMEOUT(
            stackSettled() && navigator().depth() == depth && item(QStringLiteral("detailTitle")), 10000);
        QCOMPARE(navigator().currentScreen(), QStringLiteral("MovieDetailScreen"));

        // A movie of the sandbox that has stream links and no HQ copy.
        navigator().replaceCurrentScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), 1390 } });
        QTRY_VERIFY_WITH_TIMEOUT(stackSettled() && item(QStringLiteral("detailTitle")), 10000);
        QObject *screen = top();
        if (screen->property("hq").toBool()) {
            tap(item(QStringLiteral("watchButton")));
            chooseFirst(QStringLiteral("qualitySheet"));
        } else {
            tap(item(QStringLiteral("watchButton")));
        }
        chooseFirst(QStringLiteral("serverSheet"));
        chooseFirst(QStringLiteral("playerSheet"));
        expectScreen(QStringLiteral("MoviePlayerScreen"));
        const QString url = top()->property("videoUrl").toString();
        QVERIFY2(url.startsWith(m_app.sandbox->service() + QStringLiteral("/media/")), qPrintable(url));
        QCOMPARE(top()->property("movieId").toInt(), 1390);
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("MovieDetailScreen"));
    }

    // Watch → server → player draws frames; leaving after a minute and watching again starts
    // where the user stopped (the service keeps whole minutes). Movie 1200 streams the 96 s clip.
    void watchPlaysAndResumesWhereTheUserStopped()
    {
        const QString below = navigator().currentScreen();
        MpvPlayer *player = nullptr;
        watchMovie(1200, player);
        QVERIFY(player);
        QVERIFY(top()->property("videoUrl").toString().contains(QLatin1String("/media/stream/long-")));
        QTRY_VERIFY_WITH_TIMEOUT(player->property("duration").toDouble() > 90, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(player->property("position").toDouble() > 0.5, 20000);
        auto *surface = top()->property("surface").value<QQuickItem *>();
        auto *video = surface ? surface->property("video").value<QQuickItem *>() : nullptr;
        QVERIFY(video);
        QTRY_VERIFY_WITH_TIMEOUT(video->property("framesRendered").toInt() > 2, 30000);
        player->seek(75);
        QTRY_VERIFY_WITH_TIMEOUT(player->property("position").toDouble() >= 74, 20000);
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QVERIFY(navigator().pop());
        expectScreen(below);
        QTest::qWait(500); // the position goes to the service as the player closes

        watchMovie(1200, player);
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->property("position").toDouble() >= 59, 20000);
        QVERIFY2(player->property("position").toDouble() < 75, "resumes at the saved minute");
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QVERIFY(navigator().pop());
        expectScreen(below);
    }

    void seriesEpisodeToEpisodePlayer()
    {
        QVERIFY(navigator().pushNamed(QStringLiteral("/series-detail"), 3012));
        expectScreen(QStringLiteral("SeriesDetailScreen"));
        QQuickItem *episode = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((episode = item(QStringLiteral("episodeRow"))), 10000);
        QQuickItem *page = item(QStringLiteral("detailPage"));
        page->setProperty(
            "contentY", episode->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF()).y() - 40);
        QTRY_VERIFY(!page->property("moving").toBool());
        tap(episode);
        chooseFirst(QStringLiteral("serverSheet"));
        chooseFirst(QStringLiteral("playerSheet"));
        expectScreen(QStringLiteral("EpisodePlayerScreen"));
        QCOMPARE(top()->property("seriesId").toInt(), 3012);
        QVERIFY(top()->property("episodeId").toLongLong() > 0);
        QVERIFY(top()->property("videoUrl").toString().startsWith(m_app.sandbox->service()));
        QVERIFY(top()->property("movieTitle").toString().contains(QStringLiteral(" - ")));

        // The next episode from the player's own episode list.
        QObject *session = top()->property("session").value<QObject *>();
        QVERIFY(session);
        const int first = session->property("titleId").toInt();
        // The episode list's button is in the screen's top bar, above the picture.
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("playlistButton")), 10000);
        tap(item(QStringLiteral("playlistButton")));
        QQuickItem *episodes = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (episodes = item(QStringLiteral("episodeListView"))) && episodes->property("count").toInt() > 1, 10000);
        QQuickItem *second = nullptr;
        QTRY_VERIFY([&] {
            QMetaObject::invokeMethod(episodes, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, second), Q_ARG(int, 1));
            return second != nullptr;
        }());
        tap(second);
        QTRY_VERIFY_WITH_TIMEOUT(session->property("titleId").toInt() != first, 10000);
        QCOMPARE(navigator().currentScreen(), QStringLiteral("EpisodePlayerScreen"));
    }

    // Download on the detail screen → "Zentri Downloader" → the manager shows the card, which
    // runs to complete; the file in the download folder is the one the sandbox serves.
    void detailDownloadToTheManager()
    {
        navigator().pushScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), 1390 } });
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("detailTitle")), 10000);
        tap(item(QStringLiteral("downloadButton")));
        chooseFirst(QStringLiteral("downloaderSheet"));
        expectScreen(QStringLiteral("DownloadManagerScreen"));

        QQuickItem *card = nullptr;
        const auto findCard = [&] {
            QList<QQuickItem *> pending { top() };
            while (!pending.isEmpty()) {
                QQuickItem *next = pending.takeFirst();
                if (next->objectName().startsWith(QLatin1String("downloadCard_")))
                    return next;
                pending += next->childItems();
            }
            return static_cast<QQuickItem *>(nullptr);
        };
        QTRY_VERIFY_WITH_TIMEOUT((card = findCard()), 10000);
        const QString fileName = card->objectName().mid(int(qstrlen("downloadCard_")));
        QVERIFY(!fileName.contains(QLatin1Char('/')) && !fileName.startsWith(QLatin1Char('.')));
        const auto status = [&] {
            QQuickItem *line = findCard() ? findItem(findCard(), QStringLiteral("downloadStatusLine")) : nullptr;
            return line ? line->property("text").toString() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(status(), QStringLiteral("Complete"), 30000);

        const QString link = top()->property("url").toString();
        QFile file(QDir(DownloadManager::defaultFolder()).filePath(fileName));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QVERIFY(file.size() > 0);
        QVERIFY(link.startsWith(m_app.sandbox->service()));
        const QByteArray served = TestHttp().get(link).body;
        QCOMPARE(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256),
            QCryptographicHash::hash(served, QCryptographicHash::Sha256));
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("MovieDetailScreen"));
    }
};

QTEST_MAIN(TestE2eDetail)
#include "tst_e2e_detail.moc"
