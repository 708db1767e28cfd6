#pragma once

#include "library/FavoriteFamilies.h"
#include "library/UserTitleList.h"

// The signed-in user's favourite movies or series as a model: `FavoriteTitleList { }` (movies)
// or `FavoriteTitleList { kind: TitleKind.Series }`, with the roles and properties of every
// title list (TitleListModel). It watches the one shared list of its kind only while someone
// is signed in (UserTitleList). The list starts again from page 1 after a toggle
// (FavoriteFamilies.h).
class FavoriteTitleList : public UserTitleList
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit FavoriteTitleList(QObject *parent = nullptr)
        : UserTitleList(parent)
    { }
    static std::unique_ptr<FavoriteTitleList> watching(TitleKind::Value kind)
    {
        return UserTitleList::watching<FavoriteTitleList>(kind);
    }

private:
    void watchSignedIn() override;
};
