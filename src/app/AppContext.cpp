/*
 * Builds the preferences, theme controller and navigator and publishes the context through one
 * global pointer, which instance() dereferences and exists() tests.
 */
#include "app/AppContext.h"

#include "app/Navigator.h"
#include "controllers/ThemeController.h"
#include "platform/Preferences.h"

namespace {
AppContext *s_instance = nullptr;
}

AppContext::AppContext(DeploymentSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
    , m_preferences(std::make_unique<Preferences>())
{
    Q_ASSERT_X(!s_instance, "AppContext", "only one context may live at a time");
    // Set before the children are built, so their constructors can already call instance(),
    // although the accessors for children not yet assigned still return null.
    s_instance = this;
    m_themeController = new ThemeController(*m_preferences, this);
    m_navigator = new Navigator(this);
    m_themeController->onInit();
}

AppContext::~AppContext()
{
    // Children go before the preferences they refer to.
    qDeleteAll(findChildren<QObject *>(Qt::FindDirectChildrenOnly));
    s_instance = nullptr;
}

AppContext &AppContext::instance()
{
    Q_ASSERT_X(s_instance, "AppContext", "no context has been created");
    return *s_instance;
}

bool AppContext::exists()
{
    return s_instance != nullptr;
}
