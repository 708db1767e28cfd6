#include "player/PlayerPreferences.h"

#include "base/AppContext.h"
#include "platform/Preferences.h"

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
    if (!m_preferences || autoplay == autoplayNext())
        return;
    m_preferences->setValue(kAutoplayNextKey, autoplay);
    emit autoplayNextChanged();
}
