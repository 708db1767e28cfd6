#pragma once

#include <QObject>
#include <QQmlEngine>

class Preferences;

// The dark-mode flag. Starts light; the stored flag is read on the next turn of the event
// loop so that the first frame never waits for it, and every switch is written back.
class ThemeController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDarkMode READ isDarkMode NOTIFY isDarkModeChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY loadedChanged)

public:
    static inline const QString kStorageKey = QStringLiteral("theme_is_dark");

    explicit ThemeController(Preferences &preferences, QObject *parent = nullptr);

    bool isDarkMode() const { return m_isDarkMode; }
    bool isLoaded() const { return m_loaded; }

    // Starts loading the stored flag without waiting for it.
    void onInit();
    Q_INVOKABLE void switchTheme();

    static ThemeController *create(QQmlEngine *, QJSEngine *);

signals:
    void isDarkModeChanged();
    void loadedChanged();

private:
    void _loadThemeMode();
    void _saveThemeMode(bool value);
    void setDarkMode(bool value);

    Preferences &m_preferences;
    bool m_isDarkMode = false;
    bool m_loaded = false;
};
