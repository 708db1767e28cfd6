/*
 * Fetches a match's links and turns them into a server list with readable titles. fetch() sets
 * busy, and each outcome clears it before emitting exactly one of serversReady, noServers or
 * failed. A listener of those signals therefore already sees busy as false.
 */
#include "live/FootballLiveLinks.h"

#include "base/AppContext.h"
#include "base/Logging.h"
#include "config/DeploymentSettings.h"
#include "data/remote/ApiService.h"
#include "util/Encrypter.h"

FootballLiveLinks::FootballLiveLinks(QObject *parent)
    : FootballLiveLinks(*AppContext::instance().apiService(), *AppContext::instance().tokenStore(),
        AppContext::instance().settings().decryptKey, parent)
{ }

FootballLiveLinks::FootballLiveLinks(ApiService &api, TokenStore &tokens, QByteArray decryptKey, QObject *parent)
    : QObject(parent)
    , m_signedIn(api, tokens)
    , m_decryptKey(std::move(decryptKey))
{ }

void FootballLiveLinks::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void FootballLiveLinks::fail(const ApiError &error)
{
    qCWarning(lcUi) << "live links failed:" << error.toString();
    setBusy(false);
    emit failed(QStringLiteral("An error occurred: ") + friendlyApiError(error));
}

void FootballLiveLinks::fetch(qint64 matchId)
{
    if (m_busy)
        return;
    setBusy(true);
    m_fetch = m_signedIn.getFootballLiveLink(matchId, this, [this](ApiResult<QList<FootballLiveLink>> result) {
        if (!result)
            return fail(result.error());
        QVariantList servers;
        for (const FootballLiveLink &link : *result) {
            // Only the quality label is deciphered here. One label that fails ends the whole
            // answer through fail(), and the servers gathered so far are dropped.
            const DecryptResult quality = Encrypter::decryptWithKey(link.quality, m_decryptKey);
            if (!quality)
                return fail(ApiError::parse(quality.error().reason));
            // size() is read before the append, so the keys run 0, 1, 2 in step with the list
            // positions.
            servers << QVariantMap { { QStringLiteral("key"), int(servers.size()) },
                { QStringLiteral("title"), *quality }, { QStringLiteral("link"), link.link } };
        }
        setBusy(false);
        if (servers.isEmpty())
            emit noServers();
        else
            emit serversReady(servers);
    });
}
