/*
 * Fills the catalogue's lists, id indexes and category lists, mostly by pseudo-random draws in a
 * fixed order. Each seeded step starts its own generator, so a change to the draws of one step
 * leaves the streams of the others alone, while a draw added, dropped or moved within a step can
 * change whatever that step generates afterwards. Traits tied to the position (i % n) plant rare
 * cases at fixed ids. People come first because films and series take their casts from them. Once
 * its titles are complete, a step sorts them into lists by path word; the channels come from a
 * fixed table.
 */
#include "Catalogue.h"

#include <QRandomGenerator>
#include <QSet>
#include <QUrl>

// Generation of the catalogue from its seed: people, movies, series, football and channels.

namespace {
// pick() chooses by index, so adding, removing or reordering an entry in these lists changes what
// a seed produces. Adjectives, nouns, places and first names give 400 + 200 + 400 + 400 = 1400
// plain film titles.
const QStringList kAdjectives
    = { QStringLiteral("Silent"), QStringLiteral("Crimson"), QStringLiteral("Hidden"), QStringLiteral("Last"),
          QStringLiteral("Broken"), QStringLiteral("Golden"), QStringLiteral("Midnight"), QStringLiteral("Frozen"),
          QStringLiteral("Wild"), QStringLiteral("Lost"), QStringLiteral("Eternal"), QStringLiteral("Burning"),
          QStringLiteral("Secret"), QStringLiteral("Savage"), QStringLiteral("Distant"), QStringLiteral("Electric"),
          QStringLiteral("Hollow"), QStringLiteral("Iron"), QStringLiteral("Velvet"), QStringLiteral("Shattered") };
const QStringList kNouns
    = { QStringLiteral("Harbor"), QStringLiteral("Empire"), QStringLiteral("Garden"), QStringLiteral("Signal"),
          QStringLiteral("Kingdom"), QStringLiteral("Horizon"), QStringLiteral("Witness"), QStringLiteral("River"),
          QStringLiteral("Protocol"), QStringLiteral("Mirror"), QStringLiteral("Storm"), QStringLiteral("Legacy"),
          QStringLiteral("Compass"), QStringLiteral("Tides"), QStringLiteral("Orchard"), QStringLiteral("Circuit"),
          QStringLiteral("Lantern"), QStringLiteral("Frontier"), QStringLiteral("Monsoon"), QStringLiteral("Citadel") };
const QStringList kPlaces = { QStringLiteral("Seoul"), QStringLiteral("Bangkok"), QStringLiteral("Mandalay"),
    QStringLiteral("Osaka"), QStringLiteral("Mumbai"), QStringLiteral("Manila"), QStringLiteral("Jakarta"),
    QStringLiteral("Shanghai"), QStringLiteral("London"), QStringLiteral("the North") };
const QStringList kFirstNames
    = { QStringLiteral("Aung"), QStringLiteral("Mia"), QStringLiteral("Daniel"), QStringLiteral("Ji-woo"),
          QStringLiteral("Priya"), QStringLiteral("Kenji"), QStringLiteral("Sofia"), QStringLiteral("Arjun"),
          QStringLiteral("Lena"), QStringLiteral("Marco"), QStringLiteral("Hana"), QStringLiteral("Thiri"),
          QStringLiteral("Lucas"), QStringLiteral("Mei"), QStringLiteral("Noah"), QStringLiteral("Isabel"),
          QStringLiteral("Ravi"), QStringLiteral("Nok"), QStringLiteral("Elena"), QStringLiteral("Tomas") };
// With 20 first names these 18 make 360 full names, well above the 120 different ones makePeople()
// has to find.
const QStringList kLastNames = { QStringLiteral("Park"), QStringLiteral("Tanaka"), QStringLiteral("Reyes"),
    QStringLiteral("Kapoor"), QStringLiteral("Win"), QStringLiteral("Chen"), QStringLiteral("Walker"),
    QStringLiteral("Santoso"), QStringLiteral("Moreau"), QStringLiteral("Srisai"), QStringLiteral("Okafor"),
    QStringLiteral("Lindqvist"), QStringLiteral("Rahman"), QStringLiteral("Novak"), QStringLiteral("Htet"),
    QStringLiteral("Costa"), QStringLiteral("Ishikawa"), QStringLiteral("Bianchi") };

const QStringList kMovieGenres
    = { QStringLiteral("Action"), QStringLiteral("Adventure"), QStringLiteral("Comedy"), QStringLiteral("Romance"),
          QStringLiteral("Horror"), QStringLiteral("Thriller"), QStringLiteral("Fantasy"), QStringLiteral("Sci-Fi"),
          QStringLiteral("Crime"), QStringLiteral("Mystery"), QStringLiteral("Drama"), QStringLiteral("Animation") };
// "Variety" has to stay last: makeSeries() draws from the first eight entries and sets this genre
// by position instead.
const QStringList kSeriesGenres = { QStringLiteral("Drama"), QStringLiteral("Comedy"), QStringLiteral("Action"),
    QStringLiteral("Crime"), QStringLiteral("Horror"), QStringLiteral("Fantasy"), QStringLiteral("Romance"),
    QStringLiteral("Anime"), QStringLiteral("Variety") };
// A film's country is its position modulo this list, so the order here decides which ids belong to
// which country: position 1 (id 1002) is korea.
const QStringList kMovieCountries = { QStringLiteral("english"), QStringLiteral("korea"), QStringLiteral("china"),
    QStringLiteral("india"), QStringLiteral("thai"), QStringLiteral("japan"), QStringLiteral("indo"),
    QStringLiteral("malay"), QStringLiteral("philippines") };
const QStringList kSeriesCountries = { QStringLiteral("korea"), QStringLiteral("english"), QStringLiteral("china"),
    QStringLiteral("india"), QStringLiteral("thai"), QStringLiteral("japan") };
const QStringList kQualities = { QStringLiteral("4K"), QStringLiteral("BluRay 1080p"), QStringLiteral("WEB-DL 1080p"),
    QStringLiteral("Web 1080p"), QStringLiteral("HDRip 720p"), QStringLiteral("480p"), QStringLiteral("BluRay 720p") };
const QStringList kRichAudio = { QStringLiteral("Dolby Digital 5.1"), QStringLiteral("DTS-HD MA 7.1"),
    QStringLiteral("Dolby Atmos"), QStringLiteral("DD+ 5.1") };

// Has to agree with the constructor's default in Catalogue.h. Below this position a repeated film
// title gets a random suffix, from it on a suffix made of the position, so lowering the value
// would change the titles and draws of the default catalogue.
constexpr int kDefaultMovieCount = 2400;

// Titles with characters that have a meaning in a URL, and Burmese ones.
QString specialMovieTitle(int index)
{
    // The positions must stay clear of 5, 11, 17 and 23, which makeMovies() names itself without
    // asking here. An empty result means that the drawn title is kept.
    switch (index) {
    case 29:
        return QStringLiteral("Salt & Pepper");
    case 35:
        return QStringLiteral("Love + War");
    case 41:
        return QStringLiteral("Night/Day: Part 2");
    case 47:
        return QStringLiteral("မြစ်ကမ်းပါး & Rain");
    default:
        return {};
    }
}

QString specialSeriesTitle(int index)
{
    switch (index) {
    case 9:
        return QStringLiteral("Bread & Butter");
    case 15:
        return QStringLiteral("ချစ်သူ့ရင်ခွင် + 2");
    case 21:
        return QStringLiteral("Either/Or");
    default:
        return {};
    }
}

template <typename T> const T &pick(QRandomGenerator &rng, const QList<T> &list)
{
    return list.at(rng.bounded(static_cast<int>(list.size())));
}

// Repeats are drawn again, so the number of draws varies. The count must not exceed the number of
// different entries in the list, or the loop would never end.
QStringList pickDistinct(QRandomGenerator &rng, const QStringList &from, int count)
{
    QStringList out;
    while (out.size() < count) {
        const QString g = pick(rng, from);
        if (!out.contains(g))
            out << g;
    }
    return out;
}

QString reviewFor(QRandomGenerator &rng, const QString &title, const QStringList &genres, bool withBreaks)
{
    static const QStringList openings
        = { QStringLiteral("When a quiet night in %1 goes wrong, %2 must choose between loyalty and the truth."),
              QStringLiteral("%2 returns to %1 after ten years, only to find that nothing is what it seemed."),
              QStringLiteral("In %1, a chance meeting pulls %2 into a race against time."),
              QStringLiteral("A forgotten letter sends %2 across %1 in search of a family secret.") };
    static const QStringList middles = { QStringLiteral("Every clue leads deeper into a web of old promises."),
        QStringLiteral("Friends become rivals, and rivals become the only hope."),
        QStringLiteral("The closer the answer, the higher the price."),
        QStringLiteral("What begins as a favour turns into the fight of a lifetime.") };
    const QString who = pick(rng, kFirstNames) + QLatin1Char(' ') + pick(rng, kLastNames);
    // The two-argument arg() fills both places in one pass, which lets the templates use %1 (the
    // place) and %2 (the person) in either order.
    QString text = pick(rng, openings).arg(pick(rng, kPlaces), who) + QLatin1Char(' ') + pick(rng, middles);
    // The service writes paragraph breaks as the literal four characters \r\n.
    const QString sep = withBreaks ? QStringLiteral("\\r\\n") : QStringLiteral(" ");
    text += sep
        + QStringLiteral("%1 blends %2 into a story told with heart.")
              .arg(title, genres.join(QStringLiteral(" and ")).toLower());
    return text;
}

QString sizeText(QRandomGenerator &rng, bool big)
{
    // Gives 1.0 to 3.9 GB; the other branch gives 180 to 879 MB.
    if (big)
        return QStringLiteral("%1.%2 GB").arg(1 + rng.bounded(3)).arg(rng.bounded(10));
    return QStringLiteral("%1 MB").arg(180 + rng.bounded(700));
}

// Stores under `word` the ids of the titles that satisfy `pred`, newest first.
template <typename Title, typename Pred>
void keepWhere(QHash<QString, QList<int>> &lists, const QString &word, const QList<Title> &titles, Pred pred)
{
    QList<int> ids;
    for (auto it = titles.crbegin(); it != titles.crend(); ++it)
        if (pred(*it))
            ids << it->id;
    // An empty result is stored too, so category() can tell a known word without titles from an
    // unknown word. An earlier list under the same word is replaced.
    lists.insert(word, ids);
}

} // namespace

void Catalogue::makePeople(quint32 seed)
{
    // The seed is mixed with a constant so that people get a stream of their own and do not repeat
    // the draws of makeMovies(), which uses the seed as it is.
    QRandomGenerator rng(seed ^ 0x5eedu);
    QSet<QString> used;
    while (m_actors.size() < 120) {
        const QString name = pick(rng, kFirstNames) + QLatin1Char(' ') + pick(rng, kLastNames);
        // Names must be unique because actorByName() returns the first match; a repeat is drawn
        // again and uses up no id.
        if (used.contains(name))
            continue;
        used.insert(name);
        CatalogueActor a;
        // Until the append below, the size is the position of the new person. Ids therefore run
        // 7000, 7007, 7014 up to 7833, positions 4, 13, 22 and so on have no picture, and the
        // index receives the right position.
        a.id = 7000 + static_cast<int>(m_actors.size()) * 7;
        a.name = name;
        a.hasPicture = (m_actors.size() % 9) != 4;
        m_actorIndex.insert(a.id, m_actors.size());
        m_actors << a;
    }
}

void Catalogue::makeMovies(quint32 seed, int count)
{
    QRandomGenerator rng(seed);
    QSet<QString> titles;
    // 2400 by default, enough for long scrolling: the full list runs to 120 pages, genres and
    // countries to several hundred titles each. A larger count adds movies after these.
    for (int i = 0; i < count; ++i) {
        CatalogueMovie m;
        m.id = 1001 + i;
        QString title;
        // These four positions take no title draws at all, so adding a case here shifts the draws
        // after it. A title added to specialMovieTitle() does not, because it replaces one already
        // drawn.
        switch (i) {
        case 5:
            title = QStringLiteral("Up/Down");
            break; // a slash in the file name
        case 11:
            title = QStringLiteral("ရွှေမြို့တော်");
            break; // a Burmese title
        case 17:
            title = QStringLiteral("Mr. Kim's \"Secret\" Diary");
            break;
        case 23:
            title = QStringLiteral("Prime: Zero-Hour");
            break;
        default:
            // Loops until the title is free. In the default catalogue a taken name first gets a 2,
            // 3 or 4, and if that is taken as well, a completely new name is drawn; 1400 plain
            // names in four forms leave 5600 for 2400 films. A repeat at position 2400 becomes
            // "... No. 2401" instead, without a further draw.
            do {
                switch (rng.bounded(4)) {
                case 0:
                    title = QStringLiteral("The %1 %2").arg(pick(rng, kAdjectives), pick(rng, kNouns));
                    break;
                case 1:
                    title = QStringLiteral("%1 of %2").arg(pick(rng, kNouns), pick(rng, kPlaces));
                    break;
                case 2:
                    title = QStringLiteral("%1 %2").arg(pick(rng, kAdjectives), pick(rng, kNouns));
                    break;
                default:
                    title = QStringLiteral("%1's %2").arg(pick(rng, kFirstNames), pick(rng, kNouns));
                    break;
                }
                // Past the default catalogue the names run out: a number of its own keeps each
                // one unique (and the default catalogue's draws untouched).
                if (titles.contains(title))
                    title += i < kDefaultMovieCount ? QStringLiteral(" ") + QString::number(2 + rng.bounded(3))
                                                    : QStringLiteral(" No. %1").arg(i + 1);
            } while (titles.contains(title));
            // Names a search must send intact. The drawn name stays taken, so every later
            // draw, and with it the whole catalogue, is the same as without them.
            if (const QString special = specialMovieTitle(i); !special.isEmpty()) {
                titles.insert(title);
                title = special;
            }
        }
        titles.insert(title);
        m.title = title;
        const int yearRoll = rng.bounded(100);
        // About 14 % of the films are from 2025, 14 % from 2024 and the rest from 2010 to 2023.
        // The second draw happens only for the rest: a roll of 50 followed by 3 gives 2013.
        m.year = QString::number(yearRoll < 14 ? 2025 : yearRoll < 28 ? 2024 : 2010 + rng.bounded(14));
        const QStringList genres = pickDistinct(rng, kMovieGenres, 1 + rng.bounded(3));
        m.genres = genres.join(QStringLiteral(", "));
        m.country = kMovieCountries.at(i % kMovieCountries.size());
        m.language = m.country;
        // The first match wins: positions 3 and 34 become "English", 8 and 45 "Myanmar", 10 and 53
        // empty. Only the language changes; the country stays, so the country lists still hold
        // these films.
        if (i % 31 == 3)
            m.language = QStringLiteral("English"); // capital E: the client shows the EU flag
        else if (i % 37 == 8)
            m.language = QStringLiteral("Myanmar");
        else if (i % 43 == 10)
            m.language.clear(); // member left out
        m.quality = pick(rng, kQualities);
        // Ratings run from 4.0 to 8.9. Positions 6, 35, 64 and so on have none and skip both
        // draws, unlike the audio below, which is drawn first and cleared afterwards.
        m.imdb = (i % 29 == 6) ? QString() : QStringLiteral("%1.%2").arg(4 + rng.bounded(5)).arg(rng.bounded(10));
        m.hq = rng.bounded(100) < 32;
        const QList<QJsonValue> yes = { QJsonValue(1), QJsonValue(true) };
        const QList<QJsonValue> no
            = { QJsonValue(0), QJsonValue(false), QJsonValue(QJsonValue::Null), QJsonValue(QJsonValue::Undefined) };
        // Repeats the fact in hq in one of the forms the client may receive, so the two must
        // agree: 1 or true with a copy; 0, false, null or absent without one.
        m.availableHq = m.hq ? pick(rng, yes) : pick(rng, no);
        if (m.hq && rng.bounded(3) != 0)
            m.hqName = rng.bounded(2) ? QStringLiteral("4K HDR") : QStringLiteral("2160p Remux");
        m.recommended = rng.bounded(100) < 22;
        if (m.recommended)
            m.recommand = QStringLiteral("Zentri recommends");
        m.review = (i % 41 == 9) ? QString() : reviewFor(rng, title, genres, i % 3 == 0);
        m.filesize = sizeText(rng, true);
        m.audio = rng.bounded(100) < 22 ? pick(rng, kRichAudio) : QStringLiteral("AAC 2.0");
        if (i % 47 == 12)
            m.audio.clear();
        // The same test on both lines leaves the two counters out together, at positions 14, 67,
        // 120 and so on.
        m.views = (i % 53 == 14) ? -1 : 100 + rng.bounded(250000);
        m.downloads = (i % 53 == 14) ? -1 : 10 + rng.bounded(40000);
        // These cases sit at fixed ids: 1008 and 1058 have no links, 1018 and 1068 name no server,
        // 1014 and 1059 have no download. Remainders 7 and 17 of the same 50 keep the first two
        // cases apart.
        m.linksAvailable = i % 50 != 7;
        m.serversListed = i % 50 != 17;
        m.downloadAvailable = i % 45 != 13;
        m.knownToMovieDatabase = i % 13 != 0;
        // Cast: a few well-known faces appear often so that their title lists span pages.
        QSet<int> cast;
        const int castSize = 5 + rng.bounded(3);
        while (cast.size() < castSize) {
            // With 40 % of the draws limited to the first 12 people and the rest spread over all
            // 120, that dozen gets 0.4 + 0.6 * 12 / 120 = 46 % of them. The set ignores a person
            // drawn twice, so the loop runs until enough different ones are in.
            const int idx = rng.bounded(100) < 40 ? rng.bounded(12) : rng.bounded(static_cast<int>(m_actors.size()));
            cast.insert(m_actors.at(idx).id);
        }
        m.cast = QList<int>(cast.cbegin(), cast.cend());
        // A QSet has no defined order; sorting makes the cast list the same on each run.
        std::sort(m.cast.begin(), m.cast.end());
        m_movieIndex.insert(m.id, m_movies.size());
        m_movies << m;
    }

    // Oscar list: a fixed share of the catalogue, each with its reason.
    static const QStringList awards = { QStringLiteral("Best Picture"), QStringLiteral("Best Director"),
        QStringLiteral("Best Original Screenplay"), QStringLiteral("Best Cinematography"),
        QStringLiteral("Best International Feature"), QStringLiteral("Best Visual Effects") };
    // Takes positions 0, 16, 32 up to 368 (ids 1001 to 1369), so a catalogue of fewer than 369
    // films gets a shorter list. m_oscar.size() is the number chosen so far and steps through the
    // six awards in turn.
    for (int i = 0; i < m_movies.size() && m_oscar.size() < 24; i += 16) {
        CatalogueMovie &m = m_movies[i];
        // The ceremony is in the year after the film's: 2013 gives the 2014 Academy Awards.
        m.oscarReason = QStringLiteral("%1 winner at the %2 Academy Awards")
                            .arg(awards.at(m_oscar.size() % awards.size()))
                            .arg(m.year.toInt() + 1);
        m_oscar << m.id;
    }

    // Paged lists, newest first.
    const auto keep
        = [&](const QString &word, auto predicate) { keepWhere(m_movieCategories, word, m_movies, predicate); };
    keep(QStringLiteral("all"), [](const CatalogueMovie &) { return true; });
    keep(QStringLiteral("4k"), [](const CatalogueMovie &m) { return m.quality.contains(QLatin1String("4K")); });
    // Goes by the drawn flag and not by the quality text, so a film can be in "4k" and missing
    // from "hq", or the other way round.
    keep(QStringLiteral("hq"), [](const CatalogueMovie &m) { return m.hq; });
    keep(QStringLiteral("recommend"), [](const CatalogueMovie &m) { return m.recommended; });
    keep(QStringLiteral("2025"), [](const CatalogueMovie &m) { return m.year == QLatin1String("2025"); });
    keep(QStringLiteral("2024"), [](const CatalogueMovie &m) { return m.year == QLatin1String("2024"); });
    keep(QStringLiteral("action"),
        [](const CatalogueMovie &m) { return containsWord(m.genres, QStringLiteral("Action")); });
    keep(QStringLiteral("comedy"),
        [](const CatalogueMovie &m) { return containsWord(m.genres, QStringLiteral("Comedy")); });
    keep(QStringLiteral("horror"),
        [](const CatalogueMovie &m) { return containsWord(m.genres, QStringLiteral("Horror")); });
    // Takes in science fiction as well, as "crime" takes in mystery. A film with both genres is
    // listed once, since the predicate is tested once per film. Adventure, Thriller, Romance and
    // Drama have no list of their own.
    keep(QStringLiteral("fantasy"), [](const CatalogueMovie &m) {
        return containsWord(m.genres, QStringLiteral("Fantasy")) || containsWord(m.genres, QStringLiteral("Sci-Fi"));
    });
    keep(QStringLiteral("crime"), [](const CatalogueMovie &m) {
        return containsWord(m.genres, QStringLiteral("Crime")) || containsWord(m.genres, QStringLiteral("Mystery"));
    });
    keep(QStringLiteral("animation"),
        [](const CatalogueMovie &m) { return containsWord(m.genres, QStringLiteral("Animation")); });
    for (const QString &c : kMovieCountries)
        keep(c, [c](const CatalogueMovie &m) { return m.country == c; });
    // Films whose audio was cleared are left out along with the AAC ones, so only the entries of
    // kRichAudio remain.
    keep(QStringLiteral("custom-audio"),
        [](const CatalogueMovie &m) { return !m.audio.isEmpty() && !m.audio.contains(QLatin1String("AAC")); });
    // Two lists with the shapes a client must handle: exactly one page, and nothing at all.
    m_movieCategories[QStringLiteral("indo")] = m_movieCategories.value(QStringLiteral("indo")).mid(0, 12);
    // Both changes must follow the country loop, which would store the full lists again. Clearing
    // keeps the key, so category() returns true with no ids and the word is not taken for unknown;
    // the films themselves stay in "all" and the other lists.
    m_movieCategories[QStringLiteral("philippines")].clear();
}

void Catalogue::makeSeries(quint32 seed)
{
    QRandomGenerator rng(seed ^ 0x5e41e5u);
    QSet<QString> titles;
    // Counts on across all series, so an episode id is unique in the whole catalogue and the ids
    // within a series are consecutive.
    int episodeId = 50001;
    for (int i = 0; i < 320; ++i) {
        CatalogueSeries s;
        s.id = 3001 + i;
        QString title;
        // "Tales of" has only ten places, which makes fifty titles with the suffixes 2 to 5; when
        // they are used up, the loop goes on until it draws a free title of another form.
        do {
            title = rng.bounded(2) ? QStringLiteral("%1 %2").arg(pick(rng, kAdjectives), pick(rng, kNouns))
                                   : QStringLiteral("Tales of %1").arg(pick(rng, kPlaces));
            if (i % 23 == 4)
                title = QStringLiteral("%1 - %2").arg(pick(rng, kNouns), pick(rng, kPlaces)); // a dash in the title
            if (titles.contains(title))
                title += QStringLiteral(" ") + QString::number(2 + rng.bounded(4));
        } while (titles.contains(title));
        if (const QString special = specialSeriesTitle(i); !special.isEmpty()) {
            titles.insert(title); // as for movies: later draws stay the same
            title = special;
        }
        titles.insert(title);
        s.title = title;
        const int yearRoll = rng.bounded(100);
        s.year = QString::number(yearRoll < 20 ? 2025 : 2014 + rng.bounded(11));
        // mid(0, 8) leaves out "Variety", which is set after the draw at positions 1, 7, 13 and so
        // on. The country list also has six entries, so those series are all "english".
        QStringList genres = pickDistinct(rng, kSeriesGenres.mid(0, 8), 1 + rng.bounded(2));
        if (i % 6 == 1)
            genres = { QStringLiteral("Variety"), QStringLiteral("Comedy") };
        s.genres = genres.join(QStringLiteral(", "));
        s.country = kSeriesCountries.at(i % kSeriesCountries.size());
        s.language = s.country;
        const int season = rng.bounded(100);
        // About a quarter get 0, a quarter 99 and the rest 1 to 5. The value 99 is a marker that
        // the "ongoing" list selects and "new_season" leaves out.
        s.seasonNumber = season < 25 ? 0 : season < 50 ? 99 : 1 + rng.bounded(5);
        // The draw has to stay on the left: with the operands swapped, || would skip it for season
        // 99 and shift everything drawn afterwards.
        s.newEpisodes = rng.bounded(100) < 40 || s.seasonNumber == 99;
        s.quality = pick(rng, kQualities);
        s.translate = rng.bounded(3) ? QStringLiteral("Myanmar Subtitle") : QStringLiteral("Myanmar Dubbed");
        s.download = rng.bounded(4) ? QStringLiteral("Download Available") : QString();
        s.review = reviewFor(rng, title, genres, i % 2 == 0);
        s.knownToMovieDatabase = i % 11 != 5;
        const int episodes = 6 + rng.bounded(11);
        for (int e = 1; e <= episodes; ++e) {
            CatalogueEpisode ep;
            ep.id = episodeId++;
            ep.seriesId = s.id;
            ep.name = (e % 5 == 0) ? QStringLiteral("Episode %1 - %2").arg(e).arg(pick(rng, kNouns))
                                   : QStringLiteral("Episode %1").arg(e);
            ep.filesize = sizeText(rng, false);
            ep.views = 50 + rng.bounded(90000);
            ep.downloads = rng.bounded(9000);
            // The append order is the episode number, because downloadName() counts the place in
            // this list.
            s.episodeIds << ep.id;
            m_episodeIndex.insert(ep.id, m_episodes.size());
            m_episodes << ep;
        }
        QSet<int> cast;
        // Five different people per series, with the same extra weight on the first twelve as for
        // films.
        while (cast.size() < 5)
            cast.insert(
                m_actors.at(rng.bounded(100) < 40 ? rng.bounded(12) : rng.bounded(static_cast<int>(m_actors.size())))
                    .id);
        s.cast = QList<int>(cast.cbegin(), cast.cend());
        std::sort(s.cast.begin(), s.cast.end());
        m_seriesIndex.insert(s.id, m_series.size());
        m_series << s;
    }

    const auto keep
        = [&](const QString &word, auto predicate) { keepWhere(m_seriesCategories, word, m_series, predicate); };
    keep(QStringLiteral("all"), [](const CatalogueSeries &) { return true; });
    keep(QStringLiteral("new_episodes"), [](const CatalogueSeries &s) { return s.newEpisodes; });
    keep(QStringLiteral("ongoing"), [](const CatalogueSeries &s) { return s.seasonNumber == 99; });
    keep(QStringLiteral("new_season"),
        [](const CatalogueSeries &s) { return s.seasonNumber >= 2 && s.seasonNumber != 99; });
    // Pairs the path word with the stored country, since "chinese" has to find "china". Japan has
    // no pair, so category() answers false for it, though its series are still in "all".
    const QList<QPair<QString, QString>> countries = { { QStringLiteral("korea"), QStringLiteral("korea") },
        { QStringLiteral("english"), QStringLiteral("english") },
        { QStringLiteral("chinese"), QStringLiteral("china") }, { QStringLiteral("india"), QStringLiteral("india") },
        { QStringLiteral("thai"), QStringLiteral("thai") } };
    for (const auto &[word, country] : countries)
        keep(word, [country](const CatalogueSeries &s) { return s.country == country; });
    // These lower-case words match the stored "Drama" or "Comedy" because containsWord() ignores
    // case.
    for (const QString &g :
        { QStringLiteral("drama"), QStringLiteral("comedy"), QStringLiteral("action"), QStringLiteral("crime"),
            QStringLiteral("horror"), QStringLiteral("fantasy"), QStringLiteral("anime"), QStringLiteral("variety") })
        keep(g, [g](const CatalogueSeries &s) { return containsWord(s.genres, g); });
}

void Catalogue::makeFootball(quint32 seed)
{
    QRandomGenerator rng(seed ^ 0xf007u);
    // League names chosen so that every league-icon rule of the client is hit at least once.
    const QStringList leagues = { QStringLiteral("UEFA Champions League"), QStringLiteral("UEFA Europa League"),
        QStringLiteral("Premier League"), QStringLiteral("Serie A"), QStringLiteral("La Liga"),
        QStringLiteral("Ligue 1"), QStringLiteral("FIFA World Cup Qualifiers"),
        QStringLiteral("UEFA Conference League"), QStringLiteral("UEFA Euro 2024"), QStringLiteral("Bundesliga"),
        QStringLiteral("Copa America"), QStringLiteral("MLS"), QStringLiteral("UEFA Europa Conference League") };
    const QStringList teams = { QStringLiteral("Northbridge FC"), QStringLiteral("Riverside United"),
        QStringLiteral("Atletico Solano"), QStringLiteral("Real Vireo"), QStringLiteral("Sporting Leone"),
        QStringLiteral("Dynamo Kessel"), QStringLiteral("Olympique Marais"), QStringLiteral("Inter Corvo"),
        QStringLiteral("Yangon Stars"), QStringLiteral("Harbor City"), QStringLiteral("Union Tallis"),
        QStringLiteral("Racing Aurora"), QStringLiteral("Fortuna Brenn"), QStringLiteral("Club Mirador") };
    // Dates are counted from the current day, so on another day the same seed gives the same
    // teams, times and scores but other dates.
    const QDate today = QDate::currentDate();
    const auto twoTeams = [&](QString &a, QString &b) {
        a = pick(rng, teams);
        do
            b = pick(rng, teams);
        while (b == a);
    };
    // Steps of 5 through 13 leagues visit each league once before any repeats, since 5 and 13
    // share no factor: the indexes run 0, 5, 10, 2, 7 and so on. The last three fixtures repeat
    // leagues 0, 5 and 10.
    for (int i = 0; i < 16; ++i) {
        FootballFixture f;
        f.id = 801 + i;
        twoTeams(f.home, f.away);
        // Service order: leagues interleave (A, B, A) so the client's grouping is exercised.
        f.league = leagues.at((i * 5) % leagues.size());
        // Finished (yesterday), live (today) and upcoming matches, and every date form the
        // cards must cope with.
        const QDate day = today.addDays(i / 5 - 1);
        // Integer division sets the day: positions 0 to 4 are yesterday, 5 to 9 today, 10 to 14
        // tomorrow and 15 the day after. The branches below then replace the text at single
        // positions.
        f.date = day.toString(QStringLiteral("dd-MM-yyyy"));
        if (i == 6)
            f.date = day.toString(QStringLiteral("yyyy-MM-dd")); // year first
        else if (i == 11)
            f.date = day.toString(QStringLiteral("dd/MM/yyyy"));
        else if (i == 12)
            f.date = QStringLiteral("31-02-2025"); // no such day
        else if (i == 13)
            f.date = QStringLiteral("31-13-2025"); // no such month
        f.time = QStringLiteral("%1:%2")
                     .arg(12 + rng.bounded(11), 2, 10, QLatin1Char('0'))
                     .arg(rng.bounded(4) * 15, 2, 10, QLatin1Char('0'));
        // Positions 3, 7, 11 and 15 have no server, which puts one such match on each of the four
        // days. The others have one to three: position 5 gives 1 + 2 = 3.
        f.links = (i % 4 == 3) ? 0 : 1 + (i % 3);
        m_fixtures << f;
    }
    // Both lists draw from the same generator, so the order of the two calls below decides which
    // draws each gets. Twenty-six entries in steps of 7 cover each of the 13 leagues twice, and
    // firstId shifts the start: 9101 % 13 = 1 begins with the second league.
    const auto recordings = [&](int firstId, QList<FootballRecording> &out) {
        for (int i = 0; i < 26; ++i) {
            FootballRecording r;
            r.id = firstId + i;
            twoTeams(r.home, r.away);
            r.league = leagues.at((i * 7 + firstId) % leagues.size());
            r.date = today.addDays(-rng.bounded(60)).toString(QStringLiteral("dd-MM-yyyy"));
            if (i == 9)
                r.date = QStringLiteral("2025/01/01"); // not the service's usual form: sorts last
            else if (i == 15)
                r.date = QStringLiteral("31-02-2025"); // no such day: sorts last
            else if (i == 21)
                r.date = today.addDays(-3).toString(QStringLiteral("yyyy-MM-dd"));
            r.time = QStringLiteral("%1:00").arg(14 + rng.bounded(8));
            r.homeScore = QString::number(rng.bounded(5));
            r.awayScore = QString::number(rng.bounded(4));
            // Puts one recording of each unusual kind at a fixed id: 9105, 9113 and 9120 among the
            // replays, 9205, 9213 and 9220 among the highlights.
            r.stream = i == 4 ? FootballRecording::Stream::Missing
                : i == 12     ? FootballRecording::Stream::Empty
                : i == 19     ? FootballRecording::Stream::Null
                              : FootballRecording::Stream::Present;
            out << r;
        }
    };
    recordings(9101, m_replays);
    recordings(9201, m_highlights);
}

void Catalogue::makeChannels()
{
    struct Seed
    {
        const char *name;
        const char *categories; // nullptr: null
        int premium;
        const char *type;
    };
    // Categories cover every section of the TV screen, including words that must not match
    // ("sport") and names that match on their own ("Fight Night", "Golf", "Tennis").
    static const Seed seeds[] = {
        { "Zentri Sports 1", "sports,events", 1, "hls" }, { "Zentri Sports 2", "sports", 1, "hls" },
        { "MRTV Entertainment", "myanmar,entertainment", 0, "hls" }, { "Mandalay Music", "music,myanmar", 0, "hls" },
        { "Fight Night Live", "events", 1, "hls" }, { "Combat Arena", "fight", 1, "hls" },
        { "Green Golf Channel", nullptr, 0, "hls" }, { "Open Court Tennis", "sport", 0, "hls" },
        { "Cinema Plus", "entertainments", 0, "hls" }, { "Yangon News", "myanmar, news", 0, nullptr },
        { "Kids Corner", "kids", 0, "hls" }, { "Derby Day Special", "Events,Sports", 1, "hls" },
        { "Pop Hits TV", "music", 0, "hls" }, { "Fairway Golf", "golf", 0, "hls" },
        { "Grand Slam TV", "tennis,sports", 1, "hls" }, { "Zentri Trailers", "entertainment", 0, "youtube" },
        { "Documentary One", "", 0, "hls" }, { "Ring Masters", "fight,sports", 1, "hls" },
        { "Trailer Vault", "entertainment", 0, "youtube" }, // its video id is not a valid one
    };
    // Ids follow the table order, 601 to 619, and the referer depends on the id (603, 606, 609 and
    // so on have one). A new channel therefore belongs at the end of the table; elsewhere it would
    // renumber those after it.
    int id = 601;
    for (const Seed &s : seeds) {
        TvChannelEntry c;
        c.id = id++;
        c.name = QString::fromUtf8(s.name);
        // Tests the pointer and not the text: "Documentary One" gets an empty string, "Green Golf
        // Channel" a null.
        c.categories = s.categories ? QJsonValue(QString::fromUtf8(s.categories)) : QJsonValue(QJsonValue::Null);
        c.premium = s.premium;
        c.type = s.type ? QString::fromLatin1(s.type) : QString();
        c.referer
            = (c.id % 3 == 0) ? QJsonValue(QStringLiteral("https://zentri.example/")) : QJsonValue(QJsonValue::Null);
        m_channels << c;
    }
}
