#include "SandboxApp.h"
#include "data/views/TitleView.h"
#include "navigation/Navigator.h"
#include "player/MpvPlayer.h"

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application against the real zentri-sandbox, signed in as the demo account:
// watching a movie in the built-in player puts it first in the recently watched row and in
// the streams tab of the history; removing it through its card's menu (confirmed) takes it
// out; the
// profile screen opened from the home header shows its sections.
namespace {

constexpr qint64 kMovie = 1200; // not among the demo account's recent movies; streams the long clip

} // namespace

class TestE2eLibrary : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;

    Navigator &navigator() { return *m_app.context->navigator(); }
    QQuickItem *top() { return m_app.topScreen(); }
    QQuickItem *item(const QString &name) { return findItem(top(), name); }
    QQuickItem *anywhere(const QString &name) { return findItem(m_window->contentItem(), name); }
    void expectScreen(const QString &screen)
    {
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        QTRY_VERIFY(m_app.stackSettled());
    }
    void click(QQuickItem *target, Qt::MouseButton button = Qt::LeftButton)
    {
        QVERIFY(target);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QVERIFY2(m_window->contentItem()->contains(centre), "the item is outside the window");
        QTest::mouseClick(m_window, button, {}, centre);
    }
    void chooseFirst(const QString &sheet)
    {
        QObject *popup = top()->findChild<QObject *>(sheet);
        QVERIFY2(popup, qPrintable(sheet));
        QTRY_VERIFY_WITH_TIMEOUT(popup->property("opened").toBool(), 10000);
        QQuickItem *tile = nullptr;
        QTRY_VERIFY((tile = anywhere(QStringLiteral("sheetTile0"))));
        click(tile);
        QTRY_VERIFY(!popup->property("visible").toBool());
    }
    // The recently watched movies row's strip on the movies screen (rows are built lazily).
    QQuickItem *recentStrip()
    {
        QQuickItem *row = item(QStringLiteral("recentMoviesRow"));
        return row ? findItem(row, QStringLiteral("rowStrip")) : nullptr;
    }

private slots:
    void initTestCase()
    {
        const QString failure = m_app.launchSignedIn({ 1280, 1024 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
    }
    void cleanupTestCase() { m_app.stop(); }

    void watchedMovieLeadsTheRowAndTheHistoryAndCanBeRemoved()
    {
        // Watch: detail → Watch → the first server → the built-in player, until it plays.
        navigator().pushScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), kMovie } });
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("detailTitle")), 10000);
        const QString title = top()->property("movie").value<TitleDetailView>().title.name;
        const bool hq = top()->property("hq").toBool();
        click(item(QStringLiteral("watchButton")));
        if (hq)
            chooseFirst(QStringLiteral("qualitySheet"));
        chooseFirst(QStringLiteral("serverSheet"));
        chooseFirst(QStringLiteral("playerSheet"));
        expectScreen(QStringLiteral("MoviePlayerScreen"));
        auto *player = top()->findChild<MpvPlayer *>();
        QVERIFY(player);
        QTRY_VERIFY_WITH_TIMEOUT(player->property("position").toDouble() > 0.5, 30000);
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("HomeScreen"));

        // First in the recently watched row.
        QVERIFY(navigator().pushNamed(QStringLiteral("/movies")));
        expectScreen(QStringLiteral("MoviesScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(recentStrip() && !idsOf(recentStrip()).isEmpty(), 10000);
        QCOMPARE(idsOf(recentStrip()).value(0), kMovie);
        QCOMPARE(findItem(item(QStringLiteral("recentMoviesRow")), QStringLiteral("rowTitle"))
                     ->property("text")
                     .toString()
                     .left(18),
            QStringLiteral("Recently Watched ("));
        const int before = int(idsOf(recentStrip()).size());

        // First in the streams tab of the history.
        QVERIFY(navigator().pushNamed(QStringLiteral("/history")));
        expectScreen(QStringLiteral("HistoryScreen"));
        click(item(QStringLiteral("streamsTab")));
        QQuickItem *streams = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((streams = item(QStringLiteral("streamHistory")))
                && !idsOf(findItem(streams, QStringLiteral("historyList"))).isEmpty(),
            10000);
        QQuickItem *list = findItem(streams, QStringLiteral("historyList"));
        QCOMPARE(idsOf(list).value(0), kMovie);
        auto *model = qvariant_cast<QAbstractItemModel *>(list->property("model"));
        QCOMPARE(model->data(model->index(0, 0), model->roleNames().key("title")).toString(), title);
        QCOMPARE(model->data(model->index(0, 0), model->roleNames().key("header")).toString(), QStringLiteral("Today"));
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("MoviesScreen"));

        // Its card's menu offers Open and the removal only; the removal asks, and confirming
        // takes it off the row.
        QQuickItem *card = nullptr;
        QTRY_VERIFY((card = [&] {
            QQuickItem *c = nullptr;
            QMetaObject::invokeMethod(recentStrip(), "itemAtIndex", Q_RETURN_ARG(QQuickItem *, c), Q_ARG(int, 0));
            return c;
        }()));
        // Esc closes the menu and leaves the screen where it is.
        click(card, Qt::RightButton);
        QObject *menu = nullptr;
        QTRY_VERIFY((menu = m_window->findChild<QObject *>(QStringLiteral("titleContextMenu")))
            && menu->property("opened").toBool());
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        QTest::qWait(300);
        QCOMPARE(navigator().currentScreen(), QStringLiteral("MoviesScreen"));
        click(card, Qt::RightButton);
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(!menu->findChild<QQuickItem *>(QStringLiteral("menuWatch"))->isVisible());
        QVERIFY(!menu->findChild<QQuickItem *>(QStringLiteral("menuFavorite"))->isVisible());
        QQuickItem *removeEntry = menu->findChild<QQuickItem *>(QStringLiteral("menuExtra"));
        QCOMPARE(removeEntry->property("text").toString(), QStringLiteral("ဖြတ်မည်"));
        QTest::qWait(300); // the menu's opening transition
        click(removeEntry);
        QQuickItem *dialogText = nullptr;
        QTRY_VERIFY((dialogText = anywhere(QStringLiteral("recentRemovalText"))));
        QCOMPARE(dialogText->property("text").toString(),
            QStringLiteral("Recent Movies List မှ ") + title + QStringLiteral(" ကို ဖြတ်မှာသေချာပါသလား ?"));
        QQuickItem *confirm = anywhere(QStringLiteral("recentRemovalConfirm"));
        QTRY_VERIFY(confirm && confirm->property("width").toReal() > 0);
        QTest::qWait(300); // the dialog's opening transition
        click(anywhere(QStringLiteral("recentRemovalConfirm")));
        QTRY_VERIFY_WITH_TIMEOUT(!idsOf(recentStrip()).contains(kMovie), 10000);
        QCOMPARE(int(idsOf(recentStrip()).size()), before - 1);
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("HomeScreen"));
    }

    void profileFromTheHomeHeader()
    {
        click(item(QStringLiteral("profileButton")));
        expectScreen(QStringLiteral("ProfileScreen"));
        QTRY_VERIFY(item(QStringLiteral("profileHeader")));
        QVERIFY(!item(QStringLiteral("profileUserName"))->property("text").toString().isEmpty());
        QVERIFY(item(QStringLiteral("activityHeading")));
        QVERIFY(item(QStringLiteral("historyEntry")));
        QTRY_VERIFY_WITH_TIMEOUT(
            item(QStringLiteral("recentMoviesRow")) && item(QStringLiteral("recentSeriesRow")), 10000);
        // Side by side here, the two recent rows name their kind.
        QTRY_VERIFY_WITH_TIMEOUT(findItem(item(QStringLiteral("recentMoviesRow")), QStringLiteral("rowTitle")), 10000);
        QVERIFY(findItem(item(QStringLiteral("recentMoviesRow")), QStringLiteral("rowTitle"))
                    ->property("text")
                    .toString()
                    .startsWith(QStringLiteral("Recently Watched Movies (")));
        QTRY_VERIFY_WITH_TIMEOUT(
            item(QStringLiteral("devicesPanel")) || item(QStringLiteral("devicesEmptyPanel")), 10000);
        QVERIFY(item(QStringLiteral("devicesCount")));

        // The history entry leads to the history.
        click(item(QStringLiteral("historyEntry")));
        expectScreen(QStringLiteral("HistoryScreen"));
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("ProfileScreen"));
    }
};

QTEST_MAIN(TestE2eLibrary)
#include "tst_e2e_library.moc"
