/*
 * Loads the dark-mode flag through a queued call and writes it back on each switch. m_loaded ties
 * the two paths together, and setDarkMode() signals only real changes.
 */
#include "themes/ThemeController.h"

#include "base/AppContext.h"
#include "platform/Preferences.h"

#include <QTimer>

ThemeController::ThemeController(Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{ }

ThemeController *ThemeController::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().shared<ThemeController>());
}

void ThemeController::onInit()
{
    // With `this` as context, the queued call is dropped if the controller is destroyed first.
    QTimer::singleShot(0, this, &ThemeController::_loadThemeMode);
}

void ThemeController::_loadThemeMode()
{
    // A switch made before the load finished wins over the stored value.
    if (!m_loaded)
        setDarkMode(m_preferences.value(kStorageKey, false).toBool());
    m_loaded = true;
    emit loadedChanged();
}

void ThemeController::switchTheme()
{
    // Must be set while the load may still be queued, or _loadThemeMode() would overwrite this
    // choice.
    m_loaded = true;
    setDarkMode(!m_isDarkMode);
    _saveThemeMode(m_isDarkMode);
}

void ThemeController::_saveThemeMode(bool value)
{
    m_preferences.setValue(kStorageKey, value);
    m_preferences.sync();
}

void ThemeController::setDarkMode(bool value)
{
    if (m_isDarkMode == value)
        return;
    m_isDarkMode = value;
    emit isDarkModeChanged();
}
