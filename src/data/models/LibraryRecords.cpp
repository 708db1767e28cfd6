/*
 * Reads and writes the records of the personal library, TV channels, movie requests and the
 * mystery box. History entries are read through tolerant accessors with fallbacks, while the other
 * records insist on their required members. The mystery box readers also check values against each
 * other or against a lower bound, and report a breach through the same JsonFields object that
 * reads the members.
 */
#include "data/models/LibraryRecords.h"

#include "util/JsonReader.h"

HistoryItem HistoryItem::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "HistoryItem");
    HistoryItem h;
    // The fallback has to be repeated here although the struct already defaults to it, because
    // this assignment overwrites the default. An entry without a title therefore still has
    // something to show.
    h.title = f.textForm("title").value_or(QStringLiteral("Unknown"));
    h.type = f.textForm("type").value_or(QString());
    h.quality = f.textForm("quality");
    h.contentQuality = f.textForm("content_quality");
    h.image = f.textForm("image");
    // An id that yields no integer leaves the optional empty instead of becoming 0, so callers
    // must check it before using it to find the title.
    h.id = f.lenientInt("id");
    h.season = f.lenientInt("season");
    h.episode = f.textForm("episode");
    h.date = f.textForm("date").value_or(QString());
    return h;
}

QJsonObject HistoryItem::toJson() const
{
    return JsonBuilder()
        .put("title", title)
        .put("type", type)
        .put("quality", quality)
        .put("content_quality", contentQuality)
        .put("image", image)
        .put("id", id)
        .put("season", season)
        .put("episode", episode)
        .put("date", date)
        .build();
}

HistoryPage HistoryPage::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "HistoryPage");
    HistoryPage p;
    p.data = f.optionalList<HistoryItem>("data").value_or(QList<HistoryItem>());
    // Both page numbers fall back to 1, so an answer without paging keys counts as a single page:
    // 1 < 1 is false and nothing further would be asked for.
    p.currentPage = f.optionalInt("current_page").value_or(1);
    p.lastPage = f.optionalInt("last_page").value_or(1);
    p.total = f.optionalInt("total").value_or(0);
    return p;
}

// Defaults are written out like received values: a page read from an empty object comes back with
// current_page 1, last_page 1 and total 0.
QJsonObject HistoryPage::toJson() const
{
    return JsonBuilder()
        .put("data", data)
        .put("current_page", currentPage)
        .put("last_page", lastPage)
        .put("total", total)
        .build();
}

TvChannel TvChannel::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "TvChannel");
    TvChannel c;
    c.id = f.requiredInt("id");
    c.channelname = f.requiredText("channelname");
    c.poster = f.requiredText("poster");
    c.categories = f.optionalText("categories");
    c.premium = f.requiredInt("premium");
    // Stored exactly as received. How to treat it depends on type, which is optional, so the
    // decision is left to the code that opens the channel.
    c.link = f.requiredText("link");
    c.referer = f.optionalText("referer");
    c.type = f.optionalText("type");
    return c;
}

QJsonObject TvChannel::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("channelname", channelname)
        .put("poster", poster)
        .put("categories", categories)
        .put("premium", premium)
        .put("link", link)
        .put("referer", referer)
        .put("type", type)
        .build();
}

MovieRequest MovieRequest::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "MovieRequest");
    MovieRequest r;
    // The only required member; a request that carries nothing but its id still reads, so code
    // that shows requests must cope with each other member being absent.
    r.id = f.requiredInt("id");
    r.username = f.optionalText("username");
    r.userid = f.optionalText("userid");
    r.email = f.optionalText("email");
    r.movieName = f.optionalText("movie_name");
    r.movieYear = f.optionalText("movie_year");
    r.movieLanguage = f.optionalText("movie_language");
    r.createdAt = f.optionalText("created_at");
    r.updatedAt = f.optionalText("updated_at");
    r.status = f.optionalText("status");
    r.reason = f.optionalText("reason");
    return r;
}

QJsonObject MovieRequest::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("username", username)
        .put("userid", userid)
        .put("email", email)
        .put("movie_name", movieName)
        .put("movie_year", movieYear)
        .put("movie_language", movieLanguage)
        .put("created_at", createdAt)
        .put("updated_at", updatedAt)
        .put("status", status)
        .put("reason", reason)
        .build();
}

MysteryBoxPrize MysteryBoxPrize::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "MysteryBoxPrize");
    MysteryBoxPrize p;
    p.id = f.requiredInt("id");
    p.name = f.requiredText("name");
    p.image = f.requiredText("image");
    p.description = f.optionalText("description");
    // Kept as text and not parsed here, so a malformed date passes this read and only shows up
    // where the text is converted.
    p.wonAt = f.requiredText("won_at");
    return p;
}

QJsonObject MysteryBoxPrize::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("name", name)
        .put("image", image)
        .put("description", description)
        .put("won_at", wonAt)
        .build();
}

MysteryBoxItem MysteryBoxItem::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "MysteryBoxItem");
    MysteryBoxItem item;
    item.success = f.requiredBool("success");
    item.message = f.requiredText("message");
    item.prize = f.optionalObject<MysteryBoxPrize>("prize");
    // Whether a prize is needed depends on success, so both must be read before this check.
    // Success true without a prize fails; success false without one is an ordinary refusal and
    // passes.
    if (item.success && !item.prize)
        f.fail("prize", QStringLiteral("is missing although success is true"));
    item.remaining = f.requiredInt("remaining");
    // Zero is valid and means no opens are left; -1 is rejected, so users of the record can rely
    // on a count of at least 0.
    if (item.remaining < 0)
        f.fail("remaining", QStringLiteral("is negative"));
    return item;
}

QJsonObject MysteryBoxItem::toJson() const
{
    return JsonBuilder()
        .put("success", success)
        .put("message", message)
        .put("prize", prize)
        .put("remaining", remaining)
        .build();
}

MysteryBoxHistoryResponse MysteryBoxHistoryResponse::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "MysteryBoxHistoryResponse");
    MysteryBoxHistoryResponse r;
    r.success = f.requiredBool("success");
    // The list keeps the order in which it arrived; nothing here sorts it by id or date.
    r.data = f.requiredList<MysteryBoxPrize>("data");
    r.remaining = f.requiredInt("remaining");
    // The same lower bound as in MysteryBoxItem, but success is not compared with data here.
    if (r.remaining < 0)
        f.fail("remaining", QStringLiteral("is negative"));
    return r;
}

QJsonObject MysteryBoxHistoryResponse::toJson() const
{
    return JsonBuilder().put("success", success).put("data", data).put("remaining", remaining).build();
}
