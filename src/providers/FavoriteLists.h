#pragma once

#include "providers/FavoriteFamilies.h"
#include "providers/TitleListModel.h"

// The signed-in user's favourite movies or series as a model: `FavoriteTitleList { }` (movies)
// or `FavoriteTitleList { kind: TitleKind.Series }`, with the roles and properties of every
// title list (TitleListModel). It watches the one shared list of its kind only while someone
// is signed in (UserProvider) and lets go of it on sign-out, so the next user starts from an
// empty list. The list starts again from page 1 after a toggle (FavoriteFamilies.h).
class FavoriteTitleList : public TitleListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TitleKind::Value kind READ kind WRITE setKind NOTIFY kindChanged)

public:
    // QML: watches once the component is complete.
    explicit FavoriteTitleList(QObject *parent = nullptr);
    // C++: watches the favourites of `kind` at once.
    static std::unique_ptr<FavoriteTitleList> watching(TitleKind::Value kind);

    TitleKind::Value kind() const { return m_kind; }
    void setKind(TitleKind::Value kind);

signals:
    void kindChanged();

protected:
    void watchCurrent() override;

private:
    TitleKind::Value m_kind = TitleKind::Movie;
};
