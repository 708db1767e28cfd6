#pragma once

#include <QByteArray>
#include <QString>

// Makes enciphered answer members the way the client deciphers them: AES-256-CBC with PKCS#7
// padding over a PHP-style serialised string s:N:"value"; the IV and cipher text travel
// Base64-encoded in a JSON object, and that object's UTF-8 text is Base64-encoded again.
class FieldCipher
{
public:
    enum class Form {
        Standard, // padded standard Base64
        UrlSafeSigned, // URL-safe alphabet, no padding, followed by "." and a signature piece
    };

    explicit FieldCipher(QByteArray key);

    QString encipher(const QString &plain, Form form = Form::Standard) const;

private:
    QByteArray m_key; // 32 bytes
};
