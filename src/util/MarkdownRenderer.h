#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// Markdown turned into the rich text MarkdownText draws. Tags written in the source stay
// literal text, and pictures from outside the application's resources become links to
// them unless the caller allows remote images, so a service text fetches nothing by itself.
//
// The conversion takes time in proportion to the text. Nesting is bounded: a text whose
// lists or quotes go deeper than kMaxNesting levels is shown as plain text, since laying
// out each further level costs more than the one before (thousands of levels froze the
// window for tens of seconds) and no real answer nests that deep. Length is the caller's
// to bound (AnswerPages).
class MarkdownRenderer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kMaxNesting = 12;

    using QObject::QObject;

    // `linkColor`, when valid, colours the links (a view that cannot set its own link colour,
    // such as TextEdit, draws the colour the text carries).
    Q_INVOKABLE static QString toRichText(
        const QString &markdown, bool remoteImages = false, const QColor &linkColor = QColor());
};
