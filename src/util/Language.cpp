/*
 * Maps a title's language to a two-letter flag code, and such a code to the emoji characters that
 * show it.
 */
#include "util/Language.h"

#include <QHash>

QString getFlag(const QString &language)
{
    static const QHash<QString, QString> flags {
        { QStringLiteral("english"), QStringLiteral("US") },
        { QStringLiteral("thai"), QStringLiteral("TH") },
        { QStringLiteral("india"), QStringLiteral("IN") },
        { QStringLiteral("china"), QStringLiteral("CN") },
        { QStringLiteral("korea"), QStringLiteral("KR") },
        { QStringLiteral("japan"), QStringLiteral("JP") },
        { QStringLiteral("indo"), QStringLiteral("ID") },
        { QStringLiteral("malay"), QStringLiteral("MY") },
        { QStringLiteral("philippines"), QStringLiteral("PH") },
    };
    return flags.value(language, QStringLiteral("EU"));
}

QString flagSymbol(const QString &flagCode)
{
    if (flagCode.size() != 2)
        return {};
    QString symbol;
    for (const QChar letter : flagCode) {
        const char16_t upper = letter.toUpper().unicode();
        // One character outside A to Z voids the whole result, so half a pair is never returned.
        if (upper < u'A' || upper > u'Z')
            return {};
        // The indicators follow the alphabet from U+1F1E6 for A. "US" adds 20 and 18, giving
        // U+1F1FA and U+1F1F8. Each takes two UTF-16 units, hence the conversion from UCS-4.
        const char32_t indicator = U'\U0001F1E6' + (upper - u'A');
        symbol += QString::fromUcs4(&indicator, 1);
    }
    return symbol;
}
