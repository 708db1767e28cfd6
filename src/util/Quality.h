#pragma once

#include <QColor>
#include <QString>

// Badge colours for quality and season labels (Material 500 shades).
namespace Quality {

// Colour of a title's quality text. Case-sensitive substring rules, first match wins:
// "Blu" and "1080" red, "Web" and "1080" blue, any "4" green, anything else brown.
QColor getColor(const QString &quality);

// Colour of a season label made by getSeriesSeason: "Complete" green, "Ongoing" cyan,
// anything else pink.
QColor getSeasonColor(const QString &label);

} // namespace Quality
