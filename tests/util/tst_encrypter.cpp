/*
 * Checks that Encrypter::decryptWithKey opens an envelope: base64 text of a JSON object whose "iv"
 * and "value" members are base64 as well. initTestCase has to load the settings first, because the
 * data function enciphers its vectors with m_settings.decryptKey and decipher() opens them with
 * the same key. Each row holds the input text, whether it must open, and the plain text expected.
 * Rows marked false pin down that bad input comes back as an error result.
 */
#include "config/DeploymentSettings.h"
#include "support/OpenSslCipher.h"
#include "support/TestEnvironment.h"
#include "util/Encrypter.h"

#include <QtTest>

// Vectors are made by the openssl command-line tool, never by the code under test.
class TestEncrypter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void decipher_data();
    void decipher();

private:
    DeploymentSettings m_settings;
};

void TestEncrypter::initTestCase()
{
    m_settings = TestEnvironment::settings();
    // One trial encryption shows whether the tool can be run. QtTest skips the test functions when
    // initTestCase fails, so a missing tool gives this one message instead of a failure in row
    // after row.
    if (OpenSslCipher::encryptToBase64("x", m_settings.decryptKey, "0123456789abcdef").isEmpty())
        QFAIL("the openssl command-line tool is needed to make the test vectors");
}

void TestEncrypter::decipher_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    const QByteArray key = m_settings.decryptKey;
    const QString link = OpenSslCipher::envelope("s:27:\"https://cdn.example/v/1.m3u8\";", key);
    const QString expectedLink = QStringLiteral("https://cdn.example/v/1.m3u8");
    // An empty envelope means the tool failed. QVERIFY returns from the data function here, so no
    // row is built on an empty link.
    QVERIFY(!link.isEmpty());

    QTest::newRow("serialised string") << link << true << expectedLink;
    // A dot is in neither base64 alphabet, so it marks the end of the envelope without doubt; what
    // follows it must not disturb the result.
    QTest::newRow("trailing pieces") << link + QStringLiteral(".c2lnbmF0dXJl.more") << true << expectedLink;

    QString unpadded = link;
    while (unpadded.endsWith(QLatin1Char('=')))
        unpadded.chop(1);
    QVERIFY(unpadded != link || link.size() % 4 == 0);
    QTest::newRow("envelope without padding") << unpadded << true << expectedLink;

    // Base64 of plain JSON only holds "+" or "/" where a byte such as "?" or ">" ends a
    // 3-byte group; a member with a run of them makes sure the URL-safe form differs.
    const QByteArray fixedIv = "0123456789abcdef";
    // "?" is 0x3F and ">" is 0x3E, so as the last byte of a 3-byte group they give the values 63
    // and 62, which are "/" and "+". Group ends lie three bytes apart while the run alternates
    // every byte, so six characters give both, whatever the length of the text before them.
    const QString withSpecials = QString::fromLatin1(OpenSslCipher::base64("{\"iv\":\"" + OpenSslCipher::base64(fixedIv)
        + "\",\"value\":\"" + OpenSslCipher::encryptToBase64("\"special\"", key, fixedIv) + "\",\"mac\":\"?>?>?>\"}"));
    QVERIFY(withSpecials.contains(QLatin1Char('+')) && withSpecials.contains(QLatin1Char('/')));
    const QString expectedSpecial = QStringLiteral("special");
    QTest::newRow("standard envelope with + and /") << withSpecials << true << expectedSpecial;
    // Only the two special characters change; any "=" padding stays, which the row without padding
    // covers.
    QString urlSafe = withSpecials;
    urlSafe.replace(QLatin1Char('+'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('_'));
    QTest::newRow("URL-safe envelope") << urlSafe << true << expectedSpecial;
    // Base64 text has no "%" of its own, and no escape contains a character replaced later, so the
    // order of the three replacements does not matter.
    QString percent = withSpecials;
    percent.replace(QLatin1Char('+'), QLatin1String("%2B"))
        .replace(QLatin1Char('/'), QLatin1String("%2F"))
        .replace(QLatin1Char('='), QLatin1String("%3D"));
    QTest::newRow("percent-escaped envelope") << percent << true << expectedSpecial;

    // value and iv in the URL-safe alphabet inside the envelope.
    const QByteArray iv = "\xfb\xff\xfe\x01iv-with-specials";
    const QByteArray value = OpenSslCipher::encryptToBase64("\"inner url-safe\"", key, iv.left(16));
    QByteArray ivText = OpenSslCipher::base64(iv.left(16));
    // Works on a copy, because value is needed again in the standard alphabet for the "missing iv"
    // and "short iv" rows.
    QByteArray valueText = value;
    ivText.replace('+', '-').replace('/', '_');
    valueText.replace('+', '-').replace('/', '_');
    QTest::newRow("URL-safe members") << QString::fromLatin1(
        OpenSslCipher::base64("{\"value\":\"" + valueText + "\",\"iv\":\"" + ivText + "\"}"))
                                      << true << QStringLiteral("inner url-safe");

    // The text runs from the first quote to the last one; stopping at the second quote would give
    // just "a".
    QTest::newRow("inner quotes kept") << OpenSslCipher::envelope("s:5:\"a\"b\"c\";", key) << true
                                       << QStringLiteral("a\"b\"c");
    // With one quote only, the text before it is the result.
    QTest::newRow("single quote") << OpenSslCipher::envelope("abc\"", key) << true << QStringLiteral("abc");
    QTest::newRow("burmese") << OpenSslCipher::envelope("s:18:\"မြန်မာ\";", key) << true << QStringLiteral("မြန်မာ");
    // An empty text between quotes is a success, unlike a text with no quote. QString() compares
    // equal to an empty string.
    QTest::newRow("empty value") << OpenSslCipher::envelope("s:0:\"\";", key) << true << QString();
    QTest::newRow("long plain text") << OpenSslCipher::envelope("\"" + QByteArray(5000, 'x') + "\"", key) << true
                                     << QString(5000, QLatin1Char('x'));

    QTest::newRow("no quote") << OpenSslCipher::envelope("abc", key) << false << QString();
    QTest::newRow("wrong key") << OpenSslCipher::envelope("s:7:\"Premium\";", "00000000000000000000000000000000")
                               << false << QString();
    QTest::newRow("not base64") << QStringLiteral("%%%!!") << false << QString();
    QTest::newRow("empty text") << QString() << false << QString();
    QTest::newRow("envelope not an object")
        << QString::fromLatin1(OpenSslCipher::base64("[1,2]")) << false << QString();
    QTest::newRow("envelope not json") << QString::fromLatin1(OpenSslCipher::base64("hello")) << false << QString();
    // The value is proper cipher text here and in "short iv", so the refusal rests on the iv
    // alone.
    QTest::newRow("missing iv") << QString::fromLatin1(OpenSslCipher::base64("{\"value\":\"" + value + "\"}")) << false
                                << QString();
    QTest::newRow("missing value") << QString::fromLatin1(
        OpenSslCipher::base64("{\"iv\":\"" + OpenSslCipher::base64("0123456789abcdef") + "\"}"))
                                   << false << QString();
    // "AAAA" is valid base64 but decodes to 3 bytes instead of 16.
    QTest::newRow("short iv") << QString::fromLatin1(
        OpenSslCipher::base64("{\"value\":\"" + value + "\",\"iv\":\"AAAA\"}"))
                              << false << QString();
    QByteArray damaged = OpenSslCipher::encryptToBase64("\"some longer plain text here\"", key, "0123456789abcdef");
    damaged.chop(4); // drops the last block's tail: no longer a whole number of blocks
    QTest::newRow("damaged cipher text") << QString::fromLatin1(OpenSslCipher::base64(
        "{\"value\":\"" + damaged + "==\",\"iv\":\"" + OpenSslCipher::base64("0123456789abcdef") + "\"}"))
                                         << false << QString();
}

void TestEncrypter::decipher()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    const DecryptResult result = Encrypter::decryptWithKey(text, m_settings.decryptKey);
    // The message shows the unexpected plain text or the reason of the error, whichever side the
    // result holds.
    QVERIFY2(result.ok() == ok, result.ok() ? qPrintable(result.value()) : qPrintable(result.error().reason));
    // Rows that must fail have no plain text to compare; their expected column is only a filler.
    if (ok) {
        QCOMPARE(result.value(), expected);
        QCOMPARE(Encrypter::decryptWithKey(text, m_settings.decryptKey).value(), expected); // same input, same output
    }
}

QTEST_GUILESS_MAIN(TestEncrypter)
#include "tst_encrypter.moc"
