/*
 * Checks which text friendlyApiError shows a user for each sort of ApiError. Texts from callers
 * are shown after cleaning unless they look technical, a server's own message comes before the
 * text for its status code, and connection trouble has one common text. What fits no rule gets the
 * fallback, either the standard one or one passed by the caller.
 */
#include "util/ApiError.h"

#include <QtTest>

// Lets ApiError travel through QVariant as a column of test data. It must stand before the first
// use of the type with addColumn or QFETCH.
Q_DECLARE_METATYPE(ApiError)

class TestFriendlyApiError : public QObject
{
    Q_OBJECT

private slots:
    void rulesInOrder_data();
    void rulesInOrder();
    void ownFallback();
};

void TestFriendlyApiError::rulesInOrder_data()
{
    QTest::addColumn<ApiError>("error");
    QTest::addColumn<QString>("expected");

    const QString fallback = kFriendlyApiErrorFallback;
    const QString login = QStringLiteral("Login ပြန်ဝင်ပေးပါ။");
    const QString internet = QStringLiteral("Internet connection ကို စစ်ဆေးပြီး ပြန်ကြိုးစားကြည့်ပါ။");
    auto caller = [](const QString &text) { return ApiError::caller(text); };
    // The text "detail" appears in none of the expected results, so these rows also show that it
    // is not passed on to the user.
    auto kind = [](ApiError::Kind k) { return ApiError { k, 0, {}, QStringLiteral("detail") }; };

    QTest::newRow("caller: prefix removed")
        << caller("Exception: Authentication Token not found.") << QStringLiteral("Authentication Token not found.");
    // Blanks after the prefix and at the end are trimmed away as well.
    QTest::newRow("caller: Error prefix")
        << caller("Error:   Something failed  ") << QStringLiteral("Something failed");
    // Only a prefix at the very start is removed, and only in the letter case shown, as the next
    // row proves.
    QTest::newRow("caller: prefix only at the start")
        << caller("Bad Exception: x") << QStringLiteral("Bad Exception: x");
    QTest::newRow("caller: prefix letter case as written") << caller("exception: x") << QStringLiteral("exception: x");
    QTest::newRow("caller: plain text") << caller("Authentication Token not found.")
                                        << QStringLiteral("Authentication Token not found.");
    // The limit is 160 characters: exactly 160 is shown, 161 gives the fallback.
    QTest::newRow("caller: 160 characters") << caller(QString(160, QLatin1Char('a'))) << QString(160, QLatin1Char('a'));
    QTest::newRow("caller: 161 characters") << caller(QString(161, QLatin1Char('a'))) << fallback;
    // The raw text has 174 characters, 12 before and 2 after the 160 letters. It passes because
    // the length is measured after the prefix and the blanks are gone.
    QTest::newRow("caller: 160 after prefix and trim")
        << caller("Exception:  " + QString(160, QLatin1Char('b')) + "  ") << QString(160, QLatin1Char('b'));
    // The word is found anywhere in the text and in any letter case.
    QTest::newRow("caller: null any case") << caller("Value was NuLL here") << fallback;
    QTest::newRow("caller: type error") << caller("type 'int' is not a subtype") << fallback;
    // A "#" followed by a digit looks like a stack frame; the next row shows that "#" alone does
    // not hide a text.
    QTest::newRow("caller: stack frame") << caller("failed at #1 main") << fallback;
    QTest::newRow("caller: hash without digit") << caller("failed at #main") << QStringLiteral("failed at #main");
    QTest::newRow("caller: client error type") << caller("ApiError: bad response") << fallback;
    QTest::newRow("caller: async marker") << caller("x <asynchronous suspension>") << fallback;
    // Nothing is left after removing the prefix, and an empty message would tell the user nothing.
    QTest::newRow("caller: blank") << caller("Exception:   ") << fallback;
    QTest::newRow("parse failure") << ApiError::parse("Movie.movietitle is missing") << fallback;

    // A usable message wins over the login text for 401, and its outer blanks are trimmed.
    QTest::newRow("401 with message") << ApiError::badResponse(401, R"({"message":" Device limit reached "})")
                                      << QStringLiteral("Device limit reached");
    QTest::newRow("500 with message") << ApiError::badResponse(500, R"({"message":"Server busy"})")
                                      << QStringLiteral("Server busy");
    // The message counts only if it is a text that is not blank. When it is absent, blank, a
    // number or the body is empty, the status code decides.
    QTest::newRow("401 without message") << ApiError::badResponse(401, R"({"error":"x"})") << login;
    QTest::newRow("401 blank message") << ApiError::badResponse(401, R"({"message":"   "})") << login;
    QTest::newRow("401 message not text") << ApiError::badResponse(401, R"({"message":42})") << login;
    QTest::newRow("401 empty body") << ApiError::badResponse(401, {}) << login;
    // The body is not JSON here and is an array in the 429 row; neither may stop the status rule.
    QTest::newRow("403") << ApiError::badResponse(403, "Forbidden") << QStringLiteral("ဤလုပ်ဆောင်ချက်ကို ခွင့်ပြုမထားပါ။");
    QTest::newRow("429") << ApiError::badResponse(429, "[]")
                         << QStringLiteral("တောင်းဆိုမှု များနေပါသည်။ ခဏနေ ပြန်ကြိုးစားကြည့်ပါ။");
    QTest::newRow("500 html") << ApiError::badResponse(500, "<html><body>Error</body></html>") << fallback;
    QTest::newRow("connect time-out") << kind(ApiError::Kind::ConnectTimeout) << internet;
    QTest::newRow("send time-out") << kind(ApiError::Kind::SendTimeout) << internet;
    QTest::newRow("receive time-out") << kind(ApiError::Kind::ReceiveTimeout) << internet;
    QTest::newRow("connection refused") << kind(ApiError::Kind::Connection) << internet;
    // A bad certificate gets the fallback, not the connection text, since checking the connection
    // would not help.
    QTest::newRow("bad certificate") << kind(ApiError::Kind::BadCertificate) << fallback;
    QTest::newRow("cancelled") << kind(ApiError::Kind::Cancelled) << fallback;
    QTest::newRow("unknown") << kind(ApiError::Kind::Unknown) << fallback;
}

void TestFriendlyApiError::rulesInOrder()
{
    QFETCH(ApiError, error);
    QFETCH(QString, expected);
    QCOMPARE(friendlyApiError(error), expected);
}

// A caller's fallback replaces only the standard fallback. The 401 in the last check still gives
// the login text, because a rule that matches comes first.
void TestFriendlyApiError::ownFallback()
{
    const QString own = QStringLiteral("TV channels could not be loaded");
    QCOMPARE(friendlyApiError(ApiError::badResponse(500, "<html>"), own), own);
    QCOMPARE(friendlyApiError(ApiError::caller(QStringLiteral("null")), own), own);
    QCOMPARE(friendlyApiError(ApiError::badResponse(401, {}), own), QStringLiteral("Login ပြန်ဝင်ပေးပါ။"));
}

QTEST_GUILESS_MAIN(TestFriendlyApiError)
#include "tst_friendly_api_error.moc"
