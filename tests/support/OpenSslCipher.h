#pragma once

#include <QByteArray>
#include <QString>

// Enciphered envelopes made by the `openssl` command-line tool, so that decryption tests
// do not check our code against itself. Each call runs openssl (blocking; tests only).
namespace OpenSslCipher {

// AES-256-CBC with PKCS#7 padding of `plainText` under `key` (32 bytes) and `iv` (16 bytes);
// the Base64 cipher text, or an empty array when openssl is missing or fails.
QByteArray encryptToBase64(const QByteArray &plainText, const QByteArray &key, const QByteArray &iv);

// Base64 of `data`, as openssl prints it on one line.
QByteArray base64(const QByteArray &data);

// The service's envelope of `plainText`: Base64 of {"iv": ..., "value": ..., "mac": ""}.
// A fixed IV keeps vectors reproducible.
QString envelope(
    const QByteArray &plainText, const QByteArray &key, const QByteArray &iv = QByteArray("0123456789abcdef"));

} // namespace OpenSslCipher
