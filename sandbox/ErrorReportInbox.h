#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>

// The error reports clients sent to /log-error, for tests to read through the admin path:
// how many arrived and the most recent bodies.
class ErrorReportInbox
{
public:
    static constexpr int kKept = 50;

    void add(const QJsonObject &report)
    {
        QMutexLocker lock(&m_mutex);
        ++m_count;
        m_recent.append(report);
        while (m_recent.size() > kKept)
            m_recent.removeFirst();
    }
    QJsonObject toJson() const
    {
        QMutexLocker lock(&m_mutex);
        return QJsonObject { { QStringLiteral("count"), m_count }, { QStringLiteral("recent"), m_recent } };
    }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_count = 0;
        m_recent = {};
    }

private:
    mutable QMutex m_mutex;
    int m_count = 0;
    QJsonArray m_recent;
};
