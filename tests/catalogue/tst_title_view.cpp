/*
 * Turns JSON records of movies and series into the views QML reads, and checks the property values
 * that come out. A data row gives the JSON, whether to read it as a movie or a series, and the
 * properties expected. The test reads the record, builds the view from it, collects the view's
 * properties by name through its meta-object and compares those the row lists. Card rows also
 * cover records that must fail to read, while every detail row must give a view and is checked
 * against the card view of the same record as well.
 */
#include "data/views/TitleView.h"
#include "util/JsonReader.h"

#include <QJsonDocument>
#include <QMetaProperty>
#include <QtTest>

class TestTitleView : public QObject
{
    Q_OBJECT

private slots:
    void cardFields_data();
    void cardFields();
    void detailFields_data();
    void detailFields();
};

namespace {

// The assertion stops a debug build on a row whose JSON is malformed or not an object. Where
// assertions are compiled out, such a row gives an empty object and fails later, as a record
// without its members.
QJsonObject obj(const QByteArray &json)
{
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    Q_ASSERT_X(doc.isObject(), "obj", json.constData());
    return doc.object();
}

// The view as QML reads it: every property by its name.
template <typename View> QVariantMap propertiesOf(const View &view)
{
    QVariantMap shown;
    const QMetaObject &meta = View::staticMetaObject;
    // Starting at propertyOffset() takes in the properties View itself declares and skips those of
    // a base gadget. The view is a plain value and no QObject, so it is read with readOnGadget()
    // and its address.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        shown.insert(QString::fromLatin1(meta.property(i).name()), meta.property(i).readOnGadget(&view));
    return shown;
}

// Reads `json` as a movie or a series and makes `View` of it; none when the record fails to read.
template <typename View> std::optional<QVariantMap> viewOf(const QByteArray &json, bool series)
{
    // The row's flag picks the record type, because the JSON itself does not say which it is.
    // View::of() has to accept both Movie and Series for this template to compile.
    if (series) {
        const std::optional<Series> record = readJson<Series>(obj(json));
        return record ? std::optional(propertiesOf(View::of(*record))) : std::nullopt;
    }
    const std::optional<Movie> record = readJson<Movie>(obj(json));
    return record ? std::optional(propertiesOf(View::of(*record))) : std::nullopt;
}

// Checks in one direction: each expected field must exist and match, while properties the row
// leaves out are ignored. That lets a row list just the fields it is about. A failed QVERIFY2
// leaves this function only, so the calling test goes on to its next statement.
void compareFields(const QVariantMap &shown, const QVariantMap &expected)
{
    for (auto field = expected.cbegin(); field != expected.cend(); ++field) {
        QVERIFY2(shown.contains(field.key()), qPrintable(field.key()));
        QVariant value = shown.value(field.key());
        // The kind property arrives as a variant of the enum type, while the rows hold it as int.
        // Converting it first makes both sides plain numbers.
        if (value.metaType() == QMetaType::fromType<TitleKind::Value>())
            value = int(value.value<TitleKind::Value>());
        // Numeric variants compare by value across number types, so a row may write 42.0 whatever
        // number type the property has.
        QVERIFY2(value == field.value(),
            qPrintable(field.key() + ": " + value.toString() + " != " + field.value().toString()));
    }
}

// The id 42.9 is expected to come out as 42, so a fraction is cut off, not rounded. In the review,
// the doubled backslashes are JSON escapes: the text read holds a backslash and a letter, not a
// line break, and the detail row expects it unchanged.
const QByteArray kFullMovie = R"({"id":42.9,"movietitle":"Up","movieyear":"2009","image":"https://img/up.jpg",
    "language":"English","imdb":"8.3","moviegenres":"Animation, Comedy","quality":"Web 4k","review":"A house\\r\\nflies",
    "viewcount":1200,"downloadcount":31,"filesize":"1.2 GB","audio":"AAC 5.1","oscar_reason":"Best Score",
    "available_hq":1,"hq_name":"4K HDR"})";
const QByteArray kBareMovie = R"({"id":7,"movietitle":"Bare","movieyear":"1999","image":""})";
// Has no rating and no HQ members; the card row expects those fields empty or false for a series.
// The member episodenumber feeds episodeCount.
const QByteArray kFullSeries = R"({"id":3012,"seriestitle":"Moving","seriesyear":"2023","image":"https://img/m.jpg",
    "seasonnumber":2,"seriesgenres":"Action, Drama","review":"Parents","language":"Korean","quality":"1080p",
    "translate":"Myanmar Subtitle","download":"yes","episodenumber":20})";
const QByteArray kBareSeries = R"({"id":8,"seriestitle":"Bare","seriesyear":"2001","image":"x"})";

} // namespace

// Movie and series records to the fields cards read; a record that fails to read gives no view.
void TestTitleView::cardFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("series");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<QVariantMap>("expected");

    const int movie = TitleKind::Movie;
    const int series = TitleKind::Series;
    // A movie has no season, episode count or translation, so these take their "none" values: -1
    // for the numbers and empty text for the rest. "Web 4k" sets fourK, so the mark may stand
    // anywhere in the quality text.
    QTest::newRow("movie with every member")
        << kFullMovie << false << true
        << QVariantMap { { "id", 42.0 }, { "kind", movie }, { "isSeries", false }, { "name", "Up" }, { "year", "2009" },
               { "poster", "https://img/up.jpg" }, { "rating", "8.3" }, { "quality", "Web 4k" }, { "fourK", true },
               { "language", "English" }, { "hasHq", true }, { "hqName", "4K HDR" }, { "seasonNumber", -1 },
               { "seasonLabel", "" }, { "episodeCount", -1 }, { "translation", "" }, { "genres", "Animation, Comedy" },
               { "oscarReason", "Best Score" } };
    QTest::newRow("movie without optional members")
        << kBareMovie << false << true
        << QVariantMap { { "id", 7.0 }, { "name", "Bare" }, { "year", "1999" }, { "poster", "" }, { "rating", "" },
               { "quality", "" }, { "fourK", false }, { "language", "" }, { "hasHq", false }, { "hqName", "" },
               { "genres", "" }, { "oscarReason", "" } };
    // An explicit null must read like an absent member: empty text or false, and the record still
    // reads.
    QTest::newRow("movie with nulls") << QByteArray(R"({"id":1,"movietitle":"N","movieyear":"2","image":"i",
        "imdb":null,"quality":null,"available_hq":null,"oscar_reason":null})")
                                      << false << true
                                      << QVariantMap { { "rating", "" }, { "quality", "" }, { "hasHq", false },
                                             { "oscarReason", "" } };
    // The flag is lenient where the rating is strict: text in available_hq leaves the record
    // readable and counts as no HQ. The number 1 and the boolean true both count as HQ.
    QTest::newRow("HQ flag as text is no HQ")
        << QByteArray(R"({"id":1,"movietitle":"T","movieyear":"2","image":"i","available_hq":"1"})") << false << true
        << QVariantMap { { "hasHq", false } };
    QTest::newRow("HQ flag as boolean") << QByteArray(
        R"({"id":1,"movietitle":"T","movieyear":"2","image":"i","available_hq":true})")
                                        << false << true << QVariantMap { { "hasHq", true } };
    // Together with "Web 4k" in the first row this shows that the match ignores case.
    QTest::newRow("4K in capitals") << QByteArray(
        R"({"id":1,"movietitle":"T","movieyear":"2","image":"i","quality":"4K"})")
                                    << false << true << QVariantMap { { "fourK", true } };
    // An optional member of the wrong type fails the whole record, unlike null. No view exists
    // then, so the expected map is empty and is not compared.
    QTest::newRow("movie rating as a number fails")
        << QByteArray(R"({"id":1,"movietitle":"T","movieyear":"2","image":"i","imdb":7.5})") << false << false
        << QVariantMap();
    QTest::newRow("movie without title fails")
        << QByteArray(R"({"id":1,"movieyear":"2","image":"i"})") << false << false << QVariantMap();

    QTest::newRow("series with every member")
        << kFullSeries << true << true
        << QVariantMap { { "id", 3012.0 }, { "kind", series }, { "isSeries", true }, { "name", "Moving" },
               { "year", "2023" }, { "poster", "https://img/m.jpg" }, { "rating", "" }, { "quality", "1080p" },
               { "fourK", false }, { "language", "Korean" }, { "hasHq", false }, { "hqName", "" },
               { "seasonNumber", 2 }, { "seasonLabel", "Season 2" }, { "episodeCount", 20 },
               { "translation", "Myanmar Subtitle" }, { "genres", "Action, Drama" }, { "oscarReason", "" } };
    // -1 stands for "no season known", which keeps it apart from season 0, a value with its own
    // label.
    QTest::newRow("series without optional members")
        << kBareSeries << true << true
        << QVariantMap { { "id", 8.0 }, { "name", "Bare" }, { "year", "2001" }, { "poster", "x" },
               { "seasonNumber", -1 }, { "seasonLabel", "" }, { "episodeCount", -1 }, { "translation", "" },
               { "genres", "" }, { "quality", "" } };
    // Two season numbers have labels of their own: 0 gives "Complete" and 99 gives "Ongoing",
    // while 2 in the full record gives "Season 2".
    QTest::newRow("complete series") << QByteArray(
        R"({"id":1,"seriestitle":"S","seriesyear":"2","image":"i","seasonnumber":0})")
                                     << true << true
                                     << QVariantMap { { "seasonNumber", 0 }, { "seasonLabel", "Complete" } };
    // Written as 99.0 to show that a whole number in decimal form reads as the integer 99.
    QTest::newRow("ongoing series") << QByteArray(
        R"({"id":1,"seriestitle":"S","seriesyear":"2","image":"i","seasonnumber":99.0})")
                                    << true << true
                                    << QVariantMap { { "seasonNumber", 99 }, { "seasonLabel", "Ongoing" } };
    QTest::newRow("season as text fails")
        << QByteArray(R"({"id":1,"seriestitle":"S","seriesyear":"2","image":"i","seasonnumber":"3"})") << true << false
        << QVariantMap();
    QTest::newRow("series year as a number fails")
        << QByteArray(R"({"id":1,"seriestitle":"S","seriesyear":2001,"image":"i"})") << true << false << QVariantMap();
}

void TestTitleView::cardFields()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, series);
    QFETCH(bool, reads);
    QFETCH(QVariantMap, expected);

    const std::optional<QVariantMap> shown = viewOf<TitleView>(json, series);
    // For rows that must fail, this comparison is the whole test.
    QCOMPARE(shown.has_value(), reads);
    if (shown)
        compareFields(*shown, expected);
}

// The fields only the detail screens read.
void TestTitleView::detailFields_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("series");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("movie with every member")
        << kFullMovie << false
        << QVariantMap { { "viewCount", 1200.0 }, { "downloadCount", 31.0 }, { "fileSize", "1.2 GB" },
               { "audio", "AAC 5.1" }, { "hasStoryline", true }, { "storyline", "A house\\r\\nflies" },
               { "downloadable", false } };
    QTest::newRow("movie without optional members")
        << kBareMovie << false
        << QVariantMap { { "viewCount", 0.0 }, { "downloadCount", 0.0 }, { "fileSize", "" }, { "audio", "" },
               { "hasStoryline", false }, { "storyline", "" } };
    // hasStoryline tells an empty review from an absent one, which the storyline text alone
    // cannot, being empty in both cases.
    QTest::newRow("empty storyline is still one")
        << QByteArray(R"({"id":1,"movietitle":"T","movieyear":"2","image":"i","review":""})") << false
        << QVariantMap { { "hasStoryline", true }, { "storyline", "" } };
    QTest::newRow("series with every member")
        << kFullSeries << true
        << QVariantMap { { "hasStoryline", true }, { "storyline", "Parents" }, { "downloadable", true },
               { "viewCount", 0.0 }, { "fileSize", "" } };
    QTest::newRow("series without optional members")
        << kBareSeries << true << QVariantMap { { "hasStoryline", false }, { "downloadable", false } };
    // Wraps the view in a variant so that it can stand in the expected list beside what the
    // property returns. Equality of the lists then rests on comparing EpisodeView values.
    const auto episode = [](qint64 id, const char *name, qint64 views, qint64 downloads, const char *size) {
        EpisodeView view;
        view.id = id;
        view.name = QString::fromUtf8(name);
        view.viewCount = views;
        view.downloadCount = downloads;
        view.fileSize = QString::fromUtf8(size);
        return QVariant::fromValue(view);
    };
    // The second episode lacks its size and has a null view count; both fall back to empty text
    // and 0 without failing the series. The list comparison also fixes the order of the episodes.
    QTest::newRow("series with its episodes")
        << QByteArray(R"({"id":1,"seriestitle":"S","seriesyear":"2","image":"i","episodes":[
            {"id":51,"serie_id":1,"episodename":"Ep 1","viewcount":12,"downloadcount":3,"filesize":"400 MB"},
            {"id":52,"episodename":"Ep 2","viewcount":null}]})")
        << true
        << QVariantMap { { "episodes",
               QVariantList { episode(51, "Ep 1", 12, 3, "400 MB"), episode(52, "Ep 2", 0, 0, "") } } };
    QTest::newRow("series without episodes") << kBareSeries << true << QVariantMap { { "episodes", QVariantList() } };
    // Of the values tried, "yes" alone makes a series downloadable; "no" and an absent member do
    // not.
    QTest::newRow("series download other than yes")
        << QByteArray(R"({"id":1,"seriestitle":"S","seriesyear":"2","image":"i","download":"no"})") << true
        << QVariantMap { { "downloadable", false } };
}

void TestTitleView::detailFields()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, series);
    QFETCH(QVariantMap, expected);

    const std::optional<QVariantMap> shown = viewOf<TitleDetailView>(json, series);
    // Must come before the dereferences below, since an empty optional has no value to read.
    QVERIFY(shown);
    compareFields(*shown, expected);
    // The detail carries the card fields of the same record.
    const TitleView title = shown->value("title").value<TitleView>();
    // Reads the JSON a second time, apart from the detail view, so the nested title is checked
    // against a card view built directly from the record.
    QCOMPARE(title, series ? TitleView::of(Series::fromJson(obj(json))) : TitleView::of(Movie::fromJson(obj(json))));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestTitleView)
#include "tst_title_view.moc"
