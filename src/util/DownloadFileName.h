#pragma once

#include <QString>

// The file name a download is saved under: the last segment of the link's path,
// percent-decoded, made safe to join to the download folder. The result never holds a path
// separator, a control character or "..", never starts with a dot, and is never empty
// ("download" stands in).
namespace DownloadFileName {

QString fromLink(const QString &link);

} // namespace DownloadFileName
