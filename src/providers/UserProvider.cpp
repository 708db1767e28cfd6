#include "providers/UserProvider.h"

#include "app/AppContext.h"

UserProvider::UserProvider(QObject *parent) : QObject(parent) { }

void UserProvider::setUser(const std::optional<User> &user)
{
    if (user == m_user)
        return;
    m_user = user;
    emit userChanged();
}

QVariant UserProvider::userForQml() const
{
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
