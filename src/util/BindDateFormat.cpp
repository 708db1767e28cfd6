/*
 * Reads a date from text in one of several layouts and prints it in English month names, whatever
 * the system locale. Both format methods hand back their input when parsing yields an invalid
 * QDate, so that value is the only failure signal.
 */
#include "util/BindDateFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

QDate BindDateFormat::parseIsoDate(const QString &text)
{
    static const QRegularExpression dateOnly(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    // The pattern checks digits only; "2025-02-30" matches and comes back as an invalid date.
    if (dateOnly.match(text).hasMatch())
        return QDate::fromString(text, Qt::ISODate);

    QString normalized = text;
    // ISO 8601 also allows a blank between date and time.
    if (normalized.size() > 10 && normalized.at(10) == QLatin1Char(' '))
        normalized[10] = QLatin1Char('T');
    const QDateTime dateTime = QDateTime::fromString(normalized, Qt::ISODateWithMs);
    if (!dateTime.isValid())
        return {};
    // Without an offset the written date stands. With one, "2025-03-05T01:00:00+06:30" is 18:30
    // UTC the day before, so the result is 4 March.
    return dateTime.timeSpec() == Qt::LocalTime ? dateTime.date() : dateTime.toUTC().date();
}

QDate BindDateFormat::parseDate(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (const QDate iso = parseIsoDate(trimmed); iso.isValid())
        return iso;
    const QStringList parts = trimmed.split(QLatin1Char('-'));
    if (parts.size() != 3)
        return {};
    bool dayOk = false, monthOk = false, yearOk = false;
    const int day = parts.at(0).trimmed().toInt(&dayOk);
    const int month = parts.at(1).trimmed().toInt(&monthOk);
    // For "05-03-2025 10:00" the third part is "2025 10:00", cut to "2025".
    const int year = parts.at(2).trimmed().section(QLatin1Char(' '), 0, 0).toInt(&yearOk);
    if (!dayOk || !monthOk || !yearOk)
        return {};
    return QDate(year, month, day);
}

QString BindDateFormat::formatDate(const QString &text)
{
    const QDate date = parseDate(text);
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("d MMM yyyy")) : text;
}

QString BindDateFormat::formatBindDate(const QString &text)
{
    const QDate date = parseIsoDate(text);
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("d MMMM yyyy")) : text;
}
