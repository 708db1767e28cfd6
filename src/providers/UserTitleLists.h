#pragma once

#include "base/AppContext.h"
#include "providers/TitleListModel.h"
#include "providers/UserProvider.h"

// The lists that belong to the signed-in user (favourites, recently watched) watch their
// holder only while someone is signed in, and again whenever the user changes, so a sign-out
// lets go of the list and the next user starts from an empty one.
namespace UserTitleLists {

inline bool signedIn()
{
    return AppContext::instance().userProvider()->isSignedIn();
}

inline void followUser(TitleListModel *list, const std::function<void()> &rewatch)
{
    QObject::connect(AppContext::instance().userProvider(), &UserProvider::userChanged, list, rewatch);
}

} // namespace UserTitleLists
