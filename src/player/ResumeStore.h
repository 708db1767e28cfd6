#pragma once

#include <QObject>
#include <QQmlEngine>
#include <functional>
#include <optional>

// Where a player session fetches and saves remembered positions (whole minutes). The
// application's adapter talks to the service; tests may use any other. A store never
// fails loudly: a missing token, a network error or a bad answer all end in `done`
// being called with nothing. Callbacks run only while `context` is alive; the request
// itself is sent even when the context goes away meanwhile (a save on leaving).
class ResumeStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Abstract; use a concrete store")

public:
    enum class Kind { Movie, Episode };
    Q_ENUM(Kind)

    struct Answer
    {
        bool success = false;
        int minutes = 0;
    };

    using QObject::QObject;

    virtual void fetchResumeMinutes(
        Kind kind, qint64 id, QObject *context, std::function<void(std::optional<Answer>)> done)
        = 0;
    virtual void saveResumeMinutes(Kind kind, qint64 id, int minutes, QObject *context, std::function<void()> done) = 0;
};
