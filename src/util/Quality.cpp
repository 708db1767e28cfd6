/*
 * Picks a badge colour by testing label text against fixed rules in order; the constants are
 * shared by both functions.
 */
#include "util/Quality.h"

namespace {
const QColor kRed(0xF4, 0x43, 0x36);
const QColor kBlue(0x21, 0x96, 0xF3);
const QColor kGreen(0x4C, 0xAF, 0x50);
const QColor kBrown(0x79, 0x55, 0x48);
const QColor kCyan(0x00, 0xBC, 0xD4);
const QColor kPink(0xE9, 0x1E, 0x63);
} // namespace

namespace Quality {

QColor getColor(const QString &quality)
{
    const bool fullHd = quality.contains(QLatin1String("1080"));
    if (fullHd && quality.contains(QLatin1String("Blu")))
        return kRed;
    if (fullHd && quality.contains(QLatin1String("Web")))
        return kBlue;
    // Has to come after the 1080 rules: "1080p Web x264" is already blue by then, while "720p
    // x264" turns green here.
    if (quality.contains(QLatin1Char('4')))
        return kGreen;
    return kBrown;
}

QColor getSeasonColor(const QString &label)
{
    if (label == QLatin1String("Complete"))
        return kGreen;
    if (label == QLatin1String("Ongoing"))
        return kCyan;
    return kPink;
}

} // namespace Quality
