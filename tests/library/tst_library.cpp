/*
 * Runs the recent titles, the watch history, its date texts and the profile loader against set
 * answers. The network tests set an answer for a path, start an action, wait with the QTRY_ macros
 * until it settles, and compare state, signals and recorded requests. The date tests call
 * HistoryDates directly with fixed texts and send nothing. Server and context are shared by the
 * whole run, so init() restores token and user, which some tests take away, and resets the
 * counters. cleanup() then demands that no shared list entry is left.
 */
#include "account/CurrentUser.h"
#include "account/ProfileUserLoader.h"
#include "app/ApplicationContext.h"
#include "data/remote/ApiService.h"
#include "data/remote/HttpClient.h"
#include "library/HistoryList.h"
#include "library/RecentLists.h"
#include "state/SnackbarBus.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"
#include "util/HistoryDates.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>
#include <memory>

// The personal library without a window: recently watched rows and their removal, the paged
// history and its date groups, and the profile screen's user, over real HTTP to a fixture server.
namespace {

const QString kRecentMovies = QStringLiteral("/api/get/recent/movies");
const QString kRemoveRecentMovie = QStringLiteral("/api/pro/mobile/remove/recent_movie");
const QString kStreamHistory = QStringLiteral("/api/get/stream/history");
const QString kUserInfo = QStringLiteral("/api/get/userinfo");

QByteArray json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// Describes a single complete page, but takes the total separately, so the total can exceed the
// rows and show whether it is counted by title or by row. Ids may repeat.
QByteArray moviePage(const QList<qint64> &ids, qint64 total)
{
    QJsonArray data;
    for (const qint64 id : ids)
        data.append(QJsonObject { { "id", id }, { "movietitle", QStringLiteral("Movie %1").arg(id) },
            { "movieyear", "2024" }, { "image", QStringLiteral("http://127.0.0.1/p/%1.png").arg(id) } });
    return json({ { "current_page", 1 }, { "data", data }, { "last_page", 1 }, { "total", total } });
}

// The items differ only in their title, so the titles alone tell which pages were loaded and in
// which order.
QByteArray historyPage(const QStringList &titles, int current, int last, int total)
{
    QJsonArray data;
    for (const QString &title : titles)
        data.append(
            QJsonObject { { "title", title }, { "type", "movie" }, { "id", 1 }, { "date", "01-02-2025 09:30 PM" } });
    return json({ { "current_page", current }, { "data", data }, { "last_page", last }, { "total", total } });
}

QStringList titlesOf(const WatchHistory &history)
{
    QStringList titles;
    for (const HistoryItem &item : history.state().items)
        titles << item.title;
    return titles;
}

} // namespace

class TestLibrary : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_server;
    // Depends on the server's URL and is declared after it, so it is destroyed before the server.
    std::unique_ptr<ApplicationContext> m_context;
    // Counts ended requests since init(), so that a test can wait for one whose result is dropped
    // and shows up nowhere else.
    int m_ended = 0;

    // This and tokens() dereference the context, so they can be used only once initTestCase() has
    // created it.
    ApiService &api() { return *m_context->apiService(); }
    TokenStore &tokens() { return *m_context->tokenStore(); }
    // Stores the token first, so that it is in place when the user change is announced.
    void signIn()
    {
        TokenStoreSync::write(tokens(), QStringLiteral("t0ken"));
        User user;
        user.id = 1;
        user.email = QStringLiteral("viewer@example.com");
        m_context->currentUser()->setUser(user);
    }

private slots:
    void initTestCase()
    {
        TestEnvironment::isolate();
        m_server = std::make_unique<FixtureServer>();
        m_context = std::make_unique<ApplicationContext>(
            TestEnvironment::settings(m_server->url(QStringLiteral("/api")).toString()));
        connect(&api().client(), &HttpClient::requestEnded, this, [this] { ++m_ended; });
    }
    void init()
    {
        signIn();
        m_server->clearRequests();
        m_ended = 0;
    }
    void cleanup()
    {
        // Destroys what is still waiting in deleteLater(), so that such objects are gone before
        // the live counts are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(recentMoviesFamily().liveCount(), 0);
        QCOMPARE(streamHistoryFamily().liveCount(), 0);
    }

    // A removal the service confirms takes every card of the title out (it may be listed twice)
    // and counts one title less, without resetting the other rows. Any other outcome keeps the
    // row and says why at the top in red; without a token nothing is sent.
    void removingARecentTitle_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");

        QTest::newRow("confirmed") << 200 << json({ { "success", true }, { "message", "Removed" } }) << true << true
                                   << "Success"
                                   << "Removed";
        QTest::newRow("refused") << 200 << json({ { "success", false }, { "message", "Not in your list" } }) << true
                                 << false << "Error"
                                 << "Not in your list";
        // The expected message comes from friendlyApiError() for the same status and body, so this
        // row follows the wording of that function instead of fixing it here.
        QTest::newRow("server error") << 500 << QByteArray(R"({"message":"down"})") << true << false << "Error"
                                      << friendlyApiError(ApiError {
                                             ApiError::Kind::BadResponse, 500, R"({"message":"down"})", {} });
        // The server would confirm this removal if it were asked, so a row that stays shows that
        // the missing token stopped it on the client.
        QTest::newRow("no token") << 200 << json({ { "success", true }, { "message", "Removed" } }) << false << false
                                  << "Error"
                                  << "User is not authenticated.";
    }
    void removingARecentTitle()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, answer);
        QFETCH(bool, signedIn);
        QFETCH(bool, removed);
        QFETCH(QString, title);
        QFETCH(QString, message);

        // Title 7 is listed twice and the total of 12 exceeds the four rows, so rows removed and
        // titles counted give different numbers.
        m_server->answer(kRecentMovies, moviePage({ 7, 8, 7, 9 }, 12));
        m_server->answer(kRemoveRecentMovie, answer, status);
        auto list = RecentTitleList::watching(TitleKind::Movie);
        QAbstractItemModelTester tester(list.get(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(list->count(), 4);
        // The token goes only after the page has loaded; removed earlier, it would affect the
        // loading and not just the removal.
        if (!signedIn)
            TokenStoreSync::remove(tokens());

        // The spies start after the list has loaded, so they record the removal's signals and not
        // those of the first page.
        QSignalSpy snackbars(m_context->snackbarBus(), &SnackbarBus::requested);
        QSignalSpy finished(list.get(), &RecentTitleList::removalFinished);
        QSignalSpy rowsRemoved(list.get(), &QAbstractItemModel::rowsRemoved);
        list->remove(7);
        QTRY_COMPARE(finished.size(), 1);
        // The second argument of removalFinished tells whether the title was removed.
        QCOMPARE(finished.at(0).at(1).toBool(), removed);
        QCOMPARE(snackbars.size(), 1);
        QCOMPARE(snackbars.at(0).at(0).toString(), title);
        QCOMPARE(snackbars.at(0).at(1).toString(), message);
        QCOMPARE(snackbars.at(0).at(2).toMap().value("tone").toString(), removed ? "success" : "error");
        QCOMPARE(snackbars.at(0).at(2).toMap().value("position").toString(), "top");

        QList<qint64> shown;
        for (int row = 0; row < list->count(); ++row)
            shown << list->data(list->index(row), TitleListModel::TitleIdRole).toLongLong();
        QCOMPARE(shown, removed ? QList<qint64>({ 8, 9 }) : QList<qint64>({ 7, 8, 7, 9 }));
        // One title less, not two rows less: 12 becomes 11 although both cards of title 7 are
        // gone.
        QCOMPARE(list->total(), removed ? 11 : 12);
        QCOMPARE(rowsRemoved.size(), removed ? 2 : 0); // two single rows, never a reset
        // With a token the removal is the last request and carries the id as a form field. Without
        // one the page request stays the only one.
        if (signedIn)
            QCOMPARE(m_server->lastRequest().form().queryItemValue("id"), "7");
        else
            QCOMPARE(m_server->requestCount(), 1); // the page only
    }

    // Paging: page after page in the order received, a page without paging members is the
    // last, a failure keeps what was loaded and the page, and without a token the tab says so.
    void historyPaging()
    {
        m_server->answer(kStreamHistory, historyPage({ "a", "b" }, 1, 2, 3));
        // Construction starts the first load by itself; isLoading is checked before the event loop
        // has turned.
        WatchHistory history(api(), tokens(), WatchHistory::Kind::Streams);
        QVERIFY(history.state().isLoading);
        QTRY_VERIFY(history.state().initialized);
        QCOMPARE(titlesOf(history), QStringList({ "a", "b" }));
        QCOMPARE(history.state().total, 3);
        QVERIFY(history.state().hasMore);
        const FixtureServer::Request first = m_server->lastRequest();
        QCOMPARE(first.method, "POST");
        QCOMPARE(first.header("authorization"), "Bearer t0ken");
        // The page number travels in a JSON body, not in the query. The whole object is compared,
        // so an additional member would fail too.
        QCOMPARE(QJsonDocument::fromJson(first.body).object(), QJsonObject({ { "page", 1 } }));

        m_server->answer(kStreamHistory, R"({"message":"busy"})", 503);
        history.loadMore();
        QTRY_VERIFY(!history.state().isLoading);
        QCOMPARE(titlesOf(history), QStringList({ "a", "b" }));
        // The page member is the next one to ask for. It became 2 after page 1 had loaded, and the
        // failure leaves it there, so the next loadMore() repeats page 2.
        QCOMPARE(history.state().page, 2);
        QVERIFY(!history.state().error.isEmpty());

        m_server->answer(kStreamHistory, R"({"data":[{"title":"c"}],"total":3})");
        history.loadMore();
        QTRY_VERIFY(!history.state().isLoading);
        QCOMPARE(QJsonDocument::fromJson(m_server->lastRequest().body).object(), QJsonObject({ { "page", 2 } }));
        QCOMPARE(titlesOf(history), QStringList({ "a", "b", "c" }));
        // A page that loads clears the error left by the failed attempt.
        QVERIFY(history.state().error.isEmpty());
        QVERIFY(!history.state().hasMore);
        history.loadMore(); // complete: nothing is sent
        // The three are the first page, the failed second page and its repeat. The same count is
        // taken again at the end, after the event loop has run.
        QCOMPARE(m_server->requestCount(), 3);

        TokenStoreSync::remove(tokens());
        // Created after the token was removed, so its own first load finds none. It ends
        // initialized, with an error and nothing more to load.
        WatchHistory signedOut(api(), tokens(), WatchHistory::Kind::Downloads);
        QTRY_VERIFY(signedOut.state().initialized);
        QCOMPARE(signedOut.state().error, QStringLiteral("Login ပြန်ဝင်ပေးပါ။"));
        QVERIFY(!signedOut.state().hasMore);
        QCOMPARE(m_server->requestCount(), 3);
    }

    // A refresh while the next page is on its way: that page belongs to the old list and never
    // lands in the fresh one, whenever it arrives.
    void refreshDropsThePageOfTheOldList()
    {
        m_server->answer(kStreamHistory, historyPage({ "old 1", "old 2" }, 1, 3, 6));
        WatchHistory history(api(), tokens(), WatchHistory::Kind::Streams);
        QTRY_VERIFY(history.state().initialized);

        FixtureServer::Answer slowPage(200, historyPage({ "old 3", "old 4" }, 2, 3, 6));
        slowPage.silenceMs = 300;
        m_server->answer(kStreamHistory, slowPage);
        history.loadMore();
        // The server must have taken the request for the old page before the answer for this path
        // is replaced, otherwise that request could receive the fresh page.
        QTRY_COMPARE(m_server->requestCount(), 2);
        m_server->answer(kStreamHistory, historyPage({ "fresh 1" }, 1, 2, 5));
        history.refresh();
        QCOMPARE(history.generation(), 1);
        // The old rows are gone as soon as refresh() returns, before the fresh page has arrived.
        QVERIFY(history.state().items.isEmpty());

        QTRY_VERIFY(history.state().initialized && !history.state().isLoading);
        // First page, old second page and fresh page make three. Waiting for the state alone would
        // not show that the old request is over.
        QTRY_COMPARE(m_ended, 3); // the old page's request has ended too
        // Outlasts the 300 ms of silence, so an old page that still got through would be in the
        // list by now.
        QTest::qWait(350);
        QCOMPARE(titlesOf(history), QStringList({ "fresh 1" }));
        QCOMPARE(history.state().page, 2);
        // The old list reported 6 and the fresh one 5, so the total also shows whose page was
        // applied.
        QCOMPARE(history.state().total, 5);
    }

    // Headings over rows in the order received: a heading wherever the day (or, without a
    // date, the raw text) differs from the row before. Today and Yesterday are calendar days.
    void historyHeadings_data()
    {
        QTest::addColumn<QStringList>("dates");
        QTest::addColumn<QStringList>("headers");

        // Read against 14 Dec 2026, the day historyHeadings() passes in. The second row shares its
        // day with the first and gets an empty heading; the last two differ only in the year and
        // get one each.
        QTest::newRow("today, yesterday, older") << QStringList { "14-12-2026 09:30 PM", "14-12-2026 08:00 AM",
            "13-12-2026 11:50 PM", "10-12-2026 10:00 AM",
            "10-12-2025 10:00 AM" } << QStringList { "Today", "", "Yesterday", "10 Dec 2026", "10 Dec 2025" };
        // Five minutes past midnight: two minutes ago is yesterday, 24 h 6 min ago is older.
        QTest::newRow("just after midnight") << QStringList { "14-12-2026 12:01 AM", "13-12-2026 11:58 PM",
            "13-12-2026 12:10 AM", "12-12-2026 11:59 PM" }
                                             << QStringList { "Today", "Yesterday", "", "12 Dec 2026" };
        // The third row has the day of the first but follows another day, so its heading is
        // repeated: rows are compared with their neighbour and not gathered by day.
        QTest::newRow("order received, not sorted") << QStringList { "10-12-2026 10:00 AM", "14-12-2026 10:00 AM",
            "10-12-2026 09:00 AM" } << QStringList { "10 Dec 2026", "Today", "10 Dec 2026" };
        // Hours, days and months may have one digit and the marker may be in small letters. The
        // heading still pads the day: 4-1-2026 becomes "04 Jan 2026".
        QTest::newRow("mixed forms of one day") << QStringList { "14-12-2026 9:05 pm", "14-12-2026 09:05 PM",
            "4-1-2026 1:00 am" } << QStringList { "Today", "", "04 Jan 2026" };
        // A text in another form, a day that does not exist and hour 13 with a marker all count as
        // having no date. The equal texts at the start share one heading, while each different
        // text opens a new "Recent activity".
        QTest::newRow("unreadable") << QStringList { "late evening", "late evening", "2026-12-14T10:00:00",
            "31-02-2026 10:00 AM", "14-12-2026 13:00 PM", "14-12-2026 10:00 AM", "" }
                                    << QStringList { "Recent activity", "", "Recent activity", "Recent activity",
                                           "Recent activity", "Today", "Recent activity" };
        // A raw text that reads like the day's key still starts a group of its own.
        QTest::newRow("raw text like a key")
            << QStringList { "14-12-2026 10:00 AM", "2026-12-14" } << QStringList { "Today", "Recent activity" };
    }
    void historyHeadings()
    {
        QFETCH(QStringList, dates);
        QFETCH(QStringList, headers);
        // The service writes English markers; the user's language must not change the reading.
        const QLocale before;
        QLocale::setDefault(QLocale(QLocale::Burmese, QLocale::Myanmar));
        // The current day is an argument, so the result does not depend on when the test runs. The
        // list has one entry per row, empty where no heading is due.
        const QList<QString> got = HistoryDates::headers(dates, QDate(2026, 12, 14));
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the Burmese default to later tests.
        QLocale::setDefault(before);
        QCOMPARE(QStringList(got), headers);
    }

    void historyTimes_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("time");
        // The label drops the date and the leading zero of the hour: 09:05 PM becomes 9:05 PM.
        QTest::newRow("evening") << "14-12-2026 09:05 PM"
                                 << "9:05 PM";
        // The hour after midnight stays 12 and does not become 0, and the marker comes out in
        // capitals.
        QTest::newRow("half past midnight") << "14-12-2026 12:30 am"
                                            << "12:30 AM";
        QTest::newRow("noon") << "14-12-2026 12:00 PM"
                              << "12:00 PM";
        QTest::newRow("unreadable keeps its text") << "2025-02-30 late evening"
                                                   << "2025-02-30 late evening";
    }
    void historyTimes()
    {
        QFETCH(QString, date);
        QFETCH(QString, time);
        QCOMPARE(HistoryDates::timeLabel(date), time);
    }

    // Ids and seasons arrive as numbers and as texts; the model shows -1 for none.
    void historyItemNumbers_data()
    {
        QTest::addColumn<QByteArray>("item");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<qint64>("season");
        QTest::addColumn<QString>("title");
        QTest::newRow("numbers") << QByteArray(R"({"id":42,"season":2,"title":"T"})") << 42LL << 2LL << "T";
        QTest::newRow("texts") << QByteArray(R"({"id":"42","season":" 3 ","title":"T"})") << 42LL << 3LL << "T";
        // A JSON number loses its fraction, so 42.9 gives 42 and 1.5 gives 1. A title that is a
        // number is shown as text.
        QTest::newRow("fractions truncated")
            << QByteArray(R"({"id":42.9,"season":1.5,"title":7})") << 42LL << 1LL << "7";
        // The text "1.5" gives -1 although the number 1.5 gives 1: a text must be a whole number
        // in full. A null title becomes "Unknown".
        QTest::newRow("texts that are no whole number")
            << QByteArray(R"({"id":"42a","season":"1.5","title":null})") << -1LL << -1LL << "Unknown";
        // A boolean is not read as 1 and an array is not searched for its number. The missing
        // title is treated like a null one.
        QTest::newRow("other kinds") << QByteArray(R"({"id":true,"season":[1]})") << -1LL << -1LL << "Unknown";
    }
    void historyItemNumbers()
    {
        QFETCH(QByteArray, item);
        QFETCH(qint64, id);
        QFETCH(qint64, season);
        QFETCH(QString, title);
        // The item is pasted in as raw JSON, so numbers and texts keep their kind on the way to
        // the model.
        m_server->answer(kStreamHistory, "{\"data\":[" + item + "]}");
        HistoryList list(HistoryList::Streams, nullptr);
        QAbstractItemModelTester tester(&list, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QTRY_COMPARE(list.count(), 1);
        QCOMPARE(list.data(list.index(0), HistoryList::TitleIdRole).toLongLong(), id);
        QCOMPARE(list.data(list.index(0), HistoryList::SeasonRole).toLongLong(), season);
        QCOMPARE(list.data(list.index(0), HistoryList::TitleRole).toString(), title);
        // The items carry no date, so the row falls under the heading for unreadable dates.
        QCOMPARE(list.data(list.index(0), HistoryList::HeaderRole).toString(), "Recent activity");
    }

    // The profile screen without a known user asks once; a failure or an answer without a
    // user stays failed with the reason until Retry.
    void profileAsksForAMissingUserOnce()
    {
        // init() has signed a user in, and the loader is to start without one. The token stays
        // stored, so a request can be sent.
        m_context->currentUser()->clear();
        // The answer reports success but holds no user, which must end as a failure all the same.
        m_server->answer(kUserInfo, json({ { "success", true }, { "token", "t0ken" } }));
        ProfileUserLoader loader(tokens(), api(), *m_context->currentUser());
        loader.ensureUser();
        QVERIFY(loader.isLoading());
        QTRY_COMPARE(loader.status(), RequestState::Failed);
        QCOMPARE(loader.errorText(), QStringLiteral("User data ကိုပြန်လည်ရယူနိုင်ခြင်းမရှိပါ"));
        loader.ensureUser(); // asked once already: Retry is the user's
        // Gives a request wrongly sent by the second ensureUser() time to reach the server before
        // the count is read.
        QTest::qWait(50);
        QCOMPARE(m_server->requestCount(), 1);

        m_server->answer(kUserInfo, R"({"message":"down"})", 500);
        loader.retry();
        QTRY_COMPARE(loader.status(), RequestState::Failed);
        QCOMPARE(m_server->requestCount(), 2);

        m_server->answer(kUserInfo,
            R"({"success":true,"token":"t0ken","user":{"id":3,"username":"Su","userid":"3","email":"su@x","plan":"p","profile_image":""}})");
        loader.retry();
        QTRY_COMPARE(loader.status(), RequestState::Done);
        // The loader was given the shared current user and fills it in, so a successful retry also
        // signs the user in for the rest of the application.
        QVERIFY(m_context->currentUser()->isSignedIn());
        QCOMPARE(m_context->currentUser()->user()->username, QStringLiteral("Su"));
        QCOMPARE(m_server->lastRequest().header("authorization"), "Bearer t0ken");
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(TestLibrary)
#include "tst_library.moc"
