#pragma once

#include <QString>
#include <QStringList>

// The names the track menus show for audio and subtitle tracks.
namespace TrackLabels {

// The English name of a language code as containers carry it (ISO 639-1, 639-2/B or /T,
// optionally with a region: "mya", "bur", "en-US"); empty for an unknown or undetermined code.
QString languageName(const QString &code);

// The track's own title when it has one (with the language added when the title does not
// already name it), else the language's name, else the raw code, else "Track <id>".
QString label(const QString &title, const QString &languageCode, int id);

// Labels that occur more than once get " · 1", " · 2", ... in list order, so that two
// untitled English tracks can be told apart.
QStringList distinct(const QStringList &labels);

} // namespace TrackLabels
