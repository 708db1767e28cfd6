#pragma once

#include "library/LibraryFamilies.h"
#include "library/UserTitleList.h"

// The signed-in user's recently watched movies or series as a model: `RecentTitleList { }`
// (movies) or `RecentTitleList { kind: TitleKind.Series }`, with the roles and properties of
// every title list. Like the favourite lists it watches the one shared list of its kind only
// while someone is signed in.
//
// remove(id) asks the service to take the title off the list. Success takes every card of
// that title out of the shared list (every row showing it) and counts one title less; the
// outcome is told by a snackbar at the top: "Success" (green) with the service's message, or
// "Error" (red) with its message, the failure worded for the user, or "User is not
// authenticated." without a token. A failure keeps the row. The removal runs to its end even
// when the row closes; its snackbar shows only while the row is still there.
class RecentTitleList : public UserTitleList
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RecentTitleList(QObject *parent = nullptr)
        : UserTitleList(parent)
    { }
    static std::unique_ptr<RecentTitleList> watching(TitleKind::Value kind)
    {
        return UserTitleList::watching<RecentTitleList>(kind);
    }

    Q_INVOKABLE void remove(qint64 id);

signals:
    // After every removal, whatever its outcome; `removed` when the service took it off.
    void removalFinished(qint64 id, bool removed);

private:
    void watchSignedIn() override;
};
