/*
 * Gives the main window a usable size and position, then shows and focuses it. prepare() clears
 * any special window state first and uses the remembered place only if isReachable() accepts it.
 * bringForward() serves later activations and leaves the geometry alone. Both return at once for a
 * null window.
 */
#include "app/WindowPreparer.h"

#include "app/IdleHeapTrimmer.h"
#include "base/AppContext.h"
#include "navigation/Navigator.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>
#include <algorithm>

namespace {
// The part of a window that must stay on a screen for it to be grabbed and moved back.
constexpr QSize kReachablePart { 120, 40 };
}

bool WindowPreparer::isReachable(const QRect &geometry)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    return std::any_of(screens.cbegin(), screens.cend(), [&](const QScreen *screen) {
        const QRect onScreen = screen->availableGeometry().intersected(geometry);
        // A side shorter than the reachable part only has to be visible whole. On a screen 1920
        // wide, a 1000-wide window at x = 1850 shows 70 pixels, under the 120 needed, so it fails.
        return onScreen.width() >= std::min(kReachablePart.width(), geometry.width())
            && onScreen.height() >= std::min(kReachablePart.height(), geometry.height());
    });
}

QRect WindowPreparer::prepare(QWindow *window, const std::optional<WindowPlace> &place)
{
    if (!window)
        return {};
    // Windowed leaves full screen, un-maximises and restores in one step.
    if (window->windowStates() != Qt::WindowNoState)
        window->setWindowStates(Qt::WindowNoState);
    QRect normalGeometry;
    if (place && isReachable(place->geometry)) {
        normalGeometry = place->geometry;
    } else {
        const QScreen *screen = window->screen();
        const QPoint centre
            = screen ? screen->availableGeometry().center() : QPoint(kStartSize.width() / 2, kStartSize.height() / 2);
        normalGeometry = QRect(centre - QPoint(kStartSize.width() / 2, kStartSize.height() / 2), kStartSize);
    }
    // Set before maximising, so that leaving the maximised state has this geometry to return to.
    window->setGeometry(normalGeometry);
    if (place && place->maximised)
        window->showMaximized();
    else
        window->show();
    window->requestActivate();
    auto *quickWindow = qobject_cast<QQuickWindow *>(window);
    // A repeated call finds the first trimmer and adds neither a second one nor a second
    // connection.
    if (quickWindow && !quickWindow->findChild<IdleHeapTrimmer *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *trimmer = new IdleHeapTrimmer(quickWindow);
        if (AppContext::exists() && AppContext::instance().navigator())
            QObject::connect(
                AppContext::instance().navigator(), &Navigator::stackChanged, trimmer, &IdleHeapTrimmer::releaseSoon);
    }
    return normalGeometry;
}

void WindowPreparer::bringForward(QWindow *window)
{
    if (!window)
        return;
    // Only the minimised bit is cleared, so a maximised window comes back maximised.
    if (window->windowStates() & Qt::WindowMinimized)
        window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->requestActivate();
}
