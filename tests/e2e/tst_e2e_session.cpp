#include "SandboxProcess.h"
#include "app/ApplicationContext.h"
#include "navigation/Navigator.h"
#include "app/Startup.h"
#include "platform/TokenStore.h"
#include "providers/UserProvider.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox: launch with no token, sign in
// with the demo account, land on the home screen, sign out, end on the login screen alone.
namespace {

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
    QSettings ini(QStringLiteral(SANDBOX_CONFIG_FILE), QSettings::IniFormat);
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

    QQuickItem *item(const QString &name) { return findItem(m_window->contentItem(), name); }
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
        Startup::addModuleImportPath(*m_engine);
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
    void quit()
    {
        m_engine.reset();
        m_context.reset();
        m_window = nullptr;
    }

private slots:
    void initTestCase()
    {
        Startup::prepareApplication();
        TestEnvironment::isolate();
        m_sandbox = std::make_unique<SandboxProcess>();
        QVERIFY2(m_sandbox->start(), m_sandbox->errorOutput().constData());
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

        item(QStringLiteral("loginEmailField"))->setProperty("text", QStringLiteral("  ") + email + QStringLiteral(" "));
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
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("watchButton")) && item(QStringLiteral("watchButton"))->isEnabled(), 20000);
        click(QStringLiteral("devicesButton"));
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("deviceCard0")), 20000);
        snapshot("devices");
        // Sign the first device out; the dialog stays and shows the reloaded list.
        click(QStringLiteral("removeDevice0"));
        QTRY_VERIFY(item(QStringLiteral("deviceLogoutConfirmButton")));
        snapshot("device-logout");
        click(QStringLiteral("deviceLogoutConfirmButton"));
        QTRY_COMPARE_WITH_TIMEOUT(findItem(m_window->contentItem(), QStringLiteral("snackbarTitle"), false)->property("text").toString(),
                                  QStringLiteral("Success"), 20000);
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
        QVERIFY(!m_context->userProvider()->user());
        // The sign-out snackbar reaches the window from the C++ controller.
        QTRY_COMPARE(findItem(m_window->contentItem(), QStringLiteral("snackbarTitle"), false)->property("text").toString(),
                     QStringLiteral("Logged Out"));
        QCOMPARE(TokenStoreSync::read(*m_context->tokenStore()), QString());
    }

    void mandatoryUpdateHoldsTheSplash()
    {
        quit();
        SandboxProcess updating({ QStringLiteral("--mac-version"), QStringLiteral("9.9.9"), QStringLiteral("--mac-show"),
                                  QStringLiteral("1"), QStringLiteral("--mac-force"), QStringLiteral("1") });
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
};

QTEST_MAIN(TestE2eSession)
#include "tst_e2e_session.moc"
