#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// An independent reading of an enciphered member, written from the wire format alone (not
// from the sandbox's code): first "."-piece, lenient Base64, JSON {iv, value}, AES-256-CBC
// with PKCS#7, then the text between the first and the last double quote.
std::optional<QString> readEnvelope(const QString &member, const QByteArray &key);

// The three keys of the deployment file the sandbox and the client share.
QByteArray configKey(const char *name);
