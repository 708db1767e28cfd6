/*
 * Checks the small labels and colours shown with a title: quality colour, season name and colour,
 * language code and flag symbol. These are plain lookups from text or number to result, so the
 * rows mostly probe letter case, values next to the special ones and the result for unknown input.
 * The season colour depends on the label text that getSeriesSeason returns, which ties those two
 * functions together.
 */
#include "util/Language.h"
#include "util/Quality.h"
#include "util/Season.h"

#include <QColor>
#include <QtTest>

class TestTitleLabels : public QObject
{
    Q_OBJECT

private slots:
    void qualityColour_data()
    {
        QTest::addColumn<QString>("quality");
        QTest::addColumn<QColor>("colour");
        const QColor red("#F44336"), blue("#2196F3"), green("#4CAF50"), brown("#795548");
        QTest::newRow("BluRay 1080p") << "BluRay 1080p" << red;
        // Both words are present, so this row fixes the order: Blu with 1080 is tried before Web.
        QTest::newRow("Blu wins over Web") << "Blu Web 1080" << red;
        QTest::newRow("WebDL 1080p") << "WebDL 1080p" << blue;
        // "WEB" does not match "Web", and "1080p" has no 4, so the default brown remains.
        QTest::newRow("WEB in capitals, no 4") << "WEB 1080p" << brown;
        // Any 4 in the text is enough for green, here the one in "x264".
        QTest::newRow("WEB in capitals with a 4 elsewhere") << "WEB 1080p x264" << green;
        // Blu counts only together with 1080. Without it the 4 of "480p" decides, and "720p" in
        // the next row has none, which leaves brown.
        QTest::newRow("Blu without 1080 falls through to 4") << "BluRay 480p" << green;
        QTest::newRow("Blu without 1080 or 4") << "BluRay 720p" << brown;
        QTest::newRow("4K") << "4K" << green;
        QTest::newRow("480p") << "480p" << green;
        QTest::newRow("blu in small letters") << "bluray 1080p" << brown;
        QTest::newRow("empty") << "" << brown;
    }
    void qualityColour()
    {
        QFETCH(QString, quality);
        QFETCH(QColor, colour);
        QCOMPARE(Quality::getColor(quality), colour);
    }

    void season_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour");
        const QColor green("#4CAF50"), cyan("#00BCD4"), pink("#E91E63");
        // 0 and 99 are the only special numbers here; 1, 98 and 100 stand right beside them and
        // must give ordinary labels.
        QTest::newRow("0 is complete") << qint64(0) << "Complete" << green;
        QTest::newRow("99 is ongoing") << qint64(99) << "Ongoing" << cyan;
        QTest::newRow("1") << qint64(1) << "Season 1" << pink;
        QTest::newRow("98") << qint64(98) << "Season 98" << pink;
        QTest::newRow("100") << qint64(100) << "Season 100" << pink;
        QTest::newRow("negative") << qint64(-1) << "Season -1" << pink;
    }
    void season()
    {
        QFETCH(qint64, number);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        QCOMPARE(getSeriesSeason(number), label);
        // The colour is looked up from the label, not from the number, so rewording "Complete" or
        // "Ongoing" in one function alone would turn the colour pink.
        QCOMPARE(Quality::getSeasonColor(getSeriesSeason(number)), colour);
    }

    void seasonColourOfOtherTexts()
    {
        // The label must match in letter case: "complete" gets the ordinary season colour.
        QCOMPARE(Quality::getSeasonColor(QStringLiteral("complete")), QColor("#E91E63"));
        QCOMPARE(Quality::getSeasonColor(QString()), QColor("#E91E63"));
    }

    void flag_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("flag");
        QTest::newRow("english") << "english"
                                 << "US";
        QTest::newRow("thai") << "thai"
                              << "TH";
        QTest::newRow("india") << "india"
                               << "IN";
        QTest::newRow("china") << "china"
                               << "CN";
        QTest::newRow("korea") << "korea"
                               << "KR";
        QTest::newRow("japan") << "japan"
                               << "JP";
        // "indo" and "india" begin alike but lead to different codes, so the whole word has to be
        // compared.
        QTest::newRow("indo") << "indo"
                              << "ID";
        QTest::newRow("malay") << "malay"
                               << "MY";
        QTest::newRow("philippines") << "philippines"
                                     << "PH";
        // Input is neither lower-cased nor trimmed; what does not match exactly becomes "EU".
        QTest::newRow("capital E") << "English"
                                   << "EU";
        QTest::newRow("surrounding blank") << " english"
                                           << "EU";
        QTest::newRow("other language") << "french"
                                        << "EU";
        QTest::newRow("empty") << ""
                               << "EU";
    }
    void flag()
    {
        QFETCH(QString, language);
        QFETCH(QString, flag);
        QCOMPARE(getFlag(language), flag);
    }

    void flagSymbols()
    {
        // Each letter becomes a regional indicator, counted from U+1F1E6 for A. U is 20 places on,
        // U+1F1FA, and S is 18 places on, U+1F1F8; the pair is drawn as one flag.
        QCOMPARE(flagSymbol(QStringLiteral("US")), QString::fromUtf8("\U0001F1FA\U0001F1F8"));
        QCOMPARE(flagSymbol(QStringLiteral("EU")), QString::fromUtf8("\U0001F1EA\U0001F1FA"));
        // A code that is too short or holds a digit has no such pair and gives an empty string.
        QCOMPARE(flagSymbol(QStringLiteral("U")), QString());
        QCOMPARE(flagSymbol(QStringLiteral("U1")), QString());
    }
};

// QColor is a plain value type, so no GUI application is needed.
QTEST_GUILESS_MAIN(TestTitleLabels)
#include "tst_title_labels.moc"
