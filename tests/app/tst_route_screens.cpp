#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "navigation/Navigator.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// Every route whose screen file exists builds its screen in an engine with the module and
// the application's context, as ScreenStack builds it. Routes whose screen is still to be
// written are left out here (ScreenStack reports them when opened).
class TestRouteScreens : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Startup::prepareApplication();
        TestEnvironment::isolate();
        m_context = std::make_unique<ApplicationContext>(TestEnvironment::settings());
        m_engine = std::make_unique<QQmlEngine>();
        Startup::prepareEngine(*m_engine);
    }

    void cleanupTestCase()
    {
        m_engine.reset();
        m_context.reset();
    }

    void existingScreenBuilds_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QStringList routes = Navigator::routeTable().keys();
        routes.sort();
        for (const QString &route : routes) {
            const QString screen = Navigator::routeTable().value(route);
            if (QFile::exists(screenFile(screen)))
                QTest::newRow(qPrintable(route)) << route << screen;
        }
    }

    void existingScreenBuilds()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        // The argument a caller would pass; routes without one take none.
        const auto map = [](std::initializer_list<std::pair<QString, QVariant>> members) {
            QVariantMap m;
            for (const auto &[name, value] : members)
                m.insert(name, value);
            return QVariant(m);
        };
        const QVariant grid = map({ { "title", QStringLiteral("Oscar Movies") }, { "category", 0 } });
        const QVariant player = map({ { "videoUrl", QString() }, { "movieTitle", QStringLiteral("Dune") },
            { "movieYear", QStringLiteral("2021") }, { "movieId", 1 } });
        const QHash<QString, QVariant> arguments {
            { QStringLiteral("/series-detail"), 1 },
            { QStringLiteral("/movie-detail"), 1 },
            { QStringLiteral("/actor-movies"), QStringLiteral("Mia Park") },
            { QStringLiteral("/movie-category"), grid },
            { QStringLiteral("/series-category"), grid },
            { QStringLiteral("/football-category"),
                map({ { "title", QStringLiteral("Live") }, { "matches", QVariantList() } }) },
            { QStringLiteral("/football-player"), map({ { "streamUrl", QString() }, { "streamTitle", QString() } }) },
            { QStringLiteral("/youtube-player"), map({ { "videoId", QStringLiteral("x") }, { "title", QString() } }) },
            { QStringLiteral("/download-player"),
                map({ { "fileUrl", QString() }, { "fileName", QString() }, { "displayName", QString() } }) },
            { QStringLiteral("/web-view"), map({ { "url", QString() } }) },
            { QStringLiteral("/movie-player"), player },
            { QStringLiteral("/episode-player"),
                map({ { "videoUrl", QString() }, { "movieTitle", QStringLiteral("Show - One") },
                    { "movieYear", QStringLiteral("2020") }, { "episodeId", 2 }, { "seriesId", 1 } }) },
        };
        const QVariant argument = arguments.value(route);
        QString error;
        const auto request = Navigator::resolve(route, argument, &error);
        QVERIFY2(request, qPrintable(error));
        // Web screens need Chromium set up before the application object exists (as the app's
        // start-up does); the end-to-end tests open them.
        if (screen == QLatin1String("WebViewScreen") || screen == QLatin1String("YoutubePlayerScreen"))
            QSKIP("a web screen: built by the end-to-end tests");

        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc") + screenFile(screen)));
        QVERIFY2(component.isReady(), qPrintable(component.errorString()));
        std::unique_ptr<QObject> item(component.createWithInitialProperties(request->properties));
        QVERIFY2(item, qPrintable(component.errorString()));
        QVERIFY(item->inherits("QQuickItem"));
    }

private:
    static QString screenFile(const QString &screen) { return QStringLiteral(":/Zentri/ui/%1.qml").arg(screen); }

    std::unique_ptr<ApplicationContext> m_context;
    std::unique_ptr<QQmlEngine> m_engine;
};

QTEST_MAIN(TestRouteScreens)
#include "tst_route_screens.moc"
