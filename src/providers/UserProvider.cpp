/*
 * Holds the signed-in user, or none, for C++ and QML, and sends userChanged only when the value
 * really differs.
 */
#include "providers/UserProvider.h"

#include "base/AppContext.h"

UserProvider::UserProvider(QObject *parent)
    : QObject(parent)
{ }

void UserProvider::setUser(const std::optional<User> &user)
{
    if (user == m_user)
        return;
    m_user = user;
    emit userChanged();
}

std::function<std::optional<UserAgent::SignedInUser>()> UserProvider::userAgentSupplier() const
{
    // Reads m_user at each call, so it follows later sign-ins and sign-outs; the provider must
    // outlive it.
    return [this]() -> std::optional<UserAgent::SignedInUser> {
        if (!m_user)
            return std::nullopt;
        return UserAgent::SignedInUser { m_user->email, m_user->plan };
    };
}

QVariant UserProvider::userForQml() const
{
    // QML receives this as null; an invalid QVariant would arrive as undefined.
    if (!m_user)
        return QVariant::fromValue(nullptr);
    QVariantMap map = m_user->toJson().toVariantMap();
    map.remove(QStringLiteral("plan"));
    return map;
}

UserProvider *UserProvider::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().userProvider());
}
