#pragma once

#include "data/models/AccountRecords.h"
#include "util/UserAgent.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include <functional>
#include <optional>

// The signed-in user, or nothing. Held in memory only (after a restart it is fetched again);
// written by sign-in, automatic sign-in, refresh and the profile picture change, cleared on
// sign-out. Owned by AppContext; QML sees it as the singleton `CurrentUser`.
class CurrentUser : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The user's members under the service's JSON keys (id, username, userid, email,
    // profile_image; the enciphered plan is left out), or null when nobody is signed in.
    Q_PROPERTY(QVariant user READ userForQml NOTIFY userChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY userChanged)

public:
    // No default argument on purpose: QML prefers a default constructor over create(), which
    // would give QML a second, empty holder.
    explicit CurrentUser(QObject *parent);

    const std::optional<User> &user() const { return m_user; }
    bool isSignedIn() const { return m_user.has_value(); }
    // What the User-Agent names: the signed-in user's e-mail and enciphered plan, read
    // anew on every call of the returned function (which must not outlive this holder).
    std::function<std::optional<UserAgent::SignedInUser>()> userAgentSupplier() const;

    // Emits userChanged only when the value differs.
    void setUser(const std::optional<User> &user);
    void clear() { setUser(std::nullopt); }

    static CurrentUser *create(QQmlEngine *, QJSEngine *);

signals:
    void userChanged();

private:
    QVariant userForQml() const;

    std::optional<User> m_user;
};
