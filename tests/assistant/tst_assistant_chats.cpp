/*
 * Drives the recommendation chat and the support chat against a local HTTP server, and checks the
 * typing and link helpers they rely on. One server and one application context are created before
 * the first test and shared by the rest, while chats are made anew where needed. A chat test sets
 * the answer for a path, sends a question, lets the event loop run until the waiting mark is
 * replaced, then reads the rows through model roles. The token store and the chosen recommendation
 * type outlive a single chat, so tests that change them put them back.
 */
#include "app/ApplicationContext.h"
#include "assistant/AskAiChat.h"
#include "assistant/SupportChat.h"
#include "data/remote/ApiService.h"
#include "data/views/TitleView.h"
#include "links/LinkOpener.h"
#include "navigation/Navigator.h"
#include "platform/ExternalLinks.h"
#include "state/SnackbarBus.h"
#include "support/FixtureServer.h"
#include "support/TestEnvironment.h"
#include "support/TokenStoreSync.h"
#include "util/TypedText.h"

#include <QAbstractItemModelTester>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The two assistant chats over real HTTP: answers that arrive out of order, the apologies,
// the typing of replies, and which reply links may open.
namespace {

const QString kRecommendations = QStringLiteral("/api/gemini/v2/recommendations");
const QString kSupport = QStringLiteral("/api/gemini/support");

// Builds the body by joining text, so the summary must hold no quotes, backslashes or line breaks
// that JSON would need escaped. Both %1 marks take the id: 11 gives "id":11 and "Film 11". Without
// withSeries the list is present but empty, which the client reads differently from a missing one.
QByteArray recommendation(const QString &summary, int movieId, bool withSeries = false)
{
    const QByteArray movie = QStringLiteral(R"({"id":%1,"movietitle":"Film %1","movieyear":"2024",)"
                                            R"("image":"","quality":"HD","imdb":"7.1","genres":"Action"})")
                                 .arg(movieId)
                                 .toUtf8();
    const QByteArray series = withSeries ? R"({"id":77,"seriestitle":"Show","seriesyear":"2023","image":""})" : "";
    return R"({"success":true,"summary":")" + summary.toUtf8() + R"(","movies":[)" + movie + R"(],"series":[)" + series
        + "]}";
}

// Each row as "kind:text", kinds Q (question), W (waiting), A (answer).
QStringList rowsOf(const QAbstractItemModel &chat)
{
    QStringList rows;
    for (int row = 0; row < chat.rowCount(); ++row) {
        const QModelIndex i = chat.index(row, 0);
        const int kind = i.data(ChatModel::KindRole).toInt();
        // The letter is picked by the numeric kind, so this relies on the order question 0,
        // waiting 1, answer 2 in ChatModel. The text goes in last, so a percent sign in it is not
        // taken for a placeholder.
        rows << QStringLiteral("%1:%2").arg(QStringLiteral("QWA").at(kind)).arg(i.data(ChatModel::TextRole).toString());
    }
    return rows;
}

// Gives the id of the first title in the role's list, or -1 when the list is empty, so one
// comparison covers both "this title" and "no titles".
int titleIdAt(const QAbstractItemModel &chat, int row, int role)
{
    const QVariantList titles = chat.index(row, 0).data(role).toList();
    return titles.isEmpty() ? -1 : int(titles.constFirst().value<TitleView>().id);
}

} // namespace

class TestAssistantChats : public QObject
{
    Q_OBJECT

    std::unique_ptr<FixtureServer> m_service;
    // Declared after the server so that default destruction also drops the context first, as
    // cleanupTestCase() does by hand.
    std::unique_ptr<ApplicationContext> m_context;

    // A new chat already holds the greeting in row 0, so the first question is row 1 and its
    // answer row 2. The model tester is a child of the chat: it watches each change for broken
    // model signals, reports them as test failures and is deleted with the chat.
    std::unique_ptr<AskAiChat> askAi()
    {
        auto chat = std::make_unique<AskAiChat>(*m_context->apiService(), *m_context->tokenStore(), nullptr);
        new QAbstractItemModelTester(chat.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, chat.get());
        return chat;
    }
    std::unique_ptr<SupportChat> supportAi()
    {
        // Unlike the other chat this one is given no token store, which supportReplies() confirms
        // by looking for the missing header.
        auto chat = std::make_unique<SupportChat>(*m_context->apiService(), nullptr);
        new QAbstractItemModelTester(chat.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, chat.get());
        return chat;
    }

private slots:
    void initTestCase()
    {
        // Isolation comes before the context is built, so that the context starts up inside the
        // test environment. The server must exist by then too, because its address goes into the
        // settings.
        TestEnvironment::isolate();
        m_service = std::make_unique<FixtureServer>();
        m_context = std::make_unique<ApplicationContext>(
            TestEnvironment::settings(m_service->url(QStringLiteral("/api")).toString()));
    }
    void cleanupTestCase()
    {
        m_context.reset();
        m_service.reset();
    }
    // Clears what the previous test or data row sent, so request counts start at zero.
    void init() { m_service->clearRequests(); }

    void answersOutOfOrderLandOnTheirOwnQuestions();
    void blankQuestionSendsNothing();
    void askAiAnswers_data();
    void askAiAnswers();
    void signedOutQuestionStillAsks();
    void supportReplies_data();
    void supportReplies();
    void typingStepsByWholeCharacters_data();
    void typingStepsByWholeCharacters();
    void typingProgressBelongsToTheChat();
    void longAnswersShowAPageAtATime();
    void replyLinks_data();
    void replyLinks();
    void linksFallBackToTheInAppPage_data();
    void linksFallBackToTheInAppPage();
};

void TestAssistantChats::answersOutOfOrderLandOnTheirOwnQuestions()
{
    TokenStoreSync::write(*m_context->tokenStore(), QStringLiteral("tok"));
    auto chat = askAi();
    // Set to a type that neither question uses: the types found in the requests below must then
    // come from the arguments of sendMessage().
    chat->setType(RecommendationType::All);

    FixtureServer::Answer slow(200, recommendation(QStringLiteral("first answer"), 11));
    // The delay holds the first answer back long enough for the second question to be sent and
    // answered.
    slow.silenceMs = 1500;
    m_service->answer(kRecommendations, slow);
    chat->sendMessage(QStringLiteral("action please"), RecommendationType::Movies);
    // Both questions go to the same path, so the first must have reached the server before its
    // answer is swapped; otherwise it could receive the second answer.
    QTRY_COMPARE(m_service->requestCount(), 1);

    m_service->answer(kRecommendations, recommendation(QStringLiteral("second answer"), 22, true));
    chat->sendMessage(QStringLiteral(" comedy "), RecommendationType::Series);
    QCOMPARE(chat->pending(), 2);
    // mid(1) leaves the greeting out. The two waiting marks sit under their own questions, so an
    // answer has a fixed row to land on.
    QCOMPARE(rowsOf(*chat).mid(1), QStringList({ "Q:action please", "W:", "Q: comedy ", "W:" }));

    // The second answer arrives first: it replaces the second question's mark only.
    QTRY_COMPARE(chat->pending(), 1);
    QCOMPARE(rowsOf(*chat).mid(1), QStringList({ "Q:action please", "W:", "Q: comedy ", "A:second answer" }));
    // Row 4 is the second answer: greeting 0, question 1, mark 2, question 3, answer 4.
    QCOMPARE(titleIdAt(*chat, 4, AskAiChat::MoviesRole), 22);
    QCOMPARE(titleIdAt(*chat, 4, AskAiChat::SeriesRole), 77);

    QTRY_COMPARE_WITH_TIMEOUT(chat->pending(), 0, 5000);
    QCOMPARE(rowsOf(*chat),
        QStringList(
            { "A:" + AskAiChat::kGreeting, "Q:action please", "A:first answer", "Q: comedy ", "A:second answer" }));
    QCOMPARE(titleIdAt(*chat, 2, AskAiChat::MoviesRole), 11);
    // The first body was built without a series, so -1 shows that the second answer's series 77
    // did not leak into this row.
    QCOMPARE(titleIdAt(*chat, 2, AskAiChat::SeriesRole), -1);

    // Each question went with its own words, kind and the bearer token.
    const QList<FixtureServer::Request> sent = m_service->requests();
    QCOMPARE(sent.size(), 2);
    QCOMPARE(sent.at(0).form().queryItemValue("prompt"), "action please");
    QCOMPARE(sent.at(0).form().queryItemValue("type"), "movies");
    // Full decoding turns encoded blanks back into characters, which shows that the blanks around
    // the word were sent and not trimmed.
    QCOMPARE(sent.at(1).form().queryItemValue("prompt", QUrl::FullyDecoded), " comedy ");
    QCOMPARE(sent.at(1).form().queryItemValue("type"), "series");
    QCOMPARE(sent.at(1).header("authorization"), "Bearer tok");
    // signedOutQuestionStillAsks() runs later on the same store and needs it without a token.
    TokenStoreSync::remove(*m_context->tokenStore());
}

void TestAssistantChats::blankQuestionSendsNothing()
{
    auto ask = askAi();
    auto support = supportAi();
    QVERIFY(!ask->submit(QStringLiteral("  \t ")));
    QVERIFY(!support->submit(QString()));
    // A count of 1 is the greeting alone: a refused question adds neither a question row nor a
    // waiting mark.
    QCOMPARE(ask->count(), 1);
    QCOMPARE(support->count(), 1);

    // The chosen kind goes with a question sent from the field, and outlives the chat.
    m_service->answer(kRecommendations, recommendation(QStringLiteral("ok"), 1));
    ask->setType(RecommendationType::Series);
    QVERIFY(ask->submit(QStringLiteral("again")));
    QTRY_COMPARE(ask->pending(), 0);
    QCOMPARE(m_service->lastRequest().form().queryItemValue("type"), "series");
    // A chat created afterwards starts with Series although nobody set it there, so the choice is
    // kept outside the chat object.
    QCOMPARE(askAi()->type(), RecommendationType::Series);
    // Put back for the same reason: later chats would otherwise start with Series.
    ask->setType(RecommendationType::All);
}

void TestAssistantChats::askAiAnswers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("movies");
    QTest::addColumn<int>("series");

    // Both lists, present but empty; the "unreadable answer" row leaves them out and expects the
    // failure text instead.
    const QByteArray empty = R"("movies":[],"series":[])";
    // The first three rows expect the same apology for the word "overloaded" in a top-level
    // message, in a nested error with other letter case, and in a body that is not JSON. The
    // "boom" row has no such word and gets the general one.
    QTest::newRow("overloaded, message in the body")
        << 503 << QByteArray(R"({"message":"The model is overloaded."})") << AskAiChat::kOverloaded << 0 << 0;
    QTest::newRow("overloaded, nested error, other case")
        << 503 << QByteArray(R"({"error":{"code":503,"message":"Model OVERLOADED, retry"}})") << AskAiChat::kOverloaded
        << 0 << 0;
    QTest::newRow("overloaded, plain body")
        << 502 << QByteArray("upstream overloaded") << AskAiChat::kOverloaded << 0 << 0;
    QTest::newRow("other failure") << 500 << QByteArray(R"({"message":"boom"})") << AskAiChat::kFailure << 0 << 0;
    QTest::newRow("unreadable answer") << 200 << QByteArray(R"({"success":true,"summary":"x"})") << AskAiChat::kFailure
                                       << 0 << 0;
    // A false success flag is not an error here: the summary is shown as it came, Markdown marks
    // included.
    QTest::newRow("nothing found keeps its summary")
        << 200 << QByteArray(R"({"success":false,"summary":"Nothing **matches**",)" + empty + "}")
        << QStringLiteral("Nothing **matches**") << 0 << 0;
    QTest::newRow("titles without series")
        << 200 << recommendation(QStringLiteral("Found"), 5) << QStringLiteral("Found") << 1 << 0;
}

void TestAssistantChats::askAiAnswers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    m_service->answer(kRecommendations, body, status);
    auto chat = askAi();
    chat->sendMessage(QStringLiteral("anything"), RecommendationType::All);
    QTRY_COMPARE(chat->pending(), 0);
    // Greeting, question and answer: the answer takes the place of the waiting mark, so no fourth
    // row appears, on failure either.
    QCOMPARE(chat->rowCount(), 3);
    const QModelIndex answer = chat->index(2, 0);
    QCOMPARE(answer.data(ChatModel::KindRole).toInt(), int(ChatModel::Answer));
    // QTEST compares with the data column of the given name, which is why text, movies and series
    // are not fetched above.
    QTEST(answer.data(ChatModel::TextRole).toString(), "text");
    QTEST(int(answer.data(AskAiChat::MoviesRole).toList().size()), "movies");
    QTEST(int(answer.data(AskAiChat::SeriesRole).toList().size()), "series");
}

void TestAssistantChats::signedOutQuestionStillAsks()
{
    // The service answers guests: without a token the question goes with "Bearer " alone.
    m_service->answer(kRecommendations, recommendation(QStringLiteral("guest"), 3));
    auto chat = askAi();
    chat->sendMessage(QStringLiteral("hi"), RecommendationType::All);
    QTRY_COMPARE(chat->pending(), 0);
    // The expected value has no trailing blank because blanks around a header value are not part
    // of it in HTTP.
    QCOMPARE(m_service->lastRequest().header("authorization"), "Bearer");
    QCOMPARE(chat->index(2, 0).data(ChatModel::TextRole).toString(), "guest");
}

void TestAssistantChats::supportReplies_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");

    QTest::newRow("reply") << 200 << QByteArray(R"({"success":true,"reply":"Use **Download**."})")
                           << QStringLiteral("Use **Download**.");
    QTest::newRow("success false still shows its reply")
        << 200 << QByteArray(R"({"success":false,"reply":"Ask about downloads."})")
        << QStringLiteral("Ask about downloads.");
    // The body says "overloaded", yet the general failure text is expected: the distinction made
    // by the recommendation chat does not apply here.
    QTest::newRow("failure") << 503 << QByteArray(R"({"message":"overloaded"})") << SupportChat::kFailure;
    // A reply without its success flag counts as unreadable, even though the text itself is there.
    QTest::newRow("unreadable") << 200 << QByteArray(R"({"reply":"no flag"})") << SupportChat::kFailure;
}

void TestAssistantChats::supportReplies()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    m_service->answer(kSupport, body, status);
    // A token is stored on purpose. Without one, the check that no authorization header was sent
    // would prove nothing.
    TokenStoreSync::write(*m_context->tokenStore(), QStringLiteral("tok"));
    auto chat = supportAi();
    QVERIFY(chat->submit(QStringLiteral("how?")));
    // No events have run since submit(), so the answer cannot have arrived: the question and its
    // mark are added within the call.
    QCOMPARE(rowsOf(*chat).mid(1), QStringList({ "Q:how?", "W:" }));
    QTRY_COMPARE(chat->index(2, 0).data(ChatModel::KindRole).toInt(), int(ChatModel::Answer));
    // TextRole holds the complete reply as soon as it arrives, while ShownRole grows towards it as
    // the typing goes on.
    QCOMPARE(chat->index(2, 0).data(ChatModel::TextRole).toString(), text);
    QTRY_COMPARE_WITH_TIMEOUT(chat->index(2, 0).data(SupportChat::ShownRole).toString(), text, 10000);
    QVERIFY(!m_service->lastRequest().hasHeader("authorization"));
    QCOMPARE(m_service->lastRequest().form().queryItemValue("prompt", QUrl::FullyDecoded), "how?");
    TokenStoreSync::remove(*m_context->tokenStore());
}

void TestAssistantChats::typingStepsByWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    // The number of advance() calls that reveal something; -1 marks a row where the exact number
    // is not checked.
    QTest::addColumn<int>("steps");

    QTest::newRow("plain") << QStringLiteral("Hi there") << 8;
    // Three plain characters and two emoji make 5 steps, though the text is 7 UTF-16 units long.
    QTest::newRow("emoji") << QStringLiteral("ok 😀👍") << 5;
    // Family, blank, flag, blank and thumb are 5 steps for 18 UTF-16 units: joined parts, flag
    // pairs and skin tones stay with their emoji.
    QTest::newRow("emoji sequences") // a family, a flag, a thumb with skin tone
        << QStringLiteral("👨‍👩‍👧 🇲🇲 👍🏽") << 5;
    // Markdown marks are typed like other characters: 6 up to the blank, 6 for [link] and 19 for
    // the bracketed address make 31.
    QTest::newRow("emoji with Markdown") << QStringLiteral("**🎬** [link](https://x.example)") << 31;
    QTest::newRow("Burmese") << QStringLiteral("မင်္ဂလာပါ") << -1;
}

void TestAssistantChats::typingStepsByWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(int, steps);
    TypedText typed(text);
    QVERIFY(typed.shown().isEmpty());
    int taken = 0;
    qsizetype last = 0;
    // advance() returns false once nothing is left, so taken counts real steps. Because the shown
    // text must grow each time, the loop also ends for a faulty implementation.
    while (typed.advance()) {
        ++taken;
        const QString shown = typed.shown();
        QVERIFY2(shown.size() > last, "every step shows more");
        // A high surrogate at the end would mean that an emoji was cut in half and would be drawn
        // as a broken character.
        QVERIFY2(!shown.back().isHighSurrogate(), qPrintable(QStringLiteral("split pair after %1 steps").arg(taken)));
        QVERIFY(!shown.endsWith(QChar(0x200D))); // never between the parts of a joined emoji
        QVERIFY(text.startsWith(shown));
        last = shown.size();
    }
    QCOMPARE(typed.shown(), text);
    QVERIFY(typed.isComplete());
    if (steps >= 0)
        QCOMPARE(taken, steps);
    else // Burmese marks join their letter: fewer steps than UTF-16 units
        QVERIFY(taken < text.size());
}

void TestAssistantChats::typingProgressBelongsToTheChat()
{
    auto chat = supportAi();
    const QModelIndex greeting = chat->index(0, 0);
    // The greeting is typed as well, starting with the construction of the chat and before any
    // event is processed.
    QVERIFY(chat->isTyping());
    QVERIFY(greeting.data(SupportChat::TypingRole).toBool());
    // Whoever reads the entry later (a bubble drawn anew) gets the progress so far.
    QTRY_VERIFY(greeting.data(SupportChat::ShownRole).toString().size() >= 10);
    const QString earlier = greeting.data(SupportChat::ShownRole).toString();
    QVERIFY(SupportChat::kGreeting.startsWith(earlier));
    // Reading the role again must not start the typing over; it may have moved on, so an equal or
    // larger size passes.
    QVERIFY(greeting.data(SupportChat::ShownRole).toString().size() >= earlier.size());
    // The allowed time follows the text: one interval per character, plus five seconds for a slow
    // machine.
    QTRY_COMPARE_WITH_TIMEOUT(greeting.data(SupportChat::ShownRole).toString(), SupportChat::kGreeting,
        SupportChat::kGreeting.size() * SupportChat::kTypingIntervalMs + 5000);
    QVERIFY(!greeting.data(SupportChat::TypingRole).toBool());
    QVERIFY2(!chat->isTyping(), "the timer stops once everything is typed");
}

void TestAssistantChats::replyLinks_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opens");

    // Web links need a host and mail links need an address; the refused rows break one of these or
    // use another scheme.
    QTest::newRow("http") << "http://127.0.0.1:8470/help/plans" << true;
    QTest::newRow("https") << "https://zentri.example/help" << true;
    QTest::newRow("mailto") << "mailto:support@zentri.example?subject=Help" << true;
    // QUrl turns the scheme into lower case while parsing, so the spelling in the reply does not
    // matter.
    QTest::newRow("upper-case scheme") << "HTTPS://zentri.example" << true;
    QTest::newRow("mailto without address") << "mailto:" << false;
    QTest::newRow("web link without host") << "http:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("app's own scheme") << "zentri://movie/12" << false;
    QTest::newRow("data") << "data:text/html,<b>x</b>" << false;
    QTest::newRow("relative") << "help/plans" << false;
}

void TestAssistantChats::replyLinks()
{
    QFETCH(QString, link);
    QFETCH(bool, opens);
    QCOMPARE(ExternalLinks::isReplyLink(QUrl(link)), opens);
    // Links that may open are not passed on here, as that would start a real browser or mail
    // program during the test.
    if (!opens) // refused before the desktop is asked: nothing opens
        QVERIFY(!ExternalLinks::openReplyLink(link));
}

// Chat links and the social links open the same way: the desktop, else the in-app page for a
// web link, else a snackbar; a link of another kind is refused without asking anyone.
void TestAssistantChats::linksFallBackToTheInAppPage_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("reply"); // an assistant's reply link, else a web link
    QTest::addColumn<bool>("desktopTakesIt");
    QTest::addColumn<QString>("outcome"); // desktop, page, snackbar or refused

    QTest::newRow("reply web link, desktop") << "https://zentri.example/help" << true << true << "desktop";
    QTest::newRow("reply web link, no desktop") << "https://zentri.example/help" << true << false << "page";
    QTest::newRow("reply mail, no desktop") << "mailto:support@zentri.example" << true << false << "snackbar";
    // The desktop would take this one and the mail row below, so their refusal must come from the
    // kind of link.
    QTest::newRow("reply app link") << "zentri://movie/12" << true << true << "refused";
    QTest::newRow("social page, no desktop") << "https://t.me/zentri" << false << false << "page";
    QTest::newRow("mail is no web link") << "mailto:support@zentri.example" << false << true << "refused";
}

void TestAssistantChats::linksFallBackToTheInAppPage()
{
    QFETCH(QString, link);
    QFETCH(bool, reply);
    QFETCH(bool, desktopTakesIt);
    QFETCH(QString, outcome);
    Navigator navigator(nullptr);
    // Gives the navigator a known starting screen, so that a page opened on top of it can be told
    // from no change.
    navigator.replaceAllNamed(QStringLiteral("/support-ai"));
    SnackbarBus snackbars(nullptr);
    QSignalSpy shown(&snackbars, &SnackbarBus::requested);
    QList<QUrl> asked;
    // Stands in for the desktop: it notes what it was asked to open and returns the row's choice.
    LinkOpener opener(navigator, snackbars, [&](const QUrl &url) {
        asked << url;
        return desktopTakesIt;
    });

    const bool opened = reply ? opener.openReplyLink(link) : opener.openWebLink(link);
    // The in-app page counts as opened too; the snackbar and the refusal both return false.
    QCOMPARE(opened, outcome == "desktop" || outcome == "page");
    // The desktop is asked once even when it declines, and the fallback does not ask it again.
    QCOMPARE(asked.size(), outcome == "refused" ? 0 : 1);
    QCOMPARE(navigator.currentScreen(),
        outcome == "page" ? QStringLiteral("WebViewScreen") : QStringLiteral("SupportAiScreen"));
    QCOMPARE(shown.size(), outcome == "snackbar" ? 1 : 0);
    if (outcome == "snackbar")
        QCOMPARE(shown.first().at(1).toString(), QStringLiteral("Could not launch ") + link);
}

QTEST_MAIN(TestAssistantChats)
// A 5 MB answer in either chat: the whole text is kept, a view gets one page, then one more
// page for each "Show more"; a reply is typed out as far as its first page only.
void TestAssistantChats::longAnswersShowAPageAtATime()
{
    // The paragraph has 49 characters, so 105,000 copies make 5,145,000.
    const QString answer = QStringLiteral("A paragraph of the answer, with **bold** words.\n\n").repeated(105'000);
    QVERIFY(answer.size() >= 5'000'000);
    // Built by QJsonDocument and not by recommendation(), since the line breaks in this text have
    // to be escaped.
    m_service->answer(kRecommendations,
        QJsonDocument(QJsonObject { { "success", true }, { "summary", answer }, { "movies", QJsonArray() },
                          { "series", QJsonArray() } })
            .toJson());
    m_service->answer(kSupport, QJsonDocument(QJsonObject { { "success", true }, { "reply", answer } }).toJson());

    auto recommendations = askAi();
    recommendations->sendMessage(QStringLiteral("everything"), RecommendationType::All);
    auto support = supportAi();
    support->sendMessage(QStringLiteral("everything"));
    QTRY_COMPARE_WITH_TIMEOUT(recommendations->pending(), 0, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(support->index(2, 0).data(ChatModel::KindRole).toInt(), int(ChatModel::Answer), 10000);
    // Steps the typing by hand instead of waiting a timer interval for each character. It ends at
    // the first page, so the loop does not go through all five million characters.
    while (support->index(2, 0).data(SupportChat::TypingRole).toBool())
        support->typeOneStep();

    for (ChatModel *chat :
        { static_cast<ChatModel *>(recommendations.get()), static_cast<ChatModel *>(support.get()) }) {
        const QModelIndex row = chat->index(2, 0);
        QCOMPARE(row.data(ChatModel::TextRole).toString().size(), answer.size());
        const QString first = row.data(ChatModel::ShownRole).toString();
        // The lower bound guards against pages that are cut far too early, the upper one against a
        // page over its budget.
        QVERIFY2(first.size() <= AnswerPages::kPageCost && first.size() > AnswerPages::kPageCost / 2,
            qPrintable(QString::number(first.size())));
        QVERIFY(answer.startsWith(first));
        // The shown and hidden lengths add up to the whole answer, so no text is lost at the cut.
        QCOMPARE(row.data(ChatModel::HiddenLengthRole).toInt(), answer.size() - first.size());
        QVERIFY(row.data(ChatModel::MorePagesRole).toStringList().isEmpty());

        QSignalSpy changed(chat, &QAbstractItemModel::dataChanged);
        QSignalSpy entries(chat, &ChatModel::entriesChanged);
        chat->showMore(2);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(entries.size(), 0); // the view stays where the user is reading
        const QStringList more = row.data(ChatModel::MorePagesRole).toStringList();
        // The new page is a separate list entry and the first page's text is left as it was.
        QCOMPARE(more.size(), 1);
        QVERIFY(answer.mid(first.size()).startsWith(more.first()));
        // After one more page the hidden rest has shrunk by exactly that page's length.
        QCOMPARE(row.data(ChatModel::HiddenLengthRole).toInt(), answer.size() - first.size() - more.first().size());

        // Rows without more to show, and rows that do not exist, change nothing.
        for (int other : { 0, 1, -1, 99 })
            chat->showMore(other);
        // Still the single change from row 2: the greeting, the question and the indexes -1 and 99
        // sent no signal.
        QCOMPARE(changed.size(), 1);
    }
}

#include "tst_assistant_chats.moc"
