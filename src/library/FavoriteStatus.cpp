/*
 * Gives QML one title's shared favourite flag. Changes of id, kind or activity go through
 * rewatch(), which swaps the holder and its signal connection; calls and state reads are passed on
 * to the holder.
 */
#include "library/FavoriteStatus.h"

FavoriteStatus::FavoriteStatus(QObject *parent)
    : QObject(parent)
{ }

FavoriteStatus::FavoriteStatus(qint64 titleId, bool series, QObject *parent)
    : QObject(parent)
    , m_titleId(titleId)
    , m_series(series)
{
    rewatch();
}

FavoriteStatus::~FavoriteStatus()
{
    disconnect(m_connection);
}

void FavoriteStatus::setTitleId(qint64 titleId)
{
    if (titleId == m_titleId)
        return;
    m_titleId = titleId;
    rewatch();
    emit titleIdChanged();
}

void FavoriteStatus::setSeries(bool series)
{
    if (series == m_series)
        return;
    m_series = series;
    rewatch();
    emit seriesChanged();
}

void FavoriteStatus::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    rewatch();
    emit activeChanged();
}

void FavoriteStatus::toggle()
{
    if (m_holder)
        m_holder->toggleFavorite();
}

void FavoriteStatus::clearError()
{
    if (m_holder)
        m_holder->clearError();
}

void FavoriteStatus::componentComplete()
{
    m_complete = true;
    rewatch();
}

void FavoriteStatus::rewatch()
{
    std::shared_ptr<FavoriteFlag> next;
    // An id of 0 or below, an inactive element or one still being built leaves next null, which
    // lets go of the current holder.
    if (m_complete && m_active && m_titleId > 0)
        next = (m_series ? favoriteSeriesFamily() : favoriteFamily()).watch(m_titleId);
    if (next == m_holder)
        return;
    disconnect(m_connection);
    m_holder = std::move(next);
    if (m_holder)
        m_connection = connect(m_holder.get(), &FavoriteFlag::stateChanged, this, &FavoriteStatus::statusChanged);
    // Sent for a null holder too, because the values then fall back to their defaults.
    emit statusChanged();
}
