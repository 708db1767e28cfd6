#pragma once

#include <QString>

class Preferences;

// The audio and subtitle languages last chosen while watching a series, kept on this
// computer so that its next episode, and the next run, start with them. Keys
// "player_series_<id>_audio" and "player_series_<id>_subtitle" (a language code as the file
// names it, or "off").
class SeriesTrackChoices
{
public:
    struct Choice
    {
        QString audioLanguage; // "" when none was chosen
        QString subtitleLanguage; // "" when none was chosen, or when subtitles are off
        bool subtitlesOff = false;
    };

    explicit SeriesTrackChoices(Preferences *preferences);

    Choice of(qint64 seriesId) const;
    // A language left empty (the chosen track names none) keeps the one remembered before.
    void remember(qint64 seriesId, const Choice &choice);

private:
    Preferences *m_preferences;
};
