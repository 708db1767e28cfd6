#include "SandboxApp.h"
#include "navigation/Navigator.h"

#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// Every poster on a busy screen shows its own title's picture. Many cards load at once while
// rows are built and scrolled; each drawn poster is compared with the picture the sandbox
// serves for that card's URL (the sandbox paints every title in a colour of its own).
namespace {

// The mean colour of the middle of a picture: cropping and scaling keep the middle, and the
// title text drawn there is the same for the drawn and the served picture.
QColor middleColour(const QImage &image)
{
    const QRect box(image.width() * 3 / 10, image.height() * 3 / 10, image.width() * 4 / 10, image.height() * 4 / 10);
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            r += qRed(p);
            g += qGreen(p);
            b += qBlue(p);
            ++n;
        }
    }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

int distance(const QColor &a, const QColor &b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

class TestE2ePosters : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;
    QHash<QString, QColor> m_served;
    int m_compared = 0;

    QQuickItem *topScreen() { return m_app.topScreen(); }
    QColor served(const QString &url)
    {
        if (!m_served.contains(url)) {
            const HttpResult answer = TestHttp().get(url);
            m_served.insert(url, middleColour(QImage::fromData(answer.body)));
        }
        return m_served.value(url);
    }
    // The posters wholly inside the window, where they can be compared.
    QList<QQuickItem *> postersOnScreen()
    {
        QList<QQuickItem *> all;
        collectItems(topScreen(), QStringLiteral("cardPoster"), all);
        const QRectF window(0, 0, m_window->width(), m_window->height());
        QList<QQuickItem *> shown;
        for (QQuickItem *poster : std::as_const(all)) {
            const QRectF scene = poster->mapRectToScene(QRectF(0, 0, poster->width(), poster->height()));
            if (scene.width() >= 40 && window.contains(scene))
                shown.append(poster);
        }
        return shown;
    }
    // Waits until every poster on screen has loaded, then compares each with its picture.
    void expectOwnPictures(const char *stage)
    {
        QTRY_VERIFY(m_app.stackSettled());
        QList<QQuickItem *> posters;
        const auto allLoaded = [&] {
            posters = postersOnScreen();
            return !posters.isEmpty() && std::all_of(posters.cbegin(), posters.cend(), [](QQuickItem *p) {
                return p->property("status").toInt() == 1; // Image.Ready
            });
        };
        QTRY_VERIFY2_WITH_TIMEOUT(allLoaded(), stage, 20000);
        // Rows are built as they come into view: let the layout settle, then wait again.
        QTest::qWait(300);
        QTRY_VERIFY2_WITH_TIMEOUT(allLoaded(), stage, 20000);
        const QImage frame = m_window->grabWindow();
        const qreal scale = frame.width() / m_window->width();
        int compared = 0;
        QStringList wrong;
        for (QQuickItem *poster : std::as_const(posters)) {
            const QRectF scene = poster->mapRectToScene(QRectF(0, 0, poster->width(), poster->height()));
            const QRect onFrame = QRectF(scene.topLeft() * scale, scene.size() * scale).toRect();
            const QString url = poster->property("source").toUrl().toString();
            ++compared;
            if (distance(middleColour(frame.copy(onFrame)), served(url)) > 40)
                wrong << url;
        }
        QVERIFY2(compared > 0, stage);
        m_compared += compared;
        QVERIFY2(wrong.isEmpty(),
            qPrintable(QStringLiteral("%1: %2 of %3 posters show another picture: %4")
                           .arg(QLatin1String(stage))
                           .arg(wrong.size())
                           .arg(compared)
                           .arg(wrong.join(QLatin1Char(' ')))));
    }

private slots:
    void initTestCase()
    {
        const QString sandboxFailure = m_app.startSandbox();
        QVERIFY2(sandboxFailure.isEmpty(), qPrintable(sandboxFailure));
        const QString failure = m_app.launch({ 1400, 1000 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
        QTRY_COMPARE_WITH_TIMEOUT(m_app.context->navigator()->stack(), QStringList { "LoginScreen" }, 20000);
    }
    void cleanupTestCase() { m_app.stop(); }

    void rowsAndGridsShowTheirOwnPosters()
    {
        Navigator &navigator = *m_app.context->navigator();
        for (int round = 0; round < 3; ++round) {
            QVERIFY(navigator.pushNamed(QStringLiteral("/movies")));
            QTRY_COMPARE_WITH_TIMEOUT(navigator.currentScreen(), QStringLiteral("MoviesScreen"), 10000);
            expectOwnPictures("movies rows");
            if (QTest::currentTestFailed())
                return;
            // Scroll the screen down so more rows are built and load at once.
            QQuickItem *rows = findItem(topScreen(), QStringLiteral("browseRows"));
            QVERIFY(rows);
            rows->setProperty("contentY", rows->property("contentHeight").toReal() / 2);
            expectOwnPictures("movies rows scrolled");
            if (QTest::currentTestFailed())
                return;
            navigator.pop();
            QTRY_COMPARE_WITH_TIMEOUT(navigator.currentScreen(), QStringLiteral("LoginScreen"), 10000);
        }
        navigator.pushScreen(QStringLiteral("MovieCategoryScreen"),
            { { QStringLiteral("title"), QStringLiteral("Recently Added") }, { QStringLiteral("category"), 0 } });
        QTRY_COMPARE_WITH_TIMEOUT(navigator.currentScreen(), QStringLiteral("MovieCategoryScreen"), 10000);
        QQuickItem *grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((grid = findItem(topScreen(), QStringLiteral("titleGrid"))), 10000);
        expectOwnPictures("grid");
        if (QTest::currentTestFailed())
            return;
        for (int step = 1; step <= 4; ++step) {
            grid->setProperty("contentY", grid->property("originY").toReal() + step * grid->height() * 1.5);
            expectOwnPictures("grid scrolled");
            if (QTest::currentTestFailed())
                return;
        }
        // Enough posters were compared for a mix-up to show (it hit about one in twelve).
        QVERIFY2(m_compared >= 60, qPrintable(QString::number(m_compared)));
    }
};

QTEST_MAIN(TestE2ePosters)
#include "tst_e2e_posters.moc"
