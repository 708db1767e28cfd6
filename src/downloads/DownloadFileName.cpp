/*
 * Turns links and arbitrary text into names that can be saved directly in a folder. A link passes
 * through fromUrl, which decodes its last segment, and then sanitised, which replaces or drops
 * characters and cuts to maxBytes. isSafe accepts exactly the non-empty names that sanitised
 * leaves alone, so a change to those rules also changes what isSafe accepts.
 */
#include "downloads/DownloadFileName.h"

#include <QStringDecoder>

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

const QString fallbackName = QStringLiteral("download");

// Marks that reorder the text around them: a name such as "evil<U+202E>gpj.mp4" would show as
// "evilmp4.jpg".
bool isBidiControl(char16_t u)
{
    return (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069) || u == 0x200e || u == 0x200f || u == 0x061c;
}

} // namespace

namespace DownloadFileName {

QString cutToBytes(const QString &text, int budget)
{
    QString out;
    int used = 0;
    for (int i = 0; i < text.size();) {
        // A surrogate pair is measured as one piece: "ab" plus a four-byte emoji under a budget of
        // 5 gives "ab".
        const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size()) ? 2 : 1;
        const QString piece = text.mid(i, len);
        const int bytes = int(piece.toUtf8().size());
        if (used + bytes > budget)
            break;
        out += piece;
        used += bytes;
        i += len;
    }
    return out;
}

QString percentDecoded(const QString &text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QByteArray bytes;
    const QByteArray utf8 = text.toUtf8();
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        // An escape needs two more bytes; a '%' too near the end, or before non-hex characters, is
        // copied as it is.
        if (utf8.at(i) == '%' && i + 2 < utf8.size()) {
            const int hi = hexValue(QLatin1Char(utf8.at(i + 1)));
            const int lo = hexValue(QLatin1Char(utf8.at(i + 2)));
            if (hi >= 0 && lo >= 0) {
                bytes.append(char(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        bytes.append(utf8.at(i));
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return decoder.hasError() ? text : decoded;
}

QString fromUrl(const QUrl &url)
{
    // The path stays encoded until the last slash is found, so "a%2Fb.mp4" remains one segment;
    // decoded it is "a/b.mp4", which sanitised turns into "a_b.mp4".
    const QString path = url.path(QUrl::FullyEncoded);
    return percentDecoded(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
}

QString sanitised(const QString &name)
{
    QString clean;
    clean.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (isBidiControl(u))
            continue;
        if (u == '/' || u == '\\' || u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            clean += QLatin1Char('_');
        else
            clean += c;
    }
    // Leading dots would hide the file (and make "." and ".."); they go with outer spaces.
    qsizetype start = 0;
    // Runs after the replacement, so "../x" is ".._x" by now and ends as "_x".
    while (start < clean.size() && (clean.at(start) == QLatin1Char('.') || clean.at(start).isSpace()))
        ++start;
    clean = clean.mid(start).trimmed();
    if (clean.isEmpty())
        return fallbackName;
    if (clean.toUtf8().size() <= maxBytes)
        return clean;

    // Too long: keep a short extension and cut the stem.
    const qsizetype dot = clean.lastIndexOf(QLatin1Char('.'));
    QString extension = dot > 0 ? clean.mid(dot) : QString();
    // A longer tail is treated as part of the stem and may be cut away.
    if (extension.toUtf8().size() > 16)
        extension.clear();
    const QString stem = extension.isEmpty() ? clean : clean.left(dot);
    // 300 letters plus ".mp4" leave 250 - 4 = 246 bytes for the stem.
    const QString cut = cutToBytes(stem, maxBytes - int(extension.toUtf8().size())).trimmed();
    return cut.isEmpty() ? fallbackName + extension : cut + extension;
}

QString fromLink(const QString &link)
{
    return sanitised(fromUrl(QUrl(link)));
}

bool isSafe(const QString &name)
{
    return !name.isEmpty() && sanitised(name) == name;
}

} // namespace DownloadFileName
