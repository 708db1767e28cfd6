/*
 * Serves two lists of football recordings as JSON arrays, rebuilt from the catalogue on each
 * request. install() makes both handlers with one factory, which differ in the list, the name of
 * the stream key and the word put in the media address. Stream addresses are enciphered before
 * they go out, while the logo addresses stay plain.
 */
#include "ReplayApi.h"

#include "HttpHelpers.h"
#include "SandboxContext.h"

#include <QJsonArray>
#include <QUrl>

ReplayApi::ReplayApi(SandboxContext &ctx)
    : m_ctx(ctx)
{ }

void ReplayApi::install(httplib::Server &server)
{
    // The list is captured by reference, so it must live as long as the server can call the
    // handler. The key and the kind are copied, because the factory's arguments end with its call.
    const auto feed = [this](const QList<FootballRecording> &records, const QString &streamKey, const QString &kind) {
        return [this, &records, streamKey, kind](const httplib::Request &, httplib::Response &res) {
            QJsonArray a;
            // Percent-encoding keeps a team name within one path segment: a space becomes %20 and
            // a slash %2F.
            const auto logo = [&](const QString &team) {
                return QStringLiteral("%1/images/team/%2.png")
                    .arg(m_ctx.origins.replay, QString::fromLatin1(QUrl::toPercentEncoding(team)));
            };
            for (const FootballRecording &r : records) {
                QJsonObject o { { QStringLiteral("id"), r.id }, { QStringLiteral("home"), r.home },
                    { QStringLiteral("away"), r.away }, { QStringLiteral("hflag"), logo(r.home) },
                    { QStringLiteral("aflag"), logo(r.away) }, { QStringLiteral("date"), r.date },
                    { QStringLiteral("time"), r.time }, { QStringLiteral("hscore"), r.homeScore },
                    { QStringLiteral("ascore"), r.awayScore }, { QStringLiteral("league"), r.league } };
                // The stream field takes four forms: an enciphered address, an empty string, null,
                // or no key at all. For kind "replay", id 4 is even and gives
                // /media/hls/index.m3u8?replay=4, while id 5 gives /media/stream/replay-5.mp4,
                // both after the origin and before enciphering.
                switch (r.stream) {
                case FootballRecording::Stream::Present:
                    // Half the recordings are HLS playlists, half MP4 files.
                    o.insert(streamKey,
                        m_ctx.velaCipher.encipher(r.id % 2 == 0 ? QStringLiteral("%1/media/hls/index.m3u8?%2=%3")
                                                                      .arg(m_ctx.origins.replay, kind)
                                                                      .arg(r.id)
                                                                : QStringLiteral("%1/media/stream/%2-%3.mp4")
                                                                      .arg(m_ctx.origins.replay, kind)
                                                                      .arg(r.id)));
                    break;
                case FootballRecording::Stream::Empty:
                    o.insert(streamKey, QString());
                    break;
                case FootballRecording::Stream::Null:
                    o.insert(streamKey, QJsonValue(QJsonValue::Null));
                    break;
                // Nothing is inserted, so the object goes out without the key, which a client can
                // tell apart from null.
                case FootballRecording::Stream::Missing:
                    break;
                }
                a.append(o);
            }
            http::sendJson(res, a);
        };
    };
    // The spelling in both paths is part of the interface: a request has to match it exactly.
    server.Get("/api/vela/get/hightlight/all",
        feed(m_ctx.catalogue.replays(), QStringLiteral("stream"), QStringLiteral("replay")));
    server.Get("/api/vela/get/new/hightlight/all",
        feed(m_ctx.catalogue.highlights(), QStringLiteral("hstream"), QStringLiteral("highlight")));
}
