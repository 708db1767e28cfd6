/*
 * Checks what the user sees at start: the stored theme, the layout rules for a given width, and
 * the window's size and place. A restart is played inside one process by building new objects over
 * the same preferences file. WindowPreparer turns a saved place into a shown window, and
 * WindowMemory follows that window and writes its place back on save(). Stored flags and window
 * geometry take effect through the event loop, so the tests wait for them before they compare.
 */
#include "app/ApplicationContext.h"
#include "app/WindowMemory.h"
#include "app/WindowPreparer.h"
#include "platform/Preferences.h"
#include "support/TestEnvironment.h"
#include "themes/ThemeController.h"
#include "ui/Responsive.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

class TestAppFrame : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestEnvironment::isolate(); }

    void themeStartsLightThenFollowsTheStoredFlag()
    {
        // Removes what an earlier test or run left in the shared default file; without this the
        // theme could load as dark.
        QFile::remove(Preferences::defaultFilePath());
        {
            Preferences preferences;
            ThemeController theme(preferences);
            theme.onInit();
            // The first frame never waits for the stored flag.
            QCOMPARE(theme.isDarkMode(), false);
            QTRY_VERIFY(theme.isLoaded());
            QCOMPARE(theme.isDarkMode(), false);
            // Goes from light to dark, and the new flag must have reached the file by the end of
            // this scope, where both objects are destroyed.
            theme.switchTheme();
            QCOMPARE(theme.isDarkMode(), true);
        }
        // A restart: a new store over the same file.
        Preferences preferences;
        ThemeController theme(preferences);
        QSignalSpy changed(&theme, &ThemeController::isDarkModeChanged);
        theme.onInit();
        // Still light although true is stored: onInit() does not deliver the flag itself, the
        // event loop does.
        QCOMPARE(theme.isDarkMode(), false);
        QTRY_COMPARE(theme.isDarkMode(), true);
        // One signal for the single step from false to true; the light start is not announced.
        QCOMPARE(changed.size(), 1);

        theme.switchTheme();
        // Reads the flag through another store while the first is still alive, so the saving
        // cannot depend on its destruction.
        Preferences reread;
        QCOMPARE(reread.value(ThemeController::kStorageKey).toBool(), false);
    }

    void switchBeforeLoadWins()
    {
        Preferences preferences;
        preferences.setValue(ThemeController::kStorageKey, true);
        ThemeController theme(preferences);
        theme.onInit();
        // No event has been processed since onInit(), so the switch acts on the light starting
        // value and turns false into true.
        theme.switchTheme(); // the user clicked before the flag was read
        // Gives the pending load its chance to run; the comparisons below then show that the
        // user's choice outlasts it.
        QCoreApplication::processEvents();
        QCOMPARE(theme.isDarkMode(), true);
        QCOMPARE(preferences.value(ThemeController::kStorageKey).toBool(), true);
    }

    void sizeClasses_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("sizeClass");
        QTest::newRow("narrow") << 0 << QStringLiteral("DESKTOP");
        QTest::newRow("start size") << 1000 << QStringLiteral("DESKTOP");
        // 1920 is the last width of the lower class and 1921 the first of the upper one. A width
        // of 0, as before any layout, counts as DESKTOP.
        QTest::newRow("1920") << 1920 << QStringLiteral("DESKTOP");
        QTest::newRow("1921") << 1921 << QStringLiteral("4K");
        QTest::newRow("3840") << 3840 << QStringLiteral("4K");
    }

    void sizeClasses()
    {
        QFETCH(int, width);
        QFETCH(QString, sizeClass);
        QCOMPARE(Responsive::sizeClass(width), sizeClass);
        QCOMPARE(Responsive::isDesktop(width), sizeClass == QLatin1String("DESKTOP"));
    }

    // Every card grid: the fewest columns that keep cards at most 220 wide, never narrower than 150.
    void gridColumns_data()
    {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("columns");
        // With gaps of 12, three columns would give (688 - 24) / 3 = 221.3, just over 220, so it
        // takes four: (688 - 36) / 4 = 163.
        QTest::newRow("a window of 700") << 688.0 << 4;
        QTest::newRow("a window of 1000") << 988.0 << 5;
        QTest::newRow("full HD") << 1908.0 << 9;
        // Sixteen columns would give (3828 - 180) / 16 = 228, too wide; seventeen give about
        // 213.9.
        QTest::newRow("4K") << 3828.0 << 17;
        // Two columns would give (290 - 12) / 2 = 139, below 150, so one card takes the full 290
        // and may exceed the maximum.
        QTest::newRow("narrower than two cards") << 290.0 << 1;
        // The count must not drop to 0, since callers may divide by it, as the test below does.
        QTest::newRow("no width yet") << 0.0 << 1;
    }

    void gridColumns()
    {
        QFETCH(qreal, width);
        QFETCH(int, columns);
        const int count = Responsive::gridColumns(width, 150, 220, 12);
        QCOMPARE(count, columns);
        // A row of n cards has n - 1 gaps, so the gaps are taken off before dividing.
        const qreal card = (width - (count - 1) * 12) / count;
        // Below 150 even a single card is too narrow, so the limits cannot hold there.
        if (width >= 150)
            QVERIFY2(card >= 150 && (card <= 220 || count == 1), qPrintable(QString::number(card)));
    }

    void windowComesUpRestoredSizedAndCentred_data()
    {
        QTest::addColumn<int>("previousState");
        QTest::newRow("normal") << int(Qt::WindowNoState);
        QTest::newRow("maximised") << int(Qt::WindowMaximized);
        QTest::newRow("minimised") << int(Qt::WindowMinimized);
        QTest::newRow("full screen") << int(Qt::WindowFullScreen);
    }

    void windowComesUpRestoredSizedAndCentred()
    {
        QFETCH(int, previousState);
        QWindow window;
        // Unlike the start size, so the 1000 by 800 checked below can only come from prepare().
        window.resize(300, 200);
        window.setWindowStates(Qt::WindowStates(previousState));
        WindowPreparer::prepare(&window);
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QCOMPARE(window.size(), QSize(1000, 800));
        const QPoint centre = window.screen()->availableGeometry().center();
        // QRect::center() rounds to whole pixels, so a centred window with an even side may be off
        // by one.
        QVERIFY(qAbs(window.geometry().center().x() - centre.x()) <= 1);
        QVERIFY(qAbs(window.geometry().center().y() - centre.y()) <= 1);
    }

    // The place saved at close is the next start's place.
    void windowPlaceIsSavedAndLoaded()
    {
        // Without a file load() has nothing to return, which is how a first start is recognised.
        QFile::remove(Preferences::defaultFilePath());
        {
            Preferences preferences;
            QVERIFY(!WindowMemory::load(preferences)); // the first start
            QWindow window;
            window.setGeometry(30, 40, 640, 480);
            window.show();
            WindowMemory memory(&window, preferences, window.geometry());
            // The window system may apply the geometry later; saving sooner could store a passing
            // one.
            QTRY_COMPARE(window.geometry(), QRect(30, 40, 640, 480));
            memory.save();
        }
        Preferences preferences;
        const std::optional<WindowPlace> place = WindowMemory::load(preferences);
        QVERIFY(place);
        QCOMPARE(place->geometry, QRect(30, 40, 640, 480));
        QVERIFY(!place->maximised);
    }

    // A saved place comes back unless no screen shows enough of it today.
    void windowComesUpWhereItWasLeft_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("centred");
        // The places are derived from the real screen, so the rows hold at different resolutions.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect inside(area.topLeft() + QPoint(20, 30), QSize(640, 480));
        QTest::newRow("on screen") << inside << false << false;
        QTest::newRow("maximised") << inside << true << false;
        // The left edge starts 20 in and moves by the width less 200, so 180 pixels stay visible,
        // which is enough to keep the place.
        QTest::newRow("mostly past the right edge") << inside.translated(area.width() - 200, 0) << false << false;
        QTest::newRow("far off every screen") << inside.translated(5000, 5000) << false << true;
        // On a screen starting at x = 0 the left edge lands at width - 10, leaving 10 visible
        // pixels, too few to keep.
        QTest::newRow("only a sliver on screen")
            << inside.translated(area.width() - inside.x() - 10, 0) << false << true;
        // Moves the bottom edge to y = -1, so a screen starting at y = 0 shows none of it.
        QTest::newRow("above the screen") << inside.translated(0, -inside.bottom() - 1) << false << true;
    }

    void windowComesUpWhereItWasLeft()
    {
        QFETCH(QRect, saved);
        QFETCH(bool, maximised);
        QFETCH(bool, centred);
        QWindow window;
        WindowPreparer::prepare(&window, WindowPlace { saved, maximised });
        QVERIFY(window.isVisible());
        // A maximised window has the screen's geometry rather than the saved one, so only its
        // state is compared.
        QCOMPARE(bool(window.windowStates() & Qt::WindowMaximized), maximised);
        if (maximised)
            return;
        if (centred) {
            // A refused place loses its size as well as its position.
            QCOMPARE(window.size(), WindowPreparer::kStartSize);
            const QPoint centre = window.screen()->availableGeometry().center();
            QVERIFY(qAbs(window.geometry().center().x() - centre.x()) <= 1);
            QVERIFY(qAbs(window.geometry().center().y() - centre.y()) <= 1);
        } else {
            // The place is taken exactly, so a window partly past the edge is not pulled back in.
            QCOMPARE(window.geometry(), saved);
        }
    }

    // Unmaximising after a restart lands on the size the window had before it was maximised.
    void maximisingKeepsTheNormalPlace()
    {
        Preferences preferences(QDir::temp().filePath(QStringLiteral("window-place.ini")));
        QWindow window;
        window.setGeometry(40, 50, 700, 500);
        window.show();
        WindowMemory memory(&window, preferences, window.geometry());
        // Differs from the geometry given to WindowMemory, so the saved result shows that later
        // moves are followed.
        window.setGeometry(60, 70, 720, 520);
        QTRY_COMPARE(window.geometry(), QRect(60, 70, 720, 520));
        // A geometry has to rest for the settle time before it counts as the normal place.
        // Maximising sooner could leave the first one, 700 by 500, as the remembered place.
        QTest::qWait(int(WindowMemory::kSettleTime.count()) * 2); // the user stops there
        window.showMaximized();
        // Saving has to happen while the window really has its maximised geometry; otherwise the
        // test could pass without telling the two apart.
        QTRY_VERIFY(window.geometry() != QRect(60, 70, 720, 520));
        memory.save();
        const std::optional<WindowPlace> place = WindowMemory::load(preferences);
        QVERIFY(place);
        QCOMPARE(place->geometry, QRect(60, 70, 720, 520));
        QVERIFY(place->maximised);
        QFile::remove(QDir::temp().filePath(QStringLiteral("window-place.ini")));
    }

    // Restored maximised: the normal place is the saved one, not the maximised size.
    void aWindowStartedMaximisedKeepsItsSavedNormalPlace()
    {
        const QString file = QDir::temp().filePath(QStringLiteral("window-place-max.ini"));
        Preferences preferences(file);
        const QRect saved(50, 60, 640, 480);
        QWindow window;
        // prepare() returns the normal geometry because the window itself can no longer supply it
        // once maximised. It has to be handed on to WindowMemory.
        const QRect normal = WindowPreparer::prepare(&window, WindowPlace { saved, true });
        QCOMPARE(normal, saved);
        WindowMemory memory(&window, preferences, normal);
        QTRY_VERIFY(window.geometry() != saved);
        // Long enough for the maximised geometry to settle too, which must still not replace the
        // normal place.
        QTest::qWait(int(WindowMemory::kSettleTime.count()) * 2);
        memory.save();
        QCOMPARE(WindowMemory::load(preferences)->geometry, saved);
        QFile::remove(file);
    }
};

// The tests create windows and query screens, so they need an application object with GUI support.
QTEST_MAIN(TestAppFrame)
#include "tst_app_frame.moc"
