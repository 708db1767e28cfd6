/*
 * Shows a title list of the signed-in user, or none when nobody is signed in, and watches again
 * when the user or the kind changes.
 */
#include "providers/UserTitleList.h"

#include "base/AppContext.h"
#include "providers/UserProvider.h"

UserTitleList::UserTitleList(QObject *parent)
    : TitleListModel(parent)
{
    connect(AppContext::instance().userProvider(), &UserProvider::userChanged, this, &UserTitleList::rewatch);
}

void UserTitleList::setKind(TitleKind::Value kind)
{
    if (kind == m_kind)
        return;
    // Stored before rewatch(), so the new watch can already read it.
    m_kind = kind;
    rewatch();
    emit kindChanged();
}

void UserTitleList::watchCurrent()
{
    if (AppContext::instance().userProvider()->isSignedIn())
        watchSignedIn();
    else
        show(nullptr);
}
