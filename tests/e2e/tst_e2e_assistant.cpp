/*
 * Drives the two AI chat screens with simulated mouse clicks and checks what comes back by reading
 * properties of items found by object name. One app and one sandbox serve the whole run, and
 * initTestCase must set the window before tap can click. Each test begins with openFromHub, which
 * rebuilds the stack from the home screen, then sends questions through ask. Replies arrive
 * asynchronously, so they are polled for with a time limit instead of being read at once.
 */
#include "SandboxApp.h"
#include "assistant/AskAiChat.h"
#include "navigation/Navigator.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>

Q_IMPORT_QML_PLUGIN(ZentriPlugin)

// The real application root against the real zentri-sandbox, signed in as the demo account:
// Ask AI reached from the hub answers a kind of film with cards that open their detail
// screen, two questions in flight each get their own answer, and AI Support types out a
// Markdown reply with its links.
class TestE2eAssistant : public QObject
{
    Q_OBJECT

    SandboxApp m_app;
    QQuickWindow *m_window = nullptr;

    QQuickItem *top() { return m_app.topScreen(); }
    // Searches the top screen as it is at the time of the call, so an item found before a
    // navigation must be looked up again afterwards.
    QQuickItem *item(const QString &name) { return findItem(top(), name); }
    QList<QQuickItem *> items(const QString &name)
    {
        QList<QQuickItem *> found;
        collectItems(top(), name, found);
        return found;
    }
    Navigator &navigator() { return *m_app.context->navigator(); }
    // Clicks the item's centre in scene coordinates: a 100x40 item at (20, 60) is clicked at (70,
    // 80). The position is taken once, so the item has to be at rest.
    void tap(QQuickItem *target)
    {
        QVERIFY(target);
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QVERIFY2(m_window->contentItem()->contains(centre), "the item is outside the window");
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre);
    }
    void expectScreen(const QString &screen)
    {
        QTRY_COMPARE_WITH_TIMEOUT(navigator().currentScreen(), screen, 10000);
        QTRY_VERIFY(m_app.stackSettled());
    }
    // Opens a hub tile's screen the way a user does.
    void openFromHub(const QString &tile, const QString &screen)
    {
        navigator().replaceAllNamed(QStringLiteral("/home"));
        expectScreen(QStringLiteral("HomeScreen"));
        QVERIFY(navigator().pushNamed(QStringLiteral("/categories")));
        expectScreen(QStringLiteral("CategoriesScreen"));
        QQuickItem *target = item(QStringLiteral("tile_") + tile);
        QVERIFY2(target, qPrintable(tile));
        // The tile may sit below the fold.
        QQuickItem *flick = item(QStringLiteral("categoriesFlickable"));
        const QPointF inFlick = target->mapToItem(flick, QPointF(0, 0));
        // Scrolls just when the tile's lower edge is past the view. In a view 900 high, a tile at
        // y 1000 adds 1000 to contentY, which brings its top to the top of the view.
        if (inFlick.y() + target->height() > flick->height())
            flick->setProperty("contentY", flick->property("contentY").toReal() + inFlick.y());
        QTest::qWait(50);
        tap(target);
        expectScreen(screen);
    }
    // Puts the text straight into the field and clicks send. The emptied field shows that the
    // question was taken, so a second ask can follow without overwriting the first.
    void ask(const QString &question)
    {
        QQuickItem *field = item(QStringLiteral("chatField"));
        QVERIFY(field);
        field->setProperty("text", question);
        tap(item(QStringLiteral("chatSendButton")));
        QTRY_COMPARE(field->property("text").toString(), QString());
    }
    // Reads the Markdown source, not the drawn text. The greeting counts as an answer, so one
    // answered question gives two entries.
    QStringList answerTexts()
    {
        QStringList texts;
        for (QQuickItem *text : items(QStringLiteral("askAiAnswerText")))
            texts << text->property("markdown").toString();
        return texts;
    }

private slots:
    void initTestCase()
    {
        const QString failure = m_app.launchSignedIn({ 1280, 1024 });
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        m_window = m_app.window;
    }
    void cleanupTestCase() { m_app.stop(); }

    void askedKindOfFilmAnswersWithCardsThatOpen()
    {
        openFromHub(QStringLiteral("Ask AI"), QStringLiteral("AskAiScreen"));
        tap(item(QStringLiteral("filter_Movies")));
        ask(QStringLiteral("Korean action"));

        QQuickItem *card = nullptr;
        // The assignment sits inside the polled condition, so each attempt looks again and the
        // card found last is kept.
        QTRY_VERIFY_WITH_TIMEOUT((card = item(QStringLiteral("answerMovieCard"))), 10000);
        QVERIFY2(!item(QStringLiteral("chatWaiting")), "the answer took the waiting mark's place");
        QVERIFY2(!item(QStringLiteral("answerSeriesCard")), "movies only were asked for");
        // The list has glided to the end, where the new answer is.
        QTRY_VERIFY(!item(QStringLiteral("askAiList"))->property("moving").toBool());
        QTest::qWait(400);
        // Read before the tap, while the card is still on the top screen, to compare with the
        // movie the detail screen opens.
        const int movieId = int(card->property("title").value<TitleView>().id);
        QVERIFY(movieId > 0);
        tap(card);
        expectScreen(QStringLiteral("MovieDetailScreen"));
        QCOMPARE(top()->property("movieId").toInt(), movieId);
        QTRY_VERIFY_WITH_TIMEOUT(item(QStringLiteral("detailTitle")), 10000);

        // Back in the chat, the conversation is still there.
        QVERIFY(navigator().pop());
        expectScreen(QStringLiteral("AskAiScreen"));
        QVERIFY(item(QStringLiteral("answerMovieCard")));
    }

    void questionsInFlightKeepTheirOwnAnswers()
    {
        openFromHub(QStringLiteral("Ask AI"), QStringLiteral("AskAiScreen"));
        tap(item(QStringLiteral("filter_All")));
        ask(QStringLiteral("#slow comedy"));
        ask(QStringLiteral("#overloaded horror"));
        // The overloaded answer comes first and lands on the second question.
        QTRY_COMPARE_WITH_TIMEOUT(answerTexts().size(), 2, 10000);
        // At this point the texts are the greeting and the overloaded reply; the one waiting mark
        // left belongs to the slow question.
        QCOMPARE(items(QStringLiteral("chatWaiting")).size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(answerTexts().size(), 3, 10000);
        // Texts follow the order of the questions, not of arrival: the comedy answer came last yet
        // stands at index 1.
        const QStringList texts = answerTexts();
        QCOMPARE(texts.at(0), AskAiChat::kGreeting);
        QVERIFY2(texts.at(1).contains(QStringLiteral("Comedy")), qPrintable(texts.at(1)));
        QCOMPARE(texts.at(2), AskAiChat::kOverloaded);
        QStringList questions;
        for (QQuickItem *q : items(QStringLiteral("chatQuestion")))
            questions << q->property("text").toString();
        QCOMPARE(questions, QStringList({ "#slow comedy", "#overloaded horror" }));
    }

    void supportTypesOutAMarkdownReplyWithLinks()
    {
        openFromHub(QStringLiteral("AI Support"), QStringLiteral("SupportAiScreen"));
        ask(QStringLiteral("How do I contact the support team?"));

        // The reply grows a character at a time until it is whole.
        QQuickItem *reply = nullptr;
        // value(1) gives null while there are fewer than two reply texts, where at(1) would
        // assert.
        QTRY_VERIFY_WITH_TIMEOUT((reply = items(QStringLiteral("supportReplyText")).value(1)), 10000);
        QTRY_VERIFY(!reply->property("markdown").toString().isEmpty());
        const QString partial = reply->property("markdown").toString();
        // The closing parenthesis ends the Markdown link, so a half-typed address does not match.
        QTRY_VERIFY_WITH_TIMEOUT(
            reply->property("markdown").toString().contains(QStringLiteral("/help/contact)")), 20000);
        const QString whole = reply->property("markdown").toString();
        // Had the reply appeared in one go, partial and whole would be the same size and this
        // would fail.
        QVERIFY2(whole.size() > partial.size() && whole.startsWith(partial), "typed out, not shown at once");
        QVERIFY(whole.contains(QStringLiteral("📞")));

        // Drawn as rich text with its links.
        const QString drawn = reply->property("text").toString();
        QVERIFY2(drawn.contains(QStringLiteral("href=\"mailto:support@zentri.example\"")), qPrintable(drawn));
        QVERIFY(
            drawn.contains(QStringLiteral("href=\"") + m_app.sandbox->service() + QStringLiteral("/help/contact\"")));
        QVERIFY(!drawn.contains(QStringLiteral("**")));
    }
};

QTEST_MAIN(TestE2eAssistant)
#include "tst_e2e_assistant.moc"
