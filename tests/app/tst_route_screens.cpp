#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "navigation/Navigator.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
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
        std::unique_ptr<QObject> item = build(route, screen);
        if (!item)
            return; // failed or skipped, with the reason
        QVERIFY(item->inherits("QQuickItem"));
    }

    // What a screen reader announces: every button, field and slider a screen builds has a
    // name (its own text, a field's placeholder, or Accessible.name).
    void interactiveItemsHaveNames_data() { existingScreenBuilds_data(); }
    void interactiveItemsHaveNames()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        std::unique_ptr<QObject> item = build(route, screen);
        if (!item)
            return; // failed or skipped, with the reason
        QStringList unnamed;
        collectUnnamed(qobject_cast<QQuickItem *>(item.get()), &unnamed);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral("\n"))));
    }

private:
    static QString screenFile(const QString &screen) { return QStringLiteral(":/Zentri/ui/%1.qml").arg(screen); }

    static QString accessibleName(const QObject *object)
    {
        // The Accessible attached object is created as a child of the item it is attached to.
        for (const QObject *child : object->children())
            if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
                return child->property("name").toString();
        return {};
    }

    static bool isInteractive(const QQuickItem *item)
    {
        // An item Tab reaches acts on keys: a card, a tile.
        if (item->activeFocusOnTab() || item->inherits("QQuickAbstractButton") || item->inherits("QQuickSlider")
            || item->inherits("QQuickComboBox") || item->inherits("QQuickSpinBox"))
            return true;
        return (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            && !item->property("readOnly").toBool();
    }

    static void collectUnnamed(QQuickItem *item, QStringList *unnamed, const QString &path = {})
    {
        if (!item)
            return;
        const QString name
            = item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className()) : item->objectName();
        const QString here = path.isEmpty() ? name : path + QStringLiteral(" > ") + name;
        if (isInteractive(item)) {
            const bool named = !accessibleName(item).isEmpty() || !item->property("text").toString().isEmpty()
                || !item->property("placeholderText").toString().isEmpty();
            // A text field's own input is named by its field.
            const bool insideField = item->parentItem() && item->parentItem()->inherits("QQuickTextInput");
            if (!named && !insideField)
                *unnamed << here;
        }
        for (QQuickItem *child : item->childItems())
            collectUnnamed(child, unnamed, here);
    }

    std::unique_ptr<QObject> build(const QString &route, const QString &screen)
    {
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
        if (!request) {
            QTest::qFail(qPrintable(error), __FILE__, __LINE__);
            return nullptr;
        }
        // Web screens need Chromium set up before the application object exists (as the app's
        // start-up does); the end-to-end tests open them.
        if (screen == QLatin1String("WebViewScreen") || screen == QLatin1String("YoutubePlayerScreen")) {
            QTest::qSkip("a web screen: built by the end-to-end tests", __FILE__, __LINE__);
            return nullptr;
        }

        QQmlComponent component(m_engine.get(), QUrl(QStringLiteral("qrc") + screenFile(screen)));
        if (!component.isReady()) {
            QTest::qFail(qPrintable(component.errorString()), __FILE__, __LINE__);
            return nullptr;
        }
        std::unique_ptr<QObject> item(component.createWithInitialProperties(request->properties));
        [&] { QVERIFY2(item, qPrintable(component.errorString())); }();
        return item;
    }

    std::unique_ptr<ApplicationContext> m_context;
    std::unique_ptr<QQmlEngine> m_engine;
};

QTEST_MAIN(TestRouteScreens)
#include "tst_route_screens.moc"
