// A download cut off by a dropped connection resumes with Range and ends byte-exact; the
// accounts file holds no token or password in the clear.

#include "EnvelopeReader.h"
#include "SandboxProcess.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Drives a private server process over HTTP and checks that an interrupted transfer can be
// completed and that accounts outlive a restart. The transfer tests obtain or build a media URL,
// post a fault rule to the admin path, then fetch and compare bytes. The signed-in process, HTTP
// client and token are shared, so fault rules are cleared between tests. The persistence test
// starts two processes of its own on one temporary directory, one after the other.
class TestDownloadResume : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The helper writes its reason into why, so a failed start reports the cause. Qt Test then
        // skips the tests, which could not work without a server and token.
        QByteArray why;
        QVERIFY2(m_http.startSignedIn(m_sandbox, m_token, why), why.constData());
    }

    // Qt Test calls this before each test and each data row, so a rule left unspent by one row
    // cannot damage the next transfer.
    void init()
    {
        m_http.postJson(m_sandbox.service() + QStringLiteral("/__admin/faults/clear"), QJsonDocument(QJsonObject {}));
    }

    void resumeAfterDroppedConnection_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("file");
        QTest::addColumn<qint64>("dropAfter");
        QTest::newRow("movie download, cut early")
            << QStringLiteral("/get/movie/download/link") << QStringLiteral("vdownload2") << QStringLiteral("clip.mp4")
            << qint64(100000);
        // The cut falls at byte 1048577, one past a power of two, so a resume that rounds to whole
        // blocks would show up.
        QTest::newRow("HQ download, cut at 1 MiB + 1")
            << QStringLiteral("/get/movie/hq/download/link") << QStringLiteral("hq_server1")
            << QStringLiteral("large-3MiB.mp4") << qint64(1024 * 1024 + 1);
    }

    void resumeAfterDroppedConnection()
    {
        QFETCH(QString, operation);
        QFETCH(QString, member);
        QFETCH(QString, file);
        QFETCH(qint64, dropAfter);

        // A title with an HQ copy has both kinds of download.
        const int id = m_http.get(m_sandbox.api() + QStringLiteral("/get/mobile/movies/hq"))
                           .json()
                           .object()
                           .value(QStringLiteral("data"))
                           .toArray()
                           .first()
                           .toObject()
                           .value(QStringLiteral("id"))
                           .toInt();
        const QJsonObject answer
            = m_http.postForm(m_sandbox.api() + operation, { { QStringLiteral("id"), QString::number(id) } }, m_token)
                  .json()
                  .object();
        QCOMPARE(answer.value(QStringLiteral("success")), QJsonValue(true));
        // The member holds an enciphered URL; an undecipherable one gives an empty optional, which
        // must be ruled out before url is dereferenced below.
        const std::optional<QString> url = readEnvelope(answer.value(member).toString(), configKey("key"));
        QVERIFY(url);

        QFile original(buildPath(SANDBOX_TEST_DATA "/media-2/") + file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray expected = original.readAll();
        // The file must be longer than the cut, or nothing would be left to resume and the 206
        // check would lose its meaning.
        QVERIFY(expected.size() > dropAfter);

        // The rule is posted after the link was obtained, and times 1 spends it on the first media
        // request, leaving the resumed one whole.
        m_http.postJson(m_sandbox.service() + QStringLiteral("/__admin/faults"),
            QJsonDocument(QJsonObject { { QStringLiteral("path"), QStringLiteral("/media/") },
                { QStringLiteral("dropAfterBytes"), dropAfter }, { QStringLiteral("times"), 1 } }));
        const HttpResult cut = m_http.get(*url);
        // Qt 6.4's network access sometimes reports such a cut as a success: what tells it
        // apart is the body falling short of Content-Length (a download engine must check).
        QCOMPARE(cut.contentLength, qint64(expected.size()));
        QCOMPARE(cut.body.size(), dropAfter);
        QCOMPARE(cut.body, expected.left(dropAfter));

        // Offsets count from zero, so the number of bytes held is also the first missing one:
        // after 100000 bytes the range is "100000-".
        const HttpResult rest = m_http.get(*url, {}, QByteArray::number(cut.body.size()) + '-');
        QCOMPARE(rest.status, 206);
        // The last position is inclusive: a 300000-byte file cut at 100000 must answer "bytes
        // 100000-299999/300000".
        QCOMPARE(rest.contentRange,
            QByteArray("bytes %1-%2/%3")
                .replace("%1", QByteArray::number(dropAfter))
                .replace("%2", QByteArray::number(expected.size() - 1))
                .replace("%3", QByteArray::number(expected.size())));
        const QByteArray whole = cut.body + rest.body;
        QCOMPARE(whole.size(), expected.size());
        // Equal sizes would not reveal a second part taken from another offset; the digests do.
        QCOMPARE(QCryptographicHash::hash(whole, QCryptographicHash::Sha256),
            QCryptographicHash::hash(expected, QCryptographicHash::Sha256));
    }

    void throttledTransferStillCompletes()
    {
        m_http.postJson(m_sandbox.service() + QStringLiteral("/__admin/faults"),
            QJsonDocument(QJsonObject { { QStringLiteral("path"), QStringLiteral("/media/stream/") },
                { QStringLiteral("bytesPerSecond"), 400000 }, { QStringLiteral("times"), 1 } }));
        // The range includes both ends, hence 100000 bytes; at 400000 bytes per second they take
        // about a quarter of a second.
        const HttpResult r
            = m_http.get(m_sandbox.service() + QStringLiteral("/media/stream/movie-1.mp4"), {}, "0-99999");
        QCOMPARE(r.status, 206);
        QCOMPARE(r.body.size(), 100000);
    }

    // Accounts survive a restart, and the saved file keeps only hashes of tokens and passwords.
    void accountsPersistWithoutSecrets()
    {
        // Declared before both processes, so it is destroyed after second and the directory
        // outlasts its users.
        QTemporaryDir dir;
        QVERIFY(QFile::link(buildPath(SANDBOX_TEST_DATA "/media-2"), dir.filePath(QStringLiteral("media-2"))));
        QByteArray token;
        {
            // The inner block ends this process's lifetime before the accounts file is read and
            // before second opens the same directory.
            SandboxProcess first({ QStringLiteral("--persist") }, dir.path());
            QVERIFY(first.start());
            m_http.postForm(first.api() + QStringLiteral("/pro/register"),
                { { QStringLiteral("name"), QStringLiteral("Kept") },
                    { QStringLiteral("email"), QStringLiteral("kept@example.com") },
                    { QStringLiteral("password"), QStringLiteral("kept-password-1") } });
            token = m_http
                        .postForm(first.api() + QStringLiteral("/login"),
                            { { QStringLiteral("email"), QStringLiteral("kept@example.com") },
                                { QStringLiteral("password"), QStringLiteral("kept-password-1") } })
                        .json()
                        .object()
                        .value(QStringLiteral("token"))
                        .toString()
                        .toUtf8();
            // An empty token would be "found" in whatever text is searched below, failing that
            // check for a misleading reason.
            QVERIFY(!token.isEmpty());
            m_http.postForm(first.api() + QStringLiteral("/pro/mobile/series/saveOrRemoveFav"),
                { { QStringLiteral("id"), QStringLiteral("3020") } }, token);
        }
        QFile saved(dir.filePath(QStringLiteral("accounts.json")));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        QVERIFY(!text.contains(token));
        QVERIFY(!text.contains("kept-password-1"));
        // A missing setting reads as an empty array, which contains() finds everywhere, so the
        // check fails instead of passing unnoticed.
        QVERIFY(!text.contains(QSettings(buildPath(SANDBOX_CONFIG_FILE), QSettings::IniFormat)
                                   .value(QStringLiteral("sandbox/demoPassword"))
                                   .toByteArray()));

        SandboxProcess second({ QStringLiteral("--persist") }, dir.path());
        QVERIFY(second.start());
        // Uses the token issued by the first process without signing in again, which proves that
        // both token and favourite were restored.
        const QJsonObject favs
            = m_http.postForm(second.api() + QStringLiteral("/get/fav/series?page=1"), {}, token).json().object();
        QCOMPARE(
            favs.value(QStringLiteral("data")).toArray().first().toObject().value(QStringLiteral("id")).toInt(), 3020);
    }

private:
    SandboxProcess m_sandbox;
    TestHttp m_http;
    QByteArray m_token;
};

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestDownloadResume)
#include "tst_download_resume.moc"
