/*
 * Wraps a text in a serialised string, encrypts it with AES-256-CBC under a new random IV and
 * packs IV, cipher text and a keyed hash into Base64-encoded JSON. The OpenSSL work sits in a
 * local helper, and the requested form decides only the outer encoding and whether a piece of the
 * hash follows.
 */
#include "FieldCipher.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <memory>
#include <openssl/evp.h>

namespace {

struct CipherContextFree
{
    void operator()(EVP_CIPHER_CTX *ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// OpenSSL gets bare pointers without lengths, so key must hold 32 bytes and iv 16. A failure at
// any step returns an empty array.
QByteArray aesCbcEncrypt(const QByteArray &key, const QByteArray &iv, const QByteArray &plain)
{
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        return {};
    const auto *k = reinterpret_cast<const unsigned char *>(key.constData());
    const auto *v = reinterpret_cast<const unsigned char *>(iv.constData());
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, k, v) != 1)
        return {};
    // Padding adds 1 to 16 bytes, so one extra block is enough: 20 bytes become 32, and 32 become
    // 48.
    QByteArray out(plain.size() + 16, Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    auto *o = reinterpret_cast<unsigned char *>(out.data());
    if (EVP_EncryptUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char *>(plain.constData()),
            static_cast<int>(plain.size()))
            != 1
        || EVP_EncryptFinal_ex(ctx.get(), o + written, &tail) != 1)
        return {};
    out.truncate(written + tail);
    return out;
}

} // namespace

FieldCipher::FieldCipher(QByteArray key)
    : m_key(std::move(key))
{ }

QString FieldCipher::encipher(const QString &plain, Form form) const
{
    const QByteArray utf8 = plain.toUtf8();
    // The length counts UTF-8 bytes, not characters: "é" becomes s:2:"é";.
    const QByteArray serialised = "s:" + QByteArray::number(utf8.size()) + ":\"" + utf8 + "\";";
    QByteArray iv(16, Qt::Uninitialized);
    // Four 32-bit words fill the 16 bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(iv.data()), 4);
    const QByteArray cipherText = aesCbcEncrypt(m_key, iv, serialised);
    const QByteArray ivText = iv.toBase64();
    const QByteArray valueText = cipherText.toBase64();
    // The mac member mirrors what such services send; the client ignores it.
    const QByteArray mac
        = QMessageAuthenticationCode::hash(ivText + valueText, m_key, QCryptographicHash::Sha256).toHex();
    const QJsonObject envelope { { QStringLiteral("iv"), QString::fromLatin1(ivText) },
        { QStringLiteral("value"), QString::fromLatin1(valueText) },
        { QStringLiteral("mac"), QString::fromLatin1(mac) }, { QStringLiteral("tag"), QString() } };
    const QByteArray json = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    // The piece is the first 16 of the mac's 64 hex digits. A dot occurs in neither Base64
    // alphabet, so it clearly marks where the envelope ends.
    if (form == Form::UrlSafeSigned) {
        return QString::fromLatin1(json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals))
            + QLatin1Char('.') + QString::fromLatin1(mac.left(16));
    }
    return QString::fromLatin1(json.toBase64());
}
