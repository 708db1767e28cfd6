/*
 * Takes uncaught errors from the UncaughtErrors handler, filters them and posts them through the
 * ApiService. `report` passes `admit` before it builds anything, while `sendPrepared` skips the
 * repeat check and obeys only the in-flight limit. Both end in `send`, whose callback frees the
 * slot it took.
 */
#include "app/ErrorReporter.h"

#include "account/CurrentUser.h"
#include "app/ErrorReport.h"
#include "base/UncaughtErrors.h"
#include "data/remote/ApiService.h"

#include <QQmlEngine>
#include <QQmlError>
#include <cstdio>

namespace {

constexpr int kRememberedErrors = 256;

QString qmlErrorPlace(const QQmlError &error)
{
    return QStringLiteral("%1:%2:%3").arg(error.url().toString()).arg(error.line()).arg(error.column());
}
}

ErrorReporter::ErrorReporter(ApiService &api, CurrentUser &user, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_user(user)
{ }

ErrorReporter::~ErrorReporter()
{
    // The handler captures `this`, so it must not outlive the reporter. One that was never
    // installed leaves the current handler alone.
    if (m_installed)
        UncaughtErrors::clearHandler();
}

void ErrorReporter::install()
{
    m_installed = true;
    UncaughtErrors::setHandler([this](const QString &message, const QString &stack) { report(message, stack); });
}

void ErrorReporter::watchEngine(QQmlEngine &engine)
{
    // The engine keeps printing its warnings to the console; this only adds the report.
    QObject::connect(&engine, &QQmlEngine::warnings, &engine, [](const QList<QQmlError> &errors) {
        // Goes through UncaughtErrors, so the engine needs no reporter of its own. The place in
        // the QML source serves as the stack.
        for (const QQmlError &error : errors)
            UncaughtErrors::report(error.description(), qmlErrorPlace(error));
    });
}

void ErrorReporter::report(const QString &message, const QString &stack)
{
    if (!admit(message, stack))
        return;
    send(ErrorReport::build(message, stack, ErrorReport::userInfo(m_user.user()), ErrorReport::timestampNow()));
}

void ErrorReporter::sendPrepared(const QJsonObject &report)
{
    if (m_inFlight >= kMaxInFlight) {
        ++m_dropped;
        return;
    }
    send(report);
}

bool ErrorReporter::admit(const QString &message, const QString &stack)
{
    // Checked before the error is remembered: one dropped for lack of a slot can still go out at
    // its next occurrence.
    if (m_inFlight >= kMaxInFlight) {
        ++m_dropped;
        return false;
    }
    const size_t key = qHash(message) ^ (qHash(stack) * 31);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto last = m_lastSent.constFind(key);
    // A drop leaves the stored time as it was, so a constantly repeating error is sent again once
    // 60 seconds have passed; at 59 it is still dropped.
    if (last != m_lastSent.cend() && last->secsTo(now) < kRepeatSeconds) {
        ++m_dropped;
        return false;
    }
    // Bounds the table by forgetting everything at 256 entries, after which a recent error may be
    // sent again early.
    if (m_lastSent.size() >= kRememberedErrors)
        m_lastSent.clear();
    m_lastSent.insert(key, now);
    return true;
}

void ErrorReporter::send(const QJsonObject &report)
{
    ++m_inFlight;
    // The report runs to its end on its own; its answer is ignored.
    m_api
        .logError(report, this,
            [this](ApiResult<NoContent> result) {
                --m_inFlight;
                if (!result) {
                    const QByteArray line = QByteArrayLiteral("Failed to send error log to server: ")
                        + result.error().toString().toUtf8();
                    std::fprintf(stderr, "%s\n", line.constData());
                }
                emit reportSettled(bool(result));
            })
        .release();
}
