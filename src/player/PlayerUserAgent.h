#pragma once

#include <QObject>
#include <QQmlEngine>

// The User-Agent texts the stream requests carry, built anew on every call from the
// signed-in user: `forPlayer()` for the movie and episode players (platform word "MAC"),
// `forStreams()` for the football and TV stream player (exactly the service client's).
// "Zentri Movie" alone when the value cannot be built.
class PlayerUserAgent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE QString forPlayer() const;
    Q_INVOKABLE QString forStreams() const;

    static PlayerUserAgent *create(QQmlEngine *, QJSEngine *) { return new PlayerUserAgent; }
};
