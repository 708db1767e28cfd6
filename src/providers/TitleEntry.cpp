/*
 * Turns a kind and key, usually set from QML, into a watch on one shared holder and reads
 * everything it shows from that holder. The kind, key and active setters all end in rewatch(),
 * which returns early between classBegin() and componentComplete(), and otherwise swaps the holder
 * and its connection. The getters keep no copy of the state, so they give empty results while
 * there is no holder.
 */
#include "providers/TitleEntry.h"

#include "providers/DetailFamilies.h"

#include <QJSValue>
#include <QVariantMap>
#include <cmath>

TitleEntry::TitleEntry(QObject *parent)
    : QObject(parent)
{ }

TitleEntry::~TitleEntry()
{
    // Members are released after this body but before QObject drops its own connections, so a
    // signal from the departing holder could otherwise reach a half-destroyed object.
    disconnect(m_connection);
}

void TitleEntry::setKind(Kind kind)
{
    if (kind == m_kind)
        return;
    m_kind = kind;
    emit keyChanged();
    rewatch();
}

void TitleEntry::setKey(const QVariant &given)
{
    // A JavaScript object from QML arrives wrapped; compare and keep its plain form.
    const QVariant key
        = given.metaType() == QMetaType::fromType<QJSValue>() ? given.value<QJSValue>().toVariant() : given;
    if (key == m_key)
        return;
    m_key = key;
    emit keyChanged();
    rewatch();
}

void TitleEntry::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit keyChanged();
    rewatch();
}

// The filter is applied when value() is read, so a new id needs only changed() and no new watch.
void TitleEntry::setLeaveOut(const QVariant &given)
{
    const qint64 id = idOf(given);
    if (id == m_leaveOut)
        return;
    m_leaveOut = id;
    emit changed();
}

// Filters a copy, so other screens sharing the holder still see the full list: with leaveOut 7,
// titles 5, 7, 9 read as 5, 9. While nothing is loaded, a filtered related list reads as an empty
// list rather than an invalid value.
QVariant TitleEntry::value() const
{
    if (!m_holder)
        return {};
    const QVariant value = m_holder->value();
    if (m_leaveOut <= 0 || (m_kind != RelatedMovies && m_kind != RelatedSeries))
        return value;
    QVariantList kept = value.toList();
    kept.removeIf([this](const QVariant &title) { return title.value<TitleView>().id == m_leaveOut; });
    return kept;
}

TitleDetailView TitleEntry::detail() const
{
    return m_holder ? m_holder->value().value<TitleDetailView>() : TitleDetailView();
}

void TitleEntry::componentComplete()
{
    m_complete = true;
    rewatch();
}

QString TitleEntry::error() const
{
    if (!m_holder || !m_holder->error())
        return {};
    const ApiError &e = *m_holder->error();
    return e.kind == ApiError::Kind::Caller ? e.message : e.toString();
}

QString TitleEntry::errorMessage() const
{
    return m_holder && m_holder->error() ? friendlyApiError(*m_holder->error()) : QString();
}

void TitleEntry::reload()
{
    if (m_holder)
        m_holder->reload();
}

// Whole numbers and numeric strings give the id, anything else 0: 42.0 and "42" give 42, while
// 42.5 and "4a" give 0.
qint64 TitleEntry::idOf(const QVariant &key)
{
    switch (key.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return key.toLongLong();
    case QMetaType::Double: {
        // QML numbers arrive as doubles: only whole ones are ids.
        const double value = key.toDouble();
        // The bound stays below 2^53, up to which a double holds whole numbers exactly, and keeps
        // the cast within qint64; NaN and infinities are ruled out first.
        return std::isfinite(value) && value == std::floor(value) && std::abs(value) < 9e15 ? qint64(value) : 0;
    }
    case QMetaType::QString: {
        bool ok = false;
        const qint64 value = key.toString().toLongLong(&ok);
        return ok ? value : 0;
    }
    default:
        return 0;
    }
}

std::shared_ptr<SharedValue> TitleEntry::watchCurrent() const
{
    const QVariantMap map = m_key.toMap();
    // Built for every kind but read only by the two casts; a key that is no map, or lacks a
    // member, leaves empty strings here.
    const CastKey cast { map.value(QStringLiteral("title")).toString(), map.value(QStringLiteral("year")).toString() };
    switch (m_kind) {
    case MovieDetail:
        return movieDetailProvider().watch(idOf(m_key));
    case SeriesDetail:
        return seriesDetailProvider().watch(idOf(m_key));
    case RelatedMovies:
        return relatedMoviesProvider().watch(firstGenre(m_key.toString()));
    case RelatedSeries:
        return relatedSeriesProvider().watch(idOf(m_key));
    case MovieCast:
        return movieCastProvider().watch(cast);
    case SeriesCast:
        return seriesCastProvider().watch(cast);
    case RecentEpisodes:
        return recentEpisodesProvider().watch(idOf(m_key));
    }
    return nullptr;
}

void TitleEntry::rewatch()
{
    if (!m_complete)
        return;
    disconnect(m_connection);
    // Watch the new holder before letting go of the old one, so an unchanged key keeps it.
    std::shared_ptr<SharedValue> next = m_active && m_key.isValid() ? watchCurrent() : nullptr;
    m_holder = std::move(next);
    if (m_holder)
        m_connection = connect(m_holder.get(), &SharedValue::changed, this, &TitleEntry::changed);
    // Emitted even when the holder stayed the same or became null, because the properties read
    // through it may now differ.
    emit changed();
}
