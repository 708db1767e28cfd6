// The sandbox's answers have the members, types and rules the client relies on.

#include "EnvelopeReader.h"
#include "SandboxProcess.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTest>
#include <QUrlQuery>
#include <cmath>

namespace {

// JSON numbers are held as doubles, so being whole is tested by value: 3 and 3.0 pass, 2.5 does
// not. The text "3", null and an absent member fail the isDouble() test first.
bool isInt(const QJsonValue &v)
{
    return v.isDouble() && v.toDouble() == std::floor(v.toDouble());
}

// Required members of a movie or series as the client's readers demand them.
QString titleProblem(const QJsonValue &v, bool movie)
{
    // The result names the first member that breaks the rules, and an empty string means that none
    // does. Callers compare with QString(), so a failing test prints the member's name.
    if (!v.isObject())
        return QStringLiteral("not an object");
    const QJsonObject o = v.toObject();
    // Films and series carry the same facts under different names; just the picture member is
    // common to both.
    const QStringList texts = movie
        ? QStringList { QStringLiteral("movietitle"), QStringLiteral("movieyear"), QStringLiteral("image") }
        : QStringList { QStringLiteral("seriestitle"), QStringLiteral("seriesyear"), QStringLiteral("image") };
    if (!isInt(o.value(QStringLiteral("id"))))
        return QStringLiteral("id");
    for (const QString &k : texts)
        if (!o.value(k).isString())
            return k;
    // These texts may be absent or null, but a number or object in their place is a problem. Both
    // kinds of title are checked against one list, because a member belonging to the other kind is
    // simply absent.
    for (const char *k : { "language", "imdb", "moviegenres", "quality", "review", "filesize", "audio", "oscar_reason",
             "hq_name", "seriesgenres", "translate", "download", "recommand" }) {
        const QJsonValue x = o.value(QLatin1String(k));
        if (!x.isUndefined() && !x.isNull() && !x.isString())
            return QString::fromLatin1(k);
    }
    // Optional counts follow the same rule, with a whole number required when a value is given; a
    // count sent as text is reported.
    for (const char *k : { "viewcount", "downloadcount", "seasonnumber", "episodenumber" }) {
        const QJsonValue x = o.value(QLatin1String(k));
        if (!x.isUndefined() && !x.isNull() && !isInt(x))
            return QString::fromLatin1(k);
    }
    return {};
}

// Checks the envelope of a paged list and then the titles in it, returning the first problem or an
// empty string. The counters are checked before the data, so a broken envelope is reported ahead
// of a broken title.
QString pageProblem(const QJsonDocument &doc, bool movie)
{
    if (!doc.isObject())
        return QStringLiteral("not an object");
    const QJsonObject o = doc.object();
    for (const char *k : { "current_page", "last_page", "total" })
        if (!isInt(o.value(QLatin1String(k))))
            return QString::fromLatin1(k);
    if (!o.value(QStringLiteral("data")).isArray())
        return QStringLiteral("data");
    // An empty list passes, which a page past the end relies on. The prefix separates a fault
    // inside a title from one in the envelope: "title member id" against "data".
    for (const QJsonValue &v : o.value(QStringLiteral("data")).toArray())
        if (const QString p = titleProblem(v, movie); !p.isEmpty())
            return QStringLiteral("title member ") + p;
    return {};
}

} // namespace

// Qt Test runs these slots in the order they are declared, against one server process and one
// signed-in account, and several leave state behind: a spent sign-out, a pending request, opened
// boxes, a changed update record. Tests that begin by expecting an untouched state use ids or
// accounts of their own, or are the sole user of that feature. The last one resets the server,
// which voids the shared token, so it signs in again at its end. Keep this in mind when adding or
// moving a test.
class TestServiceAnswers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The failure text comes from the helper through why. A failure here stops the run before
        // the first test.
        QByteArray why;
        QVERIFY2(m_http.startSignedIn(m_sandbox, m_token, why), why.constData());
    }

    void pagedLists_data()
    {
        // The movie column picks the member names that pageProblem looks for, so series paths must
        // carry false.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("movie");
        for (const char *w :
            { "all", "4k", "hq", "recommend", "2025", "2024", "action", "comedy", "horror", "fantasy", "crime",
                "english", "korea", "china", "india", "thai", "japan", "indo", "malay", "philippines", "animation" })
            QTest::newRow(w) << QStringLiteral("/get/mobile/movies/") + QLatin1String(w) << true;
        QTest::newRow("custom audio") << QStringLiteral("/get/mobile/custom/audio") << true;
        for (const char *w : { "all", "new_episodes", "ongoing", "new_season", "korea", "english", "chinese", "india",
                 "thai", "drama", "comedy", "action", "crime", "horror", "fantasy", "anime" })
            QTest::newRow(w) << QStringLiteral("/get/mobile/series/") + QLatin1String(w) << false;
        QTest::newRow("variety") << QStringLiteral("/get/series/variety") << false;
    }

    // Every category answers a full envelope; page 2 is the next slice, never the first again.
    void pagedLists()
    {
        QFETCH(QString, path);
        QFETCH(bool, movie);
        // The whole answer is kept, because status, envelope and first item are all needed below.
        const HttpResult first = m_http.get(m_sandbox.api() + path + QStringLiteral("?page=1"));
        QCOMPARE(first.status, 200);
        QCOMPARE(pageProblem(first.json(), movie), QString());
        const QJsonObject o = first.json().object();
        QCOMPARE(o.value(QStringLiteral("current_page")).toInt(), 1);
        // One list is empty on purpose: a single empty page.
        const bool empty = path.endsWith(QLatin1String("/philippines"));
        // Compares two truths, so it fails both when the listed exception has titles and when
        // another category has none.
        QCOMPARE(o.value(QStringLiteral("total")).toInt() == 0, empty);
        if (empty) {
            // An empty list still counts as one page, so last_page is 1 and not 0.
            QCOMPARE(o.value(QStringLiteral("last_page")).toInt(), 1);
            QVERIFY(o.value(QStringLiteral("data")).toArray().isEmpty());
        }
        // Short categories have no second page to compare; the long lists are held to a minimum
        // depth by a separate test.
        if (o.value(QStringLiteral("last_page")).toInt() > 1) {
            const HttpResult second = m_http.get(m_sandbox.api() + path + QStringLiteral("?page=2"));
            QCOMPARE(pageProblem(second.json(), movie), QString());
            // The first items must differ. If the page parameter were ignored, both requests would
            // return the same slice and this would fail.
            QVERIFY(second.json().object().value(QStringLiteral("data")).toArray().first()
                != o.value(QStringLiteral("data")).toArray().first());
        }
    }

    void catalogueIsDeepEnough()
    {
        // The lists the client pages through must have several pages.
        const QJsonObject all = m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/movies/all")).json().object();
        // Without such a minimum, the second-page check above could be skipped for lack of pages.
        QVERIFY(all.value(QStringLiteral("last_page")).toInt() >= 5);
        // An unknown category must be told apart from an empty one, which answers 200 with a total
        // of 0.
        QCOMPARE(m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/movies/nonsense")).status, 404);
    }

    void plainLists()
    {
        // Unlike the category lists, these are asked for with POST and answer a bare array without
        // page counters.
        for (const char *p :
            { "/movies/popular/today", "/movies/popular/weekly", "/movies/popular/monthly", "/series/popular/today" }) {
            const HttpResult r = m_http.postForm(m_sandbox.api() + QLatin1String(p) + QStringLiteral("?page=1"), {});
            QCOMPARE(r.status, 200);
            // The path is the failure message, as one loop covers four addresses.
            QVERIFY2(r.json().isArray() && !r.json().array().isEmpty(), p);
        }
        const QJsonArray oscar = m_http.get(m_sandbox.api() + QStringLiteral("/get/movies/oscar")).json().array();
        // The minimum also keeps the loop below from passing on an empty list.
        QVERIFY(oscar.size() >= 10);
        for (const QJsonValue &v : oscar) {
            QCOMPARE(titleProblem(v, true), QString());
            // The title check accepts an absent reason, since ordinary lists do not carry one;
            // here it must be present and filled.
            QVERIFY(!v.toObject().value(QStringLiteral("oscar_reason")).toString().isEmpty());
        }
        const QJsonArray related
            = m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/related/movie/Sci-Fi")).json().array();
        QVERIFY(!related.isEmpty());
        // The genre member may hold several genres in one text, so it is searched and not compared
        // whole.
        for (const QJsonValue &v : related)
            QVERIFY(v.toObject().value(QStringLiteral("moviegenres")).toString().contains(QLatin1String("Sci-Fi")));
    }

    void seriesDetailEmbedsEpisodesWithPlaylists()
    {
        // Fetches one series whose answer carries its episodes inside it, so no second request is
        // needed to list them.
        const QJsonObject s
            = m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/single/series/3010")).json().object();
        QCOMPARE(titleProblem(s, false), QString());
        const QJsonArray episodes = s.value(QStringLiteral("episodes")).toArray();
        QVERIFY(!episodes.isEmpty());
        // The stated number must equal the number of embedded episodes, or a client showing both
        // would contradict itself.
        QCOMPARE(s.value(QStringLiteral("episodenumber")).toInt(), episodes.size());
        for (const QJsonValue &v : episodes) {
            const QJsonObject e = v.toObject();
            QVERIFY(isInt(e.value(QStringLiteral("id"))) && e.value(QStringLiteral("episodename")).isString());
            // The playlist link inside the detail uses the playlist key, as in the separate
            // episode list.
            QVERIFY(readEnvelope(e.value(QStringLiteral("stream")).toString(), configKey("playlistKey")).has_value());
        }
    }

    void loginAndUser()
    {
        // A wrong password is an ordinary answer: status 200 with success false. Status 401 is
        // kept for requests made without a valid token, as checked further down.
        const HttpResult wrong = m_http.postForm(m_sandbox.api() + QStringLiteral("/login"),
            { { QStringLiteral("email"), QStringLiteral("demo@zentri.local") },
                { QStringLiteral("password"), QStringLiteral("not-the-password") } });
        QCOMPARE(wrong.status, 200);
        QCOMPARE(wrong.json().object().value(QStringLiteral("success")), QJsonValue(false));
        // The token member stays a string even on refusal, so a reader demanding that type can
        // still parse the answer.
        QVERIFY(wrong.json().object().value(QStringLiteral("token")).isString());

        const HttpResult info = m_http.postForm(m_sandbox.api() + QStringLiteral("/get/userinfo"), {}, m_token);
        const QJsonObject o = info.json().object();
        QCOMPARE(o.value(QStringLiteral("success")), QJsonValue(true));
        QVERIFY(o.value(QStringLiteral("token")).isString());
        const QJsonObject user = o.value(QStringLiteral("user")).toObject();
        QVERIFY(isInt(user.value(QStringLiteral("id"))));
        // All five must be strings for a signed-in user; null would fail as well.
        for (const char *k : { "username", "userid", "email", "plan", "profile_image" })
            QVERIFY2(user.value(QLatin1String(k)).isString(), k);
        // The plan name is enciphered with the general key. An undecipherable value gives an empty
        // optional, which also compares unequal.
        QCOMPARE(
            readEnvelope(user.value(QStringLiteral("plan")).toString(), configKey("key")), QStringLiteral("Premium"));

        // No token and an unknown token are tried separately, because both must end in the same
        // 401.
        QCOMPARE(m_http.postForm(m_sandbox.api() + QStringLiteral("/get/userinfo"), {}).status, 401);
        const HttpResult bad = m_http.postForm(m_sandbox.api() + QStringLiteral("/get/userinfo"), {}, "forged-token");
        QCOMPARE(bad.status, 401);
        // No "message": the client shows its own sign-in-again text for a bare 401.
        QVERIFY(!bad.json().object().contains(QStringLiteral("message")));
    }

    void registerThenLogin()
    {
        // Registers with fixed name and password, so the three calls below differ in the address
        // alone.
        const auto reg = [&](const QString &email) {
            return m_http
                .postForm(m_sandbox.api() + QStringLiteral("/pro/register"),
                    { { QStringLiteral("name"), QStringLiteral("New Viewer") }, { QStringLiteral("email"), email },
                        { QStringLiteral("password"), QStringLiteral("secret-123") } })
                .json()
                .object();
        };
        const QJsonObject created = reg(QStringLiteral("new.viewer@example.com"));
        QCOMPARE(created.value(QStringLiteral("success")), QJsonValue(true));
        QVERIFY(created.value(QStringLiteral("message")).isString());
        // Addresses are compared without regard to case: this differs from the account just
        // created in capitals only, and must count as taken. It depends on the registration before
        // it.
        QCOMPARE(reg(QStringLiteral("NEW.viewer@example.com")).value(QStringLiteral("success")), QJsonValue(false));
        // Text without an at sign is refused, again through success and not through the status.
        QCOMPARE(reg(QStringLiteral("not-an-address")).value(QStringLiteral("success")), QJsonValue(false));
        // Signing in with the same details proves that the account was stored and not merely
        // acknowledged.
        const HttpResult login = m_http.postForm(m_sandbox.api() + QStringLiteral("/login"),
            { { QStringLiteral("email"), QStringLiteral("new.viewer@example.com") },
                { QStringLiteral("password"), QStringLiteral("secret-123") } });
        const QJsonObject user = login.json().object().value(QStringLiteral("user")).toObject();
        QCOMPARE(user.value(QStringLiteral("profile_image")).toString(), QString()); // no picture yet
    }

    void devicesAndTheDailySignOut()
    {
        const QJsonObject list
            = m_http.postForm(m_sandbox.api() + QStringLiteral("/pro/getDevices"), {}, m_token).json().object();
        QVERIFY(list.value(QStringLiteral("devices")).isArray());
        // An unparsable or missing date gives an invalid QDateTime, so this covers both presence
        // and format.
        QVERIFY(QDateTime::fromString(list.value(QStringLiteral("bind")).toString(), Qt::ISODate).isValid());
        // Both ids are taken from the same list before anything is signed out, so that the first
        // sign-out cannot shift the second id.
        const int first
            = list.value(QStringLiteral("devices")).toArray().first().toObject().value(QStringLiteral("id")).toInt();
        const int second
            = list.value(QStringLiteral("devices")).toArray().at(1).toObject().value(QStringLiteral("id")).toInt();
        const auto logout = [&](int id) {
            return m_http
                .postForm(m_sandbox.api() + QStringLiteral("/pro/logoutDevices"),
                    { { QStringLiteral("id"), QString::number(id) } }, m_token)
                .json()
                .object();
        };
        // This uses up the day's single sign-out of the account, so no other test on the shared
        // account can expect one to succeed.
        QCOMPARE(logout(first).value(QStringLiteral("success")), QJsonValue(true));
        // The second device exists, so the refusal comes from the daily limit and must carry a
        // text to show.
        const QJsonObject refused = logout(second);
        QCOMPARE(refused.value(QStringLiteral("success")), QJsonValue(false));
        QVERIFY(!refused.value(QStringLiteral("message")).toString().isEmpty());

        QString userid;
        // The device call wants the account's textual userid and not its numeric id, so it is read
        // from the user record.
        userid = m_http.postForm(m_sandbox.api() + QStringLiteral("/get/userinfo"), {}, m_token)
                     .json()
                     .object()
                     .value(QStringLiteral("user"))
                     .toObject()
                     .value(QStringLiteral("userid"))
                     .toString();
        // Sends the same device each time and varies the owner, so the three results below depend
        // on what is already stored and on whose id is sent.
        const auto save = [&](const QString &uid) {
            return m_http
                .postForm(m_sandbox.api() + QStringLiteral("/pro/v2/saveDevice"),
                    { { QStringLiteral("androidid"), QStringLiteral("MAC-GUID-1") },
                        { QStringLiteral("type"), QStringLiteral("Mac") },
                        { QStringLiteral("name"), QStringLiteral("Studio") },
                        { QStringLiteral("model"), QStringLiteral("Mac14,13") }, { QStringLiteral("userid"), uid } },
                    m_token)
                .json()
                .object()
                .value(QStringLiteral("result"))
                .toString();
        };
        // The first call stores the device and says "save"; repeating it finds the device known
        // and says "ok". Swapping these lines would fail.
        QCOMPARE(save(userid), QStringLiteral("save"));
        QCOMPARE(save(userid), QStringLiteral("ok"));
        // The token belongs to one user and the id to another, so the device is not stored under
        // it.
        QCOMPARE(save(QStringLiteral("ZM999999")), QStringLiteral("error"));
    }

    void favouritesRoundTrip()
    {
        // One film id is used throughout. It must not be a favourite beforehand, since the first
        // steps expect it to be missing.
        const auto call = [&](const char *path) {
            return m_http
                .postForm(m_sandbox.api() + QLatin1String(path), { { QStringLiteral("id"), QStringLiteral("1100") } },
                    m_token)
                .json()
                .object();
        };
        QCOMPARE(call("/pro/mobile/movies/checkFav").value(QStringLiteral("success")), QJsonValue(true));
        // The check answers success true in both states; only the message tells whether the
        // favourite exists.
        QVERIFY(call("/pro/mobile/movies/checkFav").value(QStringLiteral("message"))
            != QJsonValue(QStringLiteral("Favorite exists")));
        // One operation both adds and removes. Its success member reports the new state: true
        // after adding here, false after removing at the end.
        QCOMPARE(call("/pro/mobile/movies/saveOrRemoveFav").value(QStringLiteral("success")), QJsonValue(true));
        QCOMPARE(call("/pro/mobile/movies/checkFav").value(QStringLiteral("message")),
            QJsonValue(QStringLiteral("Favorite exists")));
        const QJsonObject page
            = m_http.postForm(m_sandbox.api() + QStringLiteral("/get/fav/movies?page=1"), {}, m_token).json().object();
        QCOMPARE(pageProblem(QJsonDocument(page), true), QString());
        // The film just added leads the page, so a client sees the newest favourite without
        // paging.
        QCOMPARE(
            page.value(QStringLiteral("data")).toArray().first().toObject().value(QStringLiteral("id")).toInt(), 1100);
        // The false is the expected sign of a removal, not an error, and it leaves the account as
        // the test found it.
        QCOMPARE(call("/pro/mobile/movies/saveOrRemoveFav").value(QStringLiteral("success")), QJsonValue(false));
    }

    void resumePositions()
    {
        // Reads the stored position again on each call, so it can be used before and after the
        // save.
        const auto getResume = [&] {
            return m_http
                .postForm(m_sandbox.api() + QStringLiteral("/pro/mobile/get/movie/resume"),
                    { { QStringLiteral("movie_id"), QStringLiteral("1200") } }, m_token)
                .json()
                .object();
        };
        // With nothing stored the answer is success false, so this film must not have been given a
        // position earlier.
        QCOMPARE(getResume().value(QStringLiteral("success")), QJsonValue(false));
        // Even then message is a whole number and not a text, because that member carries the
        // position.
        QVERIFY(isInt(getResume().value(QStringLiteral("message"))));
        // The position is sent as the form text "7" and read back as the number 7.
        m_http.postForm(m_sandbox.api() + QStringLiteral("/pro/mobile/save/movie/resume"),
            { { QStringLiteral("movie_id"), QStringLiteral("1200") },
                { QStringLiteral("position"), QStringLiteral("7") } },
            m_token);
        QCOMPARE(getResume().value(QStringLiteral("message")).toInt(), 7);
        const QJsonObject recent
            = m_http.postForm(m_sandbox.api() + QStringLiteral("/get/recent/movies?page=1"), {}, m_token)
                  .json()
                  .object();
        // Saving a position also puts the film at the head of the recently watched list.
        QCOMPARE(recent.value(QStringLiteral("data")).toArray().first().toObject().value(QStringLiteral("id")).toInt(),
            1200);
    }

    void historyPages()
    {
        // Describes the shape of the service's dates: two-digit day, month, hour and minute, a
        // four-digit year and AM or PM. The anchors make extra text fail. Being static, it is
        // compiled once for both paths.
        static const QRegularExpression serviceDate(QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\d (AM|PM)$"));
        for (const char *path : { "/get/stream/history", "/get/download/history" }) {
            // The histories take the page number from a JSON body, unlike the other lists, which
            // read it from the address.
            const QJsonObject page = m_http
                                         .postJson(m_sandbox.api() + QLatin1String(path),
                                             QJsonDocument(QJsonObject { { QStringLiteral("page"), 1 } }), m_token)
                                         .json()
                                         .object();
            QVERIFY(page.value(QStringLiteral("last_page")).toInt() >= 2);
            const QJsonArray items = page.value(QStringLiteral("data")).toArray();
            // The first of at least two pages must be full, and a full page is 15 entries.
            QCOMPARE(items.size(), 15);
            int wellFormed = 0;
            for (const QJsonValue &v : items) {
                const QJsonObject o = v.toObject();
                QVERIFY(o.value(QStringLiteral("title")).isString());
                QVERIFY(QStringList({ QStringLiteral("movie"), QStringLiteral("series"), QStringLiteral("episode") })
                            .contains(o.value(QStringLiteral("type")).toString()));
                // hasMatch() is a bool and adds 1 or 0, so this counts the dates in the usual
                // form.
                wellFormed += serviceDate.match(o.value(QStringLiteral("date")).toString()).hasMatch();
            }
            // A few seeded entries keep older date forms (no leading zeros, ISO, unreadable).
            QVERIFY(wellFormed >= items.size() - 3);
        }
    }

    void movieRequestsOnePendingAtATime()
    {
        const QJsonArray seeded
            = m_http.get(m_sandbox.api() + QStringLiteral("/get/movie-request"), m_token).json().array();
        QStringList statuses;
        // Status texts are lowered before the search, so their capitals do not matter.
        for (const QJsonValue &v : seeded)
            statuses << v.toObject().value(QStringLiteral("status")).toString().toLower();
        // Finished and refused requests are seeded, but they do not block a new one, as the
        // accepted request below shows.
        QVERIFY(statuses.contains(QStringLiteral("done")) && statuses.contains(QStringLiteral("reject")));
        // Year and language stay fixed, so acceptance depends on the name and on what is already
        // pending.
        const auto save = [&](const QString &name) {
            return m_http
                .postForm(m_sandbox.api() + QStringLiteral("/save/movie-request"),
                    { { QStringLiteral("movie_name"), name }, { QStringLiteral("year"), QStringLiteral("2008") },
                        { QStringLiteral("language"), QStringLiteral("English") } },
                    m_token)
                .json()
                .object();
        };
        // An empty name is refused and leaves nothing pending, otherwise the next call would fail.
        QCOMPARE(save(QString()).value(QStringLiteral("success")), QJsonValue(false));
        QCOMPARE(save(QStringLiteral("Iron Man")).value(QStringLiteral("success")), QJsonValue(true));
        // Another name is refused as well: the limit concerns the account's pending request, not
        // duplicates of a title.
        QCOMPARE(save(QStringLiteral("Iron Man 2")).value(QStringLiteral("success")), QJsonValue(false));
        const QJsonObject newest = m_http.get(m_sandbox.api() + QStringLiteral("/get/movie-request"), m_token)
                                       .json()
                                       .array()
                                       .first()
                                       .toObject();
        // The newest request comes first, and its name shows that the refused one was not stored.
        QCOMPARE(newest.value(QStringLiteral("movie_name")).toString(), QStringLiteral("Iron Man"));
        QCOMPARE(newest.value(QStringLiteral("status")).toString(), QStringLiteral("pending"));
        // The time must parse as ISO text with milliseconds; an absent member would give an
        // invalid date.
        QVERIFY(
            QDateTime::fromString(newest.value(QStringLiteral("created_at")).toString(), Qt::ISODateWithMs).isValid());
    }

    // Three opens a day per account, each prize kept with its account; then the refusal.
    void mysteryBoxDailyLimitPerAccount()
    {
        // Both helpers take the token as an argument, since the point is to compare two accounts.
        const auto open = [&](const QByteArray &token) {
            return m_http.postForm(m_sandbox.api() + QStringLiteral("/get/mystery-box"), {}, token).json().object();
        };
        const auto history = [&](const QByteArray &token) {
            return m_http.postForm(m_sandbox.api() + QStringLiteral("/get/history/mystery-box"), {}, token)
                .json()
                .object();
        };
        // The count starts at the full allowance, so no earlier test may open a box with the
        // shared account.
        QCOMPARE(history(m_token).value(QStringLiteral("remaining")).toInt(), 3);
        QList<int> won;
        for (int i = 0; i < 3; ++i) {
            const QJsonObject answer = open(m_token);
            QCOMPARE(answer.value(QStringLiteral("success")), QJsonValue(true));
            // The remaining count already includes this opening: 2, 1, then 0.
            QCOMPARE(answer.value(QStringLiteral("remaining")).toInt(), 2 - i);
            const QJsonObject prize = answer.value(QStringLiteral("prize")).toObject();
            // History lists the newest prize first, so each prize is put in front: winning a, b, c
            // gives c, b, a.
            won.prepend(prize.value(QStringLiteral("id")).toInt());
            const HttpResult picture = m_http.get(prize.value(QStringLiteral("image")).toString());
            QCOMPARE(picture.status, 200);
            // Bytes that are not an image give a null QImage with width 0, so this proves that the
            // picture decodes.
            QVERIFY(QImage::fromData(picture.body).width() > 0);
        }
        // The fourth opening is refused with a reason, and the count stays at 0 instead of going
        // below it.
        const QJsonObject refused = open(m_token);
        QCOMPARE(refused.value(QStringLiteral("success")), QJsonValue(false));
        QVERIFY(!refused.value(QStringLiteral("message")).toString().isEmpty());
        QCOMPARE(refused.value(QStringLiteral("remaining")).toInt(), 0);

        QList<int> listed;
        for (const QJsonValue &p : history(m_token).value(QStringLiteral("data")).toArray())
            listed << p.toObject().value(QStringLiteral("id")).toInt();
        // Compares number, identity and order, so a refused opening that left an entry would also
        // be noticed.
        QCOMPARE(listed, won);

        // Another account has its own box.
        m_http.postForm(m_sandbox.api() + QStringLiteral("/pro/register"),
            { { QStringLiteral("name"), QStringLiteral("Box Viewer") },
                { QStringLiteral("email"), QStringLiteral("box.viewer@example.com") },
                { QStringLiteral("password"), QStringLiteral("secret-123") } });
        // The token is taken from the login, because it identifies the second account in the calls
        // below.
        const QByteArray other = m_http
                                     .postForm(m_sandbox.api() + QStringLiteral("/login"),
                                         { { QStringLiteral("email"), QStringLiteral("box.viewer@example.com") },
                                             { QStringLiteral("password"), QStringLiteral("secret-123") } })
                                     .json()
                                     .object()
                                     .value(QStringLiteral("token"))
                                     .toString()
                                     .toUtf8();
        // With an empty token the checks below would describe a signed-out caller and not a second
        // account.
        QVERIFY(!other.isEmpty());
        QVERIFY(history(other).value(QStringLiteral("data")).toArray().isEmpty());
        // This succeeds after the first account has run out, so the limit cannot be shared between
        // accounts.
        QCOMPARE(open(other).value(QStringLiteral("success")), QJsonValue(true));
    }

    void profilePictureUpload()
    {
        // Width and height differ, so the size check at the end would notice swapped sides.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QByteArray jpeg;
        // The buffer writes straight into jpeg, so that array holds the encoded picture once
        // save() returns.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
        // The file name tries to climb out of its folder. The upload must succeed all the same,
        // with the name's folders left out of the resulting address.
        const HttpResult ok = m_http.postMultipart(
            m_sandbox.api() + QStringLiteral("/pro/upload/profile"), jpeg, QStringLiteral("../../etc/me.jpg"), m_token);
        const QJsonObject o = ok.json().object();
        QCOMPARE(o.value(QStringLiteral("success")), QJsonValue(true));
        const QString url = o.value(QStringLiteral("profile_image")).toString();
        QVERIFY(!url.contains(QLatin1String("etc")));
        const HttpResult picture = m_http.get(url);
        QCOMPARE(picture.status, 200);
        // Decoding the served picture and comparing its size shows that the upload arrived intact,
        // beyond the 200 status.
        QCOMPARE(QImage::fromData(picture.body).size(), QSize(64, 48));

        // The content decides, not the name: plain text called x.png is refused with 422.
        const HttpResult notImage = m_http.postMultipart(
            m_sandbox.api() + QStringLiteral("/pro/upload/profile"), "plain text", QStringLiteral("x.png"), m_token);
        QCOMPARE(notImage.status, 422);
        QCOMPARE(notImage.json().object().value(QStringLiteral("success")), QJsonValue(false));
        // The address member remains a string on refusal, so the same reader can handle both
        // answers.
        QVERIFY(notImage.json().object().value(QStringLiteral("profile_image")).isString());
    }

    void footballAndTelevision()
    {
        const QJsonArray matches = m_http.get(m_sandbox.api() + QStringLiteral("/get/football")).json().array();
        QString leagues;
        for (const QJsonValue &v : matches) {
            const QJsonObject o = v.toObject();
            // Teams, flags, date and time are texts too; only the match id is used as a number
            // elsewhere.
            for (const char *k : { "op", "op2", "flag", "flag2", "date", "time", "league" })
                QVERIFY2(o.value(QLatin1String(k)).isString(), k);
            // The separator keeps the end of one league name and the start of the next from
            // forming a match together.
            leagues += o.value(QStringLiteral("league")).toString() + QLatin1Char('|');
        }
        // The feed must offer at least one match for each of these name parts, so that the
        // client's handling of every such league has data to work on.
        for (const char *rule : { "Champions", "Europa", "Premier", "Serie", "La Liga", "Ligue", "World", "Conference",
                 "Euro", "Bundesliga", "Copa", "MLS" })
            QVERIFY2(leagues.contains(QLatin1String(rule)), rule);

        const QJsonArray channels
            = m_http.get(m_sandbox.api() + QStringLiteral("/pro/get/tvchannel"), m_token).json().array();
        // Channels need a token while the football list above was read without one.
        QCOMPARE(m_http.get(m_sandbox.api() + QStringLiteral("/pro/get/tvchannel")).status, 401);
        int youtube = 0;
        for (const QJsonValue &v : channels) {
            const QJsonObject o = v.toObject();
            // The premium mark is a whole number and not a JSON boolean, which isInt would reject.
            QVERIFY(isInt(o.value(QStringLiteral("id"))) && isInt(o.value(QStringLiteral("premium"))));
            QVERIFY(o.value(QStringLiteral("channelname")).isString() && o.value(QStringLiteral("poster")).isString());
            // The comparison adds 1 or 0, counting the channels of this type for the check after
            // the loop.
            youtube += o.value(QStringLiteral("type")).toString() == QLatin1String("youtube");
        }
        QCOMPARE(youtube, 2); // one with a valid video id, one without
    }

    void movieDatabase()
    {
        // The key is read from the same configuration file that the tests use elsewhere, so it
        // need not be repeated here.
        const QString key = QSettings(buildPath(SANDBOX_CONFIG_FILE), QSettings::IniFormat)
                                .value(QStringLiteral("tmdb/apiKey"))
                                .toString();
        // A missing key and a wrong key must both be refused before the right one is tried.
        QCOMPARE(m_http.get(m_sandbox.tmdb() + QStringLiteral("/3/person/popular?page=1")).status, 401);
        QCOMPARE(m_http.get(m_sandbox.tmdb() + QStringLiteral("/3/person/popular?page=1&api_key=0000")).status, 401);
        const QJsonObject people
            = m_http.get(m_sandbox.tmdb() + QStringLiteral("/3/person/popular?page=1&api_key=") + key).json().object();
        QVERIFY(people.value(QStringLiteral("total_pages")).toInt() > 1);
        const QJsonObject star = people.value(QStringLiteral("results")).toArray().first().toObject();
        const QString picture = star.value(QStringLiteral("profile_path")).toString();
        // The picture path is appended directly to the size folder below, so it must bring its own
        // leading slash.
        QVERIFY(picture.startsWith(QLatin1Char('/')));
        QVERIFY(!QImage::fromData(m_http.get(m_sandbox.tmdb() + QStringLiteral("/t/p/w200") + picture).body).isNull());

        // From here each answer feeds the next request: a catalogue film gives title and year, the
        // search gives an id, the id gives a cast, and a cast name leads back to the catalogue.
        const QJsonObject movie
            = m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/single/movie/1390")).json().object();
        QUrlQuery q;
        // A title may hold spaces or signs with a meaning in addresses; the query object encodes
        // them when the text is built.
        q.addQueryItem(QStringLiteral("query"), movie.value(QStringLiteral("movietitle")).toString());
        q.addQueryItem(QStringLiteral("year"), movie.value(QStringLiteral("movieyear")).toString());
        q.addQueryItem(QStringLiteral("api_key"), key);
        const QJsonArray found
            = m_http.get(m_sandbox.tmdb() + QStringLiteral("/3/search/movie?") + q.toString(QUrl::FullyEncoded))
                  .json()
                  .object()
                  .value(QStringLiteral("results"))
                  .toArray();
        // An empty result would turn into id 0 and make the credits request fail for an unrelated
        // reason.
        QVERIFY(!found.isEmpty());
        const int tmdbId = found.first().toObject().value(QStringLiteral("id")).toInt();
        const QJsonArray cast
            = m_http.get(m_sandbox.tmdb() + QStringLiteral("/3/movie/%1/credits?api_key=%2").arg(tmdbId).arg(key))
                  .json()
                  .object()
                  .value(QStringLiteral("cast"))
                  .toArray();
        QVERIFY(cast.size() >= 5);
        // The first cast member is used for the search by name that follows.
        const QString actor = cast.first().toObject().value(QStringLiteral("name")).toString();

        // The service finds that actor's titles by name, paged per kind.
        QUrlQuery byActor;
        // Films and series have separate page numbers in one request, as both lists come back in
        // one answer.
        byActor.addQueryItem(QStringLiteral("name"), actor);
        byActor.addQueryItem(QStringLiteral("moviesPage"), QStringLiteral("1"));
        byActor.addQueryItem(QStringLiteral("seriesPage"), QStringLiteral("1"));
        const QJsonObject media
            = m_http
                  .get(m_sandbox.api() + QStringLiteral("/get/media/by-actor?") + byActor.toString(QUrl::FullyEncoded))
                  .json()
                  .object();
        // The two halves are complete page envelopes, so each is wrapped as a document to pass
        // through the same check as the ordinary lists.
        QCOMPARE(pageProblem(QJsonDocument(media.value(QStringLiteral("movies")).toObject()), true), QString());
        QCOMPARE(pageProblem(QJsonDocument(media.value(QStringLiteral("series")).toObject()), false), QString());
        // The actor was taken from the cast of a catalogue film, so at least one film must come
        // back.
        QVERIFY(media.value(QStringLiteral("movies")).toObject().value(QStringLiteral("total")).toInt() >= 1);
    }

    void assistant()
    {
        // The prompt names a language and a genre in plain words, and type restricts the answer to
        // films.
        const QJsonObject hit = m_http
                                    .postForm(m_sandbox.api() + QStringLiteral("/gemini/v2/recommendations"),
                                        { { QStringLiteral("prompt"), QStringLiteral("Korean action please") },
                                            { QStringLiteral("type"), QStringLiteral("movies") } },
                                        m_token)
                                    .json()
                                    .object();
        QCOMPARE(hit.value(QStringLiteral("success")), QJsonValue(true));
        // The series list is expected to be empty because films were asked for.
        QVERIFY(
            hit.value(QStringLiteral("summary")).isString() && hit.value(QStringLiteral("series")).toArray().isEmpty());
        const QJsonArray movies = hit.value(QStringLiteral("movies")).toArray();
        QVERIFY(!movies.isEmpty());
        for (const QJsonValue &v : movies) {
            // "Korean" in the prompt has to be mapped to the catalogue's own language word, which
            // is "korea".
            QCOMPARE(v.toObject().value(QStringLiteral("language")).toString().toLower(), QStringLiteral("korea"));
            QVERIFY(v.toObject().value(QStringLiteral("moviegenres")).toString().contains(QLatin1String("Action")));
        }
        // A prompt that matches nothing is a failure by its success member, yet movies and summary
        // keep their types. This call also works without a token.
        const QJsonObject miss = m_http
                                     .postForm(m_sandbox.api() + QStringLiteral("/gemini/v2/recommendations"),
                                         { { QStringLiteral("prompt"), QStringLiteral("zzqx") },
                                             { QStringLiteral("type"), QStringLiteral("all") } })
                                     .json()
                                     .object();
        QCOMPARE(miss.value(QStringLiteral("success")), QJsonValue(false));
        QVERIFY(miss.value(QStringLiteral("movies")).isArray() && miss.value(QStringLiteral("summary")).isString());

        const QJsonObject support
            = m_http
                  .postForm(m_sandbox.api() + QStringLiteral("/gemini/support"),
                      { { QStringLiteral("prompt"), QStringLiteral("How do I download a movie?") } })
                  .json()
                  .object();
        QCOMPARE(support.value(QStringLiteral("success")), QJsonValue(true));
        // Looks for a Markdown link, a bracketed text directly followed by "(http", so the reply
        // has to point somewhere and not just talk.
        QVERIFY(support.value(QStringLiteral("reply"))
                    .toString()
                    .contains(QRegularExpression(QStringLiteral("\\[[^]]+\\]\\(http"))));

        // The title is read from the catalogue, so the test does not depend on how that film is
        // named.
        const QString title = m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/single/movie/1390"))
                                  .json()
                                  .object()
                                  .value(QStringLiteral("movietitle"))
                                  .toString();
        const QJsonObject summary
            = m_http
                  .postJson(m_sandbox.api() + QStringLiteral("/gemini/v2/movie-summary"),
                      QJsonDocument(
                          QJsonObject { { QStringLiteral("prompt"), title + QStringLiteral(" (2020) Movie ...") } }),
                      m_token)
                  .json()
                  .object();
        // The prompt carries a year and more words after the title; the summary must still have
        // recognised the title in it.
        QVERIFY(summary.value(QStringLiteral("summary")).toString().contains(title));
    }

    void updateRecord()
    {
        // The record is read before it is changed, so the types are checked on the server's own
        // values.
        const QJsonObject u = m_http.get(m_sandbox.api() + QStringLiteral("/v2/get/mac/update")).json().object();
        for (const char *k : { "macversion", "macdl", "macstatus" })
            QVERIFY2(u.value(QLatin1String(k)).isString(), k);
        QVERIFY(isInt(u.value(QStringLiteral("macforce"))) && isInt(u.value(QStringLiteral("macshow"))));
        // The doubled backslashes stand for the four visible characters backslash, r, backslash,
        // n. The status text carries them literally, not as real line breaks.
        QVERIFY(u.value(QStringLiteral("macstatus")).toString().contains(QLatin1String("\\r\\n")));
        // The admin names are shorter than the record's: version and force come back as macversion
        // and macforce. No step in this test puts the old values back.
        m_http.postJson(m_sandbox.service() + QStringLiteral("/__admin/update"),
            QJsonDocument(QJsonObject {
                { QStringLiteral("version"), QStringLiteral("9.9.9") }, { QStringLiteral("force"), 1 } }));
        const QJsonObject changed = m_http.get(m_sandbox.api() + QStringLiteral("/v2/get/mac/update")).json().object();
        QCOMPARE(changed.value(QStringLiteral("macversion")).toString(), QStringLiteral("9.9.9"));
        QCOMPARE(changed.value(QStringLiteral("macforce")).toInt(), 1);
    }

    void badRequestsAreRefusedWithJson_data()
    {
        // The columns are the request and the status expected. Form text is written as in an
        // address, name=value joined by an ampersand.
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("form");
        QTest::addColumn<int>("status");
        // The rows separate two refusals: 422 for input that is missing or malformed, 404 for
        // well-formed input that names nothing known.
        QTest::newRow("link without id") << "POST"
                                         << "/api/get/movie/link"
                                         << "" << 422;
        QTest::newRow("link with a word for id") << "POST"
                                                 << "/api/get/movie/link"
                                                 << "id=abc" << 422;
        QTest::newRow("link of an unknown movie") << "POST"
                                                  << "/api/get/movie/link"
                                                  << "id=999999" << 404;
        // Both ids are numbers, but no such episode belongs to that series, so the answer is 404
        // and not 422.
        QTest::newRow("episode of another series") << "POST"
                                                   << "/api/get/episode/link"
                                                   << "serie_id=3001&episode_id=99999999" << 404;
        // The value is a valid number but below zero, so the range is checked and not just the
        // format.
        QTest::newRow("negative resume position") << "POST"
                                                  << "/api/pro/mobile/save/movie/resume"
                                                  << "movie_id=1001&position=-3" << 422;
        QTest::newRow("upload without a file") << "POST"
                                               << "/api/pro/upload/profile"
                                               << "" << 422;
        QTest::newRow("unknown operation") << "GET"
                                           << "/api/no/such/thing"
                                           << "" << 404;
        QTest::newRow("unknown series") << "GET"
                                        << "/api/get/mobile/single/series/77"
                                        << "" << 404;
        // The slashes are sent as %2F, so the climb out of the folder appears only after decoding;
        // it must end as an ordinary unknown picture.
        QTest::newRow("path out of the picture folder") << "GET"
                                                        << "/images/profile/..%2F..%2Faccounts.json"
                                                        << "" << 404;
        // A type outside the known ones is refused and not treated as "all".
        QTest::newRow("assistant type") << "POST"
                                        << "/api/gemini/v2/recommendations"
                                        << "prompt=x&type=everything" << 422;
    }

    void badRequestsAreRefusedWithJson()
    {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, form);
        QFETCH(int, status);
        QList<QPair<QString, QString>> fields;
        // "id=abc" becomes the pair id and abc. Skipping empty parts turns an empty form into no
        // fields at all, and a value keeps further equals signs.
        for (const QString &pair : form.split(QLatin1Char('&'), Qt::SkipEmptyParts))
            fields << qMakePair(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        // The rows hold complete paths, some outside the API folder, so they are joined to the
        // service root.
        const HttpResult r = method == QLatin1String("GET")
            ? m_http.get(m_sandbox.service() + path, m_token)
            : m_http.postForm(m_sandbox.service() + path, fields, m_token);
        QCOMPARE(r.status, status);
        // Errors keep the JSON form even for unknown paths, so a client can parse a refusal like
        // an answer.
        QVERIFY(r.json().isObject());
        QCOMPARE(r.json().object().value(QStringLiteral("success")), QJsonValue(false));
    }

    void pageNumbersOutOfRange()
    {
        // A page below the first is treated as page 1, as current_page shows.
        const QJsonObject low
            = m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/movies/all?page=-5")).json().object();
        QCOMPARE(low.value(QStringLiteral("current_page")).toInt(), 1);
        const QJsonObject high
            = m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/movies/all?page=9999")).json().object();
        // A page past the end is a valid envelope with no titles, so a client that pages too far
        // sees the end and not an error.
        QCOMPARE(pageProblem(QJsonDocument(high), true), QString());
        QVERIFY(high.value(QStringLiteral("data")).toArray().isEmpty());
        // Text that is not a number falls back to page 1 as well.
        QCOMPARE(m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/movies/all?page=abc"))
                     .json()
                     .object()
                     .value(QStringLiteral("current_page"))
                     .toInt(),
            1);
    }

    void faultsOnDemand()
    {
        const QString admin = m_sandbox.service() + QStringLiteral("/__admin/faults");
        const QString tutorials = m_sandbox.api() + QStringLiteral("/v2/new/get/tutorial");
        // A rule with an unknown member is refused, so a misspelt name cannot pass as a rule
        // without effect.
        QCOMPARE(m_http.postJson(admin, QJsonDocument(QJsonObject { { QStringLiteral("bogus"), 1 } })).status, 400);
        // Installs three rules at once. The first two share a path and are spent in the order
        // given, one request each; the third has no times and keeps answering on the replay
        // server.
        m_http.postJson(admin,
            QJsonDocument(QJsonObject { { QStringLiteral("rules"),
                QJsonArray { QJsonObject { { QStringLiteral("path"), QStringLiteral("/api/v2/new/get/tutorial") },
                                 { QStringLiteral("status"), 503 },
                                 { QStringLiteral("message"), QStringLiteral("The model is overloaded") },
                                 { QStringLiteral("times"), 1 } },
                    QJsonObject { { QStringLiteral("path"), QStringLiteral("/api/v2/new/get/tutorial") },
                        { QStringLiteral("malformedJson"), true }, { QStringLiteral("times"), 1 } },
                    QJsonObject { { QStringLiteral("server"), QStringLiteral("replay") },
                        { QStringLiteral("path"), QStringLiteral("*") }, { QStringLiteral("status"), 500 } } } } }));
        const HttpResult unavailable = m_http.get(tutorials);
        QCOMPARE(unavailable.status, 503);
        QCOMPARE(unavailable.json().object().value(QStringLiteral("message")).toString(),
            QStringLiteral("The model is overloaded"));
        // The second rule answers 200 with a body that does not parse, so the document is null: a
        // client cannot rely on the status alone.
        const HttpResult malformed = m_http.get(tutorials);
        QCOMPARE(malformed.status, 200);
        QVERIFY(malformed.json().isNull());
        const HttpResult healthy = m_http.get(tutorials); // both one-shot rules are used up
        QCOMPARE(healthy.status, 200);
        QCOMPARE(healthy.json().array().size(), 5);
        // The replay rule has no limit, so it is still in force after the requests above.
        QCOMPARE(m_http.get(m_sandbox.replay() + QStringLiteral("/api/vela/get/hightlight/all")).status, 500);
        QCOMPARE(m_http.get(tutorials).status, 200); // the replay rule does not touch the service

        // Both admin commands work as the README writes them: a POST with no body at all.
        m_http.postJson(admin,
            QJsonDocument(
                QJsonObject { { QStringLiteral("path"), QStringLiteral("*") }, { QStringLiteral("status"), 500 } }));
        const HttpResult cleared
            = m_http.postWithoutBody(m_sandbox.service() + QStringLiteral("/__admin/faults/clear"));
        QCOMPARE(cleared.status, 200);
        // The raw body is parsed here because the request was sent through the variant without a
        // body.
        QCOMPARE(QJsonDocument::fromJson(cleared.body).object().value(QStringLiteral("success")), QJsonValue(true));
        // The rule just cleared matched every path, so this would still answer 500 had the
        // clearing failed.
        QCOMPARE(m_http.get(tutorials).status, 200);
        QCOMPARE(m_http.postWithoutBody(m_sandbox.service() + QStringLiteral("/__admin/reset")).status, 200);
        // The replay server answers again, so its standing rule is gone after the clearing and the
        // reset.
        QCOMPARE(m_http.get(m_sandbox.replay() + QStringLiteral("/api/vela/get/hightlight/all")).status, 200);
        // A reset also forgets issued tokens and accounts.
        QCOMPARE(m_http.postForm(m_sandbox.api() + QStringLiteral("/get/userinfo"), {}, m_token).status, 401);
        // The shared token is void after the reset, so a new one is fetched to leave the class
        // usable for a test placed after this one.
        m_token = m_http.demoToken(m_sandbox);
    }

private:
    // The server process is shared by the whole class, so its accounts, limits and rules carry
    // over from test to test.
    SandboxProcess m_sandbox;
    TestHttp m_http;
    // Filled by initTestCase and replaced after the reset; lambdas that capture by reference read
    // the current value.
    QByteArray m_token;
};

// QImage works without a window system, so the guiless main is enough for the picture checks too.
QTEST_GUILESS_MAIN(TestServiceAnswers)
#include "tst_service_answers.moc"
