#include "state/SharedEntry.h"

#include <cmath>

SharedEntry::SharedEntry(QObject *parent)
    : QObject(parent)
{ }

SharedEntry::~SharedEntry()
{
    disconnect(m_connection);
}

void SharedEntry::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    keyWasSet();
}

void SharedEntry::keyWasSet()
{
    emit keyChanged();
    rewatch();
}

void SharedEntry::componentComplete()
{
    m_complete = true;
    rewatch();
}

QString SharedEntry::error() const
{
    if (!m_holder || !m_holder->error())
        return {};
    const ApiError &e = *m_holder->error();
    return e.kind == ApiError::Kind::Caller ? e.message : e.toString();
}

QString SharedEntry::errorMessage() const
{
    return m_holder && m_holder->error() ? friendlyApiError(*m_holder->error()) : QString();
}

void SharedEntry::reload()
{
    if (m_holder)
        m_holder->reload();
}

qint64 SharedEntry::idOf(double number)
{
    // QML numbers are doubles: only whole ones within the exact range are ids.
    return std::isfinite(number) && number == std::floor(number) && std::abs(number) < 9e15 ? qint64(number) : 0;
}

void SharedEntry::rewatch()
{
    if (!m_complete)
        return;
    disconnect(m_connection);
    // Watch the new holder before letting go of the old one, so an unchanged key keeps it.
    std::shared_ptr<SharedValueBase> next = m_active ? watchKey() : nullptr;
    m_holder = std::move(next);
    if (m_holder)
        m_connection = connect(m_holder.get(), &SharedValueBase::changed, this, &SharedEntry::changed);
    emit changed();
}
