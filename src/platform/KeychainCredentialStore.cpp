/*
 * Reads, writes and deletes secrets through QtKeychain jobs that finish asynchronously. Each
 * operation builds a job, sets it up with prepare, connects the finished signal and then starts
 * it. On completion logFailure notes real errors, and outcomeOf turns the library's code into the
 * store's own outcome for the callback.
 */
#include "platform/KeychainCredentialStore.h"

#include "base/Logging.h"

#include <QPointer>
#include <qt6keychain/keychain.h>

namespace {

CredentialStore::Outcome outcomeOf(const QKeychain::Job &job)
{
    switch (job.error()) {
    case QKeychain::NoError:
        return CredentialStore::Outcome::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStore::Outcome::NotFound;
    // Without a Secret Service on the session bus QtKeychain answers OtherError, not
    // NoBackendAvailable, so both mean "no secure store here".
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
    case QKeychain::OtherError:
        return CredentialStore::Outcome::Unavailable;
    // Errors such as denied access land here: a store exists but did not do the work.
    default:
        return CredentialStore::Outcome::Failed;
    }
}

// Returns the concrete job type so that write can still call setTextData. Auto-delete makes the
// job free itself after finishing, so no callback may keep its pointer.
template <typename JobType> JobType *prepare(JobType *job, const QString &key)
{
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    job->setKey(key);
    return job;
}

void logFailure(const QKeychain::Job &job, const char *what)
{
    // A missing entry is an ordinary answer, so it is not logged.
    if (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)
        qCInfo(lcAuth).noquote() << "Credential store" << what << "failed:" << job.errorString();
}

} // namespace

KeychainCredentialStore::KeychainCredentialStore(QString serviceName)
    : m_serviceName(std::move(serviceName))
{ }

void KeychainCredentialStore::read(const QString &key, QObject *context, ReadCallback done)
{
    auto *job = prepare(new QKeychain::ReadPasswordJob(m_serviceName), key);
    // If context is destroyed first, Qt drops the connection and done is never called.
    QObject::connect(job, &QKeychain::Job::finished, context, [done = std::move(done)](QKeychain::Job *finished) {
        auto *readJob = static_cast<QKeychain::ReadPasswordJob *>(finished);
        logFailure(*readJob, "read");
        const auto outcome = outcomeOf(*readJob);
        done(outcome, outcome == Outcome::Ok ? readJob->textData() : QString());
    });
    job->start();
}

void KeychainCredentialStore::write(const QString &key, const QString &secret, QObject *context, DoneCallback done)
{
    auto *job = prepare(new QKeychain::WritePasswordJob(m_serviceName), key);
    job->setTextData(secret);
    // Losing context silences the callback but does not stop the write.
    QObject::connect(job, &QKeychain::Job::finished, context, [done = std::move(done)](QKeychain::Job *finished) {
        logFailure(*finished, "write");
        done(outcomeOf(*finished));
    });
    job->start();
}

void KeychainCredentialStore::remove(const QString &key, QObject *context, DoneCallback done)
{
    auto *job = prepare(new QKeychain::DeletePasswordJob(m_serviceName), key);
    QObject::connect(job, &QKeychain::Job::finished, context, [done = std::move(done)](QKeychain::Job *finished) {
        logFailure(*finished, "delete");
        done(outcomeOf(*finished));
    });
    job->start();
}
