/*
 * Maps the title records between JSON and value structs: movies, series, episodes, pages, links,
 * editor's collections and banners. Required members go through the required accessors, and
 * optional ones stay std::optional so that absence remains visible. Larger records are built from
 * smaller ones: a series holds episodes, a page holds movies or series, and an actor's answer
 * holds two pages. Enciphered texts pass through unchanged in both directions.
 */
#include "data/models/TitleRecords.h"

#include "util/JsonReader.h"

Movie Movie::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "Movie");
    Movie m;
    // Id, title, year and image are the members a movie cannot do without; the rest may be absent
    // without failing the read.
    m.id = f.requiredInt("id");
    m.movietitle = f.requiredText("movietitle");
    m.movieyear = f.requiredText("movieyear");
    m.image = f.requiredText("image");
    m.language = f.optionalText("language");
    m.imdb = f.optionalText("imdb");
    m.recommand = f.optionalText("recommand");
    m.moviegenres = f.optionalText("moviegenres");
    m.quality = f.optionalText("quality");
    m.review = f.optionalText("review");
    // Optional rather than defaulted to 0, so a count that was not sent can be told apart from a
    // real zero.
    m.viewcount = f.optionalInt("viewcount");
    m.downloadcount = f.optionalInt("downloadcount");
    m.filesize = f.optionalText("filesize");
    m.audio = f.optionalText("audio");
    m.oscarReason = f.optionalText("oscar_reason");
    // The member is a plain bool, so a reader of the record cannot tell a missing flag from a
    // false one.
    m.availableHq = f.lenientFlag("available_hq");
    m.hqName = f.optionalText("hq_name");
    return m;
}

QJsonObject Movie::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("movietitle", movietitle)
        .put("movieyear", movieyear)
        .put("image", image)
        .put("language", language)
        .put("imdb", imdb)
        .put("recommand", recommand)
        .put("moviegenres", moviegenres)
        .put("quality", quality)
        .put("review", review)
        .put("viewcount", viewcount)
        .put("downloadcount", downloadcount)
        .put("filesize", filesize)
        .put("audio", audio)
        .put("oscar_reason", oscarReason)
        .put("available_hq", availableHq)
        .put("hq_name", hqName)
        .build();
}

Episode Episode::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "Episode");
    Episode e;
    e.id = f.requiredInt("id");
    e.serieId = f.optionalInt("serie_id");
    e.episodename = f.requiredText("episodename");
    e.viewcount = f.optionalInt("viewcount");
    e.filesize = f.optionalText("filesize");
    e.downloadcount = f.optionalInt("downloadcount");
    // Copied still enciphered; whoever plays the episode has to decipher it first.
    e.stream = f.optionalText("stream");
    return e;
}

QJsonObject Episode::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("serie_id", serieId)
        .put("episodename", episodename)
        .put("viewcount", viewcount)
        .put("filesize", filesize)
        .put("downloadcount", downloadcount)
        .put("stream", stream)
        .build();
}

Series Series::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "Series");
    Series s;
    s.id = f.requiredInt("id");
    s.seriestitle = f.requiredText("seriestitle");
    s.seriesyear = f.requiredText("seriesyear");
    s.image = f.requiredText("image");
    s.seasonnumber = f.optionalInt("seasonnumber");
    s.seriesgenres = f.optionalText("seriesgenres");
    s.review = f.optionalText("review");
    s.language = f.optionalText("language");
    s.quality = f.optionalText("quality");
    s.translate = f.optionalText("translate");
    s.download = f.optionalText("download");
    s.episodenumber = f.optionalInt("episodenumber");
    // Optional around the whole list: a series sent without its episodes differs from one sent
    // with an empty list, so test the optional before using the list.
    s.episodes = f.optionalList<Episode>("episodes");
    return s;
}

QJsonObject Series::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("seriestitle", seriestitle)
        .put("seriesyear", seriesyear)
        .put("image", image)
        .put("seasonnumber", seasonnumber)
        .put("seriesgenres", seriesgenres)
        .put("review", review)
        .put("language", language)
        .put("quality", quality)
        .put("translate", translate)
        .put("download", download)
        .put("episodenumber", episodenumber)
        .put("episodes", episodes)
        .build();
}

// The body lives in this source file rather than in the header, so it exists only for the item
// types instantiated below.
template <typename Item> PageEnvelope<Item> PageEnvelope<Item>::fromJson(const QJsonObject &json)
{
    // The label has just two choices: an item type other than Movie is reported as
    // "SeriesResponse". Extend this when adding a third kind of page.
    const JsonFields f(json, std::is_same_v<Item, Movie> ? "MovieResponse" : "SeriesResponse");
    PageEnvelope page;
    // The page numbers are taken as sent, without a range check. hasMorePages() compares them:
    // page 2 of 3 gives true, page 3 of 3 gives false.
    page.currentPage = f.requiredInt("current_page");
    page.data = f.requiredList<Item>("data");
    page.lastPage = f.requiredInt("last_page");
    page.total = f.requiredInt("total");
    return page;
}

template <typename Item> QJsonObject PageEnvelope<Item>::toJson() const
{
    return JsonBuilder()
        .put("current_page", currentPage)
        .put("data", data)
        .put("last_page", lastPage)
        .put("total", total)
        .build();
}

// These instantiations emit the members for other source files to link against. They must come
// after the template definitions above, and a new item type needs a line of its own, or its uses
// elsewhere fail to link.
template struct PageEnvelope<Movie>;
template struct PageEnvelope<Series>;

MovieLinkResponse MovieLinkResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "MovieLinkResponse");
    MovieLinkResponse r;
    // Only success is required, and it is not checked against the servers: it can be true while
    // every link is absent. Callers must therefore test each server before offering it.
    r.success = f.requiredBool("success");
    r.vstream = f.optionalText("vstream");
    r.vbackup = f.optionalText("vbackup");
    r.freemium = f.optionalText("freemium");
    r.downloadLink = f.optionalText("download_link");
    r.hqServer1 = f.optionalText("hq_server1");
    r.hqServer2 = f.optionalText("hq_server2");
    r.hqServer3 = f.optionalText("hq_server3");
    return r;
}

QJsonObject MovieLinkResponse::toJson() const
{
    return JsonBuilder()
        .put("success", success)
        .put("vstream", vstream)
        .put("vbackup", vbackup)
        .put("freemium", freemium)
        .put("download_link", downloadLink)
        .put("hq_server1", hqServer1)
        .put("hq_server2", hqServer2)
        .put("hq_server3", hqServer3)
        .build();
}

MovieDownloadLinkResponse MovieDownloadLinkResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "MovieDownloadLinkResponse");
    MovieDownloadLinkResponse r;
    // More forgiving than the success of MovieLinkResponse, which must be present. An answer
    // holding only a message still reads here and counts as unsuccessful.
    r.success = f.optionalBool("success").value_or(false);
    r.vdownload2 = f.optionalText("vdownload2");
    r.hqServer1 = f.optionalText("hq_server1");
    r.message = f.optionalText("message");
    return r;
}

QJsonObject MovieDownloadLinkResponse::toJson() const
{
    return JsonBuilder()
        .put("success", success)
        .put("vdownload2", vdownload2)
        .put("hq_server1", hqServer1)
        .put("message", message)
        .build();
}

ResumeResponse ResumeResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "ResumeResponse");
    // Here message is read as an integer, unlike the text of the same key in SimpleResponse, so
    // the two records cannot stand in for each other.
    return { f.requiredBool("success"), f.requiredInt("message") };
}

QJsonObject ResumeResponse::toJson() const
{
    return JsonBuilder().put("success", success).put("message", message).build();
}

SimpleResponse SimpleResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "SimpleResponse");
    return { f.requiredBool("success"), f.requiredText("message") };
}

QJsonObject SimpleResponse::toJson() const
{
    return JsonBuilder().put("success", success).put("message", message).build();
}

EditorItem EditorItem::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "EditorItem");
    EditorItem e;
    e.id = f.requiredInt("id");
    e.editorId = f.requiredInt("editor_id");
    // The ids and the embedded records are read independently and not compared. An item may carry
    // an id without its record, both kinds, or neither, so test the optional that is actually
    // used.
    e.moviesId = f.optionalInt("movies_id");
    e.seriesId = f.optionalInt("series_id");
    e.movies = f.optionalObject<Movie>("movies");
    e.series = f.optionalObject<Series>("series");
    return e;
}

QJsonObject EditorItem::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("editor_id", editorId)
        .put("movies_id", moviesId)
        .put("series_id", seriesId)
        .put("movies", movies)
        .put("series", series)
        .build();
}

EditorCollection EditorCollection::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "EditorCollection");
    // Filled by position in the header's order: id, title, tv. The collection's items are read
    // through EditorItem, whose own required members apply to them.
    return { f.requiredInt("id"), f.requiredText("title"), f.requiredList<EditorItem>("tv") };
}

QJsonObject EditorCollection::toJson() const
{
    return JsonBuilder().put("id", id).put("title", title).put("tv", tv).build();
}

TutorialBanner TutorialBanner::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "TutorialBanner");
    // Images, title and link are all texts filled by position, so a changed order here or in the
    // header would compile and silently mix them up.
    return { f.requiredInt("id"), f.requiredText("images"), f.requiredText("title"), f.requiredText("link") };
}

QJsonObject TutorialBanner::toJson() const
{
    return JsonBuilder().put("id", id).put("images", images).put("title", title).put("link", link).build();
}

ActorMediaResponse ActorMediaResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "ActorMediaResponse");
    // Both pages are required, so an answer with only one of them fails as a whole. Each keeps its
    // own paging: with movies at page 1 of 4 and series at 1 of 1, only the movies have more to
    // load.
    return { f.requiredObject<MovieResponse>("movies"), f.requiredObject<SeriesResponse>("series") };
}

QJsonObject ActorMediaResponse::toJson() const
{
    return JsonBuilder().put("movies", movies).put("series", series).build();
}
