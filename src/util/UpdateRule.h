#pragma once

#include <QString>
#include <QStringList>

// Whether the service's update record asks for the update dialog, and what it shows.
namespace UpdateRule {

// Versions are compared as text, character by character: any difference counts as an
// update, also when the local version is the newer one.
bool shouldOfferUpdate(const QString &localVersion, const QString &latestVersion, int show);

// The dialog offers "Maybe Later" unless the update is mandatory.
bool canPostpone(int force);

// The change log lines: the text split at the literal four characters \r\n (backslash,
// r, backslash, n), empty pieces dropped, the rest trimmed. A piece of blanks only stays
// as an empty line; real line breaks inside a piece stay.
QStringList changelogLines(const QString &text);

} // namespace UpdateRule
