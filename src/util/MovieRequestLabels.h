#pragma once

#include <QString>
#include <optional>

// How a movie request's members read on screen. Statuses compare without regard to case.
namespace MovieRequestLabels {

enum class Status { Absent, Pending, Done, Reject, Other };

Status statusOf(const std::optional<QString> &status);
inline bool isPending(const std::optional<QString> &status)
{
    return statusOf(status) == Status::Pending;
}
// "none", "pending", "done", "reject" or "other": the key the screen picks colour and icon by.
QString statusKey(Status status);
// First letter upper case, the rest lower case ("REJECT" → "Reject").
QString statusText(const QString &status);
// "dd-MM-yyyy" from an ISO 8601 date-time; otherwise the text before the first "T" (the whole
// text when it has none); "" when absent.
QString createdText(const std::optional<QString> &createdAt);

} // namespace MovieRequestLabels
