#pragma once

#include <QSettings>
#include <QString>

// The key-value preferences store (strings, booleans, string lists). One INI file in the
// application's config folder, so tests isolate it with QStandardPaths test mode.
// Never put a secret here: the bearer token lives in the credential store.
class Preferences
{
public:
    Preferences();
    explicit Preferences(const QString &filePath);

    QVariant value(const QString &key, const QVariant &fallback = {}) const;
    void setValue(const QString &key, const QVariant &value);
    bool contains(const QString &key) const;
    void remove(const QString &key);
    void sync();

    static QString defaultFilePath();

private:
    QSettings m_settings;
};
