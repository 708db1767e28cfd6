#pragma once

#include <QString>
#include <QTextBoundaryFinder>

// A text revealed step by step, one user-perceived character (grapheme cluster) per step, so
// the shown part never ends inside a surrogate pair, an emoji sequence or a letter's
// combining marks. The progress lives here, apart from whatever draws it.
class TypedText
{
public:
    TypedText() = default;
    explicit TypedText(const QString &text);

    const QString &text() const { return m_text; }
    QString shown() const { return m_text.left(m_shown); }
    // UTF-16 units shown so far; always on a grapheme boundary.
    qsizetype shownLength() const { return m_shown; }
    bool isComplete() const { return m_shown >= m_text.size(); }
    // Shows one more character; false when everything was already shown.
    bool advance();
    void showAll() { m_shown = m_text.size(); }

private:
    QString m_text;
    QTextBoundaryFinder m_boundaries;
    qsizetype m_shown = 0;
};
