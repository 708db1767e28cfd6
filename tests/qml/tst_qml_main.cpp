/*
 * Runs the QML tests with a real application context behind them; Qt Quick Test calls the setup's
 * slots once the application and the engine exist.
 */
#include "app/ApplicationContext.h"
#include "app/Startup.h"
#include "support/TestEnvironment.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>
#include <memory>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// Runs every tests/qml/tst_*.qml with the application's own context behind the singletons.
class QmlTestSetup : public QObject
{
    Q_OBJECT

public slots:
    void applicationAvailable()
    {
        Startup::applyStyle();
        Startup::prepareApplication();
        TestEnvironment::isolate();
        m_context = std::make_unique<ApplicationContext>(TestEnvironment::settings());
    }
    void qmlEngineAvailable(QQmlEngine *engine) { Startup::prepareEngine(*engine); }
    // The setup object outlives the application object, so the context is released here, while
    // that still exists.
    void cleanupTestCase() { m_context.reset(); }

private:
    std::unique_ptr<ApplicationContext> m_context;
};

QUICK_TEST_MAIN_WITH_SETUP(zentri_qml, QmlTestSetup)

#include "tst_qml_main.moc"
