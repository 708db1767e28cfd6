#pragma once

#include <QString>

// Marketing names of Apple's iPhone and iPad model identifiers ("iPhone14,5" → "iPhone 13").
// An identifier that is not in the table comes back unchanged.
QString getDeviceModelName(const QString &model);

// The number of identifiers the table knows.
int deviceModelNameCount();
