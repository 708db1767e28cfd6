/*
 * Runs the openssl command-line tool as a child process to make Base64 cipher texts and envelopes:
 * data goes in through standard input, and a run that cannot start, times out or exits with an
 * error gives an empty array.
 */
#include "support/OpenSslCipher.h"

#include <QProcess>

namespace {

QByteArray runOpenSsl(const QStringList &arguments, const QByteArray &input)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForStarted(30000))
        return {};
    openssl.write(input);
    // openssl reads until its input ends, so with the channel left open it would keep waiting
    // until the 30 seconds ran out.
    openssl.closeWriteChannel();
    if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
        return {};
    return openssl.readAllStandardOutput().trimmed();
}

} // namespace

QByteArray OpenSslCipher::encryptToBase64(const QByteArray &plainText, const QByteArray &key, const QByteArray &iv)
{
    return runOpenSsl(
        { QStringLiteral("enc"), QStringLiteral("-aes-256-cbc"), QStringLiteral("-K"), QString::fromLatin1(key.toHex()),
            QStringLiteral("-iv"), QString::fromLatin1(iv.toHex()), QStringLiteral("-base64"), QStringLiteral("-A") },
        plainText);
}

QByteArray OpenSslCipher::base64(const QByteArray &data)
{
    return runOpenSsl({ QStringLiteral("base64"), QStringLiteral("-A") }, data);
}

// Takes three openssl runs. Base64 text has no quotes or backslashes, so the values go into the
// JSON without escaping.
QString OpenSslCipher::envelope(const QByteArray &plainText, const QByteArray &key, const QByteArray &iv)
{
    const QByteArray value = encryptToBase64(plainText, key, iv);
    const QByteArray json = "{\"iv\":\"" + base64(iv) + "\",\"value\":\"" + value + "\",\"mac\":\"\"}";
    return QString::fromLatin1(base64(json));
}
