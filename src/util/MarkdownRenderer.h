#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// Markdown turned into the rich text MarkdownText draws. Tags written in the source stay
// literal text, and pictures from outside the application's resources become links to
// them unless the caller allows remote images, so a service text fetches nothing by itself.
class MarkdownRenderer : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `linkColor`, when valid, colours the links (a view that cannot set its own link colour,
    // such as TextEdit, draws the colour the text carries).
    Q_INVOKABLE static QString toRichText(
        const QString &markdown, bool remoteImages = false, const QColor &linkColor = QColor());
};
