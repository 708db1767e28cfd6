#include "app/AppContext.h"
#include "app/Startup.h"
#include "support/TestEnvironment.h"
#include "PlayerFixture.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The movie player screen in a real window (Xvfb, Mesa OpenGL): frames reach the screen,
// the controls hide after 3 s, a long press switches the fit mode.
class TestPlayerVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void showsFramesHidesControlsTogglesFit();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PlayerFixture::Server> m_server;
    std::unique_ptr<AppContext> m_context;
};

void TestPlayerVideo::initTestCase()
{
    TestEnvironment::isolate();
    m_context = std::make_unique<AppContext>(TestEnvironment::settings());
    const QString clip = PlayerFixture::makeClip(m_dir.path(), 60);
    QVERIFY2(!clip.isEmpty(), "ffmpeg could not make the test clip");
    m_server = std::make_unique<PlayerFixture::Server>(clip);
}

void TestPlayerVideo::cleanupTestCase()
{
    m_server.reset();
    m_context.reset();
}

void TestPlayerVideo::showsFramesHidesControlsTogglesFit()
{
    QQuickView view;
    Startup::addModuleImportPath(*view.engine());
    view.setInitialProperties({ { QStringLiteral("videoUrl"), m_server->url(QStringLiteral("/media/clip.mp4")).toString() },
                                { QStringLiteral("movieTitle"), QStringLiteral("Test Pattern") },
                                { QStringLiteral("movieYear"), QStringLiteral("2026") },
                                { QStringLiteral("movieId"), 5 } });
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(800, 600);
    view.setSource(QUrl(QStringLiteral("qrc:/Zentri/ui/MoviePlayerScreen.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));

    auto *surface = view.rootObject()->property("surface").value<QQuickItem *>();
    QVERIFY(surface);
    auto *video = surface->property("video").value<QQuickItem *>();
    auto *controls = surface->property("controls").value<QQuickItem *>();
    QVERIFY(video && controls);

    // Frames arrive and the picture is not black.
    QTRY_VERIFY_WITH_TIMEOUT(video->property("framesRendered").toInt() > 2, 30'000);
    QTRY_VERIFY_WITH_TIMEOUT(surface->property("fullWindow").toBool(), 10'000);
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            const QImage shot = view.grabWindow();
            const QPoint centre = video->mapToScene(QPointF(video->width() / 2, video->height() / 2)).toPoint();
            return qGray(shot.pixel(centre.x(), centre.y() - 40)) > 20;
        }(),
        10'000);

    // The controls hide 3 s after the last activity.
    QVERIFY(controls->property("controlsVisible").toBool());
    QTRY_VERIFY_WITH_TIMEOUT(!controls->property("controlsVisible").toBool(), 15'000);

    // A long press switches contain → fill, and the next one back.
    const QPoint centre = controls->mapToScene(QPointF(controls->width() / 2, controls->height() / 3)).toPoint();
    const int contain = surface->property("fitMode").toInt();
    QTest::mousePress(&view, Qt::LeftButton, {}, centre);
    QTRY_VERIFY_WITH_TIMEOUT(surface->property("fitMode").toInt() != contain, 10'000);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, centre);
    QVERIFY(controls->property("controlsVisible").toBool()); // the press showed them again
    QTRY_VERIFY_WITH_TIMEOUT(!controls->property("longPressLock").toBool(), 5'000);
    QTest::mousePress(&view, Qt::LeftButton, {}, centre);
    QTRY_COMPARE_WITH_TIMEOUT(surface->property("fitMode").toInt(), contain, 10'000);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, centre);
}

int main(int argc, char *argv[])
{
    // The video item renders through OpenGL: the scene graph must use it.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    QGuiApplication app(argc, argv);
    Startup::prepareApplication();
    TestPlayerVideo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_player_video.moc"
