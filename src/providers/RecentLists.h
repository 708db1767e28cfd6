#pragma once

#include "providers/LibraryFamilies.h"
#include "providers/TitleListModel.h"

// The signed-in user's recently watched movies as a model: `RecentMovieList { }`, with the
// roles and properties of every movie list (MovieRows). Like the favourite lists it watches
// the one shared list only while someone is signed in.
//
// removeMovie(id) asks the service to take the title off the list. Success takes every card of
// that title out of the shared list (every row showing it) and counts one title less; the
// outcome is told by a snackbar at the top: "Success" (green) with the service's message, or
// "Error" (red) with its message, the failure worded for the user, or "User is not
// authenticated." without a token. A failure keeps the row. The removal runs to its end even
// when the row closes; its snackbar shows only while the row is still there.
class RecentMovieList : public MovieRows
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RecentMovieList(QObject *parent = nullptr);
    static std::unique_ptr<RecentMovieList> watching();

    Q_INVOKABLE void removeMovie(qint64 id);

signals:
    // After every removal, whatever its outcome; `removed` when the service took it off.
    void removalFinished(qint64 id, bool removed);

protected:
    void watchCurrent() override;
};

// The recently watched series: `RecentSeriesList { }`, as RecentMovieList.
class RecentSeriesList : public SeriesRows
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit RecentSeriesList(QObject *parent = nullptr);
    static std::unique_ptr<RecentSeriesList> watching();

    Q_INVOKABLE void removeSeries(qint64 id);

signals:
    void removalFinished(qint64 id, bool removed);

protected:
    void watchCurrent() override;
};
