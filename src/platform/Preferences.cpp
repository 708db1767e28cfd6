/*
 * Wraps one INI-backed QSettings object, at the default path or one the caller gives.
 */
#include "platform/Preferences.h"

#include <QStandardPaths>

QString Preferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/preferences.ini");
}

Preferences::Preferences()
    : Preferences(defaultFilePath())
{ }

Preferences::Preferences(const QString &filePath)
    : m_settings(filePath, QSettings::IniFormat)
{ }

QVariant Preferences::value(const QString &key, const QVariant &fallback) const
{
    return m_settings.value(key, fallback);
}

void Preferences::setValue(const QString &key, const QVariant &value)
{
    // QSettings keeps the change in memory and writes it to disk later; sync forces it out.
    m_settings.setValue(key, value);
}

bool Preferences::contains(const QString &key) const
{
    return m_settings.contains(key);
}

void Preferences::remove(const QString &key)
{
    // Also drops keys below this one, such as a/b for a.
    m_settings.remove(key);
}

void Preferences::sync()
{
    m_settings.sync();
}
