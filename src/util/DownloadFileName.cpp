/*
 * Reduces a link to one cleaned file name through steps whose order matters: decode, replace,
 * shorten, then strip dots and spaces.
 */
#include "util/DownloadFileName.h"

#include <QUrl>

namespace DownloadFileName {

QString fromLink(const QString &link)
{
    // Kept encoded until the split, so "a%2Fb.mp4" stays one segment and becomes "a_b.mp4".
    const QString path = QUrl(link).path(QUrl::FullyEncoded);
    QString name = QUrl::fromPercentEncoding(path.section(QLatin1Char('/'), -1).toUtf8());
    for (QChar &c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    }
    constexpr int kMaxLength = 200;
    // Keeps the end, where the extension is.
    if (name.size() > kMaxLength)
        name = name.right(kMaxLength);
    // Repeated because one pass turns "...." into "..".
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("."));
    // Leading dots would hide the file; surrounding spaces are easy to lose.
    while (name.startsWith(QLatin1Char('.')) || name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("download") : name;
}

} // namespace DownloadFileName
