/*
 * Loads settings from small INI files in temporary directories and compares them with the shipped
 * values, which loadFrom() returns for an empty list. Files are applied in list order over those
 * values. A refused value leaves the shipped one in force and adds a warning, so the tests check
 * the setting and the warnings together.
 */
#include "config/DeploymentSettings.h"

#include <QTemporaryDir>
#include <QTest>

class TestDeploymentSettings : public QObject
{
    Q_OBJECT

    static QString writeIni(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
    {
        // The returned path is only good while the caller's QTemporaryDir lives, since its
        // destructor deletes the directory.
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(content);
        // Leaving the function destroys the QFile, which flushes and closes it, so the content is
        // on disk before loadFrom() reads it.
        return path;
    }

private slots:
    void shippedDefaultsPointAtTheSandbox()
    {
        const DeploymentSettings s = DeploymentSettings::loadFrom({});
        QVERIFY2(s.warnings.isEmpty(), qPrintable(s.warnings.join(QLatin1Char('\n'))));
        QVERIFY(DeploymentSettings::isLoopback(s.serviceBaseUrl));
        QVERIFY(s.serviceBaseUrl.path().endsWith(QLatin1String("/api")));
        QVERIFY(DeploymentSettings::isLoopback(s.replayHost));
        // The keys are compared as their 32 characters, not as decoded digits. Changing a shipped
        // key means changing it here, and this one also in badKeysAndMissingFilesAreWarnings().
        QCOMPARE(s.decryptKey, QByteArray("46802913570824613579024681357913"));
        QCOMPARE(s.velaKey, QByteArray("20586139470258136947025813694702"));
        QCOMPARE(s.playlistKey, QByteArray("39147250683914725068391472506839"));
        QVERIFY(!s.guestEmail.isEmpty());
        QVERIFY(!s.vlcStreamingHost.isEmpty());
        QVERIFY(s.facebookUrl.isValid() && s.tiktokUrl.isValid() && s.telegramUrl.isValid());
    }

    void serviceUrlRule_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("accepted");
        // The rows describe one rule: https may go to a remote host, plain http only to the
        // machine itself, and other schemes are refused.
        QTest::newRow("https remote") << "https://api.example.com/api" << true;
        QTest::newRow("http remote") << "http://api.example.com/api" << false;
        QTest::newRow("http loopback v4") << "http://127.0.0.1:9000/api" << true;
        QTest::newRow("http loopback range") << "http://127.1.2.3:9000/api" << true;
        QTest::newRow("http localhost") << "http://localhost:9000/api" << true;
        QTest::newRow("http loopback v6") << "http://[::1]:9000/api" << true;
        // A private address is still another machine, so http is refused.
        QTest::newRow("http private lan") << "http://192.168.1.5/api" << false;
        // Refused for its scheme although the host is loopback.
        QTest::newRow("ftp") << "ftp://127.0.0.1/api" << false;
        QTest::newRow("garbage") << "not a url" << false;
    }

    void serviceUrlRule()
    {
        QFETCH(QString, url);
        QFETCH(bool, accepted);
        QTemporaryDir dir;
        const QString file = writeIni(dir, QStringLiteral("o.ini"), "[service]\nbaseUrl=" + url.toUtf8() + "\n");
        const DeploymentSettings defaults = DeploymentSettings::loadFrom({});
        const DeploymentSettings s = DeploymentSettings::loadFrom({ file });
        // Both comparisons work in two directions: an accepted URL must be in force without a
        // warning, and a refused one must be absent with at least one.
        QCOMPARE(s.serviceBaseUrl == QUrl(url), accepted);
        QCOMPARE(s.warnings.isEmpty(), accepted);
        if (!accepted)
            QCOMPARE(s.serviceBaseUrl, defaults.serviceBaseUrl);
    }

    void laterFilesWinKeyByKey()
    {
        QTemporaryDir dir;
        const QString user = writeIni(dir, QStringLiteral("user.ini"),
            "[session]\nguestEmail=user@example.com\n[vlc]\nstreamingHost=vlc.example\n");
        const QString env = writeIni(dir, QStringLiteral("env.ini"), "[session]\nguestEmail=env@example.com\n");
        // env.ini comes last and wins for guestEmail. It has no streamingHost, so the one from
        // user.ini stays: files are merged by key, not replaced whole.
        const DeploymentSettings s = DeploymentSettings::loadFrom({ user, env });
        QCOMPARE(s.guestEmail, QStringLiteral("env@example.com"));
        QCOMPARE(s.vlcStreamingHost, QStringLiteral("vlc.example"));
        QCOMPARE(s.decryptKey.size(), 32); // untouched keys keep the shipped value
    }

    void silenceTimeoutIsWholeSeconds_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("seconds"); // 0: refused, the shipped 120 s stay
        QTest::newRow("seconds") << QByteArray("30") << 30;
        // Zero is refused like a negative number, which leaves 0 free to mark refused rows in the
        // seconds column.
        QTest::newRow("zero") << QByteArray("0") << 0;
        QTest::newRow("negative") << QByteArray("-5") << 0;
        QTest::newRow("text") << QByteArray("two minutes") << 0;
    }
    void silenceTimeoutIsWholeSeconds()
    {
        QFETCH(QByteArray, value);
        QFETCH(int, seconds);
        QTemporaryDir dir;
        const QString file = writeIni(dir, QStringLiteral("t.ini"), "[service]\nrequestSilenceTimeout=" + value + "\n");
        const DeploymentSettings s = DeploymentSettings::loadFrom({ file });
        QCOMPARE(DeploymentSettings::loadFrom({}).requestSilenceTimeout, std::chrono::seconds(120));
        // "30" gives 30 s and no warning; "-5" has 0 in its row, so 120 s and exactly one warning
        // are expected.
        QCOMPARE(s.requestSilenceTimeout, std::chrono::seconds(seconds ? seconds : 120));
        QCOMPARE(s.warnings.size(), seconds ? 0 : 1);
    }

    void badKeysAndMissingFilesAreWarnings()
    {
        QTemporaryDir dir;
        // Eight characters where the shipped key has 32.
        const QString file = writeIni(dir, QStringLiteral("k.ini"), "[crypto]\nkey=tooshort\n");
        const DeploymentSettings s
            = DeploymentSettings::loadFrom({ file, dir.filePath(QStringLiteral("missing.ini")) });
        QCOMPARE(s.decryptKey, QByteArray("46802913570824613579024681357913"));
        // One for the short key and one for the absent file; neither stops the loading.
        QCOMPARE(s.warnings.size(), 2);
        // A warning names the key, never its value.
        QVERIFY(!s.warnings.join(QString()).contains(QLatin1String("tooshort")));
    }
};

// Needs only a core application, so these tests run without a display.
QTEST_GUILESS_MAIN(TestDeploymentSettings)
#include "tst_deployment_settings.moc"
