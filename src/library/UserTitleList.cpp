/*
 * Decides what a per-user title list shows: the holder its subclass picks while someone is signed
 * in, otherwise none. A change of user or of kind triggers a new choice.
 */
#include "library/UserTitleList.h"

#include "account/CurrentUser.h"
#include "base/AppContext.h"

UserTitleList::UserTitleList(QObject *parent)
    : TitleListModel(parent)
{
    connect(AppContext::instance().currentUser(), &CurrentUser::userChanged, this, &UserTitleList::rewatch);
}

void UserTitleList::setKind(TitleKind::Value kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    rewatch();
    emit kindChanged();
}

void UserTitleList::watchCurrent()
{
    if (AppContext::instance().currentUser()->isSignedIn())
        watchSignedIn();
    else
        show(nullptr);
}
