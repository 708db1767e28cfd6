#pragma once

#include "platform/CredentialStore.h"

// The platform's keychain through QtKeychain: Secret Service on Linux, the keychain on
// macOS. Never falls back to a plain-text file.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(QString serviceName);

    void read(const QString &key, QObject *context, ReadCallback done) override;
    void write(const QString &key, const QString &secret, QObject *context, DoneCallback done) override;
    void remove(const QString &key, QObject *context, DoneCallback done) override;

private:
    QString m_serviceName;
};
