/*
 * Turns a track's metadata into menu text. label() names one track with the help of
 * languageName(), and distinct() numbers the names that collide within a list; all of them work on
 * their arguments alone.
 */
#include "player/TrackLabels.h"

#include <QHash>
#include <QLocale>

namespace TrackLabels {

QString languageName(const QString &code)
{
    // Cuts at the first "-" or "_", so "en-US" and "en_US" both become "en".
    const QString base = code.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).trimmed();
    if (base.isEmpty())
        return {};
    const QLocale::Language language = QLocale::codeToLanguage(base);
    if (language == QLocale::AnyLanguage || language == QLocale::C)
        return {};
    return QLocale::languageToString(language);
}

QString label(const QString &title, const QString &languageCode, int id)
{
    const QString language = languageName(languageCode);
    const QString trimmedTitle = title.trimmed();
    if (!trimmedTitle.isEmpty()) {
        // With the code "en", the title "English SDH" stays as it is, while "Commentary" becomes
        // "Commentary (English)".
        if (language.isEmpty() || trimmedTitle.contains(language, Qt::CaseInsensitive))
            return trimmedTitle;
        return QStringLiteral("%1 (%2)").arg(trimmedTitle, language);
    }
    if (!language.isEmpty())
        return language;
    if (!languageCode.trimmed().isEmpty() && languageCode.trimmed() != QLatin1String("und"))
        return languageCode.trimmed();
    return QStringLiteral("Track %1").arg(id);
}

QStringList distinct(const QStringList &labels)
{
    // Totals come first because even the first of two equal labels needs a number: "A", "B", "A"
    // become "A · 1", "B", "A · 2".
    QHash<QString, int> total;
    for (const QString &text : labels)
        ++total[text];
    QHash<QString, int> seen;
    QStringList result;
    result.reserve(labels.size());
    for (const QString &text : labels)
        result << (total.value(text) > 1 ? QStringLiteral("%1 · %2").arg(text).arg(++seen[text]) : text);
    return result;
}

} // namespace TrackLabels
