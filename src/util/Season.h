#pragma once

#include <QString>

// The label of a series' `seasonnumber`: 0 is a complete series, 99 one still running,
// any other number a season.
QString getSeriesSeason(qint64 seasonNumber);
