#include "SandboxProcess.h"
#include "account/CurrentUser.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "navigation/Navigator.h"
#include "platform/TokenStore.h"
#include "state/SnackbarBus.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox: launch with no token, sign in
// with the demo account, land on the home screen, sign out, end on the login screen alone;
// change the profile picture through the real file dialog.
namespace {

QQuickItem *findItemWithText(QQuickItem *root, const QString &text)
{
    if (!root || !root->isVisible())
        return nullptr;
    if (root->property("text").toString() == text)
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItemWithText(child, text))
            return found;
    }
    return nullptr;
}

QQuickItem *findItem(QQuickItem *root, const QString &name, bool visibleOnly = true)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && (root->isVisible() || !visibleOnly))
        return root;
    const auto children = root->childItems();
    for (QQuickItem *child : children) {
        if (QQuickItem *found = findItem(child, name, visibleOnly))
            return found;
    }
    return nullptr;
}

QString demoSetting(const char *key)
{
    QSettings ini(buildPath(SANDBOX_CONFIG_FILE), QSettings::IniFormat);
    return ini.value(QStringLiteral("sandbox/") + QLatin1String(key)).toString();
}

} // namespace

class TestE2eSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<SandboxProcess> m_sandbox;
    std::unique_ptr<ApplicationContext> m_context;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    QString m_extraImportPath; // searched before the system's QML modules

    QQuickItem *item(const QString &name) { return findItem(m_window->contentItem(), name); }
    QString snackbarTitle()
    {
        QQuickItem *title = findItem(m_window->contentItem(), QStringLiteral("snackbarTitle"), false);
        return title ? title->property("text").toString() : QString();
    }
    // A real mouse click in the middle of a visible item.
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        QTRY_VERIFY(target->isEnabled());
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, centre);
    }
    // Signs in with the demo account unless the kept token already has.
    void signIn()
    {
        Navigator &navigator = *m_context->navigator();
        QTRY_VERIFY_WITH_TIMEOUT(navigator.currentScreen() == QLatin1String("LoginScreen")
                || navigator.currentScreen() == QLatin1String("HomeScreen"),
            20000);
        if (navigator.currentScreen() != QLatin1String("HomeScreen")) {
            QTRY_VERIFY(item(QStringLiteral("loginButton")));
            item(QStringLiteral("loginEmailField"))->setProperty("text", demoSetting("demoEmail"));
            item(QStringLiteral("loginPasswordField"))->setProperty("text", demoSetting("demoPassword"));
            click(QStringLiteral("loginButton"));
            QTRY_COMPARE_WITH_TIMEOUT(navigator.stack(), QStringList { "HomeScreen" }, 20000);
        }
        QTRY_VERIFY(item(QStringLiteral("profilePictureArea")));
        // The screen takes input once its transition has finished.
        QTRY_VERIFY(!item(QStringLiteral("screenStack"))->property("busy").toBool());
    }
    void click(const QString &name)
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        QTRY_VERIFY(target->isEnabled());
        QVERIFY(QMetaObject::invokeMethod(target, "clicked"));
    }
    void launch(SandboxProcess *sandbox = nullptr)
    {
        if (!sandbox)
            sandbox = m_sandbox.get();
        DeploymentSettings settings = TestEnvironment::settings(sandbox->api());
        settings.replayHost = QUrl(sandbox->replay());
        settings.tmdbApiOrigin = QUrl(sandbox->tmdb());
        settings.tmdbImageOrigin = QUrl(sandbox->tmdb());
        m_context = std::make_unique<ApplicationContext>(settings);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        Startup::prepareEngine(*m_engine);
        if (!m_extraImportPath.isEmpty())
            m_engine->addImportPath(m_extraImportPath);
        m_engine->load(QUrl(QStringLiteral("qrc:/Zentri/ui/Main.qml")));
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().constFirst());
        QVERIFY(m_window);
        m_window->show();
    }
    // ZENTRI_E2E_SCREENSHOTS=<folder> keeps a picture of each stage for a person to look at.
    void snapshot(const char *stage)
    {
        const QString folder = qEnvironmentVariable("ZENTRI_E2E_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QTest::qWait(600); // let transitions and pictures settle
        m_window->grabWindow().save(folder + QLatin1Char('/') + QLatin1String(stage) + QStringLiteral(".png"));
    }
    // Leaves no token in the keychain for the next launch (or the next run).
    void forgetToken()
    {
        QObject context;
        bool done = false;
        m_context->tokenStore()->removeToken(&context, [&] { done = true; });
        QTRY_VERIFY(done);
    }
    void quit()
    {
        m_engine.reset();
        m_context.reset();
        m_window = nullptr;
    }

private slots:
    void initTestCase()
    {
        Startup::applyStyle();
        Startup::prepareApplication();
        TestEnvironment::isolate();
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), m_sandbox->errorOutput().constData());
        // An earlier run that stopped half-way may have left its token behind.
        m_context = std::make_unique<ApplicationContext>(TestEnvironment::settings(m_sandbox->api()));
        forgetToken();
        m_context.reset();
    }
    void cleanupTestCase()
    {
        quit();
        m_sandbox.reset();
    }

    void signInAndOut()
    {
        const QString email = demoSetting("demoEmail");
        const QString password = demoSetting("demoPassword");
        QVERIFY(!email.isEmpty() && !password.isEmpty());

        launch();
        Navigator &navigator = *m_context->navigator();
        // No token: the splash hands over to the login screen.
        QTRY_COMPARE_WITH_TIMEOUT(navigator.stack(), QStringList { "LoginScreen" }, 20000);
        QTRY_VERIFY(item(QStringLiteral("loginButton")));

        item(QStringLiteral("loginEmailField"))
            ->setProperty("text", QStringLiteral("  ") + email + QStringLiteral(" "));
        item(QStringLiteral("loginPasswordField"))->setProperty("text", password);
        snapshot("login");
        click(QStringLiteral("loginButton"));

        QTRY_COMPARE_WITH_TIMEOUT(navigator.stack(), QStringList { "HomeScreen" }, 20000);
        QTRY_VERIFY(item(QStringLiteral("userEmail")));
        QTRY_COMPARE(item(QStringLiteral("userEmail"))->property("text").toString(), email);
        QVERIFY(!item(QStringLiteral("userName"))->property("text").toString().isEmpty());

        snapshot("home");

        // A restart signs in on its own with the token kept in the keychain.
        if (m_context->tokenStore()->isSecure()) {
            quit();
            launch();
            QTRY_COMPARE_WITH_TIMEOUT(m_context->navigator()->stack(), QStringList { "HomeScreen" }, 20000);
            QTRY_VERIFY(item(QStringLiteral("userEmail")));
            QTRY_COMPARE(item(QStringLiteral("userEmail"))->property("text").toString(), email);
        } else {
            qInfo("No keychain in this session: the restart step is left out");
        }
        // Register this computer ("Movie ကြည့်ရန်"), then find it in "Active Devices".
        // The accepted registration opens the categories hub; back returns home.
        click(QStringLiteral("watchButton"));
        QTRY_COMPARE_WITH_TIMEOUT(m_context->navigator()->currentScreen(), QStringLiteral("CategoriesScreen"), 20000);
        QVERIFY(m_context->navigator()->pop());
        QTRY_VERIFY_WITH_TIMEOUT(
            item(QStringLiteral("watchButton")) && item(QStringLiteral("watchButton"))->isEnabled(), 20000);
        click(QStringLiteral("devicesButton"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("deviceCard0")), 20000);
        snapshot("devices");
        // Sign the first device out; the dialog stays and shows the reloaded list.
        click(QStringLiteral("removeDevice0"));
        QTRY_VERIFY(item(QStringLiteral("deviceLogoutConfirmButton")));
        snapshot("device-logout");
        click(QStringLiteral("deviceLogoutConfirmButton"));
        QTRY_COMPARE_WITH_TIMEOUT(snackbarTitle(), QStringLiteral("Success"), 20000);
        QTRY_VERIFY(item(QStringLiteral("deviceCard0")));
        click(QStringLiteral("closeDevicesButton"));
        QTRY_VERIFY(!item(QStringLiteral("deviceCard0")));

        // Sign out through the header's button and its confirmation.
        click(QStringLiteral("logoutButton"));
        QTRY_VERIFY(item(QStringLiteral("logoutConfirmButton")));
        snapshot("logout");
        click(QStringLiteral("logoutConfirmButton"));
        QTRY_COMPARE_WITH_TIMEOUT(m_context->navigator()->stack(), QStringList { "LoginScreen" }, 20000);
        auto *stack = item(QStringLiteral("screenStack"));
        QVERIFY(stack);
        QTRY_COMPARE(stack->property("depth").toInt(), 1);
        QVERIFY(!m_context->currentUser()->user());
        // The sign-out snackbar reaches the window from the C++ controller.
        QTRY_COMPARE(snackbarTitle(), QStringLiteral("Logged Out"));
        QCOMPARE(TokenStoreSync::read(*m_context->tokenStore()), QString());
    }

    void mandatoryUpdateHoldsTheSplash()
    {
        quit();
        SandboxProcess updating({ QStringLiteral("--mac-version"), QStringLiteral("9.9.9"),
            QStringLiteral("--mac-show"), QStringLiteral("1"), QStringLiteral("--mac-force"), QStringLiteral("1") });
        QVERIFY2(updating.start(), updating.errorOutput().constData());
        launch(&updating);
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("updateVersionLine")), 20000);
        QCOMPARE(item(QStringLiteral("updateVersionLine"))->property("text").toString(),
            QStringLiteral("v9.9.9 ကို အခုပဲ Update လုပ်လိုက်ပါ"));
        QVERIFY(item(QStringLiteral("updateNowButton")));
        QVERIFY(!item(QStringLiteral("maybeLaterButton"))); // mandatory: no way on
        snapshot("update");
        QTest::qWait(300);
        QCOMPARE(m_context->navigator()->stack(), QStringList { "SplashScreen" });
        quit();
    }

    // A file dialog that cannot be loaded (here: the folder model it imports is broken) is
    // never opened: the user is told, and the application keeps running.
    void profilePictureChooserThatCannotLoad()
    {
        quit();
        QTemporaryDir modules;
        const QString module = modules.filePath(QStringLiteral("Qt/labs/folderlistmodel"));
        QVERIFY(QDir().mkpath(module));
        const auto write = [](const QString &path, const QByteArray &text) {
            QFile file(path);
            return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
        };
        QVERIFY(write(module + QStringLiteral("/qmldir"),
            "module Qt.labs.folderlistmodel\nFolderListModel 6.0 FolderListModel.qml\n"));
        QVERIFY(write(module + QStringLiteral("/FolderListModel.qml"), "import QtQml\nQtObject { not qml }\n"));
        m_extraImportPath = modules.path();
        launch();
        m_extraImportPath.clear();
        signIn();

        tap(item(QStringLiteral("profilePictureArea")));
        QTRY_COMPARE_WITH_TIMEOUT(snackbarTitle(), QStringLiteral("Error"), 10000);
        QCOMPARE(
            findItem(m_window->contentItem(), QStringLiteral("snackbarMessage"), false)->property("text").toString(),
            QStringLiteral("The image chooser cannot be opened."));
        QVERIFY(!item(QStringLiteral("fileDialogListView")));
        QTRY_VERIFY(!item(QStringLiteral("pictureBusyVeil")));
        // Still running and usable: the devices dialog opens.
        click(QStringLiteral("devicesButton"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("closeDevicesButton")), 20000);
        click(QStringLiteral("closeDevicesButton"));
        forgetToken();
        quit();
    }

    // Open the chooser and cancel it: nothing changes. Open it again, pick a picture: it is
    // uploaded, and the sandbox serves it back as the new profile picture.
    void profilePictureChooseAndUpload()
    {
        QTemporaryDir pictures;
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(20, 140, 220));
        const QString file = pictures.filePath(QStringLiteral("portrait.png"));
        QVERIFY(picture.save(file));

        quit();
        launch();
        signIn();
        const QString before = m_context->currentUser()->user()->profileImage;

        QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
        tap(item(QStringLiteral("profilePictureArea")));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("fileDialogListView")), 10000);
        snapshot("chooser");
        tap(findItemWithText(m_window->contentItem(), QStringLiteral("Cancel")));
        QTRY_VERIFY(!item(QStringLiteral("fileDialogListView")));
        QTRY_VERIFY(!item(QStringLiteral("pictureBusyVeil")));
        QTest::qWait(200);
        QCOMPARE(snackbars.count(), 0); // a cancelled choice shows nothing
        QCOMPARE(m_context->currentUser()->user()->profileImage, before);

        tap(item(QStringLiteral("profilePictureArea")));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("fileDialogListView")), 10000);
        // The dialog's own list, pointed at the folder that holds the picture.
        QObject *dialog = item(QStringLiteral("fileDialogListView"));
        while (dialog && dialog->metaObject()->indexOfProperty("currentFolder") < 0)
            dialog = dialog->parent();
        QVERIFY(dialog);
        QVERIFY(dialog->setProperty("currentFolder", QUrl::fromLocalFile(pictures.path())));
        QTRY_VERIFY_WITH_TIMEOUT(findItemWithText(m_window->contentItem(), QStringLiteral("portrait.png")), 10000);
        tap(item(QStringLiteral("fileDialogDelegate0")));
        tap(findItemWithText(m_window->contentItem(), QStringLiteral("Open")));

        QTRY_COMPARE_WITH_TIMEOUT(snackbarTitle(), QStringLiteral("Success"), 20000);
        const QString after = m_context->currentUser()->user()->profileImage;
        QVERIFY(after != before);
        TestHttp http;
        const HttpResult served = http.get(after);
        QCOMPARE(served.status, 200);
        const QImage stored = QImage::fromData(served.body);
        QCOMPARE(stored.size(), picture.size());
        QCOMPARE(stored.pixelColor(10, 10), picture.pixelColor(10, 10));
        snapshot("picture");
        forgetToken();
        quit();
    }
};

QTEST_MAIN(TestE2eSession)
#include "tst_e2e_session.moc"
