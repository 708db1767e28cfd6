/*
 * Unwraps an enciphered text in stages: Base64 envelope, JSON object, ciphertext and IV, AES
 * decryption, then the quoted value inside the plain text. Each stage runs only if the one before
 * succeeded, and a failure returns a DecryptError naming the stage. The helpers report failure as
 * an empty optional, which decryptWithKey() turns into that reason.
 */
#include "util/Encrypter.h"

#include "config/DeploymentSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
#include <memory>
#include <openssl/evp.h>

namespace {

// Frees the OpenSSL context on each early return of aes256CbcDecrypt().
struct CipherContextDeleter
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Base64 in either alphabet, padded or not; fails on anything else.
std::optional<QByteArray> decodeBase64(QByteArray text)
{
    text.replace('-', '+').replace('_', '/');
    // No byte count encodes to a remainder of one character, so padding cannot repair it.
    // Remainders 2 and 3 get two and one "=" below.
    if (text.size() % 4 == 1)
        return std::nullopt;
    while (text.size() % 4 != 0)
        text.append('=');
    auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return *decoded;
}

std::optional<QByteArray> decodePaddedBase64(const QByteArray &text)
{
    // Stricter than for the envelope: the members must arrive with their padding. Empty text
    // passes and decodes to empty bytes.
    if (text.size() % 4 != 0)
        return std::nullopt;
    return decodeBase64(text);
}

// The text form of a JSON member, as the envelope's producer would print it.
QByteArray memberText(const QJsonObject &object, const char *key)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull())
        return {};
    return v.toVariant().toString().toUtf8();
}

std::optional<QByteArray> aes256CbcDecrypt(const QByteArray &cipherText, const QByteArray &key, const QByteArray &iv)
{
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return std::nullopt;
    // OpenSSL receives bare pointers and reads 32 key bytes and 16 IV bytes, so the caller must
    // have checked both sizes.
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v) != 1)
        return std::nullopt;
    // Room for one block more than the input, as EVP_DecryptUpdate may need; the resize at the end
    // drops the unused tail.
    QByteArray plain(cipherText.size() + EVP_MAX_BLOCK_LENGTH, Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    if (EVP_DecryptUpdate(ctx.get(), out, &written, reinterpret_cast<const unsigned char *>(cipherText.constData()),
            int(cipherText.size()))
        != 1)
        return std::nullopt;
    if (EVP_DecryptFinal_ex(ctx.get(), out + written, &finalWritten) != 1)
        return std::nullopt; // bad padding: wrong key or damaged data
    plain.resize(written + finalWritten);
    return plain;
}

} // namespace

DecryptResult Encrypter::decryptWithKey(const QString &text, const QByteArray &key)
{
    if (key.size() != 32)
        return DecryptError { QStringLiteral("the key is not 32 bytes long") };

    // "." is in neither Base64 alphabet, so cutting there cannot split the envelope.
    const QByteArray firstPiece = text.section(QLatin1Char('.'), 0, 0).toUtf8();
    const auto envelopeBytes = decodeBase64(QByteArray::fromPercentEncoding(firstPiece));
    if (!envelopeBytes)
        return DecryptError { QStringLiteral("the envelope is not Base64") };

    QJsonParseError parseError;
    const QJsonDocument envelope = QJsonDocument::fromJson(*envelopeBytes, &parseError);
    // Also covers malformed JSON, which leaves a null document.
    if (!envelope.isObject())
        return DecryptError { QStringLiteral("the envelope is not a JSON object") };

    const auto cipherText = decodePaddedBase64(memberText(envelope.object(), "value"));
    const auto iv = decodePaddedBase64(memberText(envelope.object(), "iv"));
    // A missing member reaches this point as empty bytes, not as a failed decode, hence the
    // separate emptiness test.
    if (!cipherText || cipherText->isEmpty())
        return DecryptError { QStringLiteral("the envelope's value is missing or not Base64") };
    if (!iv || iv->size() != 16)
        return DecryptError { QStringLiteral("the envelope's iv is missing or not 16 bytes of Base64") };

    const auto plain = aes256CbcDecrypt(*cipherText, key, *iv);
    if (!plain)
        return DecryptError { QStringLiteral("the cipher text does not decrypt with this key") };

    // fromUtf8 replaces malformed sequences with U+FFFD.
    QString value = QString::fromUtf8(*plain);
    const qsizetype last = value.lastIndexOf(QLatin1Char('"'));
    if (last < 0)
        return DecryptError { QStringLiteral("the plain text holds no quoted value") };
    // Cutting at the last quote first means a lone quote is gone before the search for the opening
    // one. For "abc" in quotes, last is 4, the text becomes a quote plus abc, first is 0, and abc
    // is returned.
    value.truncate(last);
    const qsizetype first = value.indexOf(QLatin1Char('"'));
    return first < 0 ? value : value.mid(first + 1);
}
