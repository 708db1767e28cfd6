/*
 * Holds the plumbing the route groups share: registering handlers under the API prefix, guarding
 * them with a token check, and building media links. install() runs the groups in turn, and their
 * handlers go through these helpers.
 */
#include "ServiceApi.h"

#include "HttpHelpers.h"
#include "SandboxContext.h"

#include <QUrl>

using http::sendError;

ServiceApi::ServiceApi(SandboxContext &ctx, Assistant &assistant)
    : m_ctx(ctx)
    , m_assistant(assistant)
    , m_prefix(ctx.settings.apiPath().toStdString())
{ }

void ServiceApi::get(httplib::Server &s, const char *path, Handler h)
{
    s.Get(m_prefix + path, std::move(h));
}

void ServiceApi::post(httplib::Server &s, const char *path, Handler h)
{
    s.Post(m_prefix + path, std::move(h));
}

ServiceApi::Handler ServiceApi::authed(AuthedHandler h)
{
    // The wrapper keeps this object's address, so the object must outlive the server's handlers.
    return [this, h = std::move(h)](const httplib::Request &req, httplib::Response &res) {
        const QString token = http::bearerToken(req);
        // The empty callback makes this a pure test of the token. The handler gets the token, not
        // the account, and looks the account up again itself.
        if (!m_ctx.accounts.read(token, [](const Account &) {})) {
            sendError(res, 401);
            return;
        }
        h(req, res, token);
    };
}

void ServiceApi::postAuthed(httplib::Server &s, const char *path, AuthedHandler h)
{
    post(s, path, authed(std::move(h)));
}

void ServiceApi::getAuthed(httplib::Server &s, const char *path, AuthedHandler h)
{
    get(s, path, authed(std::move(h)));
}

QString ServiceApi::mediaUrl(const QString &path) const
{
    return m_ctx.origins.service + QStringLiteral("/media/") + path;
}

QString ServiceApi::downloadUrl(const QString &kind, const QString &fileName) const
{
    // Only the file name is encoded: "A & B.mp4" becomes "A%20%26%20B.mp4".
    return mediaUrl(kind + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(fileName)));
}

QJsonObject ServiceApi::linkAnswer(const QList<std::pair<QString, QString>> &links, int id) const
{
    QJsonObject o { { QStringLiteral("success"), true } };
    // Each path is a pattern: "x/%1.mp4" with id 12 gives "x/12.mp4". The full URL is enciphered,
    // not just the path.
    for (const auto &[member, path] : links)
        o.insert(member, m_ctx.cipher.encipher(mediaUrl(path.arg(id))));
    return o;
}

void ServiceApi::install(httplib::Server &server)
{
    installAccount(server);
    installMovies(server);
    installSeries(server);
    installLibrary(server);
    installFeatures(server);
}
