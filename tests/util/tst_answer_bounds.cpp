#include "util/AnswerPages.h"
#include "util/MarkdownRenderer.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QtTest>

// What a chat shows of a hostile answer: pages of bounded layout cost that put the whole answer
// back together, never cut inside a character, keep code blocks as code, and Markdown that
// nests too deep drawn as plain text, while ordinary Markdown renders as before.
class TestAnswerBounds : public QObject
{
    Q_OBJECT

    static QString repeated(const QString &piece, qsizetype length)
    {
        QString text;
        while (text.size() < length)
            text += piece;
        return text;
    }

private slots:
    void pagesAreBoundedAndWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pages");
        const qsizetype page = AnswerPages::kPageCost;
        QTest::newRow("ordinary answer") << QStringLiteral("**Bold** and a [link](https://x.example)\n\n- one\n- two")
                                         << 1;
        QTest::newRow("exactly one page") << QString(page, QLatin1Char('a')) << 1;
        QTest::newRow("one paragraph, 250 KB")
            << repeated(QStringLiteral("Lorem **ipsum** dolor [sit](https://x.example) amet. "), 250'000) << -1;
        // Emoji cost far more to lay out than letters: a page holds far fewer of them.
        QTest::newRow("10,000 emoji, no space")
            << QStringLiteral("👨‍👩‍👧‍👦🇲🇲👍🏽😀").repeated(2'500) << -1;
        QTest::newRow("words and emoji") << QStringLiteral("watch 🎬 tonight ✨ ").repeated(5'000) << -1;
        QTest::newRow("one word without end") << QString(3 * page + 5, QLatin1Char('x')) << 4;
        QTest::newRow("5 MB of paragraphs")
            << repeated(QStringLiteral("## Heading\n\nA *short* paragraph.\n\n- item\n- item\n\n"), 5'000'000) << -1;
    }
    void pagesAreBoundedAndWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, pages);
        AnswerPages answer(text);
        if (pages >= 0)
            QCOMPARE(answer.pageCount(), pages);
        QString joined;
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        for (int i = 0; i < answer.pageCount(); ++i) {
            const QString page = answer.page(i);
            const qsizetype cost = AnswerPages::layoutCost(page);
            QVERIFY2(cost <= AnswerPages::kPageCost, qPrintable(QString::number(cost)));
            QVERIFY2(i + 1 == answer.pageCount() || cost >= AnswerPages::kPageCost / 2, "no tiny pages");
            // Never inside a character: the page ends where a grapheme ends.
            graphemes.setPosition(joined.size() + page.size());
            QVERIFY2(graphemes.isAtBoundary(), qPrintable(QStringLiteral("page %1 ends inside a character").arg(i)));
            joined += page;
        }
        QCOMPARE(joined.size(), text.size());
        QVERIFY(joined == text);
    }

    // Pages end at paragraph ends when there are any, so no paragraph is cut in two.
    void pagesEndAtParagraphs()
    {
        const QString paragraph = QStringLiteral("A paragraph of several words, **bold** in the middle.\n\n");
        AnswerPages answer(repeated(paragraph, 3 * AnswerPages::kPageCost));
        QVERIFY(answer.pageCount() >= 3);
        for (int i = 0; i + 1 < answer.pageCount(); ++i)
            QVERIFY2(answer.page(i).endsWith(paragraph), qPrintable(answer.page(i).right(40)));
    }

    // A code block longer than a page stays a code block on every page it spans.
    void codeBlockCutInTwoStaysCode()
    {
        const QString code
            = repeated(QStringLiteral("int value = compute(42); // a line of code\n"), 2 * AnswerPages::kPageCost);
        AnswerPages answer(QStringLiteral("Intro.\n\n```cpp\n") + code + QStringLiteral("```\n\nAfter the code."));
        QVERIFY(answer.pageCount() >= 3);
        for (int i = 0; i < answer.pageCount(); ++i) {
            const QString page = answer.page(i);
            QCOMPARE(page.count(QStringLiteral("```")) % 2, 0);
            const QString html = MarkdownRenderer::toRichText(page);
            QVERIFY2(html.contains(QStringLiteral("compute(42)")), qPrintable(QString::number(i)));
            QVERIFY2(!html.contains(QStringLiteral("```")), "fences are read as fences, not shown");
        }
        QVERIFY(answer.page(answer.pageCount() - 1).endsWith(QStringLiteral("After the code.")));
    }

    void showingMoreRevealsOnePageAtATime()
    {
        const QString text = QString(2 * AnswerPages::kPageCost + 100, QLatin1Char('y'));
        AnswerPages answer(text);
        QCOMPARE(answer.pageCount(), 3);
        QCOMPARE(answer.revealed(), 1);
        QCOMPARE(answer.hiddenLength(), text.size() - answer.page(0).size());
        QVERIFY(answer.morePages().isEmpty());
        QVERIFY(answer.revealNext());
        QCOMPARE(answer.morePages(), QStringList { answer.page(1) });
        QVERIFY(answer.revealNext());
        QCOMPARE(answer.hiddenLength(), 0);
        QVERIFY(!answer.revealNext());
        QCOMPARE(answer.morePages().size(), 2);
    }

    // Each row: Markdown, then whether it keeps its rich form (lists, emphasis) or falls back
    // to plain text, and a text the result must show.
    void nestingBound_data()
    {
        QTest::addColumn<QString>("markdown");
        QTest::addColumn<bool>("rich");
        QTest::addColumn<QString>("shows");
        QString nestedItems;
        for (int level = 0; level < 4; ++level)
            nestedItems += QString(level * 2, QLatin1Char(' ')) + QStringLiteral("- level **%1**\n").arg(level);
        QTest::newRow("ordinary nested list") << nestedItems << true << "level";
        QTest::newRow("lists as deep as allowed")
            << QStringLiteral("- ").repeated(MarkdownRenderer::kMaxNesting) + QStringLiteral("**deep**") << true
            << "deep";
        QTest::newRow("one level deeper")
            << QStringLiteral("- ").repeated(MarkdownRenderer::kMaxNesting + 1) + QStringLiteral("deep") << false
            << "deep";
        QTest::newRow("3,000 nested list levels")
            << QStringLiteral("- ").repeated(3'000) + QStringLiteral("deep") << false << "deep";
        QTest::newRow("3,000 nested quotes")
            << QStringLiteral("> ").repeated(3'000) + QStringLiteral("deep") << false << "deep";
        QTest::newRow("numbered lists 500 deep")
            << QStringLiteral("1. ").repeated(500) + QStringLiteral("deep") << false << "deep";
    }
    void nestingBound()
    {
        QFETCH(QString, markdown);
        QFETCH(bool, rich);
        QFETCH(QString, shows);
        const QString html = MarkdownRenderer::toRichText(markdown);
        QVERIFY(html.contains(shows));
        const bool hasLists = html.contains(QStringLiteral("<ul")) || html.contains(QStringLiteral("<ol"));
        const bool hasEmphasis = html.contains(QStringLiteral("font-weight:700"));
        if (rich) {
            QVERIFY(hasLists);
            QVERIFY(hasEmphasis);
        } else {
            QVERIFY2(!hasLists, "drawn as plain text");
            QVERIFY2(html.contains(markdown.left(40).toHtmlEscaped()), "the text is shown as written");
        }
    }

    // A long paragraph full of emphasis and links converts whole, with every link.
    void longParagraphConvertsWhole()
    {
        const QString piece = QStringLiteral("Lorem **ipsum** dolor [sit](https://x.example/%1) amet. ");
        QString markdown;
        for (int i = 0; i < 2'000; ++i)
            markdown += piece.arg(i);
        const QString html = MarkdownRenderer::toRichText(markdown, false, QColor(Qt::red));
        QCOMPARE(html.count(QStringLiteral("href=\"https://x.example/")), 2'000);
        QVERIFY(html.contains(QStringLiteral("href=\"https://x.example/1999\"")));
        QCOMPARE(html.count(QStringLiteral("<p")), 1);
    }
};

QTEST_MAIN(TestAnswerBounds)

#include "tst_answer_bounds.moc"
