#pragma once

#include <QObject>
#include <QString>
#include <functional>

// A protected store of named secrets (the system keychain or an in-memory stand-in).
// Every call is asynchronous; the callback runs on the event loop, and is dropped if
// `context` is destroyed first.
class CredentialStore
{
public:
    enum class Outcome {
        Ok,
        NotFound, // read or delete of an item that does not exist
        Unavailable, // no secure store on this machine (no backend, no session service)
        Failed, // the store exists but refused or broke
    };
    using ReadCallback = std::function<void(Outcome, const QString &secret)>;
    using DoneCallback = std::function<void(Outcome)>;

    virtual ~CredentialStore() = default;

    virtual void read(const QString &key, QObject *context, ReadCallback done) = 0;
    virtual void write(const QString &key, const QString &secret, QObject *context, DoneCallback done) = 0;
    virtual void remove(const QString &key, QObject *context, DoneCallback done) = 0;
};
