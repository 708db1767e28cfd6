/*
 * Checks when UpdateRule offers an update, when the user may postpone it, and how the changelog
 * text is cut into lines. Versions are compared as text and not by number, so any difference
 * counts as an update as long as show is 1.
 */
#include "util/UpdateRule.h"

#include <QtTest>

class TestUpdateRule : public QObject
{
    Q_OBJECT

private slots:
    void offer_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("latest");
        QTest::addColumn<int>("show");
        QTest::addColumn<bool>("offer");
        QTest::newRow("equal versions") << "2.1.0"
                                        << "2.1.0" << 1 << false;
        QTest::newRow("older local version") << "2.0.9"
                                             << "2.1.0" << 1 << true;
        // An older latest version is offered too, because only equality is tested.
        QTest::newRow("newer local version still differs") << "2.1.0"
                                                           << "2.0.9" << 1 << true;
        QTest::newRow("not numeric: 2.1 vs 2.1.0") << "2.1"
                                                   << "2.1.0" << 1 << true;
        QTest::newRow("trailing blank differs") << "2.1.0"
                                                << "2.1.0 " << 1 << true;
        // Here the versions differ, so show alone causes the refusal; the next row proves that it
        // must be exactly 1, not just nonzero.
        QTest::newRow("show 0 never offers") << "2.0.9"
                                             << "2.1.0" << 0 << false;
        QTest::newRow("show 2 is not 1") << "2.0.9"
                                         << "2.1.0" << 2 << false;
    }
    void offer()
    {
        QFETCH(QString, local);
        QFETCH(QString, latest);
        QFETCH(int, show);
        QFETCH(bool, offer);
        QCOMPARE(UpdateRule::shouldOfferUpdate(local, latest, show), offer);
    }

    void postpone()
    {
        // Of the three values tried, only 1 rules out postponing.
        QVERIFY(!UpdateRule::canPostpone(1));
        QVERIFY(UpdateRule::canPostpone(0));
        QVERIFY(UpdateRule::canPostpone(2));
    }

    void changelog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // In a raw string, \r\n is four ordinary characters: backslash, r, backslash, n. That
        // written-out sequence is the separator.
        QTest::newRow("three entries") << R"(Faster start\r\nNew player\r\nBug fixes)"
                                       << QStringList { "Faster start", "New player", "Bug fixes" };
        QTest::newRow("pieces trimmed") << R"(  one \r\n	two)" << QStringList { "one", "two" };
        QTest::newRow("empty pieces dropped") << R"(\r\none\r\n\r\ntwo\r\n)" << QStringList { "one", "two" };
        // Empty pieces are dropped before trimming, so the three blanks survive the split and then
        // shrink to an empty line.
        QTest::newRow("blank piece stays as empty line") << R"(one\r\n   \r\ntwo)" << QStringList { "one", "", "two" };
        // This literal is not raw: its first \r\n is a real line break and stays inside the entry,
        // while the doubled backslashes spell the separator.
        QTest::newRow("real line breaks are not separators")
            << QStringLiteral("one\r\ntwo\\r\\nthree") << QStringList { "one\r\ntwo", "three" };
        QTest::newRow("empty") << "" << QStringList {};
    }
    void changelog()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(UpdateRule::changelogLines(text), lines);
    }
};

QTEST_GUILESS_MAIN(TestUpdateRule)
#include "tst_update_rule.moc"
