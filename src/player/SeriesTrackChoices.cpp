/*
 * Maps a series to two preference entries and back. "Subtitles off" is stored in the same entry as
 * the subtitle language, so choosing one replaces the other. Without a store, or with an id of 0
 * or below, reading gives an empty choice and remembering does nothing.
 */
#include "player/SeriesTrackChoices.h"

#include "platform/Preferences.h"

namespace {

const QString kOff = QStringLiteral("off");

QString audioKey(qint64 seriesId)
{
    return QStringLiteral("player_series_%1_audio").arg(seriesId);
}

QString subtitleKey(qint64 seriesId)
{
    return QStringLiteral("player_series_%1_subtitle").arg(seriesId);
}

} // namespace

SeriesTrackChoices::SeriesTrackChoices(Preferences *preferences)
    : m_preferences(preferences)
{ }

SeriesTrackChoices::Choice SeriesTrackChoices::of(qint64 seriesId) const
{
    if (!m_preferences || seriesId <= 0)
        return {};
    const QString subtitle = m_preferences->value(subtitleKey(seriesId)).toString();
    // Turns the stored "off" into the flag and an empty language, so the word is never passed on
    // as a language code.
    return { m_preferences->value(audioKey(seriesId)).toString(), subtitle == kOff ? QString() : subtitle,
        subtitle == kOff };
}

void SeriesTrackChoices::remember(qint64 seriesId, const Choice &choice)
{
    if (!m_preferences || seriesId <= 0)
        return;
    if (!choice.audioLanguage.isEmpty())
        m_preferences->setValue(audioKey(seriesId), choice.audioLanguage);
    // Off wins over a language given with it. With neither, the entry stays as it was, including
    // an earlier "off".
    if (choice.subtitlesOff)
        m_preferences->setValue(subtitleKey(seriesId), kOff);
    else if (!choice.subtitleLanguage.isEmpty())
        m_preferences->setValue(subtitleKey(seriesId), choice.subtitleLanguage);
}
