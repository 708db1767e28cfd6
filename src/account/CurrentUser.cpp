/*
 * Keeps one optional user that changes only through setUser, which ignores equal values. The QML
 * map and the User-Agent supplier are built from it on demand, so neither can go stale.
 */
#include "account/CurrentUser.h"

#include "base/AppContext.h"

CurrentUser::CurrentUser(QObject *parent)
    : QObject(parent)
{ }

void CurrentUser::setUser(const std::optional<User> &user)
{
    if (user == m_user)
        return;
    m_user = user;
    emit userChanged();
}

std::function<std::optional<UserAgent::SignedInUser>()> CurrentUser::userAgentSupplier() const
{
    return [this]() -> std::optional<UserAgent::SignedInUser> {
        if (!m_user)
            return std::nullopt;
        return UserAgent::SignedInUser { m_user->email, m_user->plan };
    };
}

QVariant CurrentUser::userForQml() const
{
    // A wrapped nullptr reaches QML as null; an invalid QVariant would arrive as undefined.
    if (!m_user)
        return QVariant::fromValue(nullptr);
    QVariantMap map = m_user->toJson().toVariantMap();
    map.remove(QStringLiteral("plan"));
    return map;
}

CurrentUser *CurrentUser::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().currentUser());
}
