#pragma once

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>
#include <optional>

// One fault: which requests it hits and what it does to them.
struct FaultRule
{
    QString server; // "service", "replay", "tmdb" or empty for all
    QString path; // path prefix ("/api/login"); "*" or empty: every path
    QString method; // GET, POST, ... or empty for all
    QString query; // only requests with a query item of exactly this value (empty: any)
    int latencyMs = 0; // wait before answering
    int status = 0; // answer with this status instead (0: no)
    QString message; // "message" member of that answer (empty: none)
    bool malformedJson = false; // answer 200 with a body that is not JSON
    qint64 dropAfterBytes = -1; // close the connection after this many body bytes
    qint64 bytesPerSecond = 0; // throttle the body to this rate
    int times = -1; // how many requests it hits; -1: every one

    static std::optional<FaultRule> fromJson(const QJsonObject &o, QString *error);
};

// Faults set by the admin path or start-up options. Thread-safe; rules match in the order
// they were added and a request takes the first rule that matches.
class FaultInjector
{
public:
    void add(const FaultRule &rule);
    void clear();
    // Finds (and uses up one hit of) the rule for this request.
    std::optional<FaultRule> take(
        const QString &server, const QString &method, const QString &path, const QStringList &queryValues = {});
    int count() const;

private:
    mutable QMutex m_mutex;
    QList<FaultRule> m_rules;
};
