#pragma once

#include <QObject>
#include <QQmlEngine>

// Size classes by window width: "DESKTOP" up to 1920 logical pixels, "4K" above.
// Phone, mobile and tablet classes do not exist on the desktop.
class Responsive : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int kDesktopMaxWidth = 1920;

    using QObject::QObject;

    Q_INVOKABLE static QString sizeClass(qreal width)
    {
        return width <= kDesktopMaxWidth ? QStringLiteral("DESKTOP") : QStringLiteral("4K");
    }
    Q_INVOKABLE static bool isDesktop(qreal width) { return width <= kDesktopMaxWidth; }
};
