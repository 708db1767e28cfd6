/*
 * Deciphers the sandbox's enciphered members for the tests and supplies the keys for it.
 * readEnvelope unpacks two layers of Base64 around a JSON object, decrypts and trims the text.
 * Malformed input comes out as nullopt, so a test can tell it from an empty text.
 */
#include "EnvelopeReader.h"

#include "SandboxProcess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <memory>
#include <openssl/evp.h>

namespace {

// Accepts percent-encoded, URL-safe and unpadded input by turning it into standard Base64 first:
// "-_8" becomes "+/8=", which is the bytes FB FF. Other characters make the strict decoder fail,
// which returns an empty array.
QByteArray lenientBase64(QString text)
{
    text = QString::fromUtf8(QByteArray::fromPercentEncoding(text.toUtf8()));
    text.replace(QLatin1Char('-'), QLatin1Char('+')).replace(QLatin1Char('_'), QLatin1Char('/'));
    while (text.size() % 4 != 0)
        text += QLatin1Char('=');
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    return decoded ? *decoded : QByteArray();
}

} // namespace

std::optional<QString> readEnvelope(const QString &member, const QByteArray &key)
{
    const QByteArray json = lenientBase64(member.section(QLatin1Char('.'), 0, 0));
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    const QByteArray cipherText = lenientBase64(o.value(QStringLiteral("value")).toString());
    const QByteArray iv = lenientBase64(o.value(QStringLiteral("iv")).toString());
    // OpenSSL reads 16 and 32 bytes from bare pointers without knowing their lengths, so the sizes
    // must be checked first.
    if (cipherText.isEmpty() || iv.size() != 16 || key.size() != 32)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // One spare block, because the update step may write up to a block more than its input.
    QByteArray plain(cipherText.size() + 16, Qt::Uninitialized);
    int n = 0;
    int tail = 0;
    auto *out = reinterpret_cast<unsigned char *>(plain.data());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr,
            reinterpret_cast<const unsigned char *>(key.constData()),
            reinterpret_cast<const unsigned char *>(iv.constData()))
            != 1
        || EVP_DecryptUpdate(ctx.get(), out, &n, reinterpret_cast<const unsigned char *>(cipherText.constData()),
               static_cast<int>(cipherText.size()))
            != 1
        || EVP_DecryptFinal_ex(ctx.get(), out + n, &tail) != 1)
        return std::nullopt;
    // The final step writes after the first n bytes and drops the padding: 48 bytes holding 41 of
    // text give n = 32 and tail = 9.
    plain.truncate(n + tail);
    QString text = QString::fromUtf8(plain);
    // Cutting at the last quote comes first: xx"abc"yy becomes xx"abc, then abc. With a single
    // quote, the text before it is returned.
    const qsizetype last = text.lastIndexOf(QLatin1Char('"'));
    if (last < 0)
        return std::nullopt;
    text.truncate(last);
    const qsizetype first = text.indexOf(QLatin1Char('"'));
    return first < 0 ? text : text.mid(first + 1);
}

// A missing entry gives an empty key, which readEnvelope rejects by its size.
QByteArray configKey(const char *name)
{
    QSettings ini(buildPath(SANDBOX_CONFIG_FILE), QSettings::IniFormat);
    return ini.value(QStringLiteral("crypto/") + QLatin1String(name)).toString().toUtf8();
}
