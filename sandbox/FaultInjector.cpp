/*
 * Parses fault rules from JSON and keeps the list from which requests draw their faults. A parsed
 * rule is appended to the list, and each request then asks for the first rule that fits it. A hit
 * hands back a copy and may use the rule up. One mutex guards every access to the list, so
 * matching and counting down happen as a single step.
 */
#include "FaultInjector.h"

std::optional<FaultRule> FaultRule::fromJson(const QJsonObject &o, QString *error)
{
    static const QStringList known = { QStringLiteral("server"), QStringLiteral("path"), QStringLiteral("method"),
        QStringLiteral("query"), QStringLiteral("latencyMs"), QStringLiteral("status"), QStringLiteral("message"),
        QStringLiteral("malformedJson"), QStringLiteral("dropAfterBytes"), QStringLiteral("bytesPerSecond"),
        QStringLiteral("times") };
    // Refusing unknown members makes a misspelt key such as "latency" an error instead of a rule
    // that silently does less than intended.
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!known.contains(it.key())) {
            *error = QStringLiteral("unknown member \"%1\"").arg(it.key());
            return std::nullopt;
        }
    }
    FaultRule r;
    r.server = o.value(QStringLiteral("server")).toString();
    r.path = o.value(QStringLiteral("path")).toString();
    // take compares methods case-sensitively, so "post" has to become "POST" here to match.
    r.method = o.value(QStringLiteral("method")).toString().toUpper();
    r.query = o.value(QStringLiteral("query")).toString();
    // A member of the wrong type falls back to its default without an error: "status": "500" as a
    // string reads as 0.
    r.latencyMs = o.value(QStringLiteral("latencyMs")).toInt(0);
    r.status = o.value(QStringLiteral("status")).toInt(0);
    r.message = o.value(QStringLiteral("message")).toString();
    r.malformedJson = o.value(QStringLiteral("malformedJson")).toBool(false);
    // Read as a double because byte counts may exceed an int. Here -1 means no drop, while 0 ends
    // the transfer before the first body byte.
    r.dropAfterBytes = static_cast<qint64>(o.value(QStringLiteral("dropAfterBytes")).toDouble(-1));
    r.bytesPerSecond = static_cast<qint64>(o.value(QStringLiteral("bytesPerSecond")).toDouble(0));
    r.times = o.value(QStringLiteral("times")).toInt(-1);
    if (!r.server.isEmpty() && r.server != QLatin1String("service") && r.server != QLatin1String("replay")
        && r.server != QLatin1String("tmdb")) {
        *error = QStringLiteral("server must be service, replay or tmdb");
        return std::nullopt;
    }
    if (r.status != 0 && (r.status < 100 || r.status > 599)) {
        *error = QStringLiteral("status must be an HTTP status code");
        return std::nullopt;
    }
    if (r.latencyMs < 0 || r.latencyMs > 120000) {
        *error = QStringLiteral("latencyMs must be 0 to 120000");
        return std::nullopt;
    }
    // take counts down only positive values, so a stored 0 would act as unlimited.
    if (r.times == 0) {
        *error = QStringLiteral("times must be positive or -1");
        return std::nullopt;
    }
    return r;
}

void FaultInjector::add(const FaultRule &rule)
{
    QMutexLocker lock(&m_mutex);
    m_rules << rule;
}

void FaultInjector::clear()
{
    QMutexLocker lock(&m_mutex);
    m_rules.clear();
}

int FaultInjector::count() const
{
    QMutexLocker lock(&m_mutex);
    return static_cast<int>(m_rules.size());
}

std::optional<FaultRule> FaultInjector::take(
    const QString &server, const QString &method, const QString &path, const QStringList &queryValues)
{
    QMutexLocker lock(&m_mutex);
    for (qsizetype i = 0; i < m_rules.size(); ++i) {
        FaultRule &r = m_rules[i];
        if (!r.server.isEmpty() && r.server != server)
            continue;
        if (!r.method.isEmpty() && r.method != method)
            continue;
        // A plain prefix test: "/api/login" also matches "/api/login/x".
        if (!r.path.isEmpty() && r.path != QLatin1String("*") && !path.startsWith(r.path))
            continue;
        if (!r.query.isEmpty() && !queryValues.contains(r.query))
            continue;
        // Copied before the countdown, because removeAt invalidates the reference r. With times =
        // 2 the first hit leaves 1 and the second reaches 0 and removes the rule; -1 is never
        // counted down.
        const FaultRule hit = r;
        if (r.times > 0 && --r.times == 0)
            m_rules.removeAt(i);
        return hit;
    }
    return std::nullopt;
}
