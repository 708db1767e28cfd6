/*
 * Deciphers a link with one of two keys; both public methods differ only in the key they pass to
 * decipher(). Every failure is logged and shown in a snackbar there, so callers need only test for
 * an empty result.
 */
#include "live/StreamLinkDecipher.h"

#include "base/AppContext.h"
#include "base/Logging.h"
#include "config/DeploymentSettings.h"
#include "state/SnackbarBus.h"
#include "util/ApiError.h"
#include "util/Encrypter.h"

StreamLinkDecipher::StreamLinkDecipher(QObject *parent)
    : StreamLinkDecipher(AppContext::instance().settings().decryptKey, AppContext::instance().settings().velaKey,
        *AppContext::instance().snackbarBus(), parent)
{ }

StreamLinkDecipher::StreamLinkDecipher(QByteArray key, QByteArray velaKey, SnackbarBus &snackbars, QObject *parent)
    : QObject(parent)
    , m_key(std::move(key))
    , m_velaKey(std::move(velaKey))
    , m_snackbars(snackbars)
{ }

QString StreamLinkDecipher::decrypt(const QString &enciphered)
{
    return decipher(enciphered, m_key);
}

QString StreamLinkDecipher::decryptVela(const QString &enciphered)
{
    return decipher(enciphered, m_velaKey);
}

QString StreamLinkDecipher::decipher(const QString &enciphered, const QByteArray &key)
{
    const DecryptResult result = Encrypter::decryptWithKey(enciphered, key);
    if (result && !result->isEmpty())
        return *result;
    // A link that deciphers to an empty text is treated as a failure, since an empty return value
    // is what tells the caller to stop.
    const QString reason = result ? QStringLiteral("empty link") : result.error().reason;
    qCWarning(lcUi) << "stream link could not be deciphered:" << reason;
    m_snackbars.show(m_failureTitle, m_failurePrefix + friendlyApiError(ApiError::parse(reason)));
    return {};
}
