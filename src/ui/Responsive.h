#pragma once

#include <QObject>
#include <QQmlEngine>
#include <algorithm>
#include <cmath>

// Size classes by window width: "DESKTOP" up to 1920 logical pixels, "4K" above.
// Phone, mobile and tablet classes do not exist on the desktop. Card grids take their
// column count from gridColumns().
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

    // The one column rule of every card grid: the fewest columns that keep a card at most
    // `maxCard` wide, but never so many that a card gets narrower than `minCard` (at least
    // one column). `width` is the grid's inner width; `spacing` lies between the cards.
    Q_INVOKABLE static int gridColumns(qreal width, qreal minCard, qreal maxCard, qreal spacing = 0)
    {
        if (width <= 0 || minCard <= 0 || maxCard < minCard)
            return 1;
        const int fewest = int(std::ceil((width + spacing) / (maxCard + spacing)));
        const int most = int(std::floor((width + spacing) / (minCard + spacing)));
        return std::max(1, std::min(fewest, most));
    }
};
