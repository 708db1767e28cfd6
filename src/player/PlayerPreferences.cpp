/*
 * Reads and writes the player's settings straight through to Preferences, holding no copy of its
 * own. Setters therefore compare with what the getter reports at that moment. Without a store the
 * getters give the defaults and the setters do nothing.
 */
#include "player/PlayerPreferences.h"

#include "base/AppContext.h"
#include "platform/Preferences.h"
#include "player/MpvPlayer.h"

#include <algorithm>
#include <cmath>

PlayerPreferences::PlayerPreferences(QObject *parent)
    : PlayerPreferences(AppContext::exists() ? &AppContext::instance().preferences() : nullptr, parent)
{ }

PlayerPreferences::PlayerPreferences(Preferences *preferences, QObject *parent)
    : QObject(parent)
    , m_preferences(preferences)
{ }

bool PlayerPreferences::autoplayNext() const
{
    return !m_preferences || m_preferences->value(kAutoplayNextKey, true).toBool();
}

void PlayerPreferences::setAutoplayNext(bool autoplay)
{
    // Compares with the effective value: setting true while the key is unset writes nothing and
    // emits nothing.
    if (!m_preferences || autoplay == autoplayNext())
        return;
    m_preferences->setValue(kAutoplayNextKey, autoplay);
    emit autoplayNextChanged();
}

double PlayerPreferences::subtitleScale() const
{
    bool isNumber = false;
    const double scale = m_preferences ? m_preferences->value(kSubtitleScaleKey, 1.0).toDouble(&isNumber) : 1.0;
    // Without a store isNumber stays false, which also leads here. NaN has to be caught before the
    // clamp, which would let it through.
    if (!isNumber || !std::isfinite(scale))
        return 1.0;
    return std::clamp(scale, MpvPlayer::kMinSubtitleScale, MpvPlayer::kMaxSubtitleScale);
}

void PlayerPreferences::setSubtitleScale(double scale)
{
    if (!m_preferences || !std::isfinite(scale))
        return;
    scale = std::clamp(scale, MpvPlayer::kMinSubtitleScale, MpvPlayer::kMaxSubtitleScale);
    // Compared after clamping, so asking for 5 while the scale is already at the maximum of 2
    // neither writes nor signals.
    if (scale == subtitleScale())
        return;
    m_preferences->setValue(kSubtitleScaleKey, scale);
    emit subtitleStyleChanged();
}

bool PlayerPreferences::subtitleBackground() const
{
    return !m_preferences || m_preferences->value(kSubtitleBackgroundKey, true).toBool();
}

void PlayerPreferences::setSubtitleBackground(bool shown)
{
    if (!m_preferences || shown == subtitleBackground())
        return;
    m_preferences->setValue(kSubtitleBackgroundKey, shown);
    emit subtitleStyleChanged();
}
