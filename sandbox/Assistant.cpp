/*
 * Answers free-text prompts by matching keywords, with no language model behind it. For
 * recommendations, readWish turns the prompt into genres, countries, a year and loose words, score
 * rates each catalogue title against them, and the best ids become Markdown text plus JSON lists.
 * Support questions are matched against a fixed topic table, and summaries look a title up by its
 * exact name. The methods only read the catalogue and origins from the context and keep nothing
 * between calls, so the same prompt and catalogue give the same answer.
 */
#include "Assistant.h"

#include "SandboxContext.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <algorithm>

namespace {

// One row of the keyword table. Each row fills either genre or country and leaves the other empty,
// which readWish takes as nothing to add.
struct Cue
{
    // Searched as substrings of the lower-cased prompt, so a capital letter here would never
    // match, and a short word also hits inside longer ones ("thai" in "Thailand").
    QStringList words; // lower-case English words and Burmese phrases
    QString genre; // a genre the title must have, or
    // Compared exactly with the catalogue's country, unlike the genre, which ignores case.
    QString country; // a country slug
};

// What the prompt can ask for, in English and Burmese.
const QList<Cue> &cues()
{
    // Built once, on first use. Row order decides the order of the labels shown to the user.
    static const QList<Cue> list = {
        { { QStringLiteral("action"), QStringLiteral("အက်ရှင်"), QStringLiteral("fight") }, QStringLiteral("Action"), {} },
        { { QStringLiteral("comedy"), QStringLiteral("funny"), QStringLiteral("ဟာသ") }, QStringLiteral("Comedy"), {} },
        { { QStringLiteral("horror"), QStringLiteral("scary"), QStringLiteral("သရဲ"), QStringLiteral("ခြောက်") },
            QStringLiteral("Horror"), {} },
        { { QStringLiteral("romance"), QStringLiteral("love"), QStringLiteral("အချစ်") }, QStringLiteral("Romance"),
            {} },
        { { QStringLiteral("thriller"), QStringLiteral("suspense"), QStringLiteral("သည်းထိတ်") },
            QStringLiteral("Thriller"), {} },
        { { QStringLiteral("fantasy"), QStringLiteral("magic"), QStringLiteral("စိတ်ကူးယဉ်") }, QStringLiteral("Fantasy"),
            {} },
        { { QStringLiteral("sci-fi"), QStringLiteral("science"), QStringLiteral("space") }, QStringLiteral("Sci-Fi"),
            {} },
        { { QStringLiteral("crime"), QStringLiteral("detective"), QStringLiteral("ရာဇဝတ်") }, QStringLiteral("Crime"),
            {} },
        { { QStringLiteral("mystery"), QStringLiteral("ပဟေဠိ") }, QStringLiteral("Mystery"), {} },
        { { QStringLiteral("drama"), QStringLiteral("ဒရာမာ") }, QStringLiteral("Drama"), {} },
        { { QStringLiteral("animation"), QStringLiteral("cartoon"), QStringLiteral("ကာတွန်း") },
            QStringLiteral("Animation"), {} },
        { { QStringLiteral("anime") }, QStringLiteral("Anime"), {} },
        { { QStringLiteral("variety"), QStringLiteral("show") }, QStringLiteral("Variety"), {} },
        { { QStringLiteral("korea"), QStringLiteral("korean"), QStringLiteral("ကိုရီးယား") }, {},
            QStringLiteral("korea") },
        { { QStringLiteral("thai"), QStringLiteral("ထိုင်း") }, {}, QStringLiteral("thai") },
        { { QStringLiteral("china"), QStringLiteral("chinese"), QStringLiteral("တရုတ်") }, {}, QStringLiteral("china") },
        { { QStringLiteral("india"), QStringLiteral("indian"), QStringLiteral("အိန္ဒိယ") }, {}, QStringLiteral("india") },
        { { QStringLiteral("japan"), QStringLiteral("japanese"), QStringLiteral("ဂျပန်") }, {},
            QStringLiteral("japan") },
        { { QStringLiteral("english"), QStringLiteral("hollywood") }, {}, QStringLiteral("english") },
    };
    return list;
}

// Compares whole comma-separated names, ignoring case and surrounding spaces: "Action, Sci-Fi" has
// "sci-fi", but "Melodrama" does not count as "Drama".
bool hasGenre(const QString &genres, const QString &genre)
{
    const QStringList parts = genres.split(QLatin1Char(','));
    return std::any_of(parts.cbegin(), parts.cend(),
        [&](const QString &p) { return p.trimmed().compare(genre, Qt::CaseInsensitive) == 0; });
}

// What was understood from a prompt. Genres and countries can rule a title out; the year and the
// words only raise its score.
struct Wish
{
    QStringList genres;
    QStringList countries;
    QString year;
    // Cue words land here too, so "action" can count both as a genre and as part of a title.
    QStringList words; // other words, matched against titles
    // Readable forms of the genres, countries and year found, quoted back in the answer.
    QStringList labels;
};

// "Korean action 2024" gives genre Action, country korea, year 2024, words "korean" and "action",
// and labels Action, Korea, 2024.
Wish readWish(const QString &prompt)
{
    Wish w;
    const QString lower = prompt.toLower();
    for (const Cue &c : cues()) {
        for (const QString &word : c.words) {
            if (lower.contains(word)) {
                // Keeps the list free of duplicates, because score adds points for every entry in
                // it.
                if (!c.genre.isEmpty() && !w.genres.contains(c.genre)) {
                    w.genres << c.genre;
                    w.labels << c.genre;
                }
                if (!c.country.isEmpty() && !w.countries.contains(c.country)) {
                    w.countries << c.country;
                    w.labels << c.country.at(0).toUpper() + c.country.mid(1);
                }
                // One hit settles the row; its other words would only add the same wish again.
                break;
            }
        }
    }
    // Accepts 1900 to 2099 as a separate number, and only the first one in the prompt is used.
    static const QRegularExpression yearRe(QStringLiteral("\\b(19|20)\\d\\d\\b"));
    if (const auto m = yearRe.match(prompt); m.hasMatch()) {
        w.year = m.captured(0);
        w.labels << w.year;
    }
    // The four-letter minimum drops fillers such as "the" and "of", which would match many titles.
    // Burmese text yields no words here and works through the cues alone.
    static const QRegularExpression wordRe(QStringLiteral("[A-Za-z]{4,}"));
    for (auto it = wordRe.globalMatch(prompt); it.hasNext();)
        w.words << it.next().captured(0).toLower();
    return w;
}

// 0 when the title does not fit; with `strict` every genre asked for must be there, else
// one of them is enough.
int score(const Wish &w, const QString &title, const QString &genres, const QString &country, const QString &year,
    bool strict)
{
    // With "Korean action 2024", a Korean film "Action Hero" of 2024 with genres "Action, Drama"
    // gets 3 for the genre, 3 for the country, 2 for the year and 4 for "action" in the title: 12.
    int s = 0;
    int genresHit = 0;
    for (const QString &g : w.genres)
        if (hasGenre(genres, g))
            ++genresHit;
    if (!w.genres.isEmpty() && (strict ? genresHit < w.genres.size() : genresHit == 0))
        return 0;
    // The country stays a hard condition in the lenient round too.
    if (!w.countries.isEmpty() && !w.countries.contains(country))
        return 0;
    s += genresHit * 3 + (w.countries.isEmpty() ? 0 : 3);
    // Another year does not exclude a title that scored elsewhere, but if the year was the whole
    // wish, such a title stays at 0 and is dropped.
    if (!w.year.isEmpty() && year == w.year)
        s += 2;
    for (const QString &word : w.words)
        if (title.toLower().contains(word))
            s += 4;
    return s;
}

} // namespace

Assistant::Assistant(const SandboxContext &ctx)
    : m_ctx(ctx)
{ }

// A type of "series" or "movies" limits the search to that list; any other value searches both.
QJsonObject Assistant::recommend(const QString &prompt, const QString &type) const
{
    const Catalogue &c = m_ctx.catalogue;
    const Wish wish = readWish(prompt);
    QList<QPair<int, int>> movies; // score, id
    QList<QPair<int, int>> series;
    // The lenient round runs only if the strict one found neither a movie nor a series, so the two
    // rounds never mix in one result.
    for (const bool strict : { true, false }) {
        // The sort value puts the score first and lets the IMDb rating order equal scores: score
        // 12 with rating 7.5 gives 120750. A rating up to 10 adds at most 1000, less than one
        // score point. An empty rating adds 0.
        if (type != QLatin1String("series"))
            for (const CatalogueMovie &m : c.movies())
                if (const int s = score(wish, m.title, m.genres, m.country, m.year, strict); s > 0)
                    movies << qMakePair(s * 10000 + static_cast<int>(m.imdb.toDouble() * 100), m.id);
        // Equal scores are ordered by id modulo 97, a spread that stays the same from call to
        // call: score 6 with id 100 gives 60003.
        if (type != QLatin1String("movies"))
            for (const CatalogueSeries &se : c.series())
                if (const int s = score(wish, se.title, se.genres, se.country, se.year, strict); s > 0)
                    series << qMakePair(s * 10000 + se.id % 97, se.id);
        if (!movies.isEmpty() || !series.isEmpty())
            break;
    }
    // Sorts the list in place, best first, and returns at most eight ids.
    const auto top = [](QList<QPair<int, int>> &list) {
        std::sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        QList<int> ids;
        for (const auto &p : list.mid(0, 8))
            ids << p.second;
        return ids;
    };
    const QList<int> movieIds = top(movies);
    const QList<int> seriesIds = top(series);

    if (movieIds.isEmpty() && seriesIds.isEmpty()) {
        // Both arrays are present even on failure. The prompt is HTML-escaped because it is echoed
        // inside the answer.
        return QJsonObject { { QStringLiteral("success"), false },
            { QStringLiteral("summary"),
                QStringLiteral("တောင်းပန်ပါတယ်၊ **\"%1\"** နဲ့ ကိုက်ညီတဲ့ ဇာတ်ကား မတွေ့ပါ။ "
                               "ဥပမာ - *Korean action*, *comedy 2024* လို မေးကြည့်ပါ။")
                    .arg(prompt.trimmed().toHtmlEscaped()) },
            { QStringLiteral("movies"), QJsonArray() }, { QStringLiteral("series"), QJsonArray() } };
    }
    QString text = QStringLiteral("### ညွှန်းချင်တဲ့ ဇာတ်ကားများ\n\n");
    // Empty when only title words matched; the sentence naming the wish is then left out.
    if (!wish.labels.isEmpty())
        text += QStringLiteral("**%1** အတွက် ရွေးပေးထားပါတယ်။\n\n").arg(wish.labels.join(QStringLiteral(", ")));
    // The text names at most three movies and three series, while the JSON lists below carry up to
    // eight of each.
    for (const int id : movieIds.mid(0, 3)) {
        const CatalogueMovie *m = c.movie(id);
        // All four values go into one arg call, so a percent sequence inside a title is not taken
        // for a marker.
        text += QStringLiteral("- **%1** (%2) — %3, IMDb %4\n")
                    .arg(m->title, m->year, m->genres, m->imdb.isEmpty() ? QStringLiteral("N/A") : m->imdb);
    }
    for (const int id : seriesIds.mid(0, 3)) {
        const CatalogueSeries *s = c.seriesById(id);
        text += QStringLiteral("- **%1** (%2) — %3\n").arg(s->title, s->year, s->genres);
    }
    return QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("summary"), text },
        { QStringLiteral("movies"), c.moviesJson(movieIds, m_ctx.origins) },
        { QStringLiteral("series"), c.seriesListJson(seriesIds, m_ctx.origins) } };
}

// The first topic in table order with a matching word wins: "download with vlc" gets the downloads
// answer, because that row comes before the VLC one.
QJsonObject Assistant::support(const QString &prompt) const
{
    struct Topic
    {
        QStringList words;
        // Used twice: in the link's label and as the last part of its /help/ path.
        QString page;
        QString answer;
    };
    static const QList<Topic> topics = {
        { { QStringLiteral("download"), QStringLiteral("ဒေါင်း") }, QStringLiteral("downloads"),
            QStringLiteral("Download လုပ်ရန် ဇာတ်ကားစာမျက်နှာရှိ **Download** ကိုနှိပ်ပြီး **Zentri Downloader** ကို ရွေးပါ။ "
                           "ဖိုင်များကို *Downloads/Zentri Movies* ထဲတွင် သိမ်းပါသည်။") },
        { { QStringLiteral("vlc"), QStringLiteral("player") }, QStringLiteral("vlc"),
            QStringLiteral("VLC ဖြင့်ကြည့်ရန် Server ရွေးပြီးနောက် **VLC** ကို ရွေးပါ။ VLC ကို အရင် install လုပ်ထားရပါမည်။") },
        { { QStringLiteral("device"), QStringLiteral("logout"), QStringLiteral("login") }, QStringLiteral("devices"),
            QStringLiteral(
                "Device များကို Profile ထဲရှိ **Devices** တွင် စီမံနိုင်ပါသည်။ ၂၄ နာရီအတွင်း Device တစ်လုံးသာ Logout လုပ်နိုင်ပါသည်။") },
        { { QStringLiteral("password"), QStringLiteral("စကားဝှက်") }, QStringLiteral("password"),
            QStringLiteral("Password ပြောင်းလိုပါက Support Team ထံ ဆက်သွယ်ပါ။") },
        { { QStringLiteral("plan"), QStringLiteral("premium"), QStringLiteral("pay"), QStringLiteral("ငွေ") },
            QStringLiteral("plans"), QStringLiteral("Plan များနှင့် ငွေပေးချေမှုအကြောင်း အသေးစိတ်ကို အောက်ပါ link တွင် ကြည့်ပါ။") },
        { { QStringLiteral("subtitle"), QStringLiteral("စာတန်း") }, QStringLiteral("subtitles"),
            QStringLiteral("စာတန်းများကို Player ၏ **Subtitles** ခလုတ်မှ ဖွင့်/ပိတ် လုပ်နိုင်ပါသည်။") },
        // Emoji, a mail link and a link of the app's own scheme (which the client must not open).
        { { QStringLiteral("contact"), QStringLiteral("support team"), QStringLiteral("email"),
              QStringLiteral("ဆက်သွယ်") },
            QStringLiteral("contact"),
            QStringLiteral("📞 Support Team ကို အောက်ပါနည်းလမ်းများဖြင့် ဆက်သွယ်နိုင်ပါတယ် 🙏\n\n"
                           "- ✉️ Email: [support@zentri.example](mailto:support@zentri.example)\n"
                           "- 💬 App ထဲမှ: [Zentri Support](zentri://support)") },
    };
    const QString lower = prompt.toLower();
    for (const Topic &t : topics) {
        if (std::any_of(t.words.cbegin(), t.words.cend(), [&](const QString &w) { return lower.contains(w); })) {
            return QJsonObject { { QStringLiteral("success"), true },
                { QStringLiteral("reply"),
                    QStringLiteral("%1\n\nအသေးစိတ်: [%2](%3/help/%4)")
                        .arg(t.answer, QStringLiteral("Help: ") + t.page, m_ctx.origins.service, t.page) } };
        }
    }
    // Success is false, yet a reply is still given, listing subjects that can be asked about and
    // linking to the help index.
    return QJsonObject { { QStringLiteral("success"), false },
        { QStringLiteral("reply"),
            QStringLiteral("🤔 မေးခွန်းကို နားမလည်ပါ။ "
                           "Download, VLC, Device, Plan, Subtitle, Contact အကြောင်း မေးနိုင်ပါတယ်။ "
                           "[Help Center](%1/help/index)")
                .arg(m_ctx.origins.service) } };
}

QJsonObject Assistant::summary(const QString &prompt) const
{
    // The client sends "<title> (<year>) ..." : find the catalogue title it names.
    const Catalogue &c = m_ctx.catalogue;
    // "Iron Road (2021) plot" gives "Iron Road". Without " (" the whole trimmed prompt is taken as
    // the title.
    const QString head = prompt.section(QStringLiteral(" ("), 0, 0).trimmed();
    for (const CatalogueMovie &m : c.movies()) {
        // The match is exact, including case. The year in the prompt is not compared, so among
        // movies with the same title the first in the catalogue answers.
        if (m.title != head)
            continue;
        QStringList names;
        for (const int id : m.cast.mid(0, 4))
            names << c.actor(id)->name;
        // The reviews can hold a line break as the four literal characters backslash, r,
        // backslash, n, which become a space. The running time is derived from the id, 85 to 154
        // minutes: id 100 gives 85 + 30 = 115.
        return QJsonObject { { QStringLiteral("summary"),
            QStringLiteral(
                "**%1** (%2)\n\n- **အမျိုးအစား:** %3\n- **ဇာတ်လမ်းအကျဉ်း:** %4\n- **သရုပ်ဆောင်များ:** %5\n"
                "- **ကြာမြင့်ချိန်:** %6 မိနစ်\n- **ကြည့်ဖူးသူများ၏ အမြင်:** IMDb %7 — ဇာတ်ကွက်ကောင်းပြီး ကြည့်ရှုသူများ နှစ်သက်ကြပါသည်။")
                .arg(m.title, m.year, m.genres,
                    QString(m.review).replace(QStringLiteral("\\r\\n"), QStringLiteral(" ")),
                    names.join(QStringLiteral(", ")))
                .arg(85 + m.id % 70)
                .arg(m.imdb.isEmpty() ? QStringLiteral("N/A") : m.imdb) } };
    }
    // Reached only when no movie has this title, so a movie takes precedence over a series of the
    // same name.
    for (const CatalogueSeries &s : c.series()) {
        if (s.title != head)
            continue;
        return QJsonObject { { QStringLiteral("summary"),
            QStringLiteral("**%1** (%2)\n\n- **အမျိုးအစား:** %3\n- **ဇာတ်လမ်းအကျဉ်း:** %4\n- **အပိုင်း:** %5")
                .arg(
                    s.title, s.year, s.genres, QString(s.review).replace(QStringLiteral("\\r\\n"), QStringLiteral(" ")))
                .arg(s.episodeIds.size()) } };
    }
    // Unknown title: no summary member, the client shows its own "no information" text.
    return QJsonObject {};
}
