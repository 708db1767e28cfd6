/*
 * Turns one failure value into two texts: toString() gives a line naming the kind of failure, and
 * friendlyApiError() gives the short message for a screen. friendlyApiError() splits on
 * isHttpError() first: parse and caller errors go through callerText(), which lets only short,
 * readable caller text pass. Transport errors are then judged by response body, status code and
 * kind, in that order, and whatever matches nothing gets the fallback passed in.
 */
#include "util/ApiError.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

// Texts that mark a programming error or an internal dump rather than a message for users.
bool looksInternal(const QString &text)
{
    // A "#" directly followed by a digit, as in stack trace lines ("#0 main"), is enough to reject
    // the text; "# 1" is not.
    static const QRegularExpression hashDigit(QStringLiteral("#\\d"));
    for (const auto marker : { QLatin1String("null"), QLatin1String("type '"), QLatin1String("ApiError"),
             QLatin1String("QNetworkReply"), QLatin1String("<asynchronous") }) {
        if (text.contains(marker, Qt::CaseInsensitive))
            return true;
    }
    return hashDigit.match(text).hasMatch();
}

QString callerText(const ApiError &error, const QString &fallback)
{
    // Parse errors stop here, so their technical detail stays out of the screen text.
    if (error.kind != ApiError::Kind::Caller)
        return fallback;
    QString text = error.message;
    static const QRegularExpression prefix(QStringLiteral("^(?:Exception|Error):\\s*"));
    text.remove(prefix);
    text = text.trimmed();
    // Measured after the prefix is gone: "Error: " followed by 160 characters can still pass,
    // while a bare "Error:" becomes empty and yields the fallback.
    if (text.isEmpty() || text.size() > 160 || looksInternal(text))
        return fallback;
    return text;
}

} // namespace

QString ApiError::toString() const
{
    switch (kind) {
    case Kind::BadResponse:
        return QStringLiteral("Bad response: HTTP %1").arg(statusCode);
    case Kind::Connection:
        return QStringLiteral("Connection error: %1").arg(message);
    case Kind::ConnectTimeout:
        return QStringLiteral("Connection timeout");
    case Kind::SendTimeout:
        return QStringLiteral("Send timeout");
    case Kind::ReceiveTimeout:
        return QStringLiteral("Receive timeout");
    case Kind::BadCertificate:
        return QStringLiteral("Bad certificate: %1").arg(message);
    case Kind::RedirectRefused:
        return QStringLiteral("Redirect to another origin refused");
    case Kind::Cancelled:
        return QStringLiteral("Request cancelled");
    case Kind::Parse:
        return QStringLiteral("Unreadable answer: %1").arg(message);
    case Kind::Caller:
        return message;
    case Kind::Unknown:
        break;
    }
    return QStringLiteral("Network error: %1").arg(message);
}

QString friendlyApiError(const ApiError &error, const QString &fallback)
{
    if (!error.isHttpError())
        return callerText(error, fallback);

    if (error.kind == ApiError::Kind::BadResponse) {
        // A body that is not JSON gives a null document, for which isObject() is false, so the
        // status code decides.
        const QJsonDocument doc = QJsonDocument::fromJson(error.body);
        if (doc.isObject()) {
            const QJsonValue message = doc.object().value(QLatin1String("message"));
            if (message.isString() && !message.toString().trimmed().isEmpty())
                return message.toString().trimmed();
        }
        switch (error.statusCode) {
        case 401:
            return QStringLiteral("Login ပြန်ဝင်ပေးပါ။");
        case 403:
            return QStringLiteral("ဤလုပ်ဆောင်ချက်ကို ခွင့်ပြုမထားပါ။");
        case 429:
            return QStringLiteral("တောင်းဆိုမှု များနေပါသည်။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။");
        default:
            return fallback;
        }
    }

    // Only transport kinds other than BadResponse get here; Parse and Caller left at the top.
    switch (error.kind) {
    case ApiError::Kind::ConnectTimeout:
    case ApiError::Kind::SendTimeout:
    case ApiError::Kind::ReceiveTimeout:
    case ApiError::Kind::Connection:
        return QStringLiteral("Internet connection ကို စစ်ဆေးပြီး ပြန်ကြိုးစားကြည့်ပါ။");
    default:
        return fallback;
    }
}
