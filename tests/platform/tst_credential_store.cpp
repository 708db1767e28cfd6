/*
 * Checks where a TokenStore keeps the login token: in the system keychain when there is one,
 * otherwise in memory, with a token found in the preferences file moved out of it. The stores
 * answer through callbacks, so the helpers run the event loop until the answer comes and hand it
 * back as a plain result. Every test gets isolated surroundings, but the keychain entry is shared
 * by the whole run under one service name. A test that puts the token there therefore removes it
 * again, and later ones rely on finding none.
 */
#include "platform/KeychainCredentialStore.h"
#include "platform/Preferences.h"
#include "platform/TokenStore.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QtTest>

// Runs inside a private D-Bus session with an unlocked gnome-keyring (see tests/CMakeLists.txt).
namespace {

const QString kService = QStringLiteral("Zentri Movie tests");

// A store whose platform has no secure backend at all.
class AbsentStore : public CredentialStore
{
public:
    // Counts reads, writes and removals together, so a test can see whether the store was asked at
    // all.
    int calls = 0;
    void read(const QString &, QObject *context, ReadCallback done) override
    {
        ++calls;
        // The answer is queued, so it arrives after the call has returned, and is dropped if
        // context is destroyed first.
        QMetaObject::invokeMethod(
            context, [done] { done(Outcome::Unavailable, {}); }, Qt::QueuedConnection);
    }
    void write(const QString &, const QString &, QObject *context, DoneCallback done) override
    {
        ++calls;
        QMetaObject::invokeMethod(
            context, [done] { done(Outcome::Unavailable); }, Qt::QueuedConnection);
    }
    void remove(const QString &, QObject *context, DoneCallback done) override
    {
        ++calls;
        QMetaObject::invokeMethod(
            context, [done] { done(Outcome::Unavailable); }, Qt::QueuedConnection);
    }
};

QString readToken(TokenStore &store)
{
    // An empty string means that no token is stored, so a read that never answers needs a
    // different value.
    QString result = QStringLiteral("<no answer>");
    bool answered = false;
    store.readToken(&store, [&](const QString &token) {
        result = token;
        answered = true;
    });
    // On a timeout the QTRY macros leave the function with a plain return, which does not compile
    // in one that returns a value. The lambda gives them a void function to leave.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(answered, 20000); }();
    return result;
}

bool writeToken(TokenStore &store, const QString &token)
{
    // Without an answer ok stays false, so a timeout also counts as a failed write.
    bool ok = false, answered = false;
    store.writeToken(token, &store, [&](bool written) {
        ok = written;
        answered = true;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(answered, 20000); }();
    return ok;
}

void removeToken(TokenStore &store)
{
    bool answered = false;
    store.removeToken(&store, [&] { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
}

// Asks the keychain through a store object of its own, past any TokenStore and the copy it holds
// in memory.
CredentialStore::Outcome keychainRead(const QString &key, QString *secret, int timeoutMs = 20000)
{
    KeychainCredentialStore store(kService);
    QObject context;
    // Stays empty until the callback runs, which keeps "no answer yet" apart from every real
    // outcome. If time runs out, the caller gets Failed.
    std::optional<CredentialStore::Outcome> outcome;
    store.read(key, &context, [&](CredentialStore::Outcome o, const QString &s) {
        outcome = o;
        *secret = s;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), timeoutMs); }();
    return outcome.value_or(CredentialStore::Outcome::Failed);
}

// Searches the raw bytes of the file. One that is missing or cannot be opened counts as not
// containing the text.
bool fileContains(const QString &path, const QByteArray &needle)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(needle);
}

} // namespace

class TestCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    // The keyring daemon starts with the test and may take most of a minute on a loaded
    // machine (or in a sanitizer build): its first real answer is awaited here, before any
    // check's own time limit runs.
    void initTestCase()
    {
        // Checked only between attempts; a single read may itself wait up to 240 seconds.
        QDeadlineTimer deadline(240000);
        CredentialStore::Outcome outcome = CredentialStore::Outcome::Failed;
        while (!deadline.hasExpired()) {
            QString secret;
            outcome = keychainRead(QStringLiteral("keyring-ready"), &secret, 240000);
            // Either answer proves that the keychain is working. Any other outcome is tried again
            // after half a second.
            if (outcome == CredentialStore::Outcome::NotFound || outcome == CredentialStore::Outcome::Ok)
                break;
            QTest::qWait(500);
        }
        // No test writes the key "keyring-ready", so Ok ends the loop but still fails here.
        QCOMPARE(outcome, CredentialStore::Outcome::NotFound);
    }
    void init() { TestEnvironment::isolate(); }

    void tokenRoundTripThroughKeychain()
    {
        Preferences preferences;
        TokenStore store(std::make_unique<KeychainCredentialStore>(kService), preferences);
        // The keychain outlives the store objects, so the test clears the entry before it expects
        // an empty token.
        removeToken(store);
        QCOMPARE(readToken(store), QString());

        // The letter outside ASCII and the bar must come back unchanged.
        QVERIFY(writeToken(store, QStringLiteral("tok-ၵ-1|abc")));
        QCOMPARE(readToken(store), QStringLiteral("tok-ၵ-1|abc"));
        QVERIFY(store.isSecure());

        // A new login overwrites the token.
        QVERIFY(writeToken(store, QStringLiteral("tok-2")));
        QCOMPARE(readToken(store), QStringLiteral("tok-2"));

        // A second store (a restart) finds it in the keychain, not in any file.
        Preferences restarted;
        TokenStore afterRestart(std::make_unique<KeychainCredentialStore>(kService), restarted);
        // This store has written nothing and holds no copy yet, so the token can only come from
        // the keychain.
        QCOMPARE(readToken(afterRestart), QStringLiteral("tok-2"));
        QVERIFY(!fileContains(Preferences::defaultFilePath(), "tok-2"));

        removeToken(afterRestart);
        QString secret;
        QCOMPARE(keychainRead(TokenStore::kKey, &secret), CredentialStore::Outcome::NotFound);
        QCOMPARE(readToken(afterRestart), QString());
    }

    // The keychain is asked once per run; signing out forgets the memory copy at once.
    void tokenIsKeptInMemoryAfterTheFirstRead()
    {
        Preferences preferences;
        {
            // The writer and its copy are gone after this block, so the next store has to read the
            // keychain once.
            TokenStore writer(std::make_unique<KeychainCredentialStore>(kService), preferences);
            QVERIFY(writeToken(writer, QStringLiteral("tok-kept")));
        }
        TokenStore store(std::make_unique<KeychainCredentialStore>(kService), preferences);
        QCOMPARE(readToken(store), QStringLiteral("tok-kept"));

        // Gone from the keychain behind the store's back: the run still has its copy.
        KeychainCredentialStore keychain(kService);
        bool removed = false;
        // Removes the entry directly, so the TokenStore is not told about it.
        keychain.remove(TokenStore::kKey, &store, [&](CredentialStore::Outcome) { removed = true; });
        QTRY_VERIFY_WITH_TIMEOUT(removed, 20000);
        QCOMPARE(readToken(store), QStringLiteral("tok-kept"));

        bool signedOut = false;
        store.removeToken(&store, [&] { signedOut = true; });
        // The copy must be cleared when removeToken() is called, not when the keychain confirms;
        // otherwise this read would still return "tok-kept".
        QCOMPARE(readToken(store), QString()); // asked while the removal is still under way
        QTRY_VERIFY_WITH_TIMEOUT(signedOut, 20000);
    }

    void legacyPreferenceTokenMovesOnce()
    {
        {
            Preferences old;
            old.setValue(TokenStore::kKey, QStringLiteral("legacy-token"));
            // Writes the token to disk, where the second Preferences object finds it.
            old.sync();
        }
        Preferences preferences;
        TokenStore store(std::make_unique<KeychainCredentialStore>(kService), preferences);
        // The first read is what moves the token; nothing else is called before the checks below.
        QCOMPARE(readToken(store), QStringLiteral("legacy-token"));

        // Moved: gone from the preferences file, present in the keychain.
        QVERIFY(!preferences.contains(TokenStore::kKey));
        QVERIFY(!fileContains(Preferences::defaultFilePath(), "legacy-token"));
        QString secret;
        QCOMPARE(keychainRead(TokenStore::kKey, &secret), CredentialStore::Outcome::Ok);
        QCOMPARE(secret, QStringLiteral("legacy-token"));
        QCOMPARE(readToken(store), QStringLiteral("legacy-token"));

        removeToken(store);
        QCOMPARE(readToken(store), QString());
    }

    void signOutRemovesLegacyTokenToo()
    {
        Preferences preferences;
        preferences.setValue(TokenStore::kKey, QStringLiteral("left-behind"));
        TokenStore store(std::make_unique<KeychainCredentialStore>(kService), preferences);
        // The token lies only in the preferences here. If signing out left it there, the next read
        // would move it into the keychain and bring the login back.
        removeToken(store);
        QVERIFY(!preferences.contains(TokenStore::kKey));
        QCOMPARE(readToken(store), QString());
    }

    void noSecureStoreKeepsTokenInMemoryOnly()
    {
        Preferences preferences;
        auto absent = std::make_unique<AbsentStore>();
        // The store takes ownership of the backend in the next line. This pointer only serves to
        // read the counter and is valid as long as the store lives.
        AbsentStore *backend = absent.get();
        TokenStore store(std::move(absent), preferences);

        // Has to come before the write that causes the warning. Qt Test fails the test if the
        // announced message never appears.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No secure credential store is available"));
        // The write reports success although the token is held in memory only; isSecure() is what
        // tells the difference.
        QVERIFY(writeToken(store, QStringLiteral("memory-token")));
        QVERIFY(!store.isSecure());
        QCOMPARE(readToken(store), QStringLiteral("memory-token"));
        QVERIFY(!preferences.contains(TokenStore::kKey));
        QVERIFY(!fileContains(Preferences::defaultFilePath(), "memory-token"));
        // Said once; the absent store is not asked again.
        const int callsAfterFallback = backend->calls;
        QVERIFY(writeToken(store, QStringLiteral("memory-token-2")));
        QCOMPARE(readToken(store), QStringLiteral("memory-token-2"));
        QCOMPARE(backend->calls, callsAfterFallback);

        removeToken(store);
        QCOMPARE(readToken(store), QString());
    }

    void callbackDroppedWhenCallerIsGone()
    {
        Preferences preferences;
        TokenStore store(std::make_unique<KeychainCredentialStore>(kService), preferences);
        bool called = false;
        {
            // Destroyed at the end of this block, before the test waits for any answer.
            QObject caller;
            store.readToken(&caller, [&](const QString &) { called = true; });
        }
        // A later request answers; the earlier one, whose caller is gone, never does.
        QCOMPARE(readToken(store), QString());
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "tst_credential_store.moc"
