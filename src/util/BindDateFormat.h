#pragma once

#include <QDate>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The date of the account's last device sign-out, as the two device views show it.
class BindDateFormat : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // An ISO 8601 date or date-time ("2025-03-05", "2025-03-05T10:00:00Z",
    // "2025-03-05 10:00:00"); a date-time with an offset counts in UTC.
    static QDate parseIsoDate(const QString &text);
    // ISO 8601 first, then "day-month-year" with anything after a blank in the year ignored.
    static QDate parseDate(const QString &text);

    // Profile view: "5 Mar 2025"; the text as received when it cannot be read.
    Q_INVOKABLE static QString formatDate(const QString &text);
    // "Active Devices" dialog: "5 March 2025", ISO 8601 only; otherwise the text as received.
    Q_INVOKABLE static QString formatBindDate(const QString &text);
};
