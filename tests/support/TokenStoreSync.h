#pragma once

#include "platform/TokenStore.h"

#include <QtTest>

// Waits for the token store's asynchronous answers, for tests that set up or inspect the
// stored token.
namespace TokenStoreSync {

inline void write(TokenStore &store, const QString &token)
{
    QObject context;
    bool done = false;
    store.writeToken(token, &context, [&](bool) { done = true; });
    QTRY_VERIFY(done);
}

inline void remove(TokenStore &store)
{
    QObject context;
    bool done = false;
    store.removeToken(&context, [&] { done = true; });
    QTRY_VERIFY(done);
}

// The stored token, or an empty text.
inline QString read(TokenStore &store)
{
    QObject context;
    std::optional<QString> token;
    store.readToken(&context, [&](const QString &t) { token = t; });
    [&] { QTRY_VERIFY(token.has_value()); }();
    return token.value_or(QStringLiteral("<no answer>"));
}

} // namespace TokenStoreSync
