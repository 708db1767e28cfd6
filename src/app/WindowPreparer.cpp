#include "app/WindowPreparer.h"

#include "app/IdleHeapTrimmer.h"
#include "base/AppContext.h"
#include "navigation/Navigator.h"

#include <QQuickWindow>
#include <QScreen>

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
    auto *quickWindow = qobject_cast<QQuickWindow *>(window);
    if (quickWindow && !quickWindow->findChild<IdleHeapTrimmer *>(QString(), Qt::FindDirectChildrenOnly)) {
        auto *trimmer = new IdleHeapTrimmer(quickWindow);
        if (AppContext::exists() && AppContext::instance().navigator())
            QObject::connect(
                AppContext::instance().navigator(), &Navigator::stackChanged, trimmer, &IdleHeapTrimmer::releaseSoon);
    }
}
