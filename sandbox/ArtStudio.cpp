/*
 * Paints PNG pictures from a key and keeps the encoded bytes in memory. A request looks in the
 * cache under the mutex; on a miss render hashes the key, derives colours and shape positions from
 * that hash, and paints a shield, a head and shoulders, or a flat card depending on the kind. The
 * same key therefore gives the same composition, while title and subtitle supply only the
 * lettering. render touches no members, so the cache is the only shared state.
 */
#include "ArtStudio.h"

#include <QBuffer>
#include <QColor>
#include <QCryptographicHash>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Packs the first four MD5 bytes, highest first. MD5 is used because qHash may be seeded per
// process, which would change the pictures between runs. The quint8 casts stop bytes above 127
// from sign-extending.
quint32 hashOf(const QString &key)
{
    const QByteArray h = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5);
    return (quint8(h[0]) << 24) | (quint8(h[1]) << 16) | (quint8(h[2]) << 8) | quint8(h[3]);
}

QSize sizeFor(ArtStudio::Kind kind)
{
    switch (kind) {
    // Posters and banners are many and shown small: flat shapes keep them a few kB and quick to draw.
    case ArtStudio::Kind::Poster:
        return { 200, 280 };
    case ArtStudio::Kind::Banner:
        return { 768, 216 };
    case ArtStudio::Kind::TeamLogo:
        return { 128, 128 };
    case ArtStudio::Kind::ChannelPoster:
        return { 480, 270 };
    case ArtStudio::Kind::Portrait:
        return { 200, 300 };
    case ArtStudio::Kind::Avatar:
        return { 256, 256 };
    }
    return { 100, 100 };
}

// Takes at most two initials and skips words that do not start with a letter: "Man 2 united" gives
// "MU". Text without any such word gives "Z", so the picture is never unlettered.
QString initials(const QString &text)
{
    QString out;
    // Skipping empty parts matters: w.at(0) needs a non-empty word, even with doubled spaces.
    for (const QString &w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (w.at(0).isLetter())
            out += w.at(0).toUpper();
        if (out.size() == 2)
            break;
    }
    return out.isEmpty() ? QStringLiteral("Z") : out;
}

} // namespace

QByteArray ArtStudio::picture(Kind kind, const QString &key, const QString &title, const QString &subtitle)
{
    // Title and subtitle are not in the cache key, so a cached picture keeps its first lettering.
    // A caller that wants new text must pass a new key.
    const QString cacheKey = QString::number(int(kind)) + QLatin1Char('/') + key;
    QMutexLocker lock(&m_mutex);
    if (const auto it = m_cache.constFind(cacheKey); it != m_cache.cend())
        return *it;
    // Painting stays under the lock: text rendering from several threads at once is not
    // something to rely on, and a picture takes a few milliseconds.
    const QByteArray png = render(kind, key, title, subtitle);
    // Bounds memory by dropping everything at once: the cache reaches 2001 entries, and the next
    // miss empties it first.
    if (m_cache.size() > 2000)
        m_cache.clear();
    m_cache.insert(cacheKey, png);
    return png;
}

QByteArray ArtStudio::render(Kind kind, const QString &key, const QString &title, const QString &subtitle) const
{
    const quint32 h = hashOf(key);
    const QSize size = sizeFor(kind);
    // Only the logo's shield needs transparency; opaque pictures are smaller without alpha.
    QImage img(size, kind == Kind::TeamLogo ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // A new QImage has uninitialised pixels, so it must be filled before painting.
    img.fill(kind == Kind::TeamLogo ? QColor(Qt::transparent) : QColor(Qt::black));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Different bits of the hash drive hue, saturation (150 to 229) and value (120 to 199). For h
    // = 1000 that is hue 280, saturation 151, value 120, and the accent hue is 142 + 150 = 292.
    const QColor base = QColor::fromHsv(int(h % 360), 150 + int((h >> 9) % 80), 120 + int((h >> 17) % 80));
    const QColor accent = QColor::fromHsv(int((h / 7 + 150) % 360), 200, 230);
    const QRectF r(QPointF(0, 0), QSizeF(size));

    if (kind == Kind::TeamLogo) {
        // A shield with the club's initials.
        QPainterPath shield;
        // The outline mixes fractions with fixed pixels that suit the 128 pixel logo, so a new
        // logo size means new numbers here.
        shield.moveTo(r.width() * 0.5, 6);
        shield.lineTo(r.width() - 10, 22);
        shield.cubicTo(r.width() - 10, 80, r.width() * 0.7, 110, r.width() * 0.5, r.height() - 4);
        shield.cubicTo(r.width() * 0.3, 110, 10, 80, 10, 22);
        shield.closeSubpath();
        p.fillPath(shield, base);
        p.setPen(QPen(accent, 5));
        p.drawPath(shield);
        QFont f(QStringLiteral("DejaVu Sans"), 30, QFont::Bold);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(r.adjusted(0, 10, 0, 0), Qt::AlignCenter, initials(title));
    } else if (kind == Kind::Avatar || kind == Kind::Portrait) {
        p.fillRect(r, base.darker(130));
        p.setPen(Qt::NoPen);
        p.setBrush(accent.lighter(110));
        const qreal cx = r.width() / 2;
        const qreal head = r.width() * 0.22;
        p.drawEllipse(QPointF(cx, r.height() * 0.38), head, head);
        // The body runs past the bottom edge, which leaves only shoulders: on a 256 pixel avatar
        // it spans about 187 to 368.
        p.drawEllipse(QPointF(cx, r.height() * 0.38 + head * 3.2), head * 2.0, head * 1.6);
        QFont f(QStringLiteral("DejaVu Sans"), kind == Kind::Avatar ? 26 : 18, QFont::Bold);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, r.height() * 0.30, r.width(), head * 1.2), Qt::AlignCenter, initials(title));
    } else {
        // Flat colours only: a gradient or translucent shapes multiply the picture's size and
        // the time to draw it, and a long list asks for hundreds of these.
        p.fillRect(r, base);
        p.setPen(Qt::NoPen);
        p.setBrush(base.darker(160));
        // The slanted edge starts 20 to 69 percent across the top and ends at 0.4 of that at the
        // bottom.
        const qreal cut = r.width() * (0.2 + ((h >> 3) % 50) / 100.0);
        p.drawPolygon(QPolygonF({ QPointF(cut, 0), QPointF(r.width(), 0), QPointF(r.width(), r.height()),
            QPointF(cut * 0.4, r.height()) }));
        p.setBrush(accent);
        const qreal dot = r.height() * 0.12;
        p.drawEllipse(QPointF(r.width() * (((h >> 11) % 80) + 10) / 100.0, r.height() * 0.3), dot, dot);
        // Painted after the shapes so that it covers them and gives the white caption a dark
        // ground.
        p.fillRect(QRectF(0, r.height() * 0.62, r.width(), r.height() * 0.38), base.darker(300));
        // The client writes a banner's title over the picture itself.
        const bool captioned = kind != Kind::Banner;
        QFont titleFont(QStringLiteral("DejaVu Sans"), kind == Kind::Banner ? 24 : 15, QFont::Bold);
        p.setFont(titleFont);
        p.setPen(Qt::white);
        const QRectF textBox(r.width() * 0.06, r.height() * 0.64, r.width() * 0.88, r.height() * 0.22);
        if (captioned)
            p.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, title);
        if (captioned && !subtitle.isEmpty()) {
            QFont sub(QStringLiteral("DejaVu Sans"), kind == Kind::Banner ? 14 : 10);
            p.setFont(sub);
            p.setPen(QColor(255, 255, 255, 200));
            p.drawText(QRectF(textBox.left(), r.height() * 0.86, textBox.width(), r.height() * 0.12),
                Qt::AlignLeft | Qt::AlignVCenter, subtitle);
        }
        if (kind == Kind::ChannelPoster) {
            p.setBrush(QColor(220, 30, 30));
            p.drawRoundedRect(QRectF(14, 14, 64, 28), 6, 6);
            p.setPen(Qt::white);
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 12, QFont::Bold));
            p.drawText(QRectF(14, 14, 64, 28), Qt::AlignCenter, QStringLiteral("LIVE"));
        }
    }
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return png;
}
