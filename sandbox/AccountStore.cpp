/*
 * Keeps the sandbox's accounts in memory and, when a file path is given, mirrors them to one JSON
 * file that is read back at the next start. The constructor loads that file, makes sure the demo
 * account is present and saves. After that each change takes the mutex, alters the account list
 * and rewrites the whole file before the lock is released. Passwords and sign-in tokens are held
 * only as hashes: login hands out a plain token once, and read and mutate hash the token they are
 * given to find its account. The free functions at the top convert accounts to JSON and back, so a
 * new account field has to be added to both directions or it is lost on restart.
 */
#include "AccountStore.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRandomGenerator>
#include <QSaveFile>
#include <openssl/evp.h>

namespace {

QJsonArray intsToJson(const QList<int> &list)
{
    QJsonArray a;
    for (const int v : list)
        a.append(v);
    return a;
}

// Keeps the order of the array. A missing key or a value that is not an array gives an empty list,
// and an element that is not a number becomes 0.
QList<int> intsFromJson(const QJsonValue &v)
{
    QList<int> out;
    for (const QJsonValue &x : v.toArray())
        out << x.toInt();
    return out;
}

// JSON object keys must be text, so each integer key is written in decimal: the pair 1389 and 3
// becomes "1389": 3, and resumeFromJson turns the key back into a number.
QJsonObject resumeToJson(const QHash<int, int> &h)
{
    QJsonObject o;
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        o.insert(QString::number(it.key()), it.value());
    return o;
}

QHash<int, int> resumeFromJson(const QJsonValue &v)
{
    QHash<int, int> h;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it)
        h.insert(it.key().toInt(), it.value().toInt());
    return h;
}

// The key names here must match those in historyFromJson. Qt::ISODate drops the milliseconds, so a
// saved time comes back cut to the whole second, while rawDate is kept exactly as it was.
QJsonArray historyToJson(const QList<HistoryEntry> &list)
{
    QJsonArray a;
    for (const HistoryEntry &e : list)
        a.append(QJsonObject { { QStringLiteral("type"), e.type }, { QStringLiteral("titleId"), e.titleId },
            { QStringLiteral("episodeId"), e.episodeId }, { QStringLiteral("hq"), e.hq },
            { QStringLiteral("at"), e.at.toString(Qt::ISODate) }, { QStringLiteral("rawDate"), e.rawDate },
            { QStringLiteral("idAsText"), e.idAsText } });
    return a;
}

QList<HistoryEntry> historyFromJson(const QJsonValue &v)
{
    QList<HistoryEntry> out;
    for (const QJsonValue &x : v.toArray()) {
        const QJsonObject o = x.toObject();
        HistoryEntry e;
        e.type = o.value(QStringLiteral("type")).toString();
        e.titleId = o.value(QStringLiteral("titleId")).toInt();
        e.episodeId = o.value(QStringLiteral("episodeId")).toInt();
        e.hq = o.value(QStringLiteral("hq")).toBool();
        e.at = QDateTime::fromString(o.value(QStringLiteral("at")).toString(), Qt::ISODate);
        e.rawDate = o.value(QStringLiteral("rawDate")).toString();
        e.idAsText = o.value(QStringLiteral("idAsText")).toBool();
        out << e;
    }
    return out;
}

// Hashes and salt are raw bytes that JSON text cannot carry, so they are written as hex, two
// characters per byte: a 32-byte hash becomes 64 characters. Token hashes come from a set, so
// their order in the file has no meaning.
QJsonObject accountToJson(const Account &a)
{
    QJsonArray tokens;
    for (const QByteArray &t : a.tokenHashes)
        tokens.append(QString::fromLatin1(t.toHex()));
    // Request times keep their milliseconds, unlike the history times, and must be read with the
    // same format in accountFromJson.
    QJsonArray requests;
    for (const MovieRequestEntry &r : a.requests)
        requests.append(QJsonObject { { QStringLiteral("id"), r.id }, { QStringLiteral("name"), r.name },
            { QStringLiteral("year"), r.year }, { QStringLiteral("language"), r.language },
            { QStringLiteral("status"), r.status }, { QStringLiteral("reason"), r.reason },
            { QStringLiteral("created"), r.created.toString(Qt::ISODateWithMs) },
            { QStringLiteral("updated"), r.updated.toString(Qt::ISODateWithMs) } });
    QJsonArray devices;
    for (const SandboxDevice &d : a.devices)
        devices.append(QJsonObject { { QStringLiteral("id"), d.id }, { QStringLiteral("type"), d.type },
            { QStringLiteral("name"), d.name }, { QStringLiteral("model"), d.model },
            { QStringLiteral("androidid"), d.androidid } });
    return QJsonObject { { QStringLiteral("id"), a.id }, { QStringLiteral("username"), a.username },
        { QStringLiteral("userid"), a.userid }, { QStringLiteral("email"), a.email },
        { QStringLiteral("plan"), a.plan }, { QStringLiteral("salt"), QString::fromLatin1(a.salt.toHex()) },
        { QStringLiteral("passwordHash"), QString::fromLatin1(a.passwordHash.toHex()) },
        { QStringLiteral("tokenHashes"), tokens }, { QStringLiteral("profileImage"), a.profileImage },
        { QStringLiteral("favoriteMovies"), intsToJson(a.favoriteMovies) },
        { QStringLiteral("favoriteSeries"), intsToJson(a.favoriteSeries) },
        { QStringLiteral("recentMovies"), intsToJson(a.recentMovies) },
        { QStringLiteral("recentSeries"), intsToJson(a.recentSeries) },
        { QStringLiteral("recentEpisodes"), intsToJson(a.recentEpisodes) },
        { QStringLiteral("movieResume"), resumeToJson(a.movieResume) },
        { QStringLiteral("episodeResume"), resumeToJson(a.episodeResume) },
        { QStringLiteral("streams"), historyToJson(a.streams) },
        { QStringLiteral("downloads"), historyToJson(a.downloads) }, { QStringLiteral("requests"), requests },
        { QStringLiteral("devices"), devices },
        { QStringLiteral("lastDeviceLogout"), a.lastDeviceLogout.toString(Qt::ISODate) },
        { QStringLiteral("nextDeviceId"), a.nextDeviceId } };
}

// Absent fields fall back to empty text, 0, false or an empty list, so a file saved before a field
// existed still loads. The one other default is nextDeviceId, which starts at 1.
Account accountFromJson(const QJsonObject &o)
{
    Account a;
    a.id = o.value(QStringLiteral("id")).toInt();
    a.username = o.value(QStringLiteral("username")).toString();
    a.userid = o.value(QStringLiteral("userid")).toString();
    a.email = o.value(QStringLiteral("email")).toString();
    a.plan = o.value(QStringLiteral("plan")).toString();
    a.salt = QByteArray::fromHex(o.value(QStringLiteral("salt")).toString().toLatin1());
    a.passwordHash = QByteArray::fromHex(o.value(QStringLiteral("passwordHash")).toString().toLatin1());
    for (const QJsonValue &t : o.value(QStringLiteral("tokenHashes")).toArray())
        a.tokenHashes.insert(QByteArray::fromHex(t.toString().toLatin1()));
    a.profileImage = o.value(QStringLiteral("profileImage")).toString();
    a.favoriteMovies = intsFromJson(o.value(QStringLiteral("favoriteMovies")));
    a.favoriteSeries = intsFromJson(o.value(QStringLiteral("favoriteSeries")));
    a.recentMovies = intsFromJson(o.value(QStringLiteral("recentMovies")));
    a.recentSeries = intsFromJson(o.value(QStringLiteral("recentSeries")));
    a.recentEpisodes = intsFromJson(o.value(QStringLiteral("recentEpisodes")));
    a.movieResume = resumeFromJson(o.value(QStringLiteral("movieResume")));
    a.episodeResume = resumeFromJson(o.value(QStringLiteral("episodeResume")));
    a.streams = historyFromJson(o.value(QStringLiteral("streams")));
    a.downloads = historyFromJson(o.value(QStringLiteral("downloads")));
    for (const QJsonValue &v : o.value(QStringLiteral("requests")).toArray()) {
        const QJsonObject r = v.toObject();
        // Filled by position, so the order of the values must follow the order in which
        // MovieRequestEntry declares its members; the same holds for SandboxDevice below.
        a.requests << MovieRequestEntry { r.value(QStringLiteral("id")).toInt(),
            r.value(QStringLiteral("name")).toString(), r.value(QStringLiteral("year")).toString(),
            r.value(QStringLiteral("language")).toString(), r.value(QStringLiteral("status")).toString(),
            r.value(QStringLiteral("reason")).toString(),
            QDateTime::fromString(r.value(QStringLiteral("created")).toString(), Qt::ISODateWithMs),
            QDateTime::fromString(r.value(QStringLiteral("updated")).toString(), Qt::ISODateWithMs) };
    }
    for (const QJsonValue &v : o.value(QStringLiteral("devices")).toArray()) {
        const QJsonObject d = v.toObject();
        a.devices << SandboxDevice { d.value(QStringLiteral("id")).toInt(), d.value(QStringLiteral("type")).toString(),
            d.value(QStringLiteral("name")).toString(), d.value(QStringLiteral("model")).toString(),
            d.value(QStringLiteral("androidid")).toString() };
    }
    a.lastDeviceLogout = QDateTime::fromString(o.value(QStringLiteral("lastDeviceLogout")).toString(), Qt::ISODate);
    a.nextDeviceId = o.value(QStringLiteral("nextDeviceId")).toInt(1);
    return a;
}

// Draws from the operating system's generator, one value from 0 to 255 for each byte. The buffer
// starts uninitialized because the loop writes all n bytes.
QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return b;
}

} // namespace

// The order matters: loading first restores the id counters, so a demo account seeded afterwards
// gets an id that follows the saved ones. The demo account is recognised by its email, ignoring
// case; if the configured address changes, a new demo account is added and the earlier one stays
// in the list.
AccountStore::AccountStore(QString file, QString demoEmail, QString demoPassword)
    : m_file(std::move(file))
    , m_demoEmail(std::move(demoEmail))
    , m_demoPassword(std::move(demoPassword))
{
    QMutexLocker lock(&m_mutex);
    if (!m_file.isEmpty() && QFileInfo::exists(m_file))
        load();
    bool haveDemo = false;
    for (Account &a : m_accounts) {
        if (a.email.compare(m_demoEmail, Qt::CaseInsensitive) == 0) {
            // The setting decides the demo password, also for an account saved earlier.
            a.passwordHash = hashPassword(m_demoPassword, a.salt);
            haveDemo = true;
        }
    }
    if (!haveDemo)
        seedDemo();
    save();
}

// PBKDF2 with HMAC-SHA-256, 20000 rounds and 32 bytes of output. The same password and salt give
// the same bytes, which is what login compares. Changing the rounds, the digest or the length
// makes the password hashes already in a saved file stop matching.
QByteArray AccountStore::hashPassword(const QString &password, const QByteArray &salt)
{
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(32, Qt::Uninitialized);
    PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
        reinterpret_cast<const unsigned char *>(salt.constData()), static_cast<int>(salt.size()), 20000, EVP_sha256(),
        static_cast<int>(out.size()), reinterpret_cast<unsigned char *>(out.data()));
    return out;
}

// Takes no salt, unlike the password hash, so that a token given later leads straight to the value
// stored in tokenHashes.
QByteArray AccountStore::hashToken(const QString &token)
{
    return QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256);
}

// Emails are compared without case, so "Ann@x" is taken once "ann@x" exists. The check comes
// before the id is drawn, so a refused registration uses up no id and writes nothing.
AccountStore::RegisterResult AccountStore::registerAccount(
    const QString &name, const QString &email, const QString &password)
{
    QMutexLocker lock(&m_mutex);
    for (const Account &a : std::as_const(m_accounts))
        if (a.email.compare(email, Qt::CaseInsensitive) == 0)
            return RegisterResult::EmailTaken;
    Account a;
    a.id = m_nextAccountId++;
    a.username = name;
    // The id is padded with zeros to six digits: 7 gives ZM000007. An id longer than six digits is
    // written in full.
    a.userid = QStringLiteral("ZM%1").arg(a.id, 6, 10, QLatin1Char('0'));
    a.email = email;
    a.plan = QStringLiteral("Basic");
    a.salt = randomBytes(16);
    a.passwordHash = hashPassword(password, a.salt);
    m_accounts << a;
    save();
    return RegisterResult::Created;
}

// An unknown email and a wrong password both return nullopt, so the caller cannot tell them apart.
// Each success adds one more token and leaves the earlier ones in place, so an account can be
// signed in from several devices at once.
std::optional<QString> AccountStore::login(const QString &email, const QString &password)
{
    QMutexLocker lock(&m_mutex);
    for (Account &a : m_accounts) {
        if (a.email.compare(email, Qt::CaseInsensitive) != 0)
            continue;
        if (hashPassword(password, a.salt) != a.passwordHash)
            return std::nullopt;
        // 30 bytes divide evenly by 3, so the text is 40 characters long with no "=" padding, and
        // the URL alphabet avoids "+" and "/".
        const QString token = QString::fromLatin1(randomBytes(30).toBase64(QByteArray::Base64UrlEncoding));
        a.tokenHashes.insert(hashToken(token));
        save();
        return token;
    }
    return std::nullopt;
}

// Does not lock: read and mutate call it with m_mutex already held. The result points into
// m_accounts, so it must not be kept after the lock is released or used once the list has been
// changed.
Account *AccountStore::accountForToken(const QString &token)
{
    if (token.isEmpty())
        return nullptr;
    const QByteArray h = hashToken(token);
    for (Account &a : m_accounts)
        if (a.tokenHashes.contains(h))
            return &a;
    return nullptr;
}

// f runs with the mutex held, so other callers wait until it returns. The file is rewritten after
// f even when f changed nothing. Returns false, without calling f, for an empty or unknown token.
bool AccountStore::mutate(const QString &token, const std::function<void(Account &)> &f)
{
    QMutexLocker lock(&m_mutex);
    Account *a = accountForToken(token);
    if (!a)
        return false;
    f(*a);
    save();
    return true;
}

bool AccountStore::read(const QString &token, const std::function<void(const Account &)> &f) const
{
    QMutexLocker lock(&m_mutex);
    // The cast is needed because accountForToken returns a pointer that can be written through; f
    // still receives the account as const, and nothing is saved.
    Account *a = const_cast<AccountStore *>(this)->accountForToken(token);
    if (!a)
        return false;
    f(*a);
    return true;
}

// The picture goes into memory first, so it can be served even if writing it to disk fails. With
// an account file of /data/accounts.json it is also written under /data/profiles, not into the
// JSON.
void AccountStore::storeProfilePicture(const QString &fileName, const QByteArray &png)
{
    QMutexLocker lock(&m_mutex);
    m_pictures.insert(fileName, png);
    if (m_file.isEmpty())
        return;
    const QString dir = QFileInfo(m_file).absolutePath() + QStringLiteral("/profiles");
    QDir().mkpath(dir);
    QSaveFile f(dir + QLatin1Char('/') + fileName);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(png);
        f.commit();
    }
}

// Memory is tried first; the disk copy serves pictures stored before the last restart. An empty
// result means the picture was found in neither place or could not be opened.
QByteArray AccountStore::profilePicture(const QString &fileName) const
{
    QMutexLocker lock(&m_mutex);
    if (const auto it = m_pictures.constFind(fileName); it != m_pictures.cend())
        return *it;
    if (m_file.isEmpty())
        return {};
    QFile f(QFileInfo(m_file).absolutePath() + QStringLiteral("/profiles/") + fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The counters go back to 1 before seeding, so the demo account is ZM000001 again. Clearing the
// accounts also drops their token hashes, so tokens issued earlier no longer match.
void AccountStore::reset()
{
    QMutexLocker lock(&m_mutex);
    m_accounts.clear();
    m_pictures.clear();
    m_nextAccountId = 1;
    m_nextRequestId = 1;
    seedDemo();
    save();
}

// Appends the account without saving or locking; both callers hold the mutex and save afterwards.
void AccountStore::seedDemo()
{
    Account a;
    a.id = m_nextAccountId++;
    a.username = QStringLiteral("Demo Viewer");
    a.userid = QStringLiteral("ZM%1").arg(a.id, 6, 10, QLatin1Char('0'));
    a.email = m_demoEmail;
    a.plan = QStringLiteral("Premium");
    a.salt = randomBytes(16);
    a.passwordHash = hashPassword(m_demoPassword, a.salt);
    a.profileImage = QStringLiteral("avatar");
    a.favoriteMovies = { 1390, 1377, 1250, 1222, 1108, 1050 };
    a.favoriteSeries = { 3160, 3122, 3090, 3055 };
    a.recentMovies = { 1389, 1360, 1342, 1301, 1288, 1206, 1006, 1012 };
    a.recentSeries = { 3151, 3140, 3107, 3081, 3010 };
    a.movieResume = { { 1389, 3 }, { 1360, 47 } };

    // Taken once, so that all the dates below are measured from the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    // Stream history over several days (three pages), with one entry whose date is in an
    // older form and one whose id arrives as text.
    static const int movieIds[] = { 1389, 1360, 1342, 1301, 1288, 1206, 1006, 1012, 1150, 1175, 1199, 1230 };
    // The index calculations below use 5 and 12, the lengths of these two arrays; if an array
    // changes length, they must change with it.
    static const int seriesIds[] = { 3151, 3140, 3107, 3081, 3010 };
    for (int i = 0; i < 38; ++i) {
        HistoryEntry e;
        if (i % 3 == 1) {
            e.type = QStringLiteral("series");
            e.titleId = seriesIds[i % 5];
            e.episodeId = 0; // filled by the answer from the series' first episode
        } else {
            e.type = QStringLiteral("movie");
            e.titleId = movieIds[i % 12];
        }
        // Entries lie seven hours apart, starting ten minutes ago, newest first: i = 1 is 7 h 10
        // min old and i = 37 about 10.8 days.
        e.at = now.addSecs(-qint64(i) * 3600 * 7 - 600);
        e.idAsText = i == 4 || i == 16;
        // Dates as the service has written them over time: its usual form, the same without
        // leading zeros and with a lower-case marker, an ISO text and one no calendar has.
        if (i == 7)
            e.rawDate = QStringLiteral("2025-02-30 late evening");
        else if (i == 10)
            e.rawDate = QLocale::c().toString(e.at, QStringLiteral("d-M-yyyy h:mm ap"));
        else if (i == 13)
            e.rawDate = e.at.toString(Qt::ISODate);
        a.streams << e;
    }
    // Every fourth entry, from i = 2, is an episode. Stepping through the movies by 5 visits all
    // 12 before one repeats, since 5 and 12 share no factor: i = 1 takes index 5, movie 1206. The
    // hq flag falls on movies only, so i = 6 and i = 18 go without it although they divide by 3.
    for (int i = 0; i < 21; ++i) {
        HistoryEntry e;
        e.type = i % 4 == 2 ? QStringLiteral("episode") : QStringLiteral("movie");
        e.titleId = e.type == QLatin1String("episode") ? seriesIds[i % 5] : movieIds[(i * 5) % 12];
        e.hq = i % 3 == 0 && e.type == QLatin1String("movie");
        e.at = now.addSecs(-qint64(i) * 3600 * 11 - 1200);
        e.idAsText = i == 3;
        // The C locale keeps the am/pm marker in English whatever the system language, as in
        // "5-3-2025 9:07 am".
        if (i == 6)
            e.rawDate = QLocale::c().toString(e.at, QStringLiteral("d-M-yyyy h:mm ap"));
        a.downloads << e;
    }

    // Request ids come from the counter shared by the whole store, while the device ids further
    // down come from the account's own counter.
    const auto request = [&](const QString &name, const QString &year, const QString &lang, const QString &status,
                             const QString &reason, int daysAgo) {
        MovieRequestEntry r;
        r.id = m_nextRequestId++;
        r.name = name;
        r.year = year;
        r.language = lang;
        r.status = status;
        r.reason = reason;
        r.created = now.addDays(-daysAgo).toUTC();
        r.updated = r.created.addDays(1);
        // Calls run from the oldest request to the newest, so prepending leaves the newest, 12
        // days old, at the front.
        a.requests.prepend(r);
    };
    request(QStringLiteral("The Long Voyage"), QStringLiteral("2019"), QStringLiteral("English"),
        QStringLiteral("done"), QStringLiteral("Added to the catalogue with Myanmar subtitles."), 40);
    request(QStringLiteral("Rainy Season"), QStringLiteral("2008"), QStringLiteral("Thai"), QStringLiteral("reject"),
        QStringLiteral("No 1080p copy is available yet."), 30);
    request(QStringLiteral("Nameless Road"), QStringLiteral("2016"), QStringLiteral("Korea"), QStringLiteral("REJECT"),
        QString(), 21);
    request(QStringLiteral("Blue Lanterns"), QStringLiteral("2021"), QStringLiteral("Japan"),
        QStringLiteral("processing"), QString(), 12);

    const auto device = [&](const QString &type, const QString &name, const QString &model, const QString &hw) {
        a.devices << SandboxDevice { a.nextDeviceId++, type, name, model, hw };
    };
    device(QStringLiteral("Phone"), QStringLiteral("Galaxy A54"), QStringLiteral("SM-A546E"),
        QStringLiteral("a54e0c11d2"));
    device(
        QStringLiteral("iOS"), QStringLiteral("unknown"), QStringLiteral("iPhone14,5"), QStringLiteral("5C1D2E3F-ios"));
    device(QStringLiteral("Android TV"), QStringLiteral("Living room"), QStringLiteral("BRAVIA 4K"),
        QStringLiteral("tv-00af31"));
    device(
        QStringLiteral("Window"), QStringLiteral("OFFICE-PC"), QStringLiteral("unknown"), QStringLiteral("win-7781"));
    a.lastDeviceLogout = now.addDays(-3);
    m_accounts << a;
}

void AccountStore::load()
{
    QFile f(m_file);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    for (const QJsonValue &v : root.value(QStringLiteral("accounts")).toArray())
        m_accounts << accountFromJson(v.toObject());
    // A file without this counter gets one more than the number of accounts: three accounts give
    // 4.
    m_nextAccountId = root.value(QStringLiteral("nextAccountId")).toInt(static_cast<int>(m_accounts.size()) + 1);
    m_nextRequestId = root.value(QStringLiteral("nextRequestId")).toInt(100);
}

// Expects the caller to hold the mutex. An empty path means the store lives in memory only.
void AccountStore::save() const
{
    if (m_file.isEmpty())
        return;
    QJsonArray accounts;
    for (const Account &a : m_accounts)
        accounts.append(accountToJson(a));
    const QJsonObject root { { QStringLiteral("accounts"), accounts },
        { QStringLiteral("nextAccountId"), m_nextAccountId }, { QStringLiteral("nextRequestId"), m_nextRequestId } };
    QDir().mkpath(QFileInfo(m_file).absolutePath());
    // QSaveFile writes to a temporary file and replaces the real one at commit, so an interrupted
    // write leaves the previous accounts intact.
    QSaveFile f(m_file);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
        f.commit();
    }
}
