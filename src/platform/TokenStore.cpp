/*
 * Answers token reads from the copy in m_known once that is set, otherwise from a leftover
 * preferences entry, and last from the credential store. Writes and removals update the same copy,
 * so later reads follow them. A read or write that the secure store reports as Unavailable
 * switches the object to the memory store and repeats itself there, and the caller sees a single
 * answer.
 */
#include "platform/TokenStore.h"

#include "base/Logging.h"
#include "platform/Preferences.h"

#include <QPointer>

using Outcome = CredentialStore::Outcome;

namespace {

// Runs `call` only while `context` is alive.
template <typename Fn> auto guarded(QObject *context, Fn call)
{
    // The context is checked when the answer arrives, not when the call is made. A null context
    // therefore drops every answer.
    return [context = QPointer<QObject>(context), call = std::move(call)](auto &&...args) {
        if (context)
            call(std::forward<decltype(args)>(args)...);
    };
}

} // namespace

TokenStore::TokenStore(std::unique_ptr<CredentialStore> secureStore, Preferences &preferences, QObject *parent)
    : QObject(parent)
    , m_secureStore(std::move(secureStore))
    , m_preferences(preferences)
{
    // Must come before any other call: activeStore() dereferences m_secureStore unless
    // m_memoryOnly is set.
    if (!m_secureStore)
        fallBackToMemory();
}

TokenStore::~TokenStore() = default;

CredentialStore &TokenStore::activeStore()
{
    return m_memoryOnly ? static_cast<CredentialStore &>(m_memoryStore) : *m_secureStore;
}

void TokenStore::fallBackToMemory()
{
    if (m_memoryOnly)
        return;
    m_memoryOnly = true;
    qCWarning(lcAuth) << "No secure credential store is available: the sign-in is kept in memory for this run only.";
}

void TokenStore::readToken(QObject *context, std::function<void(const QString &)> done)
{
    auto reply = guarded(context, std::move(done));
    // An empty text in m_known also counts as known, so reads after a sign-out end here without
    // asking a store.
    if (m_known) {
        QMetaObject::invokeMethod(
            this, [reply, token = *m_known] { reply(token); }, Qt::QueuedConnection);
        return;
    }
    const QString legacy = m_preferences.value(kKey).toString();
    if (m_preferences.contains(kKey) && !legacy.isEmpty()) {
        // The store itself is the context of the inner call, because its callback uses members;
        // `reply` already watches the caller's context.
        moveLegacyToken(legacy, this, reply);
        return;
    }
    readSecure(this, reply);
}

void TokenStore::readSecure(QObject *context, std::function<void(const QString &)> done)
{
    activeStore().read(kKey, context, [this, done = std::move(done)](Outcome outcome, const QString &secret) {
        if (outcome == Outcome::Unavailable) {
            fallBackToMemory();
            readSecure(this, done);
            return;
        }
        // Other failures answer with an empty text but leave m_known unset, so the next read asks
        // the store again.
        if (outcome == Outcome::Ok || outcome == Outcome::NotFound)
            rememberRead(outcome == Outcome::Ok ? secret : QString());
        done(outcome == Outcome::Ok ? secret : QString());
    });
}

void TokenStore::rememberRead(const QString &token)
{
    if (!m_known)
        m_known = token;
}

void TokenStore::moveLegacyToken(const QString &token, QObject *context, std::function<void(const QString &)> done)
{
    activeStore().write(kKey, token, context, [this, token, done = std::move(done)](Outcome outcome) {
        if (outcome == Outcome::Unavailable) {
            fallBackToMemory();
            moveLegacyToken(token, this, done);
            return;
        }
        // Leave the old entry alone unless the token really moved, so a failing store
        // never loses the sign-in.
        if (outcome == Outcome::Ok && !m_memoryOnly) {
            m_preferences.remove(kKey);
            m_preferences.sync();
        }
        // The token is still good when the move failed, so it is remembered and answered; the
        // preferences entry stays for the next run to try again.
        rememberRead(token);
        done(token);
    });
}

void TokenStore::writeToken(const QString &token, QObject *context, std::function<void(bool)> done)
{
    auto reply = guarded(context, std::move(done));
    // With `this` as context, the copy and the preferences are updated even if the caller has
    // gone; only its reply is dropped.
    activeStore().write(kKey, token, this, [this, token, reply](Outcome outcome) {
        if (outcome == Outcome::Unavailable) {
            fallBackToMemory();
            writeToken(token, this, reply);
            return;
        }
        if (outcome == Outcome::Ok)
            m_known = token;
        else
            m_known.reset();
        if (outcome == Outcome::Ok && m_preferences.contains(kKey)) {
            // A fresh sign-in replaces whatever an earlier installation left behind.
            m_preferences.remove(kKey);
            m_preferences.sync();
        }
        reply(outcome == Outcome::Ok);
    });
}

void TokenStore::removeToken(QObject *context, std::function<void()> done)
{
    auto reply = guarded(context, std::move(done));
    // From now on nobody gets the old token, even while the store is still removing it.
    m_known = QString();
    // An entry left here would be picked up by the first read of the next run and bring the
    // sign-in back.
    if (m_preferences.contains(kKey)) {
        m_preferences.remove(kKey);
        m_preferences.sync();
    }
    // The memory copy goes too: a store that became unavailable mid-run may hold one.
    const bool memoryOnly = m_memoryOnly;
    // Exactly one of the two removals replies. The flag is taken beforehand because the secure
    // removal may switch to memory while this callback is still pending.
    m_memoryStore.remove(kKey, this, [memoryOnly, reply](Outcome) {
        if (memoryOnly)
            reply();
    });
    if (memoryOnly)
        return;
    m_secureStore->remove(kKey, this, [this, reply](Outcome outcome) {
        if (outcome == Outcome::Unavailable)
            fallBackToMemory();
        reply();
    });
}
