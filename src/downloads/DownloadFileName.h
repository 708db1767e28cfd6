#pragma once

#include <QString>
#include <QUrl>

// File names of downloads. A name always names a file directly inside the download folder:
// whatever a link or a caller hands over, the result has no separator, is not "." or "..",
// holds no control character (bidirectional marks included), is not empty, and leaves room for the ".part" suffix
// within the 255 bytes a file name may take, keeping its extension.
namespace DownloadFileName {

inline constexpr int maxBytes = 250; // 255 minus ".part"

// Decodes valid %XX escapes; a text whose escapes do not decode to UTF-8 is returned as given,
// and a per-cent sign that starts no escape stays.
QString percentDecoded(const QString &text);
// The last segment of the link's path, percent-decoded (empty when the path ends in "/").
QString fromUrl(const QUrl &url);
// The safe form of a name (leading dots dropped, so the file is never hidden).
QString sanitised(const QString &name);
// The safe name a link's file is saved under (the two above, in order).
QString fromLink(const QString &link);
// At most `budget` bytes of UTF-8 from the start of `text`, never splitting a character.
QString cutToBytes(const QString &text, int budget);
// Whether `name` is already safe (what the engine accepts as a task's file name).
bool isSafe(const QString &name);

} // namespace DownloadFileName
