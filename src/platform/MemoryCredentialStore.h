#pragma once

#include "platform/CredentialStore.h"

#include <QHash>

// Secrets held in this process only, lost when it ends. Used where no secure store
// exists; answers on the next turn of the event loop like a real store.
class MemoryCredentialStore : public CredentialStore
{
public:
    void read(const QString &key, QObject *context, ReadCallback done) override;
    void write(const QString &key, const QString &secret, QObject *context, DoneCallback done) override;
    void remove(const QString &key, QObject *context, DoneCallback done) override;

private:
    QHash<QString, QString> m_secrets;
};
