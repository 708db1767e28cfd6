/*
 * Draws random prizes for accounts, limits the draws per UTC day and keeps the wins in memory with
 * a JSON copy on disk. The constructor loads the file, and open() and reset() write it whole again
 * after each change. One mutex guards the wins, the id counter and the picture cache. The public
 * calls take it, while the private helpers rely on their caller, because the mutex is not
 * recursive and locking again would hang.
 */
#include "MysteryBoxLedger.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QSaveFile>
#include <cmath>

namespace {

// One row of the prize table. The texts are UTF-8, and the colour sets the backdrop, ribbon and
// stars of the drawn picture.
struct Prize
{
    const char *name;
    const char *description;
    QRgb colour;
};

// What the box can hold; a win names its prize by position (1-based).
const Prize kPrizes[] = {
    { "1 Day Premium", "Premium for one day: every title in HQ.", 0xffe0a030 },
    { "Free HQ Download", "One high-quality download of your choice.", 0xff3d8bfd },
    { "Popcorn Badge", "A badge for your profile.", 0xffe8574e },
    { "7 Days Premium", "A whole week of Premium.", 0xff8e5cf7 },
    { "Priority Request", "Your next movie request goes first.", 0xff2fb380 },
    { "Lucky Star", "Nothing this time, but the star brings luck tomorrow.", 0xff7a8699 },
};
// The draw, the check on load and picture() all take their range from this, so a row added at the
// end needs no other change. Saved wins hold only a position, so moving or removing rows would
// turn them into other prizes.
constexpr int kPrizeCount = int(std::size(kPrizes));

// QDateTime holds milliseconds, so three literal zeros fill up the six digits: 7.042 s is written
// as 07.042000. The Z is literal too, which is why the time is turned to UTC first.
QString isoMicros(const QDateTime &at)
{
    return at.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz000Z"));
}

// A gift box with a ribbon on the prize's colour.
QByteArray drawPrize(const Prize &prize)
{
    QImage image(320, 320, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QColor::fromRgba(prize.colour);
    QLinearGradient backdrop(0, 0, 320, 320);
    backdrop.setColorAt(0, colour.lighter(140));
    backdrop.setColorAt(1, colour.darker(130));
    QPainterPath tile;
    tile.addRoundedRect(QRectF(0, 0, 320, 320), 36, 36);
    p.fillPath(tile, backdrop);

    // Rays behind the box.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 40));
    // Twelve rays, 30 degrees apart, fill the circle. Saving and restoring the painter starts each
    // ray from the same position; otherwise the moves and turns would add up.
    for (int i = 0; i < 12; ++i) {
        p.save();
        p.translate(160, 140);
        p.rotate(i * 30);
        p.drawPolygon(QPolygonF({ QPointF(0, 0), QPointF(-14, -150), QPointF(14, -150) }));
        p.restore();
    }
    const QColor box = QColor(255, 255, 255, 235);
    const QColor ribbon = colour.darker(150);
    p.setBrush(box);
    // Later shapes cover earlier ones, so the body, lid, ribbon and bow must be drawn in this
    // order.
    p.drawRoundedRect(QRectF(80, 130, 160, 110), 10, 10); // body
    p.drawRoundedRect(QRectF(68, 100, 184, 38), 8, 8); // lid
    p.setBrush(ribbon);
    p.drawRect(QRectF(150, 100, 20, 140)); // ribbon
    p.drawEllipse(QRectF(114, 70, 44, 34)); // bow
    p.drawEllipse(QRectF(162, 70, 44, 34));
    // A star per prize kind on the box, no text: the sandbox paints text only under ArtStudio's
    // lock (text rendering is not safe from several threads at once), and the app shows the name.
    p.setBrush(colour);
    QPolygonF star;
    // Ten points 36 degrees apart, by turns at radius 26 and 11, make a five-pointed star.
    // Starting at minus 90 degrees puts the first tip at the top, at (115, 149), since y grows
    // downwards.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? 26 : 11;
        const double a = M_PI / 5 * i - M_PI / 2;
        star << QPointF(115 + r * std::cos(a), 175 + r * std::sin(a));
    }
    p.drawPolygon(star);
    // Moves the same star to a centre of x = 205, the mirror of 115 about the middle at 160.
    p.translate(90, 0);
    p.drawPolygon(star);
    // Painting is finished before the image is encoded below.
    p.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

} // namespace

MysteryBoxLedger::MysteryBoxLedger(QString file)
    : m_file(std::move(file))
{
    load();
}

// Counts the wins dated today in UTC, so the limit starts afresh at midnight UTC and not at local
// midnight. Two wins today leave 1; more wins than the limit give 0, not a negative number.
int MysteryBoxLedger::opensLeftToday(const QList<Win> &wins) const
{
    const QDate today = QDateTime::currentDateTimeUtc().date();
    const auto opened
        = std::count_if(wins.cbegin(), wins.cend(), [&](const Win &w) { return w.at.toUTC().date() == today; });
    return std::max(0, kDailyOpens - int(opened));
}

// The kind must be within the table. open() draws it in range and load() drops other values, so no
// check is made here.
QJsonObject MysteryBoxLedger::prizeJson(const Win &win, const QString &imageOrigin) const
{
    const Prize &prize = kPrizes[win.kind - 1];
    return QJsonObject { { QStringLiteral("id"), win.id }, { QStringLiteral("name"), QString::fromUtf8(prize.name) },
        { QStringLiteral("image"), QStringLiteral("%1/images/prize/%2.png").arg(imageOrigin).arg(win.kind) },
        { QStringLiteral("description"), QString::fromUtf8(prize.description) },
        { QStringLiteral("won_at"), isoMicros(win.at) } };
}

QJsonObject MysteryBoxLedger::open(const QString &userid, const QString &imageOrigin)
{
    QMutexLocker lock(&m_mutex);
    // Adds an empty list for an account seen for the first time; the reference lets the win go
    // straight into the stored list.
    QList<Win> &wins = m_wins[userid];
    const int left = opensLeftToday(wins);
    // A refusal returns before an id is used or the file is written.
    if (left == 0)
        return QJsonObject { { QStringLiteral("success"), false }, { QStringLiteral("message"), kLimitMessage },
            { QStringLiteral("prize"), QJsonValue::Null }, { QStringLiteral("remaining"), 0 } };
    // bounded(6) gives 0 to 5, and adding 1 makes it the 1-based kind.
    const Win win { m_nextId++, int(QRandomGenerator::global()->bounded(kPrizeCount)) + 1,
        QDateTime::currentDateTimeUtc() };
    // Prepending is what keeps the list newest first; history() passes the order on without
    // sorting.
    wins.prepend(win);
    save();
    // The opens left were counted before this win, so the first open of a day finds 3 and reports
    // 2.
    return QJsonObject { { QStringLiteral("success"), true },
        { QStringLiteral("message"),
            QStringLiteral("ဂုဏ်ယူပါတယ်! %1 ရရှိပါသည်။").arg(QString::fromUtf8(kPrizes[win.kind - 1].name)) },
        { QStringLiteral("prize"), prizeJson(win, imageOrigin) }, { QStringLiteral("remaining"), left - 1 } };
}

// Looks the account up with value(), which adds no entry: an unknown user gets an empty list and
// all 3 opens.
QJsonObject MysteryBoxLedger::history(const QString &userid, const QString &imageOrigin) const
{
    QMutexLocker lock(&m_mutex);
    const QList<Win> wins = m_wins.value(userid);
    QJsonArray data;
    for (const Win &w : wins)
        data.append(prizeJson(w, imageOrigin));
    return QJsonObject { { QStringLiteral("success"), true }, { QStringLiteral("data"), data },
        { QStringLiteral("remaining"), opensLeftToday(wins) } };
}

// Draws a picture on its first request and then answers from the cache. Drawing happens under the
// lock, so two requests at once do not draw the same one twice, though other calls wait meanwhile.
QByteArray MysteryBoxLedger::picture(int kind)
{
    if (kind < 1 || kind > kPrizeCount)
        return {};
    QMutexLocker lock(&m_mutex);
    QByteArray &png = m_pictures[kind];
    if (png.isEmpty())
        png = drawPrize(kPrizes[kind - 1]);
    return png;
}

// Numbering starts again at 1 and the empty state is saved, so the old wins do not return after a
// restart. The pictures stay cached, as they depend only on the prize table.
void MysteryBoxLedger::reset()
{
    QMutexLocker lock(&m_mutex);
    m_wins.clear();
    m_nextId = 1;
    save();
}

// A file that is absent or can't be opened leaves the ledger empty with ids from 1, and text that
// is not valid JSON reads as an empty object with the same result.
void MysteryBoxLedger::load()
{
    if (m_file.isEmpty())
        return;
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    m_nextId = std::max(1, root.value(QStringLiteral("nextId")).toInt(1));
    const QJsonObject accounts = root.value(QStringLiteral("accounts")).toObject();
    for (auto it = accounts.begin(); it != accounts.end(); ++it) {
        QList<Win> wins;
        for (const QJsonValue &v : it.value().toArray()) {
            const QJsonObject o = v.toObject();
            const Win w { o.value(QStringLiteral("id")).toInt(), o.value(QStringLiteral("kind")).toInt(),
                QDateTime::fromString(o.value(QStringLiteral("at")).toString(), Qt::ISODateWithMs) };
            // Drops entries that would break later code: the kind is used as a table index and the
            // time decides the daily count.
            if (w.kind >= 1 && w.kind <= kPrizeCount && w.at.isValid())
                wins << w;
        }
        m_wins.insert(it.key(), wins);
    }
}

// Does nothing without a file name, which keeps the ledger in memory only. QSaveFile writes to a
// temporary file and replaces the real one on commit(), so an interrupted write leaves the
// previous contents whole.
void MysteryBoxLedger::save() const
{
    if (m_file.isEmpty())
        return;
    QJsonObject accounts;
    for (auto it = m_wins.cbegin(); it != m_wins.cend(); ++it) {
        QJsonArray wins;
        for (const Win &w : it.value())
            wins.append(QJsonObject { { QStringLiteral("id"), w.id }, { QStringLiteral("kind"), w.kind },
                { QStringLiteral("at"), w.at.toUTC().toString(Qt::ISODateWithMs) } });
        accounts.insert(it.key(), wins);
    }
    QSaveFile file(m_file);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(
        QJsonDocument(QJsonObject { { QStringLiteral("nextId"), m_nextId }, { QStringLiteral("accounts"), accounts } })
            .toJson(QJsonDocument::Compact));
    file.commit();
}
