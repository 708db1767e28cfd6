#pragma once

#include <QObject>
#include <QQmlEngine>

class Preferences;

// The player's choices kept on this computer: whether the next episode starts by itself
// when one ends (preferences key "player_autoplay_next", on until the user turns it off).
class PlayerPreferences : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool autoplayNext READ autoplayNext WRITE setAutoplayNext NOTIFY autoplayNextChanged)

public:
    static inline const QString kAutoplayNextKey = QStringLiteral("player_autoplay_next");

    // Uses the application's preferences.
    explicit PlayerPreferences(QObject *parent = nullptr);
    PlayerPreferences(Preferences *preferences, QObject *parent);

    bool autoplayNext() const;
    void setAutoplayNext(bool autoplay);

signals:
    void autoplayNextChanged();

private:
    Preferences *m_preferences = nullptr;
};
