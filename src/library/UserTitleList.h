#pragma once

#include "catalogue/TitleListModel.h"

#include <memory>

// A title list that belongs to the signed-in user (favourites, recently watched), of one
// `kind`. It watches its shared holder only while someone is signed in (CurrentUser), and
// again whenever the user changes, so a sign-out lets go of the list and the next user
// starts from an empty one.
class UserTitleList : public TitleListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(TitleKind::Value kind READ kind WRITE setKind NOTIFY kindChanged)

public:
    TitleKind::Value kind() const { return m_kind; }
    void setKind(TitleKind::Value kind);

    // C++: a list of `kind` that watches at once.
    template <typename List> static std::unique_ptr<List> watching(TitleKind::Value kind)
    {
        auto list = std::make_unique<List>();
        static_cast<UserTitleList &>(*list).m_kind = kind;
        list->rewatch();
        return list;
    }

signals:
    void kindChanged();

protected:
    // QML: watches once the component is complete.
    explicit UserTitleList(QObject *parent);

private:
    void watchCurrent() final;
    // Shows the signed-in user's holder of the list's kind.
    virtual void watchSignedIn() = 0;

    TitleKind::Value m_kind = TitleKind::Movie;
};
