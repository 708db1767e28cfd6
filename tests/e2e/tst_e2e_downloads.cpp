/*
 * Runs one download after another through the manager screen, checking the cards, the files on
 * disk and the navigation stack against each other. The sandbox is both the file server and the
 * control point: m_http fetches the reference bytes and sets speed limits there, while the app
 * makes its own requests. The tests share one app, one download folder and one stack, so each
 * starts from what the one before it left. The closing test has to stay last because it ends with
 * the window gone.
 */
#include "SandboxApp.h"
#include "downloads/DownloadManager.h"
#include "navigation/Navigator.h"
#include "util/DownloadTexts.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

// Refers to the statically linked QML plugin by name, so the linker keeps it and its types can be
// loaded.
Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox: the manager opened with a link
// and a file name, as a title's Download button opens it; pause and resume with the mouse,
// the file byte-exact in the download folder, its size read, its menu, folder view and Play,
// then deleted through its dialog; and closing the window during a transfer asks first.
namespace {

// Hex keeps a failed comparison down to two 64-character strings instead of the contents of two
// video files.
QByteArray sha256(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

} // namespace

class TestE2eDownloads : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;
    TestHttp m_http;

    QQuickItem *item(const QString &name) { return findItem(m_app.topScreen(), name); }
    Navigator &navigator() { return *m_app.context->navigator(); }
    bool stackSettled() { return m_app.stackSettled(); }
    // Waits for the item to exist, then looks it up again and clicks its centre. It does not check
    // that the point lies inside the window.
    void tapNamed(const QString &name)
    {
        QTRY_VERIFY2(item(name), qPrintable(name));
        QQuickItem *target = item(name);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    // Gives an empty string while the card or its line is missing, so a polled comparison keeps
    // trying instead of dereferencing null.
    QString statusLine(const QString &card)
    {
        QQuickItem *c = item(card);
        QQuickItem *line = c ? findItem(c, QStringLiteral("downloadStatusLine")) : nullptr;
        return line ? line->property("text").toString() : QString();
    }
    // Posts a rule that slows the paths it names. It stays in force until the clear address is
    // posted to, so requests that need full speed go before it or after the clearing.
    void setFaults(const QJsonObject &rule)
    {
        m_http.postJson(m_app.sandbox->service() + "/__admin/faults", QJsonDocument(rule));
    }
    // Does nothing unless the environment variable names a folder. When it does, each call adds
    // 600 ms, so a running transfer moves further between steps than in a plain run.
    void snapshot(const char *stage)
    {
        const QString folder = qEnvironmentVariable("ZENTRI_E2E_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(600);
        m_window->grabWindow().save(folder + QLatin1Char('/') + QLatin1String(stage) + QStringLiteral(".png"));
    }

private slots:
    void initTestCase()
    {
        // The sandbox comes up before the app is launched. Both calls return a failure text, and
        // an empty one means success.
        const QString sandboxFailure = m_app.startSandbox();
        QVERIFY2(sandboxFailure.isEmpty(), qPrintable(sandboxFailure));
        const QString failure = m_app.launch({ 1000, 800 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
        // The login screen stays at the bottom of the stack for the whole run, and the depth
        // checked later counts it.
        QTRY_COMPARE_WITH_TIMEOUT(navigator().stack(), QStringList { "LoginScreen" }, 20000);
    }
    void cleanupTestCase() { m_app.stop(); }

    void openedWithALinkDownloadsPausesResumesAndDeletes()
    {
        const QString link = m_app.sandbox->service() + QStringLiteral("/media/large/Sample%20Film.mp4");
        // Fetched before the speed limit is set, so the reference copy arrives at full speed.
        const QByteArray expected = m_http.get(link).body;
        // At 64 KiB per second, 100 KiB takes over one and a half seconds, which leaves time to
        // find the Pause button and click it.
        QVERIFY(expected.size() > 100 * 1024);
        // Slow enough to be caught running.
        setFaults({ { "path", "/media/large/" }, { "bytesPerSecond", 64 * 1024 } });

        QVERIFY(navigator().pushNamed(QStringLiteral("/download-manager"),
            QVariantMap { { "url", link }, { "filename", QStringLiteral("Sample Film.mp4") } }));
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), QStringLiteral("DownloadManagerScreen"), 10000);
        QTRY_VERIFY(stackSettled());
        const QString card = QStringLiteral("downloadCard_Sample Film.mp4");
        QTRY_VERIFY_WITH_TIMEOUT(item(card), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(item(card), QStringLiteral("pauseButton")), 10000);
        snapshot("download_running");

        tapNamed(QStringLiteral("pauseButton"));
        QTRY_COMPARE(statusLine(card), QStringLiteral("Paused"));
        QVERIFY(findItem(item(card), QStringLiteral("resumeButton")));
        const QString folder = DownloadManager::defaultFolder();
        // Unfinished bytes live in .incomplete under a .part name; the final name must not exist
        // until the transfer is complete.
        QVERIFY(QFileInfo(folder + "/.incomplete/Sample Film.mp4.part").size() > 0);
        QVERIFY(!QFile::exists(folder + "/Sample Film.mp4"));
        snapshot("download_paused");

        // The limit is lifted before resuming, so the remainder can finish within the 20 seconds
        // allowed below.
        m_http.postWithoutBody(m_app.sandbox->service() + "/__admin/faults/clear");
        tapNamed(QStringLiteral("resumeButton"));
        QTRY_COMPARE_WITH_TIMEOUT(statusLine(card), QStringLiteral("Complete"), 20000);
        QVERIFY(findItem(item(card), QStringLiteral("openFileButton")));
        QFile file(folder + "/Sample Film.mp4");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(sha256(file.readAll()), sha256(expected));
        // Closed here because the object lives to the end of the test, past the deletion step, and
        // some platforms refuse to delete an open file.
        file.close();
        // The size line is read off the GUI thread: "Checking size..." until it lands.
        QTRY_COMPARE(findItem(item(card), QStringLiteral("downloadSize"))->property("text").toString(),
            DownloadTexts::formatBytes(expected.size()));
        snapshot("download_complete");

        // A right click opens the card's menu: a finished file offers Play, not Pause or Resume.
        QQuickItem *cardItem = item(card);
        QTest::mouseClick(m_window, Qt::RightButton, {},
            cardItem->mapToScene(QPointF(cardItem->width() / 2, cardItem->height() - 12)).toPoint());
        QQuickItem *screen = item(QStringLiteral("downloadManagerScreen"));
        // Menus and dialogs show their contents in the window's overlay, outside the screen's
        // visual tree, so they are found through QObject ownership with findChild and not with
        // item().
        QObject *menu = screen->findChild<QObject *>(QStringLiteral("downloadCardMenu"));
        QTRY_VERIFY(menu && menu->property("opened").toBool());
        QVERIFY(screen->findChild<QQuickItem *>(QStringLiteral("menuPlay"))->isVisible());
        QVERIFY(!screen->findChild<QQuickItem *>(QStringLiteral("menuPause"))->isVisible());
        QVERIFY(!screen->findChild<QQuickItem *>(QStringLiteral("menuResume"))->isVisible());
        snapshot("download_menu");
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());

        // From the keyboard: Shift+F10 on the focused card opens the same menu over the card.
        cardItem->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(m_window, Qt::Key_F10, Qt::ShiftModifier);
        QTRY_VERIFY(menu->property("opened").toBool());
        QVERIFY(screen->findChild<QQuickItem *>(QStringLiteral("menuOpenFile"))->isVisible());
        const QRectF cardArea(cardItem->mapToScene(QPointF(0, 0)), cardItem->size());
        const QPointF menuCorner
            = qvariant_cast<QQuickItem *>(menu->property("contentItem"))->mapToScene(QPointF(0, 0));
        // Compares scene positions: the top left corner of the menu's content must fall inside the
        // card's rectangle.
        QVERIFY2(cardArea.contains(menuCorner), "the menu opens at the card");
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!menu->property("visible").toBool());
        // Closing the menu has to hand focus back to the card, or keyboard users would lose their
        // place in the list.
        QVERIFY(cardItem->hasActiveFocus());

        // The folder view shows where the file is.
        tapNamed(QStringLiteral("openFolderButton"));
        QObject *folderDialog = screen->findChild<QObject *>(QStringLiteral("downloadFolderDialog"));
        QTRY_VERIFY(folderDialog && folderDialog->property("opened").toBool());
        QCOMPARE(screen->findChild<QObject *>(QStringLiteral("downloadFolderPath"))->property("text").toString(),
            QDir::toNativeSeparators(folder));
        snapshot("download_folder");
        // Emits the button's signal directly, so this step does not depend on where the dialog has
        // placed the button.
        QVERIFY(
            QMetaObject::invokeMethod(screen->findChild<QObject *>(QStringLiteral("folderCloseButton")), "clicked"));
        QTRY_VERIFY(!folderDialog->property("visible").toBool());

        // Play opens the file in the built-in player.
        tapNamed(QStringLiteral("playFileButton"));
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), QStringLiteral("DownloadPlayerScreen"), 10000);
        QTRY_VERIFY(stackSettled());
        QCOMPARE(m_app.topScreen()->property("fileUrl").toUrl(), QUrl::fromLocalFile(folder + "/Sample Film.mp4"));
        QVERIFY(navigator().pop());
        QTRY_COMPARE(navigator().currentScreen(), QStringLiteral("DownloadManagerScreen"));
        QTRY_VERIFY(stackSettled());

        // Opened again for the same file: already listed, nothing added.
        QVERIFY(navigator().pushNamed(QStringLiteral("/download-manager"),
            QVariantMap { { "url", link }, { "filename", QStringLiteral("Sample Film.mp4") } }));
        // Login, the first manager and this second one make three. The player was popped before,
        // so it does not count.
        QTRY_COMPARE(navigator().depth(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(item(card), 10000);
        QTRY_COMPARE(item("downloadList")->property("count").toInt(), 1);

        // A long press asks before deleting; "Delete" removes the file, the row and the card.
        // (First the "Already Queued" snackbar leaves the top of the window.)
        QTest::qWait(3500);
        QQuickItem *target = item(card);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() - 12)).toPoint();
        QTest::mousePress(m_window, Qt::LeftButton, {}, centre);
        // Longer than Qt's default press-and-hold interval of 800 ms; a shorter hold would count
        // as a click.
        QTest::qWait(900);
        QTest::mouseRelease(m_window, Qt::LeftButton, {}, centre);
        // Looked up again because a second manager screen is now on top, and the earlier pointer
        // still refers to the one beneath it.
        screen = item(QStringLiteral("downloadManagerScreen"));
        QVERIFY(screen);
        QObject *dialog = screen->findChild<QObject *>(QStringLiteral("deleteDownloadDialog"));
        QTRY_VERIFY(dialog && dialog->property("opened").toBool());
        QObject *text = screen->findChild<QObject *>(QStringLiteral("deleteDownloadText"));
        QCOMPARE(text->property("text").toString(),
            QStringLiteral("Are you sure you want to delete \"Sample Film.mp4\"? This cannot be undone."));
        snapshot("download_delete_dialog");
        auto *confirm = qobject_cast<QQuickItem *>(screen->findChild<QObject *>(QStringLiteral("deleteConfirmButton")));
        QVERIFY(confirm);
        // The button's position is used once for the click, so it must be visible, have a width
        // and have stopped moving with the opening dialog.
        QTRY_VERIFY(confirm->isVisible() && confirm->width() > 0);
        QTest::qWait(300);
        const QPoint button = confirm->mapToScene(QPointF(confirm->width() / 2, confirm->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, {}, button);
        QTRY_VERIFY(!item(card));
        QVERIFY(!QFile::exists(folder + "/Sample Film.mp4"));
        QVERIFY(item(QStringLiteral("emptyDownloads")));
    }

    // Closing the window while a transfer moves asks first; Esc keeps the app and the transfer,
    // "Quit and resume later" closes it with the partial file kept for the next start.
    // Last: the window stays closed.
    void closingDuringATransferAsksFirst()
    {
        const QString link = m_app.sandbox->service() + QStringLiteral("/media/large/Sample%20Film.mp4");
        // Half the earlier speed: even 100 KiB would last over three seconds, and the transfer has
        // to outlive the first close, the Esc and the second close.
        setFaults({ { "path", "/media/large/" }, { "bytesPerSecond", 32 * 1024 } });
        QVERIFY(navigator().pushNamed(QStringLiteral("/download-manager"),
            QVariantMap { { "url", link }, { "filename", QStringLiteral("Closing Film.mp4") } }));
        const QString card = QStringLiteral("downloadCard_Closing Film.mp4");
        QTRY_VERIFY_WITH_TIMEOUT(item(card), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(findItem(item(card), QStringLiteral("pauseButton")), 10000);

        // Searched from the window, not the top screen, since this dialog belongs to the
        // application root.
        QObject *dialog = m_window->findChild<QObject *>(QStringLiteral("quitDuringDownloadsDialog"));
        QVERIFY(dialog);
        m_window->close();
        QTRY_VERIFY(dialog->property("opened").toBool());
        // The close request was turned down, so the window must still be showing behind the
        // question.
        QVERIFY(m_window->isVisible());
        QCOMPARE(dialog->property("message").toString(),
            QStringLiteral("A download is still running. If you quit now, it carries on the next time Zentri "
                           "Movie starts."));
        snapshot("quit_during_download");
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(m_window->isVisible());
        QVERIFY(findItem(item(card), QStringLiteral("pauseButton"))); // still moving

        // Esc answered just that one request; closing again has to ask again.
        m_window->close();
        QTRY_VERIFY(dialog->property("opened").toBool());
        QObject *quit = m_window->findChild<QObject *>(QStringLiteral("quitAndResumeLater"));
        QVERIFY(quit);
        QVERIFY(QMetaObject::invokeMethod(quit, "clicked"));
        QTRY_VERIFY(!m_window->isVisible());
        const QString folder = DownloadManager::defaultFolder();
        // Quitting keeps the .part file that the next start continues from, and nothing may appear
        // under the final name.
        QVERIFY(QFileInfo(folder + "/.incomplete/Closing Film.mp4.part").exists());
        QVERIFY(!QFile::exists(folder + "/Closing Film.mp4"));
    }
};

// Qt Test runs the private slots in the order they are declared, which is what keeps the closing
// test last.
QTEST_MAIN(TestE2eDownloads)
#include "tst_e2e_downloads.moc"
