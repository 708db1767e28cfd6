#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// One audio or subtitle track as the player's menus list it: mpv's track id, the label shown
// (a language name or the track's own title, told apart from its namesakes) and the language
// code mpv reports ("" when the file names none).
struct PlayerTrack
{
    Q_GADGET
    QML_VALUE_TYPE(playerTrack)
    Q_PROPERTY(int id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString language MEMBER language CONSTANT)

public:
    int id = 0;
    QString title;
    QString language;

    bool operator==(const PlayerTrack &) const = default;
};
