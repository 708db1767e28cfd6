#pragma once

#include <QString>

// The ISO 3166 flag code for a title's `language` (exact, case-sensitive); "EU" for any
// language without a country of its own.
QString getFlag(const QString &language);

// The flag as the pair of regional-indicator symbols an emoji font draws as a flag.
QString flagSymbol(const QString &flagCode);
