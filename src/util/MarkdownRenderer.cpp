#include "util/MarkdownRenderer.h"

#include <QList>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>
#include <QUrl>

namespace {

struct RemoteImage
{
    int position;
    int length;
    QUrl source;
};

// Pictures compiled into the application (qrc:, or a name without a scheme, which
// resolves against the component's own resource folder) are always shown.
bool isBundled(const QUrl &source)
{
    return source.scheme().isEmpty() || source.scheme() == QLatin1String("qrc");
}

QList<RemoteImage> remoteImages(const QTextDocument &document)
{
    QList<RemoteImage> found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            const QUrl source(fragment.charFormat().toImageFormat().name());
            if (!isBundled(source))
                found.append({ fragment.position(), fragment.length(), source });
        }
    }
    return found;
}

void recolourLinks(QTextDocument &document, const QColor &colour)
{
    // Ranges first: changing a format while walking the fragments may merge them.
    QList<std::pair<int, int>> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                links.append({ it.fragment().position(), it.fragment().length() });
        }
    }
    QTextCharFormat coloured;
    coloured.setForeground(colour);
    for (const auto &[position, length] : std::as_const(links)) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(coloured);
    }
}

// How deep the deepest list or quote goes.
int deepestNesting(const QTextDocument &document)
{
    int deepest = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        deepest = std::max({ deepest, format.indent(), format.intProperty(QTextFormat::BlockQuoteLevel),
            block.textList() ? block.textList()->format().indent() : 0 });
    }
    return deepest;
}

// The view's own font and colour apply, not the document's defaults.
QString htmlOf(const QTextDocument &document)
{
    static const QRegularExpression bodyStyle(QStringLiteral("<body style=\"[^\"]*\">"));
    return document.toHtml().replace(bodyStyle, QStringLiteral("<body>"));
}

} // namespace

QString MarkdownRenderer::toRichText(const QString &markdown, bool allowRemoteImages, const QColor &linkColor)
{
    QTextDocument document;
    document.setUndoRedoEnabled(false);
    // Outside an edit block every insertion lays out its whole paragraph again to place the
    // cursor, so a long paragraph took time in the square of its length (50 KB: 6 s). Inside
    // one the layout waits until the view asks for it.
    QTextCursor batch(&document);
    batch.beginEditBlock();
    document.setMarkdown(markdown,
        QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub | QTextDocument::MarkdownNoHTML));
    if (deepestNesting(document) > kMaxNesting) {
        QTextDocument plain;
        plain.setPlainText(markdown);
        return htmlOf(plain);
    }
    if (!allowRemoteImages) {
        const QList<RemoteImage> images = remoteImages(document);
        // From the end, so that earlier positions stay valid.
        for (auto it = images.crbegin(); it != images.crend(); ++it) {
            QTextCursor cursor(&document);
            cursor.setPosition(it->position);
            cursor.setPosition(it->position + it->length, QTextCursor::KeepAnchor);
            QTextCharFormat link;
            const bool web
                = it->source.scheme() == QLatin1String("http") || it->source.scheme() == QLatin1String("https");
            if (web) {
                link.setAnchor(true);
                link.setAnchorHref(it->source.toString());
                link.setFontUnderline(true);
            }
            cursor.insertText(web ? QStringLiteral("[image]") : QString(), link);
        }
    }
    if (linkColor.isValid())
        recolourLinks(document, linkColor);
    batch.endEditBlock();
    return htmlOf(document);
}
