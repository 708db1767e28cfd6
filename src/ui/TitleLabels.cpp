/*
 * Forwards the label lookups of QML to the shared quality, season and language helpers.
 */
#include "ui/TitleLabels.h"

#include "util/Language.h"
#include "util/Quality.h"
#include "util/Season.h"

QColor TitleLabels::getColor(const QString &quality)
{
    return Quality::getColor(quality);
}

QColor TitleLabels::getSeasonColor(const QString &label)
{
    return Quality::getSeasonColor(label);
}

QString TitleLabels::getSeriesSeason(qint64 seasonNumber)
{
    // The leading :: picks the free function; without it this method would call itself.
    return ::getSeriesSeason(seasonNumber);
}

QString TitleLabels::getFlag(const QString &language)
{
    return ::getFlag(language);
}

QString TitleLabels::flagSymbol(const QString &language)
{
    if (language.isEmpty())
        return {};
    // Two steps: language to flag, then flag to symbol.
    return ::flagSymbol(::getFlag(language));
}
