#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

struct SandboxDevice
{
    int id = 0;
    QString type, name, model, androidid;
};

struct HistoryEntry
{
    QString type; // movie, series, episode
    int titleId = 0; // movie or series id
    int episodeId = 0;
    bool hq = false; // downloads: the HQ copy
    QDateTime at;
    QString rawDate; // a date text kept as the service once wrote it (seeded oddities)
    bool idAsText = false;
};

struct MovieRequestEntry
{
    int id = 0;
    QString name, year, language, status, reason;
    QDateTime created, updated;
};

struct Account
{
    int id = 0;
    QString username, userid, email, plan;
    QByteArray salt, passwordHash; // PBKDF2; the password itself is never kept
    QSet<QByteArray> tokenHashes; // SHA-256 of each issued token
    QString profileImage; // "" none; "avatar" the drawn one; else an uploaded file name
    QList<int> favoriteMovies, favoriteSeries; // newest first
    QList<int> recentMovies, recentSeries, recentEpisodes;
    QHash<int, int> movieResume, episodeResume; // minutes
    QList<HistoryEntry> streams, downloads; // newest first
    QList<MovieRequestEntry> requests; // newest first
    QList<SandboxDevice> devices;
    QDateTime lastDeviceLogout;
    int nextDeviceId = 1;
};

// Accounts and everything the service remembers per account. Thread-safe: each call locks.
// Saved to <data dir>/accounts.json after every change unless the store is ephemeral; tokens
// and passwords are stored only as hashes.
class AccountStore
{
public:
    AccountStore(QString file, QString demoEmail, QString demoPassword);

    enum class RegisterResult { Created, EmailTaken };
    RegisterResult registerAccount(const QString &name, const QString &email, const QString &password);
    // A new token for matching credentials.
    std::optional<QString> login(const QString &email, const QString &password);

    // Runs `f` on the token's account under the lock; false when the token is unknown.
    bool mutate(const QString &token, const std::function<void(Account &)> &f);
    bool read(const QString &token, const std::function<void(const Account &)> &f) const;

    void storeProfilePicture(const QString &fileName, const QByteArray &png);
    QByteArray profilePicture(const QString &fileName) const;

    // Back to the seeded state (the demo account only, with its sample history).
    void reset();

private:
    static QByteArray hashPassword(const QString &password, const QByteArray &salt);
    static QByteArray hashToken(const QString &token);
    Account *accountForToken(const QString &token);
    void seedDemo();
    void load();
    void save() const;

    QString m_file; // empty: ephemeral
    QString m_demoEmail;
    QString m_demoPassword;
    mutable QMutex m_mutex;
    QList<Account> m_accounts;
    QHash<QString, QByteArray> m_pictures;
    int m_nextAccountId = 1;
    int m_nextRequestId = 1;
};
