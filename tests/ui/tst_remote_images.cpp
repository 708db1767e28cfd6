/*
 * Loads pictures from a local server through a real QML Image and checks the decoded size or the
 * final status. The engine and the served answers are set up once, then each load builds a new
 * Image on that shared engine and waits for it to settle. The address test needs no server: it
 * turns addresses into image sources and back with the provider's static functions alone.
 */
#include "app/Startup.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"
#include "ui/RemoteImageProvider.h"

#include <QBuffer>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

// Registers the statically linked QML module; without it `import Zentri` in load() would not
// resolve.
Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// Remote pictures through the app's own image path: a real Image item in an engine prepared as
// the app prepares its own, against a fixture server.
namespace {

QByteArray png(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

class TestRemoteImages : public QObject
{
    Q_OBJECT

    FixtureServer m_server;
    // Made in initTestCase, once the folders are isolated. Declared after the server, so it is
    // destroyed first, while the server still runs.
    std::unique_ptr<QQmlEngine> m_engine;

    // An Image as NetworkImage makes one; returns it once it has stopped loading.
    std::unique_ptr<QObject> load(const QString &path, int decodeWidth)
    {
        QQmlComponent component(m_engine.get());
        component.setData(QByteArrayLiteral("import QtQuick\nimport Zentri\n"
                                            "Image { property url address; asynchronous: true;"
                                            " source: RemoteImages.source(address) }"),
            QUrl());
        // beginCreate leaves the Image unfinished, so that address and sourceSize are both in
        // place before completeCreate lets it load. Otherwise the picture could first be requested
        // without a decode width.
        std::unique_ptr<QObject> image(component.beginCreate(m_engine->rootContext()));
        if (!image)
            qWarning() << component.errors();
        image->setProperty("address", m_server.url(path));
        // A height of 0 leaves the height to follow from the width and the picture's proportions.
        image->setProperty("sourceSize", QSize(decodeWidth, 0));
        component.completeCreate();
        QDeadlineTimer deadline(10000);
        // qWait keeps the event loop running, which an asynchronous load needs to finish. After 10
        // seconds the Image is returned still loading, so the caller's status check fails instead
        // of the run hanging.
        while (image->property("status").toInt() == 2 /* Image.Loading */ && !deadline.hasExpired())
            QTest::qWait(10);
        return image;
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::isolate();
        m_engine = std::make_unique<QQmlEngine>();
        Startup::prepareEngine(*m_engine);
        m_server.answer(QStringLiteral("/poster.png"), png({ 400, 600 }, Qt::darkCyan), 200, "image/png");
        m_server.answer(QStringLiteral("/small.png"), png({ 50, 70 }, Qt::red), 200, "image/png");
        m_server.answer(QStringLiteral("/page.html"), "<html>not a picture</html>", 200, "text/html");
        // 60 bytes hold the PNG signature and header chunk (8 + 25 bytes) but not the whole
        // picture, so the answer starts like a real PNG and then breaks off.
        m_server.answer(QStringLiteral("/broken.png"), png({ 40, 40 }, Qt::blue).left(60), 200, "image/png");
        // A real picture with trailing bytes would decode: only the size limit refuses it.
        m_server.answer(QStringLiteral("/huge.png"),
            png({ 40, 40 }, Qt::green) + QByteArray(RemoteImageProvider::kMaxPictureBytes, '\0'), 200, "image/png");
    }

    void decodesAtTheDrawnWidthNeverLarger()
    {
        // 400x600 decoded at width 100 is a quarter of the size, hence 100x150.
        const auto poster = load(QStringLiteral("/poster.png"), 100);
        QCOMPARE(poster->property("status").toInt(), 1); // Image.Ready
        QCOMPARE(poster->property("implicitWidth").toReal(), 100.0);
        QCOMPARE(poster->property("implicitHeight").toReal(), 150.0);

        // The picture is 50 wide and 300 is asked for: it must stay at 50, not be enlarged.
        const auto small = load(QStringLiteral("/small.png"), 300);
        QCOMPARE(small->property("status").toInt(), 1);
        QCOMPARE(small->property("implicitWidth").toReal(), 50.0);
    }

    void unusableAnswersEndInError_data()
    {
        QTest::addColumn<QString>("path");
        // No answer is set for this path, so the server sends its default 404.
        QTest::newRow("missing") << QStringLiteral("/nothing.png");
        QTest::newRow("not a picture") << QStringLiteral("/page.html");
        QTest::newRow("cut short") << QStringLiteral("/broken.png");
        QTest::newRow("too large") << QStringLiteral("/huge.png");
    }
    void unusableAnswersEndInError()
    {
        QFETCH(QString, path);
        const auto image = load(path, 100);
        QCOMPARE(image->property("status").toInt(), 3); // Image.Error
    }

    void onlyWebAddressesBecomeSources_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("accepted");
        // The blank and the encoded slash test the round trip: %2F must not come back as a plain
        // slash.
        QTest::newRow("http") << QStringLiteral("http://example.test/p/a b.png?x=1&y=%2F") << true;
        QTest::newRow("https, Burmese path") << QStringLiteral("https://example.test/ပုံ/ရုပ်ရှင်.jpg") << true;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("resource") << QStringLiteral("qrc:/Zentri/ui/Main.qml") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void onlyWebAddressesBecomeSources()
    {
        QFETCH(QString, address);
        QFETCH(bool, accepted);
        const QUrl original(address);
        const QUrl source = RemoteImageProvider::sourceFor(original);
        // An empty URL is how sourceFor refuses an address.
        QCOMPARE(!source.isEmpty(), accepted);
        if (accepted) {
            QCOMPARE(source.scheme(), QStringLiteral("image"));
            // The engine hands the provider the path after the provider's name.
            const QString id = source.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority).mid(1);
            // The id has lost its scheme, provider name and leading slash, and must still give
            // back the same URL, query included.
            QCOMPARE(RemoteImageProvider::addressOf(id), original);
        }
    }
};

QTEST_MAIN(TestRemoteImages)
#include "tst_remote_images.moc"
