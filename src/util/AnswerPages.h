#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A chat answer cut into pages of Markdown that are revealed one at a time. The service may
// send megabytes; laying out rich text costs far more than keeping it, so only the pages the
// user asked for reach a view, and each page costs the same however long the answer is.
//
// A page is measured in what laying it out costs, not in characters: a colour emoji costs
// as much as kPictographCost ordinary characters. The emoji face is a bitmap font whose glyphs
// the text engine does not cache, so each emoji's picture is decoded again for its width, for
// each line break tried and again when it is drawn; a page of 8,000 characters of emoji held
// the window for seconds where 8,000 letters of any script take tens of milliseconds.
//
// A page ends where a reader would pause: the last blank line outside a code block in the
// page's second half, else the last line end, else the last space, else a character
// (grapheme) boundary. A code block cut in two is closed at the end of one page and opened
// again, with its fence line, at the start of the next, so both halves still read as code.
class AnswerPages
{
public:
    // The cost of a page: several screens of text, laid out in a few tens of milliseconds.
    // A UTF-16 unit costs 1, so a page is never longer than this either.
    static constexpr qsizetype kPageCost = 8000;
    // The cost of one pictograph (emoji, skin tone, flag letter) drawn from the emoji face.
    static constexpr qsizetype kPictographCost = 32;

    AnswerPages() = default;
    explicit AnswerPages(const QString &text, qsizetype pageCost = kPageCost);

    // What laying out `text` costs, in the units of kPageCost.
    static qsizetype layoutCost(QStringView text);

    const QString &text() const { return m_text; }
    int pageCount() const { return int(m_pages.size()); }
    QString page(int index) const;
    // Pages shown so far, the first always among them.
    int revealed() const { return m_revealed; }
    // The pages shown after the first.
    QStringList morePages() const;
    // UTF-16 units of the answer not shown yet.
    qsizetype hiddenLength() const;
    // Shows one more page; false when all are shown.
    bool revealNext();

private:
    struct Page
    {
        qsizetype start = 0;
        qsizetype length = 0;
        QString reopenedFence; // the fence line that opens a code block cut by the page before
        QString closingFence; // the page ends inside a code block: the fence that closes it
    };

    QString m_text;
    QList<Page> m_pages;
    int m_revealed = 1;
};
