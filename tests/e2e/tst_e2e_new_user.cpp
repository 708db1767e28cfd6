#include "SandboxApp.h"
#include "navigation/Navigator.h"
#include "util/ApiError.h"

#include <QDateTime>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application against the real zentri-sandbox as a new user meets it, signed out:
// failures that must say something (a category row, a detail screen), a guest's episode that
// asks for a sign-in, and registering, which leads to a login screen with the new e-mail.
class TestE2eNewUser : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;
    TestHttp m_http;

    QQuickItem *item(const QString &name) { return findItem(m_app.topScreen(), name); }
    QQuickItem *anywhere(const QString &name) { return findItem(m_window->contentItem(), name); }
    Navigator &navigator() { return *m_app.context->navigator(); }
    void expectScreen(const QString &screen)
    {
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        QTRY_VERIFY(m_app.stackSettled());
    }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QVERIFY2(m_window->contentItem()->contains(centre), "the item is outside the window");
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    void fail(const QString &path, int status)
    {
        const QJsonObject rule { { "path", path }, { "status", status } };
        QCOMPARE(
            m_http.postJson(m_app.sandbox->service() + QStringLiteral("/__admin/faults"), QJsonDocument(rule)).status,
            200);
    }
    void clearFaults()
    {
        QCOMPARE(
            m_http.postWithoutBody(m_app.sandbox->service() + QStringLiteral("/__admin/faults/clear")).status, 200);
    }
    // Back to the login screen alone, the signed-out start.
    void backToLogin()
    {
        QVERIFY(navigator().replaceAllNamed(QStringLiteral("/login")));
        expectScreen(QStringLiteral("LoginScreen"));
    }

private slots:
    void initTestCase()
    {
        const QString sandboxFailure = m_app.startSandbox();
        QVERIFY2(sandboxFailure.isEmpty(), qPrintable(sandboxFailure));
        const QString failure = m_app.launch({ 1000, 800 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
        QTRY_COMPARE_WITH_TIMEOUT(navigator().stack(), QStringList { "LoginScreen" }, 20000);
    }
    void cleanupTestCase() { m_app.stop(); }
    void cleanup()
    {
        clearFaults();
        backToLogin();
    }

    // A row whose list fails keeps its title with the failure and a Retry that brings the cards.
    void failedCategoryRowStaysWithRetry()
    {
        fail(QStringLiteral("/api/get/mobile/movies"), 500);
        QVERIFY(navigator().pushNamed(QStringLiteral("/movies")));
        expectScreen(QStringLiteral("MoviesScreen"));
        QQuickItem *failure = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((failure = item(QStringLiteral("rowFailure"))), 10000);
        QQuickItem *row = failure->parentItem();
        // The title without a total: nothing is known about the list.
        const QString title = findItem(row, QStringLiteral("rowTitle"))->property("text").toString();
        QVERIFY2(!title.isEmpty() && !title.contains(QLatin1Char('(')), qPrintable(title));
        const QString text = findItem(row, QStringLiteral("rowFailureText"))->property("text").toString();
        QCOMPARE(text, kFriendlyApiErrorFallback);
        QVERIFY(!findItem(row, QStringLiteral("seeAllButton")));

        clearFaults();
        tap(findItem(row, QStringLiteral("rowRetry")));
        QTRY_VERIFY_WITH_TIMEOUT(findItem(row, QStringLiteral("rowStrip")), 10000);
        QVERIFY(!findItem(row, QStringLiteral("rowFailure")));
        QVERIFY(findItem(row, QStringLiteral("rowTitle"))->property("text").toString().startsWith(title + " ("));
    }

    // A detail screen that cannot load says so in the user's words, with the reason below.
    void failedDetailShowsTheFriendlyText()
    {
        fail(QStringLiteral("/api/get/mobile/single/movie/"), 500);
        navigator().pushScreen(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), 1200 } });
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QQuickItem *message = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((message = item(QStringLiteral("detailError"))), 10000);
        QCOMPARE(message->property("text").toString(), kFriendlyApiErrorFallback);
        QVERIFY(item(QStringLiteral("detailErrorReason"))->property("text").toString().contains("500"));

        clearFaults();
        tap(item(QStringLiteral("retryButton")));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("detailTitle")), 10000);
    }

    // A guest who plays an episode is told to sign in and can go to the login screen.
    void guestEpisodeOffersTheLoginScreen()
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
        QQuickItem *login = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((login = anywhere(QStringLiteral("noticeAccept"))), 10000);
        QVERIFY(!anywhere(QStringLiteral("serverSheet")) || !anywhere(QStringLiteral("sheetTile0")));
        QTest::qWait(250); // the dialog fades in
        tap(login);
        expectScreen(QStringLiteral("LoginScreen"));
        QCOMPARE(navigator().depth(), 3);
    }

    // After registering, the login screen opens with the new account's e-mail filled in.
    void registeringFillsTheLoginEmail()
    {
        tap(item(QStringLiteral("registerLink")));
        expectScreen(QStringLiteral("RegisterScreen"));
        const QString email = QStringLiteral("new.user.%1@example.com").arg(QDateTime::currentMSecsSinceEpoch());
        item(QStringLiteral("registerNameField"))->setProperty("text", QStringLiteral("New User"));
        item(QStringLiteral("registerEmailField"))->setProperty("text", QStringLiteral(" ") + email);
        item(QStringLiteral("registerPasswordField"))->setProperty("text", QStringLiteral("Secret#1"));
        item(QStringLiteral("registerConfirmField"))->setProperty("text", QStringLiteral("Secret#1"));
        // The registration screen takes the address as typed; a leading blank is refused.
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("registerButton")), "clicked"));
        QVERIFY(!item(QStringLiteral("registerEmailField"))->property("errorText").toString().isEmpty());
        item(QStringLiteral("registerEmailField"))->setProperty("text", email);
        QVERIFY(QMetaObject::invokeMethod(item(QStringLiteral("registerButton")), "clicked"));
        QTRY_COMPARE_WITH_TIMEOUT(navigator().stack(), QStringList { "LoginScreen" }, 10000);
        QTRY_VERIFY(m_app.stackSettled());
        QCOMPARE(item(QStringLiteral("loginEmailField"))->property("text").toString(), email);
        QCOMPARE(item(QStringLiteral("loginPasswordField"))->property("text").toString(), QString());
    }
};

QTEST_MAIN(TestE2eNewUser)
#include "tst_e2e_new_user.moc"
