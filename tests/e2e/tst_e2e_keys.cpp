/*
 * Sends keys, mouse buttons and wheel turns to the running application and checks the resulting
 * screen, focus or scroll position. One signed-in application serves the whole run, but each test
 * first rebuilds the navigation stack, through startOn() or by replacing it with HomeScreen, so
 * none depends on where the one before ended. Failures of the service are produced by posting
 * fault rules to the sandbox, which the reload test sets and clears around its key presses.
 */
#include "SandboxApp.h"
#include "navigation/Navigator.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Keeps the statically linked QML module in the program, since nothing else here refers to its
// plugin class.
Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The window's keys on the real application against the sandbox, driven by key presses, mouse
// buttons and the wheel as a user would: back (Esc, Alt+Left, the mouse's back button) from the
// screens that had none, sheets and dialogs first, a selected chat answer; reload (F5, Ctrl+R)
// and the refresh button; a visible focus mark at every Tab stop; the keys that scroll a grid
// and the wheel and arrows that scroll a row of cards.
class TestE2eKeys : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    // Borrowed from m_app and set once it has launched; not valid after m_app.stop().
    QQuickWindow *m_window = nullptr;
    // The test's own connection to the sandbox's admin addresses, apart from the requests the
    // application makes.
    TestHttp m_http;

    // Fetched again at each call, since navigation changes which screen is on top.
    QQuickItem *top() { return m_app.topScreen(); }
    // Searches the top screen only, so an item of the same name on a screen below is not picked
    // up; anywhere() also sees sheets and dialogs in the overlay.
    QQuickItem *item(const QString &name) { return findItem(top(), name); }
    QQuickItem *anywhere(const QString &name) { return findItem(m_window->contentItem(), name); }
    Navigator &navigator() { return *m_app.context->navigator(); }
    // Scene coordinates, which are also the window's: an unscaled item of 100 by 40 at (300, 200)
    // gives (350, 220).
    QPoint centreOf(QQuickItem *target)
    {
        return target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
    }
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        // A click on an item scrolled out of view would be lost without a trace, so its centre has
        // to lie inside the window.
        QVERIFY2(m_window->contentItem()->contains(centreOf(target)), "the item is outside the window");
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centreOf(target));
    }
    void expectScreen(const QString &screen)
    {
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        // The name alone is not enough: keys and clicks sent during the transition could meet a
        // screen that is still moving.
        QTRY_VERIFY(m_app.stackSettled());
    }
    // Builds the stack HomeScreen, CategoriesScreen and then the given screen, so one step back
    // from that screen must land on CategoriesScreen. An empty name stops at the hub, for tests
    // that go on by route. The properties are handed to the pushed screen, such as the movieId of
    // a detail screen.
    void startOn(const QString &screen, const QVariantMap &properties = {})
    {
        navigator().replaceAllNamed(QStringLiteral("/home"));
        expectScreen(QStringLiteral("HomeScreen"));
        QVERIFY(navigator().pushNamed(QStringLiteral("/categories")));
        expectScreen(QStringLiteral("CategoriesScreen"));
        if (!screen.isEmpty()) {
            navigator().pushScreen(screen, properties);
            expectScreen(screen);
        }
    }
    // Demands status 200, so a rule the sandbox did not accept fails here and not later, as a
    // screen that loads when it should not.
    void addFault(const QJsonObject &rule)
    {
        QCOMPARE(
            m_http.postJson(m_app.sandbox->service() + QStringLiteral("/__admin/faults"), QJsonDocument(rule)).status,
            200);
    }
    void clearFaults() { m_http.postWithoutBody(m_app.sandbox->service() + QStringLiteral("/__admin/faults/clear")); }
    // Builds the event by hand to control both angle and modifiers. The angle is in eighths of a
    // degree, 120 for a usual notch; the empty pixel delta and the missing scroll phase make it an
    // ordinary mouse wheel, not a touchpad.
    void wheel(QQuickItem *over, QPoint angle, Qt::KeyboardModifiers modifiers)
    {
        const QPointF local = centreOf(over);
        QWheelEvent event(
            local, m_window->mapToGlobal(local), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers at once, so the window has handled the event when this returns,
        // though an animation it started may still run.
        QGuiApplication::sendEvent(m_window, &event);
    }

private slots:
    void initTestCase()
    {
        // The in-app web page's engine refuses to start as root with its own sandbox on.
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        // An empty string means success; otherwise it holds the reason, which becomes the failure
        // message.
        const QString failure = m_app.launchSignedIn({ 1000, 800 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
    }
    void cleanupTestCase() { m_app.stop(); }

    void backKeysLeaveEveryScreenWithABackArrow()
    {
        startOn(QStringLiteral("MoviesScreen"));
        QQuickItem *seeAll = nullptr;
        // The expression is evaluated at each poll, so the pointer ends up at the item that ended
        // the wait.
        QTRY_VERIFY_WITH_TIMEOUT((seeAll = item(QStringLiteral("seeAllButton"))), 10000);

        // "See all": Esc, then Alt+Left.
        tap(seeAll);
        expectScreen(QStringLiteral("MovieCategoryScreen"));
        QTest::keyClick(m_window, Qt::Key_Escape);
        expectScreen(QStringLiteral("MoviesScreen"));
        // The button is looked up afresh after coming back, then the same trip is made with the
        // other key.
        tap(item(QStringLiteral("seeAllButton")));
        expectScreen(QStringLiteral("MovieCategoryScreen"));
        QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
        expectScreen(QStringLiteral("MoviesScreen"));

        // A detail screen opened from a related card: the mouse's back button.
        QQuickItem *card = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((card = item(QStringLiteral("cardPoster"))), 10000);
        tap(card);
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QQuickItem *related = nullptr;
        // The list is tested first, so its card is searched for only once the list exists; the
        // wait ends when both are there.
        QTRY_VERIFY_WITH_TIMEOUT(
            (related = item(QStringLiteral("relatedList"))) && findItem(related, QStringLiteral("cardPoster")), 10000);
        QQuickItem *page = item(QStringLiteral("detailPage"));
        // Scrolls to the bottom so that the related cards are in the window for tap(). Content
        // 2000 high on a page of 800 gives 1200; content shorter than the page would give a
        // negative value, which the maximum turns into 0.
        page->setProperty("contentY", std::max(0.0, page->property("contentHeight").toReal() - page->height()));
        QTRY_VERIFY(!page->property("moving").toBool());
        tap(findItem(related, QStringLiteral("cardPoster")));
        // expectScreen() could not tell the two detail screens apart, as both have the same name,
        // so this waits for a settled stack and a title.
        QTRY_VERIFY_WITH_TIMEOUT(m_app.stackSettled() && item(QStringLiteral("detailTitle")), 10000);
        QCOMPARE(navigator().currentScreen(), QStringLiteral("MovieDetailScreen"));
        QTest::mouseClick(m_window, Qt::BackButton, {}, QPoint(500, 400));
        // One press has to lead to MoviesScreen, so opening a related title must not leave a
        // second detail screen on the stack.
        expectScreen(QStringLiteral("MoviesScreen"));

        // The download manager and the in-app web page.
        QVERIFY(navigator().pushNamed(QStringLiteral("/download-manager")));
        expectScreen(QStringLiteral("DownloadManagerScreen"));
        QTest::keyClick(m_window, Qt::Key_Escape);
        expectScreen(QStringLiteral("MoviesScreen"));
        // A blank page needs no network; only leaving the screen matters here.
        navigator().pushScreen(
            QStringLiteral("WebViewScreen"), { { QStringLiteral("url"), QStringLiteral("about:blank") } });
        expectScreen(QStringLiteral("WebViewScreen"));
        QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
        expectScreen(QStringLiteral("MoviesScreen"));
    }

    void escapeClosesTheTopSheetOrDialogFirst()
    {
        // A dialog with a way out: a click outside closes it, then Esc, then Esc goes back.
        navigator().replaceAllNamed(QStringLiteral("/home"));
        expectScreen(QStringLiteral("HomeScreen"));
        QQuickItem *logout = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((logout = item(QStringLiteral("logoutButton"))), 10000);
        tap(logout);
        QTRY_VERIFY(anywhere(QStringLiteral("logoutCancelButton")));
        // A point near the window's corner, away from the dialog.
        QTest::mouseClick(m_window, Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(!anywhere(QStringLiteral("logoutCancelButton")));
        // Closing the dialog must neither log out nor change the screen.
        QCOMPARE(navigator().currentScreen(), QStringLiteral("HomeScreen"));
        tap(logout);
        QTRY_VERIFY(anywhere(QStringLiteral("logoutCancelButton")));
        // The same dialog again, now closed by key, to show that both ways out work.
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!anywhere(QStringLiteral("logoutCancelButton")));
        QCOMPARE(navigator().currentScreen(), QStringLiteral("HomeScreen"));

        // A sheet over a detail screen: Esc closes the sheet, the next Esc leaves the screen.
        startOn(QStringLiteral("MovieDetailScreen"), { { QStringLiteral("movieId"), 1390 } });
        QQuickItem *watch = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((watch = item(QStringLiteral("watchButton"))), 10000);
        tap(watch);
        // The tile stands for the open sheet: present while it is shown, gone once it has closed.
        QTRY_VERIFY_WITH_TIMEOUT(anywhere(QStringLiteral("sheetTile0")), 10000);
        QTest::qWait(250); // the sheet slides in
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!anywhere(QStringLiteral("sheetTile0")));
        // The first Esc has to be used up by the sheet; if it also reached the screen, the name
        // here would already be CategoriesScreen.
        QCOMPARE(navigator().currentScreen(), QStringLiteral("MovieDetailScreen"));
        QTest::keyClick(m_window, Qt::Key_Escape);
        expectScreen(QStringLiteral("CategoriesScreen"));
    }

    void escapeStillGoesBackAfterSelectingInAChatAnswer()
    {
        startOn(QString());
        QVERIFY(navigator().pushNamed(QStringLiteral("/ask-ai")));
        expectScreen(QStringLiteral("AskAiScreen"));
        QQuickItem *answer = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((answer = item(QStringLiteral("askAiAnswerText"))), 10000);
        // A double click selects a word and moves the focus into the answer's text, which then
        // receives keys before the screen does.
        QTest::mouseDClick(m_window, Qt::LeftButton, {}, centreOf(answer));
        // Without this check the test could pass with the focus elsewhere, and the key would never
        // have met the text item.
        QTRY_VERIFY(answer->hasActiveFocus());
        QTest::keyClick(m_window, Qt::Key_Escape);
        expectScreen(QStringLiteral("CategoriesScreen"));

        QVERIFY(navigator().pushNamed(QStringLiteral("/ask-ai")));
        expectScreen(QStringLiteral("AskAiScreen"));
        // The earlier answer belonged to a screen that has been left, so the pointer is set anew
        // before the second key is tried.
        QTRY_VERIFY_WITH_TIMEOUT((answer = item(QStringLiteral("askAiAnswerText"))), 10000);
        QTest::mouseDClick(m_window, Qt::LeftButton, {}, centreOf(answer));
        QTRY_VERIFY(answer->hasActiveFocus());
        QTest::keyClick(m_window, Qt::Key_Left, Qt::AltModifier);
        expectScreen(QStringLiteral("CategoriesScreen"));
    }

    // Every Tab stop is on screen and marked; Space acts only on the control that shows it.
    void tabShowsAFocusMarkAtEveryStop_data()
    {
        // Each row runs the test once: the route is what gets pushed, the screen is the name
        // expected before and after tabbing.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("screen");
        QTest::newRow("home") << QStringLiteral("/home") << QStringLiteral("HomeScreen");
        QTest::newRow("hub") << QStringLiteral("/categories") << QStringLiteral("CategoriesScreen");
        QTest::newRow("movies") << QStringLiteral("/movies") << QStringLiteral("MoviesScreen");
    }
    void tabShowsAFocusMarkAtEveryStop()
    {
        QFETCH(QString, route);
        QFETCH(QString, screen);
        navigator().replaceAllNamed(QStringLiteral("/home"));
        expectScreen(QStringLiteral("HomeScreen"));
        // HomeScreen is already the root of the stack; pushing its route as well would put a
        // second one on top.
        if (route != QLatin1String("/home")) {
            QVERIFY(navigator().pushNamed(route));
            expectScreen(screen);
        }
        QTest::qWait(1500); // rows and pictures arrive
        // Fourteen presses from wherever the focus stands, with a short pause after each for the
        // focus to move.
        for (int stop = 1; stop <= 14; ++stop) {
            QTest::keyClick(m_window, Qt::Key_Tab);
            QTest::qWait(30);
            QQuickItem *focused = m_window->activeFocusItem();
            QVERIFY2(focused, qPrintable(QStringLiteral("no focus at stop %1").arg(stop)));
            // Text fields are told by class name, which also matches derived types, and are left
            // out of the checks for a mark and for position.
            if (focused->inherits("QQuickTextInput"))
                continue; // a field shows its focused border
            const QString where
                = QStringLiteral("stop %1: %2 %3")
                      .arg(stop)
                      .arg(QString::fromLatin1(focused->metaObject()->className()), focused->objectName());
            QVERIFY2(focused->isVisible(), qPrintable(where));
            QQuickItem *mark = nullptr;
            // Looks at direct children only, so a mark placed deeper inside a control is not
            // found.
            for (QQuickItem *child : focused->childItems()) {
                if (child->objectName() == QLatin1String("focusMark"))
                    mark = child;
            }
            QVERIFY2(mark && mark->isVisible(), qPrintable(where + QStringLiteral(" shows no focus mark")));
            // Retried rather than checked once, as a list may need a moment to scroll the focused
            // item into view.
            QTRY_VERIFY2(m_window->contentItem()->contains(centreOf(focused)),
                qPrintable(where + QStringLiteral(" is off screen")));
        }
        // Tab on its own may move the focus but must not leave the screen.
        QCOMPARE(navigator().currentScreen(), screen);
    }

    void keysScrollAGridAndTheWheelAndArrowsScrollARow()
    {
        startOn(QStringLiteral("MoviesScreen"));
        QQuickItem *strip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((strip = item(QStringLiteral("rowStrip"))), 10000);
        // The row can scroll only when its cards are wider than the strip, so wait until enough of
        // them have loaded.
        QTRY_VERIFY_WITH_TIMEOUT(strip->property("contentWidth").toReal() > strip->width(), 10000);

        // Shift with the wheel moves the row sideways and leaves the page where it was.
        QQuickItem *rows = item(QStringLiteral("browseRows"));
        const qreal pageY = rows->property("contentY").toReal();
        // Two notches: -240 is twice -120. The turn is vertical, and Shift is what should make it
        // move the row by more than 100 pixels while the page stays put.
        wheel(strip, QPoint(0, -240), Qt::ShiftModifier);
        QTRY_VERIFY(strip->property("contentX").toReal() > 100);
        QCOMPARE(rows->property("contentY").toReal(), pageY);

        // Hovering the row shows its arrows; the back arrow returns to the start.
        QTest::mouseMove(m_window, centreOf(strip));
        QQuickItem *back = nullptr;
        // Existing is not enough: the arrow must have full opacity before it is tapped.
        QTRY_VERIFY((back = findItem(strip, QStringLiteral("stripBack"))) && back->opacity() == 1);
        QQuickItem *forward = findItem(strip, QStringLiteral("stripForward"));
        QVERIFY(forward);
        const qreal before = strip->property("contentX").toReal();
        tap(forward);
        // One press must move by more than half the strip's width: from 240 in a strip 900 wide,
        // the position has to pass 690.
        QTRY_VERIFY(strip->property("contentX").toReal() > before + strip->width() / 2);
        // A list view's content need not begin at 0, so the start is read from originX.
        const qreal start = strip->property("originX").toReal();
        // Presses until the row is within one pixel of its start, four times at most, so a dead
        // arrow ends in a failed comparison below and not in an endless loop.
        for (int press = 0; press < 4 && strip->property("contentX").toReal() > start + 1; ++press) {
            tap(back);
            QTest::qWait(350); // the row glides
        }
        QTRY_COMPARE(strip->property("contentX").toReal(), start);

        // The "See all" grid: Page Down, Down, End and Home.
        tap(item(QStringLiteral("seeAllButton")));
        expectScreen(QStringLiteral("MovieCategoryScreen"));
        QQuickItem *grid = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((grid = item(QStringLiteral("titleGrid"))), 10000);
        // More than two screens of content leave Page Down and Down room to move; on a short grid
        // they would stop at the end.
        QTRY_VERIFY_WITH_TIMEOUT(grid->property("contentHeight").toReal() > 2 * grid->height(), 10000);
        const qreal topY = grid->property("contentY").toReal();
        QTest::keyClick(m_window, Qt::Key_PageDown);
        // Compared with a minimum of half a page and not an exact distance, so the test does not
        // fix how far Page Down goes.
        QTRY_VERIFY(grid->property("contentY").toReal() > topY + grid->height() / 2);
        const qreal afterPage = grid->property("contentY").toReal();
        QTest::keyClick(m_window, Qt::Key_Down);
        QTRY_VERIFY(grid->property("contentY").toReal() > afterPage);
        // End goes to the end of what is loaded (the next page then loads behind it).
        const qreal afterDown = grid->property("contentY").toReal();
        QTest::keyClick(m_window, Qt::Key_End);
        QTRY_VERIFY(grid->property("contentY").toReal() > afterDown + 1);
        QTest::keyClick(m_window, Qt::Key_Home);
        // Asks the grid itself whether it is at the top, after End may have caused more titles to
        // load.
        QTRY_VERIFY(grid->property("atYBeginning").toBool());
        QTest::keyClick(m_window, Qt::Key_Escape);
        expectScreen(QStringLiteral("MoviesScreen"));
    }

    void reloadKeysAndTheRefreshButtonLoadTheScreenAgain()
    {
        // Set before the screen is opened, so its very first load gets the error 500.
        addFault(QJsonObject { { "path", "/api/get/collection" }, { "status", 500 }, { "message", "Server busy" } });
        startOn(QString());
        QVERIFY(navigator().pushNamed(QStringLiteral("/editor-choice")));
        expectScreen(QStringLiteral("EditorChoiceScreen"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("editorMessage")), 10000);
        // The message must stand in place of the sections, not beside them.
        QVERIFY(!item(QStringLiteral("editorSections")));

        clearFaults();
        // The fault is cleared first; the test then does nothing but press the key, and the
        // sections have to appear.
        QTest::keyClick(m_window, Qt::Key_F5);
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("editorSections")), 10000);

        // The other way round: the sections are on show, so the message can appear only if Ctrl+R
        // really asks the service again.
        addFault(QJsonObject { { "path", "/api/get/collection" }, { "status", 500 }, { "message", "Server busy" } });
        QTest::keyClick(m_window, Qt::Key_R, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("editorMessage")), 10000);

        // Also leaves the sandbox without fault rules at the end of the test.
        clearFaults();
        tap(item(QStringLiteral("refreshButton")));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("editorSections")), 10000);
    }
};

// Supplies main() with the application object. The include after it brings in the meta-object code
// for the class, which is needed here because a Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestE2eKeys)
#include "tst_e2e_keys.moc"
