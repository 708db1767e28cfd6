/*
 * Stateless decisions on the plain values of an update record.
 */
#include "util/UpdateRule.h"

bool UpdateRule::shouldOfferUpdate(const QString &localVersion, const QString &latestVersion, int show)
{
    return localVersion != latestVersion && show == 1;
}

bool UpdateRule::canPostpone(int force)
{
    return force != 1;
}

QStringList UpdateRule::changelogLines(const QString &text)
{
    QStringList lines;
    // The doubled backslashes make the separator literal text, not a line break.
    for (const QString &piece : text.split(QStringLiteral("\\r\\n"), Qt::SkipEmptyParts))
        lines << piece.trimmed();
    return lines;
}
