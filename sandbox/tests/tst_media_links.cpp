// Every enciphered member the sandbox hands out deciphers (with an independent reader) into
// a URL that the sandbox then serves, with Range.

#include "EnvelopeReader.h"
#include "SandboxProcess.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

// Collects enciphered links from the film, episode, football, replay and television answers,
// deciphers them, and then requests the start of each resulting URL to see that real media comes
// back. Gathering and fetching are separate passes joined by one list of origin and URL, so a
// failure can name where its link came from. Two smaller tests cover the file name carried in a
// download link and the refusal of envelopes with another key or missing text. The tests share one
// signed-in server process and change nothing on it that another test here reads.
class TestMediaLinks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QByteArray why;
        QVERIFY2(m_http.startSignedIn(m_sandbox, m_token, why), why.constData());
    }

    void everyEnvelopeLeadsToServedMedia()
    {
        // Links are enciphered under three different keys depending on their source; passing the
        // wrong one to take() makes deciphering fail.
        const QByteArray key = configKey("key");
        const QByteArray vela = configKey("velaKey");
        const QByteArray playlist = configKey("playlistKey");
        QList<QPair<QString, QString>> links; // where it came from, deciphered URL
        // Deciphers one member and appends it to links. A failed check leaves only this lambda:
        // the failure is recorded under the origin's name, nothing is appended, and the calling
        // loop goes on.
        const auto take = [&](const QString &from, const QJsonValue &member, const QByteArray &k) {
            QVERIFY2(member.isString(), qPrintable(from));
            const std::optional<QString> url = readEnvelope(member.toString(), k);
            QVERIFY2(url.has_value(), qPrintable(from));
            links << qMakePair(from, *url);
        };
        const QString api = m_sandbox.api();

        // Movies: normal and HQ streams, normal and HQ downloads (1011 has an HQ copy and
        // three HQ servers in this catalogue, 1006 has a slash in its title).
        for (const int id : { 1006, 1390, 1011 }) {
            const QJsonObject link = m_http
                                         .postForm(api + QStringLiteral("/get/movie/link"),
                                             { { QStringLiteral("id"), QString::number(id) } }, m_token)
                                         .json()
                                         .object();
            // The stream members are optional, so an absent one is passed over, but one that is
            // present must decipher.
            for (const char *k : { "vstream", "vbackup", "freemium" })
                if (link.contains(QLatin1String(k)))
                    take(
                        QStringLiteral("movie %1 %2").arg(id).arg(QLatin1String(k)), link.value(QLatin1String(k)), key);
            const QJsonObject hq = m_http
                                       .postForm(api + QStringLiteral("/get/movie/hq/link"),
                                           { { QStringLiteral("id"), QString::number(id) } }, m_token)
                                       .json()
                                       .object();
            // A film without an HQ copy lacks these members and adds nothing to the list.
            for (const char *k : { "hq_server1", "hq_server2", "hq_server3" })
                if (hq.contains(QLatin1String(k)))
                    take(QStringLiteral("movie %1 %2").arg(id).arg(QLatin1String(k)), hq.value(QLatin1String(k)), key);
            const QJsonObject dl = m_http
                                       .postForm(api + QStringLiteral("/get/movie/download/link"),
                                           { { QStringLiteral("id"), QString::number(id) } }, m_token)
                                       .json()
                                       .object();
            // A refused download carries no link to decipher, so success decides whether the
            // member is looked at.
            if (dl.value(QStringLiteral("success")).toBool())
                take(QStringLiteral("movie %1 download").arg(id), dl.value(QStringLiteral("vdownload2")), key);
            const QJsonObject hqdl = m_http
                                         .postForm(api + QStringLiteral("/get/movie/hq/download/link"),
                                             { { QStringLiteral("id"), QString::number(id) } }, m_token)
                                         .json()
                                         .object();
            if (hqdl.value(QStringLiteral("success")).toBool())
                take(QStringLiteral("movie %1 hq download").arg(id), hqdl.value(QStringLiteral("hq_server1")), key);
        }

        // Episodes: playlists (their own key and the URL-safe form), links and downloads.
        const QJsonArray episodes = m_http
                                        .postForm(api + QStringLiteral("/get/tv/main/episode/list"),
                                            { { QStringLiteral("id"), QStringLiteral("3010") } }, m_token)
                                        .json()
                                        .array();
        // Without an episode the requests below would be sent with id 0 and fail far from the
        // cause.
        QVERIFY(!episodes.isEmpty());
        const QJsonObject episode = episodes.first().toObject();
        // The list gives the id as a JSON number, while form fields are text.
        const QString episodeId = QString::number(episode.value(QStringLiteral("id")).toInt());
        // This link comes from the episode list itself and needs the playlist key; the links
        // requested next use the general key.
        take(QStringLiteral("episode playlist"), episode.value(QStringLiteral("stream")), playlist);
        const QJsonObject epLink = m_http
                                       .postForm(api + QStringLiteral("/get/episode/link"),
                                           { { QStringLiteral("serie_id"), QStringLiteral("3010") },
                                               { QStringLiteral("episode_id"), episodeId } },
                                           m_token)
                                       .json()
                                       .object();
        take(QStringLiteral("episode vstream"), epLink.value(QStringLiteral("vstream")), key);
        take(QStringLiteral("episode vbackup"), epLink.value(QStringLiteral("vbackup")), key);
        take(QStringLiteral("episode download"),
            m_http
                .postForm(api + QStringLiteral("/get/episode/download/link"), { { QStringLiteral("id"), episodeId } },
                    m_token)
                .json()
                .object()
                .value(QStringLiteral("vdownload2")),
            key);

        // Football: live links (and their labels), replays and highlights with the football key.
        for (const QJsonValue &m : m_http.get(api + QStringLiteral("/get/football")).json().array()) {
            // The numeric match id is turned into text because it serves both as a form field and
            // as part of the origin label.
            const QString id = QString::number(m.toObject().value(QStringLiteral("id")).toInt());
            for (const QJsonValue &l :
                m_http.postForm(api + QStringLiteral("/get/football/live"), { { QStringLiteral("id"), id } }, m_token)
                    .json()
                    .array()) {
                // The label is enciphered like the link but is not a URL, so it is checked here
                // and kept out of the list to fetch.
                QVERIFY(readEnvelope(l.toObject().value(QStringLiteral("quality")).toString(), key).has_value());
                take(QStringLiteral("live ") + id, l.toObject().value(QStringLiteral("link")), key);
            }
        }
        int withoutStream = 0;
        // The two feeds name their stream member differently, so path and member name travel as a
        // pair.
        for (const auto &[path, member] :
            { qMakePair(QStringLiteral("/api/vela/get/hightlight/all"), QStringLiteral("stream")),
                qMakePair(QStringLiteral("/api/vela/get/new/hightlight/all"), QStringLiteral("hstream")) }) {
            // Recordings come from the replay server, which has its own base address and, for the
            // streams, its own key.
            for (const QJsonValue &r : m_http.get(m_sandbox.replay() + path).json().array()) {
                const QJsonValue stream = r.toObject().value(member);
                // A missing, null or empty stream is counted instead of deciphered, since take()
                // would report it as a failure.
                if (stream.isString() && !stream.toString().isEmpty())
                    take(member + QLatin1Char(' ') + QString::number(r.toObject().value(QStringLiteral("id")).toInt()),
                        stream, vela);
                else
                    ++withoutStream;
            }
        }
        QVERIFY(withoutStream >= 2); // recordings without a stream are part of the feed

        // TV: every non-YouTube link plays; the YouTube one is a video id.
        for (const QJsonValue &c : m_http.get(api + QStringLiteral("/pro/get/tvchannel"), m_token).json().array()) {
            const QJsonObject o = c.toObject();
            if (o.value(QStringLiteral("type")).toString() == QLatin1String("youtube")) {
                const std::optional<QString> videoId = readEnvelope(o.value(QStringLiteral("link")).toString(), key);
                // A slash would mean that a URL was sent where a bare video id is expected. The id
                // is not added to links, as this server does not serve it.
                QVERIFY(videoId && !videoId->contains(QLatin1Char('/')));
                continue;
            }
            take(QStringLiteral("tv ") + o.value(QStringLiteral("channelname")).toString(),
                o.value(QStringLiteral("link")), key);
        }

        // The loops above pass silently over empty lists; this lower bound shows that they really
        // gathered links.
        QVERIFY(links.size() > 40);
        for (const auto &[from, url] : std::as_const(links)) {
            // A link to another host would make the test depend on the outside network, so it is
            // refused before being requested.
            QVERIFY2(url.startsWith(m_sandbox.service()) || url.startsWith(m_sandbox.replay()),
                qPrintable(from + QLatin1String(": ") + url));
            // Bytes 0 to 1023 inclusive are 1024 bytes, and status 206 shows that the range was
            // honoured; a server ignoring it would answer 200.
            const HttpResult r = m_http.get(url, {}, "0-1023");
            QVERIFY2(r.status == 206,
                qPrintable(from + QLatin1String(": ") + url + QLatin1String(" -> ") + QString::number(r.status)));
            // Playlists are short text and may end before byte 1023, so their content is checked
            // here and not their size.
            if (url.contains(QLatin1String(".m3u8"))) {
                QVERIFY(r.body.startsWith("#EXTM3U"));
                QVERIFY(r.body.contains("seg000.ts"));
                // The playlist names its segments relatively: ".../a/list.m3u8" resolves to
                // ".../a/seg000.ts". The range of 188 bytes is one transport stream packet.
                const HttpResult segment
                    = m_http.get(QUrl(url).resolved(QUrl(QStringLiteral("seg000.ts"))).toString(), {}, "0-187");
                QCOMPARE(segment.status, 206);
                QCOMPARE(segment.body.at(0), char(0x47)); // MPEG-TS sync byte
            } else {
                QCOMPARE(r.body.size(), 1024);
                // An MP4 file opens with a four-byte box size followed by the box type, so "ftyp"
                // stands at offset 4.
                QCOMPARE(r.body.mid(4, 4), QByteArray("ftyp"));
            }
        }
    }

    void downloadNamesArePercentEncodedSegments()
    {
        // The client names the file after the link's last segment, percent-decoded: a slash
        // in a title must stay inside that segment.
        const QJsonObject dl = m_http
                                   .postForm(m_sandbox.api() + QStringLiteral("/get/movie/download/link"),
                                       { { QStringLiteral("id"), QStringLiteral("1006") } }, m_token)
                                   .json()
                                   .object();
        const QString url = *readEnvelope(dl.value(QStringLiteral("vdownload2")).toString(), configKey("key"));
        // Takes the text after the last slash while it is still encoded. Were the title's own
        // slash left bare, this would hold just "Down (...).mp4" and the comparison would fail.
        const QString last = url.section(QLatin1Char('/'), -1);
        // The year is asked of the catalogue, so the expected name follows the data and only the
        // title is fixed here.
        QCOMPARE(QUrl::fromPercentEncoding(last.toUtf8()),
            QStringLiteral("Up/Down (%1).mp4")
                .arg(m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/single/movie/1006"))
                         .json()
                         .object()
                         .value(QStringLiteral("movieyear"))
                         .toString()));
    }

    void tamperedEnvelopesDoNotDecipher()
    {
        const QJsonObject link = m_http
                                     .postForm(m_sandbox.api() + QStringLiteral("/get/movie/link"),
                                         { { QStringLiteral("id"), QStringLiteral("1390") } }, m_token)
                                     .json()
                                     .object();
        const QString member = link.value(QStringLiteral("vstream")).toString();
        // The untouched member must decipher first; otherwise the two refusals below could come
        // from a member that was unreadable anyway.
        QVERIFY(readEnvelope(member, configKey("key")).has_value());
        QVERIFY(!readEnvelope(member, configKey("velaKey")).has_value()); // wrong key: padding check fails
        // Half an envelope must give no value at all, not the first half of a URL.
        QVERIFY(!readEnvelope(member.left(member.size() / 2), configKey("key")).has_value());
    }

private:
    // One process, client and token serve the whole class; initTestCase fills them before the
    // first test runs.
    SandboxProcess m_sandbox;
    TestHttp m_http;
    QByteArray m_token;
};

// The network client needs an event loop but no window system, which the guiless main provides.
QTEST_GUILESS_MAIN(TestMediaLinks)
#include "tst_media_links.moc"
