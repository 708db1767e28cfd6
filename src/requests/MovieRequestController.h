#pragma once

#include "data/models/TitleRecords.h"
#include "platform/SignedInApi.h"
#include "util/RequestHandle.h"

#include <QObject>
#include <functional>

class ApiService;
class CurrentUser;

// Sends a movie request. Never fails as such: every outcome is a SimpleResponse, a refusal or
// failure with its message ("Unauthorized", "Token not found", the service's `message`, or
// "Something went wrong: " and the reason). A request the service accepts runs `accepted`
// (the application reloads the shared request list). One request at a time: a second
// saveRequest while one runs is ignored.
class MovieRequestController : public QObject
{
    Q_OBJECT

public:
    using Done = std::function<void(const SimpleResponse &answer)>;

    MovieRequestController(ApiService &api, TokenStore &tokens, const CurrentUser &user, std::function<void()> accepted,
        QObject *parent = nullptr);

    bool isSending() const { return m_sending; }
    // The texts go out as given; the caller trims them. `done` runs only while this lives.
    void saveRequest(const QString &movieName, const QString &year, const QString &language, Done done);

    static SimpleResponse answerForFailure(const ApiError &error);

signals:
    void sendingChanged();

private:
    void finish(const Done &done, const SimpleResponse &answer);

    SignedInApi m_signedIn;
    const CurrentUser &m_user;
    std::function<void()> m_accepted;
    RequestHandle m_send;
    bool m_sending = false;
};
