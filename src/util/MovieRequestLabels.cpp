/*
 * Turns the optional status and creation date of a movie request into display strings. statusOf
 * reduces a raw status to an enum value that statusKey maps back to a fixed word, while statusText
 * works on the raw string, so an unrecognised status keeps its own wording on screen.
 */
#include "util/MovieRequestLabels.h"

#include <QDateTime>

namespace MovieRequestLabels {

Status statusOf(const std::optional<QString> &status)
{
    if (!status)
        return Status::Absent;
    if (status->compare(QLatin1String("pending"), Qt::CaseInsensitive) == 0)
        return Status::Pending;
    if (status->compare(QLatin1String("done"), Qt::CaseInsensitive) == 0)
        return Status::Done;
    if (status->compare(QLatin1String("reject"), Qt::CaseInsensitive) == 0)
        return Status::Reject;
    return Status::Other;
}

QString statusKey(Status status)
{
    switch (status) {
    case Status::Absent:
        return QStringLiteral("none");
    case Status::Pending:
        return QStringLiteral("pending");
    case Status::Done:
        return QStringLiteral("done");
    case Status::Reject:
        return QStringLiteral("reject");
    case Status::Other:
        // Leaves the switch instead of returning, so a value outside the enumerators also ends as
        // "other".
        break;
    }
    return QStringLiteral("other");
}

QString statusText(const QString &status)
{
    if (status.isEmpty())
        return status;
    return status.left(1).toUpper() + status.mid(1).toLower();
}

QString createdText(const std::optional<QString> &createdAt)
{
    if (!createdAt)
        return QString();
    const QDateTime at = QDateTime::fromString(*createdAt, Qt::ISODateWithMs);
    if (at.isValid())
        return at.toString(QStringLiteral("dd-MM-yyyy"));
    // Reached for text that is no valid date: "2025-13-40T10:00" gives "2025-13-40".
    const qsizetype t = createdAt->indexOf(QLatin1Char('T'));
    return t < 0 ? *createdAt : createdAt->left(t);
}

} // namespace MovieRequestLabels
