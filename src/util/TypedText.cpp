#include "util/TypedText.h"

TypedText::TypedText(const QString &text)
    : m_text(text)
    , m_boundaries(QTextBoundaryFinder::Grapheme, m_text)
{ }

bool TypedText::advance()
{
    if (isComplete())
        return false;
    m_boundaries.setPosition(m_shown);
    const qsizetype next = m_boundaries.toNextBoundary();
    // No boundary found (should not happen before the end): finish rather than stall.
    m_shown = next > m_shown ? next : m_text.size();
    return true;
}
