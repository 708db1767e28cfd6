#pragma once

#include "SandboxProcess.h"
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "navigation/Navigator.h"
#include "platform/TokenStore.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"
#include "support/VisibleItems.h"

#include <QAbstractItemModel>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSettings>
#include <QtTest>
#include <memory>

// A value of the sandbox's own settings section (the demo account's e-mail and password).
inline QString demoSetting(const char *key)
{
    QSettings ini(buildPath(SANDBOX_CONFIG_FILE), QSettings::IniFormat);
    return ini.value(QStringLiteral("sandbox/") + QLatin1String(key)).toString();
}

// The real application against the real zentri-sandbox, as the end-to-end tests start it: the
// sandbox on free ports, the deployment settings pointed at it, the application's context
// (signed in when a token is given), and Main.qml in a shown window of the given size.
struct SandboxApp
{
    std::unique_ptr<SandboxProcess> sandbox;
    std::unique_ptr<ApplicationContext> context;
    std::unique_ptr<QQmlApplicationEngine> engine;
    QQuickWindow *window = nullptr;

    // Starts the sandbox only; `launch` follows (a test may ask the sandbox for a token first).
    QString startSandbox()
    {
        Startup::prepareApplication();
        TestEnvironment::isolate();
        sandbox = std::make_unique<SandboxProcess>();
        return sandbox->start() ? QString() : QString::fromUtf8(sandbox->errorOutput());
    }
    // An empty text when the window is up.
    QString launch(const QSize &size, const QByteArray &token = {})
    {
        DeploymentSettings settings = TestEnvironment::settings(sandbox->api());
        settings.replayHost = QUrl(sandbox->replay());
        settings.tmdbApiOrigin = QUrl(sandbox->tmdb());
        settings.tmdbImageOrigin = QUrl(sandbox->tmdb());
        context = std::make_unique<ApplicationContext>(settings);
        if (!token.isEmpty())
            TokenStoreSync::write(*context->tokenStore(), QString::fromUtf8(token));
        engine = std::make_unique<QQmlApplicationEngine>();
        Startup::prepareEngine(*engine);
        engine->load(QUrl(QStringLiteral("qrc:/Zentri/ui/Main.qml")));
        if (engine->rootObjects().isEmpty())
            return QStringLiteral("Main.qml did not load");
        window = qobject_cast<QQuickWindow *>(engine->rootObjects().constFirst());
        if (!window)
            return QStringLiteral("the root is not a window");
        window->resize(size);
        window->show();
        return QTest::qWaitForWindowExposed(window) ? QString() : QStringLiteral("the window was not shown");
    }
    // The sandbox and the window signed in as the demo account, on the home screen with the
    // stack at rest. An empty text when it is there.
    QString launchSignedIn(const QSize &size)
    {
        if (const QString why = startSandbox(); !why.isEmpty())
            return why;
        TestHttp http;
        const QByteArray token = http.demoToken(*sandbox);
        if (token.isEmpty())
            return QStringLiteral("the demo account could not sign in");
        if (const QString why = launch(size, token); !why.isEmpty())
            return why;
        const Navigator *navigator = context->navigator();
        const bool home = QTest::qWaitFor(
            [&] { return navigator->currentScreen() == QLatin1String("HomeScreen") && stackSettled(); }, 20000);
        return home ? QString() : QStringLiteral("the home screen did not come");
    }
    // Signs in on the login screen as the demo account, through its fields and button as a user
    // would, and waits for the home screen. An empty text when it is there.
    QString signInOnLoginScreen()
    {
        const auto item = [this](const char *name) { return findItem(window->contentItem(), QLatin1String(name)); };
        if (!QTest::qWaitFor([&] { return item("loginButton") != nullptr; }, 20000))
            return QStringLiteral("the login screen did not come");
        item("loginEmailField")->setProperty("text", demoSetting("demoEmail"));
        item("loginPasswordField")->setProperty("text", demoSetting("demoPassword"));
        QMetaObject::invokeMethod(item("loginButton"), "clicked");
        const Navigator *navigator = context->navigator();
        const bool home = QTest::qWaitFor(
            [&] { return navigator->stack() == QStringList { QStringLiteral("HomeScreen") }; }, 20000);
        return home ? QString() : QStringLiteral("the home screen did not come");
    }
    // Forgets the stored sign-in, so that the next start begins signed out, then stops. False
    // when the sign-in could not be forgotten.
    bool signOutAndStop()
    {
        bool forgotten = true;
        if (context) {
            QObject receiver;
            bool done = false;
            context->tokenStore()->removeToken(&receiver, [&] { done = true; });
            forgotten = QTest::qWaitFor([&] { return done; }, 5000);
        }
        stop();
        return forgotten;
    }
    void stop()
    {
        engine.reset();
        context.reset();
        sandbox.reset();
    }

    // The screen on top of the stack.
    QQuickItem *topScreen() const
    {
        QQuickItem *stack = findItem(window->contentItem(), QStringLiteral("screenStack"));
        return stack ? qvariant_cast<QQuickItem *>(stack->property("currentItem")) : nullptr;
    }
    bool stackSettled() const
    {
        QQuickItem *stack = findItem(window->contentItem(), QStringLiteral("screenStack"));
        return stack && !stack->property("busy").toBool();
    }
};

// The ids a view's model holds under `roleName`, in order.
inline QList<qint64> idsOf(QQuickItem *view, const char *roleName = "titleId")
{
    QList<qint64> ids;
    auto *model = view ? qvariant_cast<QAbstractItemModel *>(view->property("model")) : nullptr;
    if (!model)
        return ids;
    const int role = model->roleNames().key(roleName);
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->data(model->index(row, 0), role).toLongLong();
    return ids;
}
