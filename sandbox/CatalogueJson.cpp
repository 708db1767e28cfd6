/*
 * Turns catalogue records into the JSON the service answers with. Builders for a single movie,
 * series or episode make one object. The list builders look ids up and collect those objects, and
 * the page builders first cut out one page of ids and then wrap the result in paging members. A
 * kind argument picks the movie or the series branch. The service origin is passed down through
 * each step, because image and stream addresses are built from it.
 */
#include "Catalogue.h"
#include "FieldCipher.h"

#include <QUrl>

// The catalogue's records as the service writes them.

QJsonObject Catalogue::movieJson(const CatalogueMovie &m, const Origins &o) const
{
    // Missing data takes two forms here. language, recommand, review, audio and hq_name are left
    // out when empty, while imdb and oscar_reason keep their key and carry null.
    QJsonObject j;
    j.insert(QStringLiteral("id"), m.id);
    j.insert(QStringLiteral("movietitle"), m.title);
    j.insert(QStringLiteral("movieyear"), m.year);
    j.insert(QStringLiteral("image"), QStringLiteral("%1/images/poster/movie-%2.png").arg(o.service).arg(m.id));
    if (!m.language.isEmpty())
        j.insert(QStringLiteral("language"), m.language);
    j.insert(QStringLiteral("imdb"), m.imdb.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(m.imdb));
    if (!m.recommand.isEmpty())
        j.insert(QStringLiteral("recommand"), m.recommand);
    j.insert(QStringLiteral("moviegenres"), m.genres);
    j.insert(QStringLiteral("quality"), m.quality);
    if (!m.review.isEmpty())
        j.insert(QStringLiteral("review"), m.review);
    // A negative count means there is none to report and drops the key. Zero is a real count and
    // is written as 0.
    if (m.views >= 0)
        j.insert(QStringLiteral("viewcount"), m.views);
    if (m.downloads >= 0)
        j.insert(QStringLiteral("downloadcount"), m.downloads);
    j.insert(QStringLiteral("filesize"), m.filesize);
    if (!m.audio.isEmpty())
        j.insert(QStringLiteral("audio"), m.audio);
    j.insert(QStringLiteral("oscar_reason"),
        m.oscarReason.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(m.oscarReason));
    // Only an undefined value drops the key. A JSON null is still written as null.
    if (!m.availableHq.isUndefined())
        j.insert(QStringLiteral("available_hq"), m.availableHq);
    if (!m.hqName.isEmpty())
        j.insert(QStringLiteral("hq_name"), m.hqName);
    return j;
}

// The cipher pointer also selects the level of detail. Null gives the summary used in lists and
// collections, and a cipher adds the episodes array with enciphered stream addresses.
QJsonObject Catalogue::seriesJson(const CatalogueSeries &s, const Origins &o, const FieldCipher *playlist) const
{
    QJsonObject j;
    j.insert(QStringLiteral("id"), s.id);
    j.insert(QStringLiteral("seriestitle"), s.title);
    j.insert(QStringLiteral("seriesyear"), s.year);
    j.insert(QStringLiteral("image"), QStringLiteral("%1/images/poster/series-%2.png").arg(o.service).arg(s.id));
    j.insert(QStringLiteral("seasonnumber"), s.seasonNumber);
    j.insert(QStringLiteral("seriesgenres"), s.genres);
    // Unlike in movieJson, these text members are written even when empty. Only download turns
    // into null.
    j.insert(QStringLiteral("review"), s.review);
    j.insert(QStringLiteral("language"), s.language);
    j.insert(QStringLiteral("quality"), s.quality);
    j.insert(QStringLiteral("translate"), s.translate);
    j.insert(QStringLiteral("download"), s.download.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(s.download));
    // Taken from the id list, so a summary carries the count too: three ids give 3 with or without
    // the episodes array.
    j.insert(QStringLiteral("episodenumber"), s.episodeIds.size());
    if (playlist) {
        QJsonArray episodes;
        for (const int id : s.episodeIds)
            episodes.append(episodeJson(*episode(id), o, *playlist));
        j.insert(QStringLiteral("episodes"), episodes);
    }
    return j;
}

// The stream member differs on each call, because encipher draws a new IV. Two answers for the
// same episode are therefore not equal as text.
QJsonObject Catalogue::episodeJson(const CatalogueEpisode &e, const Origins &o, const FieldCipher &playlist) const
{
    QJsonObject j;
    j.insert(QStringLiteral("id"), e.id);
    j.insert(QStringLiteral("serie_id"), e.seriesId);
    j.insert(QStringLiteral("episodename"), e.name);
    j.insert(QStringLiteral("viewcount"), e.views);
    j.insert(QStringLiteral("filesize"), e.filesize);
    j.insert(QStringLiteral("downloadcount"), e.downloads);
    // Playlists travel in the URL-safe, unpadded, signed form the client must also accept.
    j.insert(QStringLiteral("stream"),
        playlist.encipher(QStringLiteral("%1/media/hls/index.m3u8?episode=%2").arg(o.service).arg(e.id),
            FieldCipher::Form::UrlSafeSigned));
    return j;
}

QJsonArray Catalogue::moviesJson(const QList<int> &ids, const Origins &o) const
{
    QJsonArray a;
    // Order and duplicates are kept and unknown ids are skipped. If 9 is unknown, the ids 1390, 9,
    // 1390 give two entries, so the array can be shorter than the list.
    for (const int id : ids)
        if (const CatalogueMovie *m = movie(id))
            a.append(movieJson(*m, o));
    return a;
}

QJsonArray Catalogue::seriesListJson(const QList<int> &ids, const Origins &o) const
{
    QJsonArray a;
    // Unknown ids are skipped here as well. The null cipher keeps the episodes out of the list.
    for (const int id : ids)
        if (const CatalogueSeries *s = seriesById(id))
            a.append(seriesJson(*s, o, nullptr));
    return a;
}

namespace {

// The paged envelope around one page's titles; `page` is already at least 1.
QJsonObject pageEnvelope(qsizetype total, int page, int pageSize, const QJsonArray &data)
{
    // total counts ids, not the entries in data, so it also includes ids that the list builders
    // skip for lack of a record.
    return QJsonObject { { QStringLiteral("current_page"), page }, { QStringLiteral("data"), data },
        { QStringLiteral("last_page"), lastPage(total, pageSize) }, { QStringLiteral("per_page"), pageSize },
        { QStringLiteral("total"), total } };
}

} // namespace

QJsonObject Catalogue::moviePage(const QList<int> &ids, int page, const Origins &o, int pageSize) const
{
    // Page 0 and negative pages become 1 before both the slice and the envelope use the number, so
    // the two agree. A page past the end is not lowered, and current_page repeats it.
    page = std::max(page, 1);
    // Only the ids of the slice are looked up, while the total comes from the full list: 45 ids
    // report a total of 45 on each page.
    return pageEnvelope(ids.size(), page, pageSize, moviesJson(pageSlice(ids, page, pageSize), o));
}

QJsonObject Catalogue::seriesPage(const QList<int> &ids, int page, const Origins &o, int pageSize) const
{
    page = std::max(page, 1);
    return pageEnvelope(ids.size(), page, pageSize, seriesListJson(pageSlice(ids, page, pageSize), o));
}

QJsonObject Catalogue::page(TitleKind kind, const QList<int> &ids, int page, const Origins &o) const
{
    // No page size is passed, so the default from the declaration of moviePage or seriesPage
    // applies.
    return kind == TitleKind::Movie ? moviePage(ids, page, o) : seriesPage(ids, page, o);
}

QJsonArray Catalogue::list(TitleKind kind, const QList<int> &ids, const Origins &o) const
{
    // The unpaged counterpart of page: the whole id list is converted and no envelope is added.
    return kind == TitleKind::Movie ? moviesJson(ids, o) : seriesListJson(ids, o);
}

QJsonArray Catalogue::tutorialsJson(const Origins &o) const
{
    static const char *titles[]
        = { "How to download movies", "Watching on VLC", "Choosing HQ servers", "Requesting a movie" };
    QJsonArray a;
    // The bound must equal the number of titles. Ids, banner names and link numbers are one-based,
    // so i = 0 gives id 1, banner/1.png and tutorial/1. The entry appended after the loop
    // continues with 5.
    for (int i = 0; i < 4; ++i) {
        a.append(QJsonObject { { QStringLiteral("id"), i + 1 },
            { QStringLiteral("images"), QStringLiteral("%1/images/banner/%2.png").arg(o.service).arg(i + 1) },
            { QStringLiteral("title"), QString::fromLatin1(titles[i]) },
            { QStringLiteral("link"), QStringLiteral("%1/pages/tutorial/%2").arg(o.service).arg(i + 1) } });
    }
    // A link that is not a web page: the client must not hand it to the browser.
    a.append(QJsonObject { { QStringLiteral("id"), 5 },
        { QStringLiteral("images"), QStringLiteral("%1/images/banner/5.png").arg(o.service) },
        { QStringLiteral("title"), QStringLiteral("Join us on the app") },
        { QStringLiteral("link"), QStringLiteral("zentri://channel/announcements") } });
    return a;
}

QJsonArray Catalogue::editorCollectionsJson(const Origins &o) const
{
    struct Entry
    {
        int movieId; // 0: none
        int seriesId;
    };
    // The third collection holds each combination: { 1250, 0 } is a movie alone, { 0, 3090 } a
    // series alone, { 1222, 3081 } both and { 0, 0 } neither. The last collection has only items
    // with neither.
    const QList<QPair<QString, QList<Entry>>> collections = {
        { QStringLiteral("Weekend Blockbusters"),
            { { 1390, 0 }, { 1377, 0 }, { 1360, 0 }, { 1342, 0 }, { 1318, 0 }, { 1301, 0 } } },
        { QStringLiteral("Binge-worthy Series"), { { 0, 3160 }, { 0, 3151 }, { 0, 3140 }, { 0, 3122 }, { 0, 3107 } } },
        { QStringLiteral("Editor's Mix"),
            { { 1250, 0 }, { 0, 3090 }, { 1222, 3081 }, { 0, 0 }, { 1201, 0 }, { 0, 3055 } } },
        { QStringLiteral("Coming Soon"), { { 0, 0 }, { 0, 0 } } },
    };
    QJsonArray out;
    // Runs on across the collections and is not reset, so item ids are unique in the whole answer.
    // The first collection takes 1 to 6 and the second starts at 7.
    int itemId = 1;
    for (qsizetype c = 0; c < collections.size(); ++c) {
        // The one-based position serves as the collection's id and as editor_id in its items,
        // which ties each item to its parent.
        const int editorId = static_cast<int>(c) + 1;
        QJsonArray tv;
        for (const Entry &e : collections.at(c).second) {
            QJsonObject item { { QStringLiteral("id"), itemId++ }, { QStringLiteral("editor_id"), editorId } };
            // A zero id skips the lookup, and an id without a record ends up the same way, as a
            // null pointer. The item is still written, with null in the matching members, so item
            // ids do not shift when a title is absent from the catalogue.
            const CatalogueMovie *m = e.movieId ? movie(e.movieId) : nullptr;
            const CatalogueSeries *s = e.seriesId ? seriesById(e.seriesId) : nullptr;
            item.insert(QStringLiteral("movies_id"), m ? QJsonValue(m->id) : QJsonValue(QJsonValue::Null));
            item.insert(QStringLiteral("series_id"), s ? QJsonValue(s->id) : QJsonValue(QJsonValue::Null));
            item.insert(QStringLiteral("movies"), m ? QJsonValue(movieJson(*m, o)) : QJsonValue(QJsonValue::Null));
            item.insert(
                QStringLiteral("series"), s ? QJsonValue(seriesJson(*s, o, nullptr)) : QJsonValue(QJsonValue::Null));
            tv.append(item);
        }
        out.append(QJsonObject { { QStringLiteral("id"), editorId },
            { QStringLiteral("title"), collections.at(c).first }, { QStringLiteral("tv"), tv } });
    }
    return out;
}
