#pragma once

#include "data/models/TitleRecords.h"
#include "library/FavoriteState.h"
#include "platform/SignedInApi.h"
#include "util/RequestHandle.h"

#include <QLoggingCategory>
#include <QObject>
#include <functional>

class ApiService;

Q_DECLARE_LOGGING_CATEGORY(lcFavorites)

// The favourite flag of one movie or one series, shared by every screen that shows the
// title (see FavoriteFamilies.h). Created with the title's id, it asks the service at once
// whether the title is a favourite; toggleFavorite() switches it on the service.
//
// One change at a time: while a check or a toggle runs (isLoading) a toggle is ignored, so
// a double tap sends one request and the flag ends as the service answered. A failed toggle
// keeps the old flag, records "An error occurred. Please try again." and asks the service
// again, so the flag shows the service's truth. Without a signed-in user the check yields
// "not a favourite" and a toggle records "Please log in to add favorites.".
// After cancelRequests() (the family's release) no answer is taken and nothing new is sent.
class FavoriteFlag : public QObject
{
    Q_OBJECT

public:
    enum class Kind { Movie, Series };

    static inline const QString kFavoriteExists = QStringLiteral("Favorite exists");
    static inline const QString kToggleFailed = QStringLiteral("An error occurred. Please try again.");
    static inline const QString kLogInFirst = QStringLiteral("Please log in to add favorites.");

    // `toggled` runs after every toggle the service may have carried out (its answer, or a
    // failure that may have hidden one): the favourite lists start again from it.
    FavoriteFlag(ApiService &api, TokenStore &tokens, Kind kind, qint64 titleId, std::function<void()> toggled = {},
        QObject *parent = nullptr);

    const FavoriteState &state() const { return m_state; }
    Kind kind() const { return m_kind; }
    qint64 titleId() const { return m_titleId; }

    void toggleFavorite();
    // Removes the error once it has been shown.
    void clearError();
    void cancelRequests();

signals:
    // After every new state value, including the loading one.
    void stateChanged();

private:
    void fetchInitialStatus();
    // The kind's own check and toggle requests. Plain member functions rather than a stored
    // pointer to ApiService's member: GCC 12 with -fsanitize=vptr miscompiles a call through
    // such a pointer inside a lambda that returns a class.
    RequestHandle sendCheck(ApiCallback<SimpleResponse> done);
    RequestHandle sendToggle(ApiCallback<SimpleResponse> done);
    // Changes the state and tells the watchers.
    void publish(const std::function<void(FavoriteState &)> &change);
    // An answer: loading ends with the flag as the service gave it, or with an error.
    void settle(bool isFavorite);
    void fail(const QString &error);

    SignedInApi m_signedIn;
    Kind m_kind;
    qint64 m_titleId;
    std::function<void()> m_toggled;
    FavoriteState m_state;
    bool m_released = false;
    RequestHandle m_checkRequest;
    RequestHandle m_toggleRequest;
};
