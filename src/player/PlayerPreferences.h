#pragma once

#include <QObject>
#include <QQmlEngine>

class Preferences;

// The player's choices kept on this computer: whether the next episode starts by itself
// when one ends (preferences key "player_autoplay_next", on until the user turns it off), the
// subtitle size ("player_subtitle_scale", a factor of the normal size, 0.5..2) and whether
// subtitles sit on a dark box ("player_subtitle_background", on by default).
class PlayerPreferences : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool autoplayNext READ autoplayNext WRITE setAutoplayNext NOTIFY autoplayNextChanged)
    Q_PROPERTY(double subtitleScale READ subtitleScale WRITE setSubtitleScale NOTIFY subtitleStyleChanged)
    Q_PROPERTY(bool subtitleBackground READ subtitleBackground WRITE setSubtitleBackground NOTIFY subtitleStyleChanged)

public:
    static inline const QString kAutoplayNextKey = QStringLiteral("player_autoplay_next");
    static inline const QString kSubtitleScaleKey = QStringLiteral("player_subtitle_scale");
    static inline const QString kSubtitleBackgroundKey = QStringLiteral("player_subtitle_background");

    // Uses the application's preferences.
    explicit PlayerPreferences(QObject *parent = nullptr);
    PlayerPreferences(Preferences *preferences, QObject *parent);

    bool autoplayNext() const;
    void setAutoplayNext(bool autoplay);
    // A stored value outside 0.5..2 (or not a number) reads as the nearest bound (or 1).
    double subtitleScale() const;
    void setSubtitleScale(double scale);
    bool subtitleBackground() const;
    void setSubtitleBackground(bool shown);

signals:
    void autoplayNextChanged();
    void subtitleStyleChanged();

private:
    Preferences *m_preferences = nullptr;
};
