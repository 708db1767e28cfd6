#include "util/AnswerPages.h"

#include <QTextBoundaryFinder>

namespace {

// The fence characters that open a code block on this line ("```" or "~~~", three or more,
// after at most three spaces), or nothing.
QStringView fenceOpening(QStringView line)
{
    qsizetype indent = 0;
    while (indent < line.size() && indent < 4 && line.at(indent) == QLatin1Char(' '))
        ++indent;
    if (indent > 3 || indent >= line.size())
        return {};
    const QChar mark = line.at(indent);
    if (mark != QLatin1Char('`') && mark != QLatin1Char('~'))
        return {};
    qsizetype run = indent;
    while (run < line.size() && line.at(run) == mark)
        ++run;
    return run - indent >= 3 ? line.mid(indent, run - indent) : QStringView();
}

// `open` is the fence line of the code block open before `line` (empty outside code); the
// result is the same after it.
QString fenceAfter(const QString &open, QStringView line)
{
    const QStringView run = fenceOpening(line);
    if (open.isEmpty())
        return run.isEmpty() ? QString() : line.trimmed().toString();
    // Closed by a run of the same character, at least as long, with nothing after it.
    const bool closes = !run.isEmpty() && run.front() == open.front() && run.size() >= fenceOpening(open).size()
        && line.trimmed().size() == run.size();
    return closes ? QString() : open;
}

struct CodePoint
{
    char32_t value;
    qsizetype units; // UTF-16 units it takes (a lone surrogate is one)
};

CodePoint codePointAt(QStringView text, qsizetype position)
{
    const QChar first = text.at(position);
    if (first.isHighSurrogate() && position + 1 < text.size() && text.at(position + 1).isLowSurrogate())
        return { QChar::surrogateToUcs4(first, text.at(position + 1)), 2 };
    return { first.unicode(), 1 };
}

// Symbols and pictographs that fall to the colour emoji face: Miscellaneous Symbols, Dingbats
// and the emoji blocks of the first supplementary plane, with flag letters and skin tones.
bool isPictograph(char32_t c)
{
    return (c >= 0x2600 && c <= 0x27BF) || (c >= 0x1F000 && c <= 0x1FAFF);
}

qsizetype costOf(CodePoint point)
{
    return isPictograph(point.value) ? AnswerPages::kPictographCost : point.units;
}

// How far a page from `start` may reach: `limit`, the furthest end within `budget`, and
// `earliest`, where half of it is spent (no page but the last ends before, so none is tiny).
// `limit` is the end of the text when the rest fits.
struct Reach
{
    qsizetype earliest;
    qsizetype limit;
};

Reach reachFrom(QStringView text, qsizetype start, qsizetype budget)
{
    Reach reach { -1, start };
    qsizetype spent = 0;
    while (reach.limit < text.size()) {
        const CodePoint point = codePointAt(text, reach.limit);
        spent += costOf(point);
        if (spent > budget)
            break;
        reach.limit += point.units;
        if (reach.earliest < 0 && spent >= budget / 2)
            reach.earliest = reach.limit;
    }
    if (reach.earliest < 0)
        reach.earliest = reach.limit;
    return reach;
}

} // namespace

qsizetype AnswerPages::layoutCost(QStringView text)
{
    qsizetype cost = 0;
    for (qsizetype position = 0; position < text.size();) {
        const CodePoint point = codePointAt(text, position);
        cost += costOf(point);
        position += point.units;
    }
    return cost;
}

AnswerPages::AnswerPages(const QString &text, qsizetype pageCost)
    : m_text(text)
{
    pageCost = std::max(pageCost, 2 * kPictographCost);
    const QStringView all(m_text);
    qsizetype start = 0;
    QString fence; // open at `start`
    for (;;) {
        Page page { start, m_text.size() - start, fence, {} };
        const auto [earliest, limit] = reachFrom(all, start, pageCost);
        if (limit == m_text.size()) {
            m_pages.append(page);
            break;
        }
        // The last paragraph end and the last line end in the page, with the fence open there.
        qsizetype paragraphCut = -1;
        qsizetype lineCut = -1;
        QString fenceAtLineCut;
        qsizetype lineStart = start;
        for (;;) {
            const qsizetype newline = all.mid(lineStart, limit - lineStart).indexOf(QLatin1Char('\n'));
            if (newline < 0)
                break;
            const QStringView line = all.mid(lineStart, newline);
            const bool blank = line.trimmed().isEmpty();
            fence = fenceAfter(fence, line);
            lineStart += newline + 1;
            lineCut = lineStart;
            fenceAtLineCut = fence;
            if (blank && fence.isEmpty())
                paragraphCut = lineStart;
        }
        qsizetype cut = -1;
        if (paragraphCut >= earliest) {
            cut = paragraphCut;
            fence.clear();
        } else if (lineCut >= earliest) {
            cut = lineCut;
            fence = fenceAtLineCut;
        } else {
            // One long line: `fence` is the state at its start, which a cut inside keeps.
            const qsizetype space = all.mid(earliest, limit - earliest).lastIndexOf(QLatin1Char(' '));
            if (space >= 0) {
                cut = earliest + space + 1;
            } else {
                // Never inside a character: a boundary finder over this page and a little beyond.
                const qsizetype span = std::min(m_text.size(), limit + 32) - start;
                QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, m_text.constData() + start, span);
                graphemes.setPosition(limit - start);
                const qsizetype boundary = graphemes.isAtBoundary() ? limit - start : graphemes.toPreviousBoundary();
                cut = boundary > 0 ? start + boundary : limit;
            }
        }
        page.length = cut - start;
        if (!fence.isEmpty())
            page.closingFence = fenceOpening(fence).toString();
        m_pages.append(page);
        start = cut;
    }
}

QString AnswerPages::page(int index) const
{
    if (index < 0 || index >= m_pages.size())
        return {};
    const Page &p = m_pages.at(index);
    QString out;
    out.reserve(p.reopenedFence.size() + p.length + p.closingFence.size() + 2);
    if (!p.reopenedFence.isEmpty())
        out.append(p.reopenedFence).append(QLatin1Char('\n'));
    out.append(QStringView(m_text).mid(p.start, p.length));
    if (!p.closingFence.isEmpty()) {
        if (!out.endsWith(QLatin1Char('\n')))
            out.append(QLatin1Char('\n'));
        out.append(p.closingFence);
    }
    return out;
}

QStringList AnswerPages::morePages() const
{
    QStringList pages;
    for (int index = 1; index < m_revealed; ++index)
        pages << page(index);
    return pages;
}

qsizetype AnswerPages::hiddenLength() const
{
    if (m_pages.isEmpty())
        return 0;
    const Page &last = m_pages.at(m_revealed - 1);
    return m_text.size() - (last.start + last.length);
}

bool AnswerPages::revealNext()
{
    if (m_revealed >= m_pages.size())
        return false;
    ++m_revealed;
    return true;
}
