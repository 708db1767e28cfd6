/*
 * Keeps the speed on one of the fixed steps: stepping moves an index in the list and ends in
 * setSpeed, which snaps to a step and signals real changes.
 */
#include "player/PlaybackSpeed.h"

#include <cmath>

void PlaybackSpeed::setSpeed(double speed)
{
    if (!std::isfinite(speed))
        return;
    const QList<double> all = steps();
    double nearest = all.constFirst();
    for (double step : all) {
        // The strict comparison gives a tie to the lower step: 1.125 becomes 1.0.
        if (std::abs(step - speed) < std::abs(nearest - speed))
            nearest = step;
    }
    if (nearest == m_speed)
        return;
    m_speed = nearest;
    emit speedChanged();
}

void PlaybackSpeed::slower()
{
    moveBy(-1);
}

void PlaybackSpeed::faster()
{
    moveBy(1);
}

void PlaybackSpeed::moveBy(int by)
{
    const QList<double> all = steps();
    // At 2.0, index 6 + 1 is clamped back to 6, so setSpeed sees no change.
    const qsizetype index = std::clamp<qsizetype>(all.indexOf(m_speed) + by, 0, all.size() - 1);
    setSpeed(all.at(index));
}

QString PlaybackSpeed::labelOf(double speed)
{
    return QString::number(speed, 'g', 3) + QStringLiteral("×");
}
