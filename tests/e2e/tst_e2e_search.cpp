#include "SandboxApp.h"
#include "data/views/TitleView.h"
#include "navigation/Navigator.h"

#include <QAbstractItemModel>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application against the real zentri-sandbox: title searches typed into the search
// screens (with answers made to arrive out of order), names with "&" and Burmese letters, and
// an actor from a movie's cast opening their titles.
namespace {

// The texts of one role of the model a view shows (a title role: the titles' names).
QStringList textsOf(QQuickItem *view, const QByteArray &roleName)
{
    QStringList texts;
    auto *model = view ? qvariant_cast<QAbstractItemModel *>(view->property("model")) : nullptr;
    if (!model)
        return texts;
    const int role = model->roleNames().key(roleName);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariant value = model->data(model->index(row, 0), role);
        texts << (value.metaType() == QMetaType::fromType<TitleView>() ? value.value<TitleView>().name
                                                                       : value.toString());
    }
    return texts;
}

} // namespace

class TestE2eSearch : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;
    TestHttp m_http;

    Navigator &navigator() { return *m_app.context->navigator(); }
    QQuickItem *onTop(const QString &name) { return findItem(m_app.topScreen(), name); }
    void expectScreen(const QString &screen)
    {
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.stackSettled(), 10000);
    }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    // Types Latin text key by key into the focused field.
    void type(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }
    void addFault(const QJsonObject &rule)
    {
        QCOMPARE(
            m_http.postJson(m_app.sandbox->service() + QStringLiteral("/__admin/faults"), QJsonDocument(rule)).status,
            200);
    }
    // The titles the result list shows, once nothing is loading any more.
    QStringList shownTitles()
    {
        QQuickItem *results = onTop(QStringLiteral("searchResults"));
        return results ? textsOf(results, "title") : QStringList();
    }
    void openSearch(const QString &route, const QString &screen)
    {
        QVERIFY(navigator().pushNamed(route));
        expectScreen(screen);
        QTRY_VERIFY(onTop(QStringLiteral("titleSearchField")));
        QTRY_VERIFY(onTop(QStringLiteral("titleSearchField"))->hasActiveFocus());
    }

private slots:
    void initTestCase()
    {
        const QString failure = m_app.launchSignedIn({ 1280, 1024 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
    }
    void cleanupTestCase() { m_app.stop(); }

    void typedTextFollowsTheLatestAnswer()
    {
        // The movies screen's search button opens the search.
        QVERIFY(navigator().pushNamed(QStringLiteral("/movies")));
        expectScreen(QStringLiteral("MoviesScreen"));
        tap(onTop(QStringLiteral("searchButton")));
        expectScreen(QStringLiteral("MovieSearchScreen"));
        QTRY_VERIFY(onTop(QStringLiteral("titleSearchField"))->hasActiveFocus());

        // Part of a name finds it.
        type(QStringLiteral("pepp"));
        QTRY_COMPARE_WITH_TIMEOUT(shownTitles(), QStringList { "Salt & Pepper" }, 10000);

        // Answers out of order: the answer for "the" (many titles) is held back, so it would
        // land after the answer for the text typed next. The list shows the latest text's only.
        addFault({ { "path", "/api/get/search/movies" }, { "query", "the" }, { "latencyMs", 1500 }, { "times", 1 } });
        QQuickItem *field = onTop(QStringLiteral("titleSearchField"));
        QVERIFY(QMetaObject::invokeMethod(field, "clear"));
        type(QStringLiteral("the"));
        QTest::qWait(800); // the search for "the" is sent and held
        type(QStringLiteral(" golden p"));
        const auto onlyLatest = [this] {
            const QStringList titles = shownTitles();
            return !titles.isEmpty() && std::all_of(titles.cbegin(), titles.cend(), [](const QString &t) {
                return t.contains(QLatin1String("the golden p"), Qt::CaseInsensitive);
            });
        };
        QTRY_VERIFY_WITH_TIMEOUT(onlyLatest(), 10000);
        QTest::qWait(1500); // past the held answer
        QVERIFY2(onlyLatest(), qPrintable(shownTitles().join(", ")));
        QCOMPARE(field->property("text").toString(), QStringLiteral("the golden p"));

        // Back below three letters: the hint, no results.
        QVERIFY(QMetaObject::invokeMethod(field, "clear"));
        type(QStringLiteral("sa"));
        QTRY_VERIFY(!onTop(QStringLiteral("searchResults")));
        QTRY_COMPARE(onTop(QStringLiteral("searchMessage"))->property("text").toString(),
            QStringLiteral("အနည်းဆုံးစာလုံး ၃ လုံး ရိုက်ရှာပေးပါရန်"));
        navigator().pop();
        navigator().pop();
        expectScreen(QStringLiteral("HomeScreen"));
    }

    void namesWithSignsAndBurmeseAreFound_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("found");
        QTest::newRow("movie, Burmese and &")
            << "/movies-search"
            << "MovieSearchScreen" << QStringLiteral("မြစ်ကမ်း") << QStringLiteral("မြစ်ကမ်းပါး & Rain");
        QTest::newRow("movie, +") << "/movies-search"
                                  << "MovieSearchScreen" << QStringLiteral("e + W") << QStringLiteral("Love + War");
        QTest::newRow("movie, /") << "/movies-search"
                                  << "MovieSearchScreen" << QStringLiteral("t/Day")
                                  << QStringLiteral("Night/Day: Part 2");
        QTest::newRow("series, &") << "/series-search"
                                   << "SeriesSearchScreen" << QStringLiteral("d & B")
                                   << QStringLiteral("Bread & Butter");
        QTest::newRow("series, Burmese and +")
            << "/series-search"
            << "SeriesSearchScreen" << QStringLiteral("ချစ်သူ့") << QStringLiteral("ချစ်သူ့ရင်ခွင် + 2");
    }
    void namesWithSignsAndBurmeseAreFound()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        QFETCH(QString, text);
        QFETCH(QString, found);
        openSearch(route, screen);
        // Set as an input method would commit it.
        onTop(QStringLiteral("titleSearchField"))->setProperty("text", text);
        QTRY_COMPARE_WITH_TIMEOUT(shownTitles(), QStringList { found }, 10000);
        navigator().pop();
        expectScreen(QStringLiteral("HomeScreen"));
    }

    void anActorFromTheCastOpensTheirTitles()
    {
        openSearch(QStringLiteral("/movies-search"), QStringLiteral("MovieSearchScreen"));
        type(QStringLiteral("Salt & Pepper"));
        QTRY_COMPARE_WITH_TIMEOUT(shownTitles(), QStringList { "Salt & Pepper" }, 10000);
        QQuickItem *result = nullptr;
        QTRY_VERIFY((result = onTop(QStringLiteral("resultTitle"))));
        tap(result);
        expectScreen(QStringLiteral("MovieDetailScreen"));

        QQuickItem *cast = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (cast = onTop(QStringLiteral("castList"))) && cast->property("count").toInt() > 0, 10000);
        // Bring the cast row into the window, then tap its first card.
        QQuickItem *page = onTop(QStringLiteral("detailPage"));
        QVERIFY(page);
        const qreal castY = cast->mapToItem(page->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y();
        page->setProperty("contentY", std::max<qreal>(0, castY - 100));
        QQuickItem *first = nullptr;
        QVERIFY(QMetaObject::invokeMethod(cast, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0)));
        QVERIFY(first);
        const QString name = first->property("modelData").value<CastMember>().name;
        QVERIFY(!name.isEmpty());
        tap(first);

        expectScreen(QStringLiteral("ActorMoviesScreen"));
        QCOMPARE(m_app.topScreen()->property("name").toString(), name);
        QQuickItem *grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (grid = onTop(QStringLiteral("actorTitleGrid"))) && grid->property("count").toInt() > 0, 10000);
        // The sandbox lists the titles whose cast holds the actor, 20 a page; the grid asks for
        // further pages while it is shorter than the window, so whole pages arrive until the end.
        const int shown = grid->property("count").toInt();
        QObject *titles = grid->property("model").value<QObject *>();
        QVERIFY(titles);
        QVERIFY2(shown % 20 == 0 || !titles->property("hasMore").toBool(), qPrintable(QString::number(shown)));
        tap(onTop(QStringLiteral("tab_Series")));
        QTRY_VERIFY(onTop(QStringLiteral("actorTitleGrid")) || onTop(QStringLiteral("actorTitlesEmpty")));
    }
};

QTEST_MAIN(TestE2eSearch)
#include "tst_e2e_search.moc"
