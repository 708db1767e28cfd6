/*
 * Converts football matches, live links and recordings between JSON and value structs. Matches and
 * links have their own readers and writers. Replays and highlights share read() and write(), and
 * their small derived structs in the header supply the record name and stream key.
 */
#include "data/models/FootballRecords.h"

#include "util/JsonReader.h"

FootballMatch FootballMatch::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "FootballMatch");
    FootballMatch m;
    m.id = f.requiredInt("id");
    m.op = f.requiredText("op");
    m.op2 = f.requiredText("op2");
    m.flag = f.requiredText("flag");
    m.flag2 = f.requiredText("flag2");
    m.date = f.requiredText("date");
    m.time = f.requiredText("time");
    m.league = f.requiredText("league");
    return m;
}

QJsonObject FootballMatch::toJson() const
{
    return JsonBuilder()
        .put("id", id)
        .put("op", op)
        .put("op2", op2)
        .put("flag", flag)
        .put("flag2", flag2)
        .put("date", date)
        .put("time", time)
        .put("league", league)
        .build();
}

FootballLiveLink FootballLiveLink::fromJson(const QJsonObject &json)
{
    const JsonFields f(json, "FootballLiveLink");
    // Quality and link are both texts and are filled by position, so swapping the two reads would
    // still compile but exchange their values.
    return { f.requiredText("quality"), f.requiredText("link"), f.requiredBool("success") };
}

QJsonObject FootballLiveLink::toJson() const
{
    return JsonBuilder().put("quality", quality).put("link", link).put("success", success).build();
}

// The record argument labels the JsonFields reader, while streamKey picks the one key that varies:
// "stream" for a replay, "hstream" for a highlight.
FootballRecording FootballRecording::read(const QJsonObject &json, const char *record, const char *streamKey)
{
    const JsonFields f(json, record);
    FootballRecording r;
    r.id = f.requiredInt("id");
    r.home = f.requiredText("home");
    r.away = f.requiredText("away");
    r.hflag = f.requiredText("hflag");
    r.aflag = f.requiredText("aflag");
    r.date = f.requiredText("date");
    r.time = f.requiredText("time");
    r.hscore = f.requiredText("hscore");
    r.ascore = f.requiredText("ascore");
    r.league = f.requiredText("league");
    // Read as optional so that a finished match without a recording still loads; hasRecording()
    // then returns false for it.
    r.stream = f.optionalText(streamKey);
    return r;
}

// Needs the same streamKey as read(): a highlight written under "stream" would lose its stream
// when read back through "hstream".
QJsonObject FootballRecording::write(const char *streamKey) const
{
    return JsonBuilder()
        .put("id", id)
        .put("home", home)
        .put("away", away)
        .put("hflag", hflag)
        .put("aflag", aflag)
        .put("date", date)
        .put("time", time)
        .put("hscore", hscore)
        .put("ascore", ascore)
        .put("league", league)
        .put(streamKey, stream)
        .build();
}
