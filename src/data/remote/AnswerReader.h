#pragma once

#include "data/remote/HttpClient.h"
#include "util/JsonReader.h"

#include <QJsonArray>
#include <QJsonDocument>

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

// Sends `request` over `client` and hands `done` the answer read as T; the handle is the request's.
template <typename T>
RequestHandle sendAndRead(HttpClient &client, const HttpRequest &request, QObject *context, ApiCallback<T> done)
{
    return client.send(request, context, [done = std::move(done)](ApiResult<HttpResponse> answer) {
        if (!answer) {
            done(answer.error());
            return;
        }
        done(AnswerReader<T>::read(answer.value()));
    });
}
