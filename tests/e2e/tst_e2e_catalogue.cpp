#include "SandboxApp.h"
#include "navigation/Navigator.h"

#include <QAbstractItemModel>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox, walked as a user would: the hub,
// the movies screen, a row's "See all", its grid scrolled to a second page and back; then the
// trending movies screen and each of its tabs.
namespace {

int rowsOf(QQuickItem *view)
{
    auto *model = view ? qvariant_cast<QAbstractItemModel *>(view->property("model")) : nullptr;
    return model ? model->rowCount() : -1;
}

} // namespace

class TestE2eCatalogue : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;

    // The named item on the screen on top of the stack.
    QQuickItem *item(const QString &name) { return findItem(m_app.topScreen(), name); }
    Navigator &navigator() { return *m_app.context->navigator(); }
    bool stackSettled() { return m_app.stackSettled(); }
    // A press and release in the middle of the item, as the mouse would do it.
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QVERIFY2(m_window->contentItem()->contains(centre), "the item is outside the window");
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    void tapNamed(const QString &name)
    {
        QTRY_VERIFY2(item(name), qPrintable(name));
        tap(item(name));
    }
    void expectScreen(const QString &screen)
    {
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        QTRY_VERIFY(stackSettled());
    }
    void snapshot(const char *stage)
    {
        const QString folder = qEnvironmentVariable("ZENTRI_E2E_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(600);
        m_window->grabWindow().save(folder + QLatin1Char('/') + QLatin1String(stage) + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        const QString sandboxFailure = m_app.startSandbox();
        QVERIFY2(sandboxFailure.isEmpty(), qPrintable(sandboxFailure));
        const QString failure = m_app.launch({ 1000, 800 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;

        // Without a token the splash ends on the login screen, which opens the hub.
        QTRY_COMPARE_WITH_TIMEOUT(navigator().stack(), QStringList { "LoginScreen" }, 20000);
        QVERIFY(navigator().pushNamed(QStringLiteral("/categories")));
        expectScreen(QStringLiteral("CategoriesScreen"));
    }
    void cleanupTestCase() { m_app.stop(); }

    // The person raising a hand is one glyph: its parts are joined (U+200D).
    void hubHeadingsAreWhole()
    {
        QQuickItem *section = item(QStringLiteral("section_userInteraction"));
        QVERIFY(section);
        QQuickItem *heading = findItem(section, QStringLiteral("sectionHeading"));
        QVERIFY(heading);
        QCOMPARE(heading->property("text").toString(), QStringLiteral("\U0001F64B\u200D\u2642\uFE0F User Interaction"));
    }

    void moviesRowSeeAllGridSecondPageAndBack()
    {
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("bannerPages")), 10000);
        QObject *bannerTimer = m_window->findChild<QObject *>(QStringLiteral("bannerTimer"));
        QVERIFY(bannerTimer);
        QTRY_VERIFY(bannerTimer->property("running").toBool());
        snapshot("hub");
        tapNamed(QStringLiteral("tile_Movies"));
        expectScreen(QStringLiteral("MoviesScreen"));
        // The carousel does not advance under another screen.
        QVERIFY(!bannerTimer->property("running").toBool());

        // The first row ("Recently Added") shows its cards and its total.
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("seeAllButton")), 10000);
        QTRY_VERIFY(rowsOf(item(QStringLiteral("rowStrip"))) > 0);
        const QString rowTitle = item(QStringLiteral("rowTitle"))->property("text").toString();
        QVERIFY2(rowTitle.startsWith(QStringLiteral("Recently Added (")), qPrintable(rowTitle));
        snapshot("movies");

        tapNamed(QStringLiteral("seeAllButton"));
        expectScreen(QStringLiteral("MovieCategoryScreen"));
        QQuickItem *grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((grid = item(QStringLiteral("titleGrid"))), 10000);
        const int firstPage = rowsOf(grid);
        QVERIFY(firstPage > 0);
        QCOMPARE(item(QStringLiteral("topBarTitle"))->property("text").toString(), rowTitle);

        // Scrolling to the end brings the second page.
        QTRY_VERIFY(grid->property("contentHeight").toReal() > grid->height());
        grid->setProperty(
            "contentY", grid->property("contentHeight").toReal() - grid->height() + grid->property("originY").toReal());
        QTRY_VERIFY_WITH_TIMEOUT(rowsOf(grid) > firstPage, 10000);
        snapshot("grid_second_page");

        tapNamed(QStringLiteral("backButton"));
        expectScreen(QStringLiteral("MoviesScreen"));
        // The row shares its list with the grid: the second page shows there too.
        QTRY_VERIFY(rowsOf(item(QStringLiteral("rowStrip"))) > firstPage);
        tapNamed(QStringLiteral("backButton"));
        expectScreen(QStringLiteral("CategoriesScreen"));
        QTRY_VERIFY(bannerTimer->property("running").toBool());
    }

    void trendingEveryTab()
    {
        tapNamed(QStringLiteral("tile_Trending Movies"));
        expectScreen(QStringLiteral("TrendingMoviesScreen"));
        QQuickItem *pages = item(QStringLiteral("trendingPages"));
        QVERIFY(pages);
        const QStringList tabs { QStringLiteral("Today"), QStringLiteral("Weekly"), QStringLiteral("Monthly") };
        for (int i = 0; i < tabs.size(); ++i) {
            tapNamed(QStringLiteral("tab_") + tabs[i]);
            QTRY_COMPARE(pages->property("currentIndex").toInt(), i);
            auto *page = qvariant_cast<QQuickItem *>(pages->property("currentItem"));
            QTRY_VERIFY_WITH_TIMEOUT(rowsOf(findItem(page, QStringLiteral("trendingGrid"))) > 0, 10000);
        }
        snapshot("trending_monthly");
        tapNamed(QStringLiteral("backButton"));
        expectScreen(QStringLiteral("CategoriesScreen"));
    }
};

QTEST_MAIN(TestE2eCatalogue)
#include "tst_e2e_catalogue.moc"
