#include "app/WindowPreparer.h"

#include <QScreen>
#include <QWindow>

void WindowPreparer::prepare(QWindow *window)
{
    if (!window)
        return;
    // Windowed leaves full screen, un-maximises and restores in one step.
    if (window->windowStates() != Qt::WindowNoState)
        window->setWindowStates(Qt::WindowNoState);
    window->resize(kStartSize);
    if (const QScreen *screen = window->screen()) {
        const QRect area = screen->availableGeometry();
        window->setPosition(area.center() - QPoint(kStartSize.width() / 2, kStartSize.height() / 2));
    }
    window->show();
    window->requestActivate();
}
