#pragma once

#include "util/Result.h"

#include <QByteArray>
#include <QString>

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
// Pure and stateless: a fresh cipher per call, safe to call anywhere. The key is one of the
// three deployment settings: `decryptKey` (links, plan, TV and live football), `velaKey`
// (football replays and highlights), `playlistKey` (episode playlists).
namespace Encrypter {

// `key` must be 32 bytes.
DecryptResult decryptWithKey(const QString &text, const QByteArray &key);

} // namespace Encrypter
