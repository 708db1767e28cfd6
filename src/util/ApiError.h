#pragma once

#include "util/Result.h"

#include <QByteArray>
#include <QString>
#include <functional>

// Why a service call (or a step around it) failed. The kind is kept so that
// friendlyApiError() can tell the user something useful.
struct ApiError
{
    enum class Kind {
        BadResponse, // an HTTP status outside 200..299; statusCode and body are set
        Connection, // no response at all (refused, host not found, connection lost)
        ConnectTimeout,
        SendTimeout,
        ReceiveTimeout,
        BadCertificate, // TLS handshake or certificate failure
        RedirectRefused, // a redirect to another origin (scheme, host or port); nothing was sent there
        Cancelled,
        Parse, // the answer (or a deciphered member) could not be read
        Caller, // raised by the caller itself, e.g. "Authentication Token not found."
        Unknown, // any other transport failure
    };

    Kind kind = Kind::Unknown;
    int statusCode = 0; // BadResponse only
    QByteArray body; // BadResponse only: the response body as received
    QString message; // human-readable detail; for Caller, the caller's own text

    static ApiError caller(const QString &text) { return { Kind::Caller, 0, {}, text }; }
    static ApiError parse(const QString &detail) { return { Kind::Parse, 0, {}, detail }; }
    static ApiError badResponse(int status, const QByteArray &body)
    {
        return { Kind::BadResponse, status, body, QStringLiteral("HTTP status %1").arg(status) };
    }

    // True for failures of the HTTP transport (everything but Parse and Caller).
    bool isHttpError() const { return kind != Kind::Parse && kind != Kind::Caller; }
    // The text form used in logs and in "An error occurred: ..." messages. Holds no secret:
    // the request's headers are never part of an error.
    QString toString() const;
};

template <typename T> using ApiResult = Result<T, ApiError>;
// How every asynchronous operation hands over its result.
template <typename T> using ApiCallback = std::function<void(ApiResult<T>)>;

// The default text shown when nothing more specific can be said.
inline const QString kFriendlyApiErrorFallback = QStringLiteral("တစ်ခုခု မှားယွင်းနေပါသည်။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။");

// Turns any failure into the short message a screen shows. Rules, in order:
//  1. a caller's error: its text without a leading "Exception:"/"Error:", trimmed, when it
//     is 1..160 characters and looks like a message rather than a programming error;
//     otherwise the fallback (reading and decipher failures always end here);
//  2. a server answer whose JSON body has a non-blank string `message`: that message;
//  3. 401 / 4. 403 / 5. 429: fixed texts;
//  6. time-outs and connection failures: the Internet connection text;
//  7. anything else (a refused redirect included): the fallback.
QString friendlyApiError(const ApiError &error, const QString &fallback = kFriendlyApiErrorFallback);
