#pragma once

#include "data/remote/HttpClient.h"
#include "util/JsonReader.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QThreadPool>
#include <memory>

// Turns a successful HTTP answer into an operation's typed result:
//   a record  - the body must be a JSON object, read by the record's fromJson();
//   QList<R>  - the body must be a JSON array of objects, read in order;
//   NoContent - the body is ignored.
// Every reading failure becomes ApiError::Kind::Parse, and so does an answer beyond the
// limits of JsonLimits (items per list, depth), which is refused before it is parsed.
template <typename T> struct AnswerReader
{
    static ApiResult<T> read(const HttpResponse &response)
    {
        if (const QString breach = JsonLimits::breach(response.body); !breach.isEmpty())
            return ApiError::parse(breach);
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(response.body, &parseError);
        if (response.body.trimmed().isEmpty())
            return ApiError::parse(QStringLiteral("the answer is empty"));
        if (parseError.error != QJsonParseError::NoError)
            return ApiError::parse(QStringLiteral("the answer is not JSON: %1").arg(parseError.errorString()));
        if (!doc.isObject())
            return ApiError::parse(QStringLiteral("the answer is not a JSON object"));
        try {
            return T::fromJson(doc.object());
        } catch (const JsonReadError &e) {
            return ApiError::parse(e.message());
        }
    }
};

template <typename R> struct AnswerReader<QList<R>>
{
    static ApiResult<QList<R>> read(const HttpResponse &response)
    {
        if (const QString breach = JsonLimits::breach(response.body); !breach.isEmpty())
            return ApiError::parse(breach);
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(response.body, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            return ApiError::parse(QStringLiteral("the answer is not JSON: %1").arg(parseError.errorString()));
        if (!doc.isArray())
            return ApiError::parse(QStringLiteral("the answer is not a JSON array"));
        const QJsonArray array = doc.array();
        QList<R> out;
        out.reserve(array.size());
        try {
            for (qsizetype i = 0; i < array.size(); ++i) {
                if (!array.at(i).isObject())
                    return ApiError::parse(QStringLiteral("element %1 of the answer is not an object").arg(i));
                out.append(R::fromJson(array.at(i).toObject()));
            }
        } catch (const JsonReadError &e) {
            return ApiError::parse(e.message());
        }
        return out;
    }
};

template <> struct AnswerReader<NoContent>
{
    static ApiResult<NoContent> read(const HttpResponse &) { return NoContent {}; }
};

// Answers of this size and more are read on a worker thread: parsing a body of megabytes on
// the GUI thread held the window for a quarter of a second and more. Smaller ones are read
// at once.
inline constexpr qsizetype kReadOffThreadFrom = 256 * 1024;

// Sends `request` over `client` and hands `done` the answer read as T; the handle is the
// request's, the reading of a large answer included: ended, its result is dropped.
template <typename T>
RequestHandle sendAndRead(HttpClient &client, const HttpRequest &request, QObject *context, ApiCallback<T> done)
{
    // The exchange's own handle; released (not cancelled) when the outer handle lets go.
    struct Exchange
    {
        RequestHandle handle;
        ~Exchange() { handle.release(); }
    };
    auto wanted = std::make_shared<bool>(true); // written and read on the GUI thread only
    auto exchange = std::make_shared<Exchange>();
    exchange->handle = client.send(request, context,
        [done = std::move(done), wanted, guard = QPointer<QObject>(context)](ApiResult<HttpResponse> answer) mutable {
            if (!answer)
                return done(answer.error());
            if (answer->body.size() < kReadOffThreadFrom)
                return done(AnswerReader<T>::read(answer.value()));
            // `done` and the guard travel on and end on the GUI thread, where they were made.
            QThreadPool::globalInstance()->start([response = std::move(answer).value(), done = std::move(done),
                                                     wanted = std::move(wanted), guard = std::move(guard)]() mutable {
                ApiResult<T> result = AnswerReader<T>::read(response);
                QMetaObject::invokeMethod(QCoreApplication::instance(),
                    [result = std::move(result), done = std::move(done), wanted = std::move(wanted),
                        guard = std::move(guard)] {
                        if (*wanted && guard)
                            done(result);
                    });
            });
        });
    return RequestHandle([exchange, wanted] {
        *wanted = false;
        exchange->handle.cancel();
    });
}
