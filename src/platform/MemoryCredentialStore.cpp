/*
 * Keeps secrets in a hash and queues the answer to context's event loop, so done runs after the
 * call has returned, and not at all if context is destroyed first.
 */
#include "platform/MemoryCredentialStore.h"

#include <QMetaObject>

void MemoryCredentialStore::read(const QString &key, QObject *context, ReadCallback done)
{
    const auto it = m_secrets.constFind(key);
    const Outcome outcome = it == m_secrets.cend() ? Outcome::NotFound : Outcome::Ok;
    // Copied now, so a write or remove made before the queued answer runs does not change it.
    const QString secret = it == m_secrets.cend() ? QString() : it.value();
    QMetaObject::invokeMethod(
        context, [done = std::move(done), outcome, secret] { done(outcome, secret); }, Qt::QueuedConnection);
}

void MemoryCredentialStore::write(const QString &key, const QString &secret, QObject *context, DoneCallback done)
{
    m_secrets.insert(key, secret);
    QMetaObject::invokeMethod(
        context, [done = std::move(done)] { done(Outcome::Ok); }, Qt::QueuedConnection);
}

void MemoryCredentialStore::remove(const QString &key, QObject *context, DoneCallback done)
{
    const Outcome outcome = m_secrets.remove(key) ? Outcome::Ok : Outcome::NotFound;
    QMetaObject::invokeMethod(
        context, [done = std::move(done), outcome] { done(outcome); }, Qt::QueuedConnection);
}
