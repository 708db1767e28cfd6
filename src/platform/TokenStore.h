#pragma once

#include "platform/CredentialStore.h"
#include "platform/MemoryCredentialStore.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class Preferences;

// The bearer token `auth_token`: kept in the secure credential store; a token that an
// earlier installation left in the preferences is moved there on the first read. Where
// no secure store exists the token lives in memory for this run only (said once on the
// console) and never reaches a file. After the first read the token is also kept in memory,
// so later reads do not ask the credential store again; signing out clears that copy first.
class TokenStore : public QObject
{
    Q_OBJECT

public:
    static inline const QString kKey = QStringLiteral("auth_token");

    TokenStore(std::unique_ptr<CredentialStore> secureStore, Preferences &preferences, QObject *parent = nullptr);
    ~TokenStore() override;

    // The stored token, or an empty text when there is none (or it cannot be read). Always
    // answers on a later turn of the event loop, even from the memory copy.
    void readToken(QObject *context, std::function<void(const QString &token)> done);
    // `done(true)` once the token is stored.
    void writeToken(const QString &token, QObject *context, std::function<void(bool ok)> done);
    // Removes the token everywhere it may be; `done` runs when that has finished.
    void removeToken(QObject *context, std::function<void()> done);

    // False once the run has fallen back to keeping the token in memory.
    bool isSecure() const { return !m_memoryOnly; }

private:
    CredentialStore &activeStore();
    void fallBackToMemory();
    void readSecure(QObject *context, std::function<void(const QString &)> done);
    void moveLegacyToken(const QString &token, QObject *context, std::function<void(const QString &)> done);
    // Keeps what a read found, unless a write or a sign-out has decided the token meanwhile.
    void rememberRead(const QString &token);

    std::unique_ptr<CredentialStore> m_secureStore;
    MemoryCredentialStore m_memoryStore;
    Preferences &m_preferences;
    bool m_memoryOnly = false;
    // The token as last read, written or removed (empty: none); unset until then, or after
    // a failed write left the store's content unknown.
    std::optional<QString> m_known;
};
