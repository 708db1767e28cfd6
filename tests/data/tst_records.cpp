/*
 * Checks how JSON answers become records and how records are written back. strictReading looks up
 * a reader by record name in the readers() table and runs it on each row of its data, expecting
 * either a value or an error text. The other slots call fromJson directly to check the values
 * themselves: lenient members, number conversion, empty optionals, nested records and the text
 * forms of the history. The constants are shared JSON pieces, some of them whole objects and some
 * only members that still need braces around them.
 */
#include "data/models/AccountRecords.h"
#include "data/models/AssistantRecords.h"
#include "data/models/FootballRecords.h"
#include "data/models/LibraryRecords.h"
#include "data/models/TitleRecords.h"
#include "data/models/tmdb/TmdbRecords.h"
#include "util/JsonReader.h"

#include <QJsonDocument>
#include <QtTest>
#include <functional>

namespace {

// Guards against a typing mistake in the test's own JSON, which would otherwise look like a reader
// refusing it. The assertion works in debug builds only; without it, malformed text turns into an
// empty object.
QJsonObject obj(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    Q_ASSERT_X(doc.isObject(), "obj", json.constData());
    return doc.object();
}

// Reads `json` as the named record; true when it reads.
using Reader = std::function<bool(const QJsonObject &, QString *)>;
// Hides the record type behind one common signature. The value that was read is dropped, because
// strictReading asks only whether there is one.
template <typename T> Reader reader()
{
    return [](const QJsonObject &o, QString *error) { return readJson<T>(o, error).has_value(); };
}

// A test row can carry a text but not a C++ type, so this table leads from the name to the reader.
// It is built on the first call and kept. A record needs an entry here before a row can name it.
const QHash<QString, Reader> &readers()
{
    static const QHash<QString, Reader> table {
        { "Movie", reader<Movie>() },
        { "Series", reader<Series>() },
        { "Episode", reader<Episode>() },
        { "MovieResponse", reader<MovieResponse>() },
        { "SeriesResponse", reader<SeriesResponse>() },
        { "MovieLinkResponse", reader<MovieLinkResponse>() },
        { "MovieDownloadLinkResponse", reader<MovieDownloadLinkResponse>() },
        { "ResumeResponse", reader<ResumeResponse>() },
        { "SimpleResponse", reader<SimpleResponse>() },
        { "EditorCollection", reader<EditorCollection>() },
        { "EditorItem", reader<EditorItem>() },
        { "TutorialBanner", reader<TutorialBanner>() },
        { "ActorMediaResponse", reader<ActorMediaResponse>() },
        { "User", reader<User>() },
        { "LoginResponse", reader<LoginResponse>() },
        { "RegisterResponse", reader<RegisterResponse>() },
        { "DeviceListResponse", reader<DeviceListResponse>() },
        { "SaveDeviceResponse", reader<SaveDeviceResponse>() },
        { "ProfileChange", reader<ProfileChange>() },
        { "MacUpdate", reader<MacUpdate>() },
        { "FootballMatch", reader<FootballMatch>() },
        { "FootballLiveLink", reader<FootballLiveLink>() },
        { "FootballReplay", reader<FootballReplay>() },
        { "FootballHighlight", reader<FootballHighlight>() },
        { "TvChannel", reader<TvChannel>() },
        { "MovieRequest", reader<MovieRequest>() },
        { "MysteryBoxPrize", reader<MysteryBoxPrize>() },
        { "MysteryBoxItem", reader<MysteryBoxItem>() },
        { "MysteryBoxHistoryResponse", reader<MysteryBoxHistoryResponse>() },
        { "HistoryPage", reader<HistoryPage>() },
        { "GeminiSummaryResponse", reader<GeminiSummaryResponse>() },
        { "RecommendationResponse", reader<RecommendationResponse>() },
        { "SupportAiResponse", reader<SupportAiResponse>() },
        { "TMDbPersonSearchResponse", reader<TMDbPersonSearchResponse>() },
        { "TMDbCreditsResponse", reader<TMDbCreditsResponse>() },
        { "TMDbMovieSearchResponse", reader<TMDbMovieSearchResponse>() },
        { "TMDbTvSearchResponse", reader<TMDbTvSearchResponse>() },
    };
    return table;
}

// The smallest movie that reads: its four members are the required ones. availableHqIsLenient adds
// a member before the closing brace, so the text must end with that brace.
const QByteArray kMovie = R"({"id":1,"movietitle":"A","movieyear":"2024","image":"i"})";
const QByteArray kSeries = R"({"id":2,"seriestitle":"S","seriesyear":"2023","image":"i"})";
// Bare members without braces, so that a row can add its own data list and close the object.
const QByteArray kPage = R"("current_page":1,"last_page":1,"total":1)";
// A complete object, unlike kPage. The picture is empty but present, which is enough for a
// required text.
const QByteArray kUser = R"({"id":7,"username":"u","userid":"7","email":"u@x","plan":"p","profile_image":""})";
// Stops short of the league, so one row can add it and another can show that the match fails
// without it.
const QByteArray kMatch = R"("id":1,"op":"a","op2":"b","flag":"f","flag2":"g","date":"07-06-2025","time":"20:00")";
// The members that replays and highlights have in common; the rows add "stream" for the first and
// "hstream" for the second.
const QByteArray kRecording
    = R"("id":1,"home":"h","away":"a","hflag":"","aflag":"","date":"01-01-2025","time":"","hscore":"1","ascore":"0","league":"L")";

} // namespace

class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void strictReading_data();
    void strictReading();
    void availableHqIsLenient_data();
    void availableHqIsLenient();
    void intsAreCutTowardZero_data();
    void intsAreCutTowardZero();
    void optionalMembersReadEmpty();
    void nestedRecordsAndNullEntries();
    void historyIsReadThroughTextForms();
    void writersUseTheReadersKeys();
    void actorProfileUrl();
    void errorsNameTheMemberNotTheValue();
};

// Which answers read and which fail, for every record.
void TestRecords::strictReading_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("reads");

    // Puts the row name, record name, JSON and expected outcome on one line and converts the
    // record name to the QString its column holds.
    auto row = [](const char *name, const char *record, const QByteArray &json, bool reads) {
        QTest::newRow(name) << QString::fromLatin1(record) << json << reads;
    };
    row("movie minimal", "Movie", kMovie, true);
    row("movie without title", "Movie", R"({"id":1,"movieyear":"2024","image":"i"})", false);
    // For a required member, null is as bad as absent.
    row("movie title null", "Movie", R"({"id":1,"movietitle":null,"movieyear":"2024","image":"i"})", false);
    // Nothing is converted between text and numbers, in either direction: the id "1" fails here,
    // and so does the year 2024 without quotes in the next row.
    row("movie id as text", "Movie", R"({"id":"1","movietitle":"A","movieyear":"2024","image":"i"})", false);
    row("movie year as number", "Movie", R"({"id":1,"movietitle":"A","movieyear":2024,"image":"i"})", false);
    // Optional means absent or null, not loosely typed. imdb is a text, so the number 7.5 makes
    // the whole movie fail.
    row("movie optional of wrong type", "Movie",
        R"({"id":1,"movietitle":"A","movieyear":"2024","image":"i","imdb":7.5})", false);
    row("movie optional null", "Movie",
        R"({"id":1,"movietitle":"A","movieyear":"2024","image":"i","imdb":null,"viewcount":null})", true);
    // A whole number written with a fraction, such as 2.0, is still accepted as an integer.
    row("page with fractional page", "MovieResponse", R"({"current_page":2.0,"data":[],"last_page":3,"total":30})",
        true);
    row("page without total", "MovieResponse", R"({"current_page":1,"data":[],"last_page":1})", false);
    row("page data not array", "MovieResponse", R"({"current_page":1,"data":{},"last_page":1,"total":0})", false);
    row("page element not object", "MovieResponse", R"({"current_page":1,"data":[1],"last_page":1,"total":1})", false);
    // A null inside a page's list is an error. The device list further down treats the same thing
    // differently.
    row("page element null", "MovieResponse", R"({"current_page":1,"data":[null],"last_page":1,"total":1})", false);
    // One bad entry fails the whole page: the second movie has only an id, and it isn't skipped to
    // save the first.
    row("page with a broken movie", "MovieResponse",
        R"({"current_page":1,"data":[)" + kMovie + R"(,{"id":2}],"last_page":1,"total":2})", false);
    row("series page", "SeriesResponse", "{" + kPage + R"(,"data":[)" + kSeries + "]}", true);
    // The episodes may be null, but once there is a list, each entry in it has to be a readable
    // episode, as the next two rows show.
    row("series episodes null", "Series",
        R"({"id":2,"seriestitle":"S","seriesyear":"2023","image":"i","episodes":null})", true);
    row("series episode not object", "Series",
        R"({"id":2,"seriestitle":"S","seriesyear":"2023","image":"i","episodes":["x"]})", false);
    row("series broken episode", "Series",
        R"({"id":2,"seriestitle":"S","seriesyear":"2023","image":"i","episodes":[{"id":1}]})", false);
    row("episode stream null", "Episode", R"({"id":3,"episodename":"E","stream":null})", true);
    // The two link answers differ: this one requires success, while the download link below reads
    // even from an empty object.
    row("link without success", "MovieLinkResponse", R"({"vstream":"x"})", false);
    row("download link without success", "MovieDownloadLinkResponse", R"({})", true);
    // In this answer the message carries the resume position and must be a number, so the text
    // "12" is refused.
    row("resume position as text", "ResumeResponse", R"({"success":true,"message":"12"})", false);
    row("simple without message", "SimpleResponse", R"({"success":true})", false);
    // An entry may hold a movie, a series or neither. If a movie is given, though, it must be
    // complete, as the next row shows.
    row("editor entry empty", "EditorItem", R"({"id":1,"editor_id":2})", true);
    row("editor entry broken movie", "EditorItem", R"({"id":1,"editor_id":2,"movies":{"id":1}})", false);
    row("editor collection without tv", "EditorCollection", R"({"id":1,"title":"t"})", false);
    row("tutorial without link", "TutorialBanner", R"({"id":1,"images":"i","title":"t"})", false);
    // Both halves are full pages with their own counters, and neither may be left out.
    row("actor media", "ActorMediaResponse",
        R"({"movies":{)" + kPage + R"(,"data":[]},"series":{)" + kPage + R"(,"data":[]}})", true);
    row("actor media without series", "ActorMediaResponse", R"({"movies":{)" + kPage + R"(,"data":[]}})", false);
    row("user with empty picture", "User", kUser, true);
    row("user without plan", "User", R"({"id":7,"username":"u","userid":"7","email":"u@x","profile_image":""})", false);
    // The token is required even when success is false, so this answer ends as a read error and
    // not as a record holding the message "wrong".
    row("login failed without token", "LoginResponse", R"({"success":false,"message":"wrong"})", false);
    // A null user is accepted, but a user object that is present must have all its required
    // members, as the next row shows.
    row("login user null", "LoginResponse", R"({"success":true,"token":"t","user":null})", true);
    row("login broken user", "LoginResponse", R"({"success":true,"token":"t","user":{"id":7}})", false);
    row("userinfo same record", "LoginResponse", R"({"success":true,"token":"t","user":)" + kUser + "}", true);
    row("register", "RegisterResponse", R"({"success":false,"message":"taken"})", true);
    // Null entries are allowed here and turn into empty devices, and an entry with only an id
    // reads too. The list itself must be present, and a member of the wrong type still fails.
    row("devices with nulls", "DeviceListResponse", R"({"devices":[null,{"id":1},null]})", true);
    row("devices missing", "DeviceListResponse", R"({"bind":"2025-01-01"})", false);
    row("device of wrong type", "DeviceListResponse", R"({"devices":[{"name":5}]})", false);
    row("save device", "SaveDeviceResponse", R"({"result":"exists","message":"m"})", true);
    row("profile change without picture", "ProfileChange", R"({"success":true,"message":"m"})", false);
    row("update with fractional flags", "MacUpdate",
        R"({"macversion":"2.1.0","macdl":"d","macstatus":"s","macforce":1.0,"macshow":1})", true);
    // A flag may be 1 or 1.0 but not "1".
    row("update flag as text", "MacUpdate",
        R"({"macversion":"2.1.0","macdl":"d","macstatus":"s","macforce":"1","macshow":1})", false);
    row("match", "FootballMatch", "{" + kMatch + R"(,"league":"L"})", true);
    row("match without league", "FootballMatch", "{" + kMatch + "}", false);
    row("live link without success", "FootballLiveLink", R"({"quality":"q","link":"l"})", false);
    // A recording without a stream is valid; hasRecording() is what tells whether there is
    // something to play.
    row("replay stream null", "FootballReplay", "{" + kRecording + R"(,"stream":null})", true);
    row("replay stream of wrong type", "FootballReplay", "{" + kRecording + R"(,"stream":5})", false);
    // Written out in full because kRecording already contains the hscore that has to be missing
    // here.
    row("replay without score", "FootballReplay",
        R"({"id":1,"home":"h","away":"a","hflag":"","aflag":"","date":"d","time":"","ascore":"0","league":"L"})",
        false);
    row("highlight", "FootballHighlight", "{" + kRecording + R"(,"hstream":"x"})", true);
    // premium is a required number and takes 1.0, while categories, referer and type may be null.
    row("tv channel", "TvChannel",
        R"({"id":1,"channelname":"c","poster":"p","categories":null,"premium":1.0,"link":"l","referer":null,"type":null})",
        true);
    row("tv channel without link", "TvChannel", R"({"id":1,"channelname":"c","poster":"p","premium":0})", false);
    row("tv channel premium as text", "TvChannel",
        R"({"id":1,"channelname":"c","poster":"p","premium":"0","link":"l"})", false);
    // The id is the only member this record insists on.
    row("movie request", "MovieRequest", R"({"id":4,"status":null})", true);
    row("movie request without id", "MovieRequest", R"({"movie_name":"m"})", false);
    // Shared by the box and the history rows below, which nest it as a single object and as a list
    // entry.
    const QByteArray prize = R"({"id":1,"name":"n","image":"i","won_at":"2026-01-01T00:00:00Z"})";
    row("prize", "MysteryBoxPrize", prize, true);
    row("prize description of wrong type", "MysteryBoxPrize",
        R"({"id":1,"name":"n","image":"i","won_at":"w","description":5})", false);
    row("prize without picture", "MysteryBoxPrize", R"({"id":1,"name":"n","won_at":"w"})", false);
    row("prize id as text", "MysteryBoxPrize", R"({"id":"1","name":"n","image":"i","won_at":"w"})", false);
    row("box prize", "MysteryBoxItem", R"({"success":true,"message":"m","remaining":2,"prize":)" + prize + "}", true);
    // A refusal may carry a null prize because success is false.
    row("box refusal", "MysteryBoxItem", R"({"success":false,"message":"m","remaining":0,"prize":null})", true);
    // A rule between two members: when success is true, a prize has to be there. The same object
    // with success false and a null prize reads.
    row("box success without prize", "MysteryBoxItem", R"({"success":true,"message":"m","remaining":2})", false);
    row("box prize not object", "MysteryBoxItem", R"({"success":true,"message":"m","remaining":2,"prize":"Badge"})",
        false);
    // success must be a real boolean here; the number 1 isn't taken for true, unlike available_hq
    // in a movie.
    row("box success as number", "MysteryBoxItem", R"({"success":1,"message":"m","remaining":0})", false);
    row("box without message", "MysteryBoxItem", R"({"success":false,"remaining":0})", false);
    row("box without remaining", "MysteryBoxItem", R"({"success":false,"message":"m"})", false);
    // A range check on top of the type check: 0 remaining is valid, -1 is an error.
    row("box remaining negative", "MysteryBoxItem", R"({"success":false,"message":"m","remaining":-1})", false);
    row("box history", "MysteryBoxHistoryResponse", R"({"success":true,"remaining":3,"data":[)" + prize + "]}", true);
    row("box history data not list", "MysteryBoxHistoryResponse", R"({"success":true,"remaining":3,"data":{}})", false);
    // The prize in the list lacks its id, picture and date, and that fails the whole history.
    row("box history broken prize", "MysteryBoxHistoryResponse",
        R"({"success":true,"remaining":3,"data":[{"name":"n"}]})", false);
    row("box history without data", "MysteryBoxHistoryResponse", R"({"success":true,"remaining":3})", false);
    // With nothing given, the page still reads; historyIsReadThroughTextForms shows the values it
    // falls back on. A data member that isn't a list is still refused.
    row("history page empty", "HistoryPage", "{}", true);
    row("history data not list", "HistoryPage", R"({"data":"x"})", false);
    row("summary absent", "GeminiSummaryResponse", "{}", true);
    row("summary of wrong type", "GeminiSummaryResponse", R"({"summary":5})", false);
    // Both lists must be present, even if empty, and one broken movie in them fails the whole
    // answer.
    row("recommendation", "RecommendationResponse",
        R"({"success":true,"summary":"s","movies":[)" + kMovie + R"(],"series":[)" + kSeries + "]}", true);
    row("recommendation without series", "RecommendationResponse", R"({"success":true,"summary":"s","movies":[]})",
        false);
    row("recommendation broken movie", "RecommendationResponse",
        R"({"success":true,"summary":"s","movies":[{"id":1}],"series":[]})", false);
    row("support reply missing", "SupportAiResponse", R"({"success":true})", false);
    // Members the record doesn't know, here "extra", are ignored.
    row("people page", "TMDbPersonSearchResponse",
        R"({"results":[{"id":1,"name":"n","profile_path":null}],"page":1,"total_pages":9,"extra":[]})", true);
    // The second person has no name, so the page fails although the first one is complete.
    row("people page with a nameless person", "TMDbPersonSearchResponse",
        R"({"results":[{"id":1,"name":"n"},{"id":2}],"page":1,"total_pages":9})", false);
    row("credits without cast", "TMDbCreditsResponse", "{}", false);
    row("movie search", "TMDbMovieSearchResponse", R"({"results":[{"id":1,"title":"t","release_date":null}]})", true);
    // A series found by search needs its name; the date alone isn't enough.
    row("tv search without name", "TMDbTvSearchResponse", R"({"results":[{"id":1,"first_air_date":"2020"}]})", false);
}

void TestRecords::strictReading()
{
    QFETCH(QString, record);
    QFETCH(QByteArray, json);
    QFETCH(bool, reads);
    // Must come before the call below: for an unknown name the table would give back an empty
    // function, and calling that throws.
    QVERIFY2(readers().contains(record), qPrintable(record));
    QString error;
    const bool ok = readers().value(record)(obj(json), &error);
    // On a mismatch the reader's own error is printed, which shows the member that caused a
    // refusal.
    QVERIFY2(ok == reads, qPrintable(error));
    // Ties the two results together: a record that reads leaves the error empty, and one that
    // fails must explain itself.
    QCOMPARE(error.isEmpty(), reads);
}

void TestRecords::availableHqIsLenient_data()
{
    // Only true and the number 1, also written as 1.0, switch the flag on. Whatever else stands
    // there, even the text "1" or an object, counts as false and doesn't fail the movie.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("expected");
    QTest::newRow("1") << QByteArray("1") << true;
    QTest::newRow("1.0") << QByteArray("1.0") << true;
    QTest::newRow("text 1") << QByteArray("\"1\"") << false;
    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("false") << QByteArray("false") << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("2") << QByteArray("2") << false;
    QTest::newRow("null") << QByteArray("null") << false;
    QTest::newRow("object") << QByteArray("{}") << false;
    // An empty column value means the member is left out entirely, which is different from the
    // null row above.
    QTest::newRow("absent") << QByteArray() << false;
}

void TestRecords::availableHqIsLenient()
{
    QFETCH(QByteArray, value);
    QFETCH(bool, expected);
    // The member goes in just before the final brace, so the value 1 gives a text ending in
    // "image":"i","available_hq":1}.
    QByteArray json = kMovie;
    if (!value.isEmpty())
        json.insert(json.size() - 1, ",\"available_hq\":" + value);
    QCOMPARE(Movie::fromJson(obj(json)).availableHq, expected);
}

void TestRecords::intsAreCutTowardZero_data()
{
    QTest::addColumn<QByteArray>("number");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("2.0") << QByteArray("2.0") << qint64(2);
    QTest::newRow("2.9") << QByteArray("2.9") << qint64(2);
    // Tells cutting from rounding down, which would give -3.
    QTest::newRow("-2.9") << QByteArray("-2.9") << qint64(-2);
    QTest::newRow("exponent") << QByteArray("1e3") << qint64(1000);
    // This is 2^53 + 1, which a double can't hold: going through one would give 9007199254740992.
    // The reader must therefore keep whole numbers as integers.
    QTest::newRow("beyond 2^53") << QByteArray("9007199254740993") << qint64(9007199254740993LL);
}

void TestRecords::intsAreCutTowardZero()
{
    QFETCH(QByteArray, number);
    QFETCH(qint64, expected);
    // current_page stands in for integer members in general; the other page members are fixed so
    // that only this number varies.
    const auto page
        = MovieResponse::fromJson(obj(R"({"current_page":)" + number + R"(,"data":[],"last_page":1,"total":0})"));
    QCOMPARE(page.currentPage, expected);
}

void TestRecords::optionalMembersReadEmpty()
{
    const Movie m = Movie::fromJson(obj(kMovie));
    QCOMPARE(m.id, 1);
    QCOMPARE(m.movietitle, QStringLiteral("A"));
    // The minimal movie has none of these members. They must stay unset instead of becoming empty
    // text or zero, so that "not given" can still be recognised.
    QVERIFY(!m.language && !m.imdb && !m.viewcount && !m.hqName);
    QVERIFY(!m.availableHq);

    // A null success doesn't stop the read, and the message next to it still arrives.
    const auto download = MovieDownloadLinkResponse::fromJson(obj(R"({"success":null,"message":"no link"})"));
    QVERIFY(!download.success);
    QCOMPARE(download.message, QStringLiteral("no link"));

    // Page 2 of 2 is the last one, so there is nothing more to load, even though the page number
    // was written as 2.0.
    const auto page = MovieResponse::fromJson(obj(R"({"current_page":2.0,"data":[],"last_page":2,"total":0})"));
    QCOMPARE(page.currentPage, 2);
    QVERIFY(!page.hasMorePages());

    const auto login = LoginResponse::fromJson(obj(R"({"success":true,"token":"t","user":null})"));
    QVERIFY(!login.user);
    // The fraction of macforce is cut, giving 1, and the 0.7 in macshow doesn't make the read fail
    // either.
    QCOMPARE(MacUpdate::fromJson(obj(R"({"macversion":"2","macdl":"d","macstatus":"s","macforce":1.0,"macshow":0.7})"))
                 .macforce,
        1);
}

void TestRecords::nestedRecordsAndNullEntries()
{
    // A null device keeps its place as an empty record. The size is therefore 2, and the named
    // device stays at index 1 instead of moving up.
    const auto devices = DeviceListResponse::fromJson(obj(R"({"devices":[null,{"id":5,"name":"Mac"}]})"));
    QCOMPARE(devices.devices.size(), 2);
    QVERIFY(!devices.devices[0].id && !devices.devices[0].name);
    QCOMPARE(devices.devices[1].id, 5);
    QVERIFY(!devices.bind);

    // With only a series given, the movie side must stay unset, so callers have to check which of
    // the two is there.
    const auto item = EditorItem::fromJson(obj(R"({"id":1,"editor_id":2,"series":)" + kSeries + "}"));
    QVERIFY(!item.movies);
    QCOMPARE(item.series->seriestitle, QStringLiteral("S"));

    // Only the first episode has a serie_id, and its 2.0 becomes 2. The second reads without one,
    // and the list keeps the order of the answer.
    const auto series = Series::fromJson(obj(
        R"({"id":2,"seriestitle":"S","seriesyear":"2023","image":"i","episodes":[{"id":3,"episodename":"E1","serie_id":2.0},{"id":4,"episodename":"E2"}]})"));
    QCOMPARE(series.episodes->size(), 2);
    QCOMPARE(series.episodes->at(0).serieId, 2);
    QCOMPARE(series.episodes->at(1).episodename, QStringLiteral("E2"));

    // An empty stream text counts as no recording, just like a missing one. The highlight is
    // judged by hstream instead, which is the member it has in place of stream.
    const auto replay = FootballReplay::fromJson(obj("{" + kRecording + R"(,"stream":""})"));
    QVERIFY(!replay.hasRecording());
    QVERIFY(FootballHighlight::fromJson(obj("{" + kRecording + R"(,"hstream":"x"})")).hasRecording());
}

void TestRecords::historyIsReadThroughTextForms()
{
    // Unlike the strict records, history entries are converted: the title 12 becomes "12", the id
    // "42" becomes 42 and the season 2.7 becomes 2. What can't be converted, such as the id "x" or
    // the season true, is left unset and the entry is kept.
    const auto page = HistoryPage::fromJson(obj(R"({"data":[
        {"title":12,"type":"movie","id":"42","season":2.7,"quality":"hq","date":"01-02-2025 09:30 PM"},
        {"id":"x","season":true},
        {}
    ]})"));
    // The answer has no counters, so these are the fallback values. The total stays 0 although
    // three entries were read; it isn't counted from the list.
    QCOMPARE(page.currentPage, 1);
    QCOMPARE(page.lastPage, 1);
    QCOMPARE(page.total, 0);
    QCOMPARE(page.data.size(), 3);
    QCOMPARE(page.data[0].title, QStringLiteral("12"));
    QCOMPARE(page.data[0].id, 42);
    QCOMPARE(page.data[0].season, 2);
    QCOMPARE(page.data[0].quality, QStringLiteral("hq"));
    QVERIFY(!page.data[1].id && !page.data[1].season);
    // An empty object is still an entry. Its title falls back to "Unknown", its type and date to
    // empty text, and its image stays unset.
    QCOMPARE(page.data[2].title, QStringLiteral("Unknown"));
    QCOMPARE(page.data[2].type, QString());
    QCOMPARE(page.data[2].date, QString());
    QVERIFY(!page.data[2].image);
}

// What a writer produces reads back into the same record, key for key.
void TestRecords::writersUseTheReadersKeys()
{
    // The comparison covers every key and value but not their order, so a key the writer
    // misspells, drops or adds shows up here. All optional members are filled in, so each of them
    // is checked on the way out.
    const QJsonObject movie = obj(R"({"id":1,"movietitle":"A","movieyear":"2024","image":"i","language":"MM","imdb":"7",
        "recommand":"r","moviegenres":"Action, Drama","quality":"4K","review":"rv","viewcount":10,"downloadcount":2,
        "filesize":"1 GB","audio":"AAC","oscar_reason":"o","available_hq":true,"hq_name":"HQ"})");
    QCOMPARE(Movie::fromJson(movie).toJson(), movie);

    // The nulls matter: empty optional members must be written as null, in the series and in its
    // episode, since leaving them out would make the objects differ.
    const QJsonObject series = obj(R"({"id":2,"seriestitle":"S","seriesyear":"2023","image":"i","seasonnumber":2,
        "seriesgenres":"g","review":null,"language":null,"quality":null,"translate":"t","download":null,"episodenumber":8,
        "episodes":[{"id":3,"serie_id":2,"episodename":"E","viewcount":null,"filesize":null,"downloadcount":null,"stream":"x"}]})");
    QCOMPARE(Series::fromJson(series).toJson(), series);

    const QJsonObject channel
        = obj(R"({"id":1,"channelname":"c","poster":"p","categories":"sports","premium":0,"link":"l",
        "referer":null,"type":"youtube"})");
    QCOMPARE(TvChannel::fromJson(channel).toJson(), channel);

    // The highlight has to write its stream back under "hstream", the key its reader looks for.
    const QJsonObject replay = obj("{" + kRecording + R"(,"hstream":"x"})");
    QCOMPARE(FootballHighlight::fromJson(replay).toJson(), replay);

    // Text members without a value, such as username and reason, come back as null and not as
    // empty text.
    const QJsonObject request
        = obj(R"({"id":4,"username":null,"userid":"7","email":null,"movie_name":"Dune","movie_year":"2024",
        "movie_language":"English","created_at":"2025-01-01T00:00:00Z","updated_at":null,"status":"pending","reason":null})");
    QCOMPARE(MovieRequest::fromJson(request).toJson(), request);

    // The user is compared as a record after a second read, not as JSON. copyWith replaces the
    // picture, and the email is checked to make sure the rest of the user is carried over.
    const User user = User::fromJson(obj(kUser));
    QCOMPARE(User::fromJson(user.toJson()), user);
    QCOMPARE(user.copyWith(QStringLiteral("new.png")).profileImage, QStringLiteral("new.png"));
    QCOMPARE(user.copyWith(QStringLiteral("new.png")).email, user.email);
}

void TestRecords::actorProfileUrl()
{
    // The base has no slash at its end because the path brings one at its start: ".../w200" and
    // "/abc.jpg" join to ".../w200/abc.jpg". Without a path, whether absent or null, there is no
    // address at all, so a caller never gets the bare base as a picture.
    const QString base = QStringLiteral("https://img.example/t/p/w200");
    QCOMPARE(Actor::fromJson(obj(R"({"id":1,"name":"n","profile_path":"/abc.jpg"})")).fullProfileUrl(base),
        QStringLiteral("https://img.example/t/p/w200/abc.jpg"));
    QVERIFY(!Actor::fromJson(obj(R"({"id":1,"name":"n"})")).fullProfileUrl(base));
    QVERIFY(!Actor::fromJson(obj(R"({"id":1,"name":"n","profile_path":null})")).fullProfileUrl(base));
}

void TestRecords::errorsNameTheMemberNotTheValue()
{
    QString error;
    // The year is a number, so the first movie fails. The error must lead there by position and
    // member name, data[0] and movieyear, while the title standing next to it must not appear,
    // which keeps the contents of answers out of error texts.
    QVERIFY(!readJson<MovieResponse>(
        obj(R"({"current_page":1,"data":[{"id":1,"movietitle":"secret-title","movieyear":2024,"image":"i"}],"last_page":1,"total":1})"),
        &error));
    QVERIFY2(error.contains(QLatin1String("data[0]")) && error.contains(QLatin1String("movieyear")), qPrintable(error));
    QVERIFY(!error.contains(QLatin1String("secret-title")));
}

// The records need neither windows nor a display, so the test runs with a plain core application.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
