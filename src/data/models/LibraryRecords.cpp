#include "data/models/LibraryRecords.h"

#include "util/JsonReader.h"

HistoryItem HistoryItem::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "HistoryItem");
    HistoryItem h;
    h.title = f.textForm("title").value_or(QStringLiteral("Unknown"));
    h.type = f.textForm("type").value_or(QString());
    h.quality = f.textForm("quality");
    h.contentQuality = f.textForm("content_quality");
    h.image = f.textForm("image");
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
    p.currentPage = f.optionalInt("current_page").value_or(1);
    p.lastPage = f.optionalInt("last_page").value_or(1);
    p.total = f.optionalInt("total").value_or(0);
    return p;
}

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

MysteryBoxItem MysteryBoxItem::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "MysteryBoxItem");
    MysteryBoxItem item;
    const QJsonValue success = json.value(QLatin1String("success"));
    if (success.isBool())
        item.success = success.toBool();
    item.id = f.lenientInt("id");
    item.name = f.textForm("name");
    if (!item.name)
        item.name = f.textForm("prize");
    item.image = f.textForm("image");
    item.message = f.textForm("message");
    item.raw = json;
    return item;
}

MysteryBoxHistoryResponse MysteryBoxHistoryResponse::fromJson(const QJsonObject &json)
{
    MysteryBoxHistoryResponse r;
    const QJsonValue success = json.value(QLatin1String("success"));
    if (success.isBool())
        r.success = success.toBool();
    for (const auto key : { QLatin1String("data"), QLatin1String("history"), QLatin1String("items") }) {
        const QJsonValue list = json.value(key);
        if (!list.isArray())
            continue;
        for (const QJsonValue &element : list.toArray()) {
            if (element.isObject())
                r.items.append(MysteryBoxItem::fromJson(element.toObject()));
        }
        break;
    }
    r.raw = json;
    return r;
}
