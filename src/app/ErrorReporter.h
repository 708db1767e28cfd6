#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>

class ApiService;
class CurrentUser;
class QQmlEngine;

// Sends every error nobody caught to the service, once, and lets the program go on.
// A storm of the same error (one raised on every frame) must not flood the service: the same
// message and stack are sent at most once a minute, and at most a few reports are in flight;
// what is over the limit is counted and dropped. A report that cannot be sent leaves one
// console line, written straight to stderr so that no message hook can feed it back.
class ErrorReporter : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxInFlight = 4;
    static constexpr int kRepeatSeconds = 60;

    ErrorReporter(ApiService &api, CurrentUser &user, QObject *parent = nullptr);
    ~ErrorReporter() override;

    // Makes this reporter the one UncaughtErrors hands its errors to, until destroyed.
    void install();
    // Reports the errors and warnings this engine raises (the engine still prints them).
    static void watchEngine(QQmlEngine &engine);

    void report(const QString &message, const QString &stack);
    // Sends a report made earlier (a crash's, read back at start-up) as it is.
    void sendPrepared(const QJsonObject &report);

    int inFlight() const { return m_inFlight; }
    int dropped() const { return m_dropped; }

signals:
    // One report was answered or failed (tests wait on it).
    void reportSettled(bool delivered);

private:
    bool admit(const QString &message, const QString &stack);
    void send(const QJsonObject &report);

    ApiService &m_api;
    CurrentUser &m_user;
    int m_inFlight = 0;
    QHash<size_t, QDateTime> m_lastSent;
    int m_dropped = 0;
    bool m_installed = false;
};
