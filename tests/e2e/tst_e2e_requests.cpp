/*
 * Drives the whole application through its window: it finds items by object name, clicks them with
 * real mouse events and checks the texts and counts the screens then show. The slots share one
 * launch, one sign-in and one sandbox, so what a slot leaves in the account is still there for the
 * next. Qt Test runs them in the order they are declared, and each test slot ends back on
 * HomeScreen, where the next one starts.
 */
#include "SandboxApp.h"
#include "navigation/Navigator.h"
#include "platform/TokenStore.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// The QML module is linked in statically; without this reference its types would not be registered
// when the engine loads the screens.
Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox, signed in as the demo account:
// a movie request through the wizard to the pending entry, the refused second request, and the
// mystery box's prizes, history and daily limit.
namespace { } // namespace

class TestE2eRequests : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    // Borrowed from m_app and set in initTestCase once the launch has succeeded; the helpers below
    // use it without a null check.
    QQuickWindow *m_window = nullptr;
    TestHttp m_http;

    Navigator &navigator() { return *m_app.context->navigator(); }
    // Looked up afresh on each call, because screens and dialogs come and go. Null means the item
    // is not there, which the tests also use to check that a dialog has closed.
    QQuickItem *item(const QString &name) { return findItem(m_window->contentItem(), name); }
    QList<QQuickItem *> items(const QString &name)
    {
        QList<QQuickItem *> out;
        collectItems(m_window->contentItem(), name, out);
        return out;
    }
    void expectScreen(const QString &screen)
    {
        // The screen's name can be current while the stack is still moving, so both are waited for
        // before anything is clicked.
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        QTRY_VERIFY(m_app.stackSettled());
    }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        // mouseClick takes window coordinates, so the middle is mapped from the item to the scene:
        // a 200 by 40 item at (100, 60) is clicked at (200, 80).
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    // The main button of the open notice called `dialog`.
    void acceptNotice(const QString &dialog)
    {
        QQuickItem *notice = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((notice = item(dialog)) != nullptr, 10000);
        QTest::qWait(300); // the dialog's opening transition
        // The button is searched for inside this notice, so one of the same name elsewhere is not
        // hit. Waiting for the notice to go keeps it from catching the caller's next click.
        tap(findItem(notice, QStringLiteral("noticeAccept")));
        QTRY_VERIFY(!item(dialog));
    }
    // ZENTRI_E2E_SCREENSHOTS=<folder> keeps a picture of each stage for a person to look at.
    void snapshot(const QString &stage)
    {
        const QString folder = qEnvironmentVariable("ZENTRI_E2E_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(600);
        m_window->grabWindow().save(folder + QLatin1Char('/') + stage + QStringLiteral(".png"));
    }
    void pressNext()
    {
        QTest::qWait(350); // the page slide
        tap(item(QStringLiteral("wizardNext")));
    }
    // Follows the order of items(). Callers read the first entry with value(0), which gives an
    // empty string, not a crash, when the list is empty.
    QStringList texts(const QString &name)
    {
        QStringList out;
        for (QQuickItem *i : items(name))
            out << i->property("text").toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        Startup::applyStyle();
        const QString sandboxFailure = m_app.startSandbox();
        // The SandboxApp steps return an empty string on success and otherwise the text to report.
        QVERIFY2(sandboxFailure.isEmpty(), qPrintable(sandboxFailure));
        const QString failure = m_app.launch({ 1280, 1024 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
        const QString signIn = m_app.signInOnLoginScreen();
        QVERIFY2(signIn.isEmpty(), qPrintable(signIn));
    }
    void cleanupTestCase() { QVERIFY(m_app.signOutAndStop()); }

    void requestGoesThroughTheWizardAndASecondIsRefused()
    {
        QVERIFY(navigator().pushNamed(QStringLiteral("/movie-request")));
        expectScreen(QStringLiteral("MovieRequestScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(items(QStringLiteral("requestEntry")).size() >= 4, 10000);
        // Counted only after the list has loaded, so that before + 1 holds later: 4 entries must
        // become 5. The cast gives both sides of that comparison the same type, which QCOMPARE
        // needs.
        const int before = int(items(QStringLiteral("requestEntry")).size());
        // With nothing pending at the start, the "Pending" found further down can only come from
        // the request made here.
        QVERIFY(!texts(QStringLiteral("requestStatus")).contains(QStringLiteral("Pending")));
        snapshot(QStringLiteral("requests-list"));

        tap(item(QStringLiteral("newRequestButton")));
        expectScreen(QStringLiteral("MovieRequestWizard"));
        tap(item(QStringLiteral("kindMovie")));
        pressNext();
        // The second of four pages (kind, name, year, language) gives 2 / 4 = 0.5. Waiting for it
        // also shows that the page has changed before the name is filled in.
        QTRY_COMPARE(item(QStringLiteral("wizardProgress"))->property("value").toDouble(), 0.5);
        // The outer spaces are deliberate: the list must later show "Iron Man" without them.
        item(QStringLiteral("requestNameField"))->setProperty("text", QStringLiteral("  Iron Man "));
        pressNext();
        item(QStringLiteral("requestYearField"))->setProperty("text", QStringLiteral("2008"));
        pressNext();
        item(QStringLiteral("requestLanguageField"))->setProperty("text", QStringLiteral("English"));
        // The same button moves through the pages and submits on the last one, so its text is
        // checked before it is pressed.
        QTRY_COMPARE(item(QStringLiteral("wizardNext"))->property("text").toString(), QStringLiteral("Submit"));
        pressNext();
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("conditionsAgree")), 10000);
        QTest::qWait(300);
        snapshot(QStringLiteral("requests-conditions"));
        tap(item(QStringLiteral("conditionsAgree")));
        acceptNotice(QStringLiteral("requestSent"));

        expectScreen(QStringLiteral("MovieRequestScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(int(items(QStringLiteral("requestEntry")).size()), before + 1, 10000);
        // The new request is expected at the top of the list, hence index 0 for both name and
        // status.
        QCOMPARE(texts(QStringLiteral("requestName")).value(0), QStringLiteral("Iron Man"));
        QCOMPARE(texts(QStringLiteral("requestStatus")).value(0), QStringLiteral("Pending"));
        snapshot(QStringLiteral("requests-pending"));

        // One pending request: both ways to a new one show the notice instead of the wizard.
        tap(item(QStringLiteral("newRequestButton")));
        acceptNotice(QStringLiteral("pendingNotice"));
        QCOMPARE(navigator().currentScreen(), QStringLiteral("MovieRequestScreen"));

        navigator().pop();
        expectScreen(QStringLiteral("HomeScreen"));
    }

    void seriesAreRefusedInTheWizard()
    {
        // Opened directly, not from the request list: the request left pending by the previous
        // slot makes the list's button show a notice instead of the wizard.
        navigator().pushScreen(QStringLiteral("MovieRequestWizard"), {});
        expectScreen(QStringLiteral("MovieRequestWizard"));
        tap(item(QStringLiteral("kindSeries")));
        pressNext();
        acceptNotice(QStringLiteral("seriesNotice"));
        // Still the first of four pages, 1 / 4 = 0.25: the refusal did not move the wizard on.
        // Back from here therefore leaves the wizard.
        QCOMPARE(item(QStringLiteral("wizardProgress"))->property("value").toDouble(), 0.25);
        tap(item(QStringLiteral("wizardBack")));
        expectScreen(QStringLiteral("HomeScreen"));
    }

    void mysteryBoxGivesOnePrizePerClickUntilTheDailyLimit()
    {
        QVERIFY(navigator().pushNamed(QStringLiteral("/mystery-box")));
        expectScreen(QStringLiteral("MysteryBoxScreen"));
        // The history must start empty, because the loop below expects exactly as many rows as
        // boxes opened.
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("historyEmpty")), 10000);
        QTRY_COMPARE(
            item(QStringLiteral("opensLeft"))->property("text").toString(), QStringLiteral("3 opens left today"));

        // The first opening takes a while: a second click meanwhile must send nothing.
        const QJsonObject slow { { "path", "/api/get/mystery-box" }, { "latencyMs", 600 }, { "times", 1 } };
        // The rule applies once, so just the first opening is held for 600 ms, long enough for the
        // busy state to be seen and clicked.
        QCOMPARE(
            m_http.postJson(m_app.sandbox->service() + QStringLiteral("/__admin/faults"), QJsonDocument(slow)).status,
            200);
        for (int opened = 1; opened <= 3; ++opened) {
            tap(item(QStringLiteral("openBoxButton")));
            if (opened == 1) {
                QTRY_VERIFY(item(QStringLiteral("buttonBusy")));
                tap(item(QStringLiteral("openBoxButton")));
            }
            QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("prizeReveal")), 10000);
            QQuickItem *picture = findItem(item(QStringLiteral("prizeReveal")), QStringLiteral("prizeImage"));
            QVERIFY(picture);
            QVERIFY(picture->property("source").toString().contains(QStringLiteral("/images/prize/")));
            QTRY_COMPARE_WITH_TIMEOUT(findItem(picture, QStringLiteral("networkImage"))->property("status").toInt(),
                1 /* Image.Ready */, 10000);
            if (opened == 1)
                snapshot(QStringLiteral("mystery-prize"));
            // Read while the prize is still showing, since its items are gone after closing; the
            // newest history row must carry the same name.
            const QString name = findItem(item(QStringLiteral("prizeReveal")), QStringLiteral("prizeName"))
                                     ->property("text")
                                     .toString();
            QTest::qWait(300);
            tap(item(QStringLiteral("prizeRevealClose")));
            QTRY_VERIFY(!item(QStringLiteral("prizeReveal")));
            // Also catches a second click that was sent after all: it would use up another
            // opening, leaving 2 rows in round 1 or no prize for round 3.
            QTRY_COMPARE(int(items(QStringLiteral("prizeRow")).size()), opened);
            QCOMPARE(texts(QStringLiteral("prizeRowName")).value(0), name);
        }
        QCOMPARE(item(QStringLiteral("opensLeft"))->property("text").toString(),
            QStringLiteral("No opens left today. Come back tomorrow!"));

        // With no opens left the button still takes a click, and the answer is a notice instead of
        // a prize.
        tap(item(QStringLiteral("openBoxButton")));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("boxRefusal")), 10000);
        const QString limit = QStringLiteral("ယနေ့အတွက် Mystery Box ဖွင့်ခွင့် ကုန်သွားပါပြီ။ မနက်ဖြန် ပြန်ဖွင့်ပါ။");
        QCOMPARE(
            findItem(item(QStringLiteral("boxRefusal")), QStringLiteral("noticeMessage"))->property("text").toString(),
            limit);
        snapshot(QStringLiteral("mystery-limit"));
        acceptNotice(QStringLiteral("boxRefusal"));
        // The refused opening must not have added a row.
        QCOMPARE(int(items(QStringLiteral("prizeRow")).size()), 3);

        // The prizes stay with the account: a fresh screen lists them again.
        navigator().pop();
        expectScreen(QStringLiteral("HomeScreen"));
        QVERIFY(navigator().pushNamed(QStringLiteral("/mystery-box")));
        expectScreen(QStringLiteral("MysteryBoxScreen"));
        QTRY_COMPARE_WITH_TIMEOUT(int(items(QStringLiteral("prizeRow")).size()), 3, 10000);
        navigator().pop();
        expectScreen(QStringLiteral("HomeScreen"));
    }
};

// Supplies main() and runs the slots. The moc file is included below because the Q_OBJECT class is
// declared in this source file, not in a header.
QTEST_MAIN(TestE2eRequests)
#include "tst_e2e_requests.moc"
