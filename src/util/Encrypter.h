#pragma once

#include "util/Result.h"

#include <QByteArray>
#include <QString>

struct DeploymentSettings;

struct DecryptError
{
    QString reason; // what went wrong; never contains the key, the envelope or the plain text
};
using DecryptResult = Result<QString, DecryptError>;

// Deciphers the enciphered members of the service's answers, at the moment of use.
//
// Envelope: the text before the first "." is Base64 (percent-escapes, the URL-safe
// alphabet and missing padding are all accepted) of a JSON object whose `value` and `iv`
// members are Base64 of the AES-256-CBC (PKCS#7) ciphertext and its 16-byte IV. The wanted
// value is the plain text between its first and last double quote (a plain text with a
// single quote yields everything before it; one without any quote fails).
//
// A failure is shown like any unreadable answer: friendlyApiError(ApiError::parse(reason))
// gives the generic message.
//
// Pure and stateless: a fresh cipher per call, safe to call anywhere. Each of the three
// functions uses its own key from the deployment settings.
class Encrypter
{
public:
    explicit Encrypter(const DeploymentSettings &settings);

    DecryptResult decrypt(const QString &text) const;         // links, plan, TV and live football
    DecryptResult decryptVela(const QString &text) const;     // football replays and highlights
    DecryptResult decryptPlaylist(const QString &text) const; // episode playlists

    // The shared algorithm with an explicit 32-byte key.
    static DecryptResult decryptWithKey(const QString &text, const QByteArray &key);

private:
    QByteArray m_key;
    QByteArray m_velaKey;
    QByteArray m_playlistKey;
};
