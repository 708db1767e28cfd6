/*
 * Tracks the window's normal geometry through a settle timer and stores it with the maximised
 * flag. Move, resize and state signals restart the timer, and `noteGeometry` takes the geometry
 * when it runs out or when `save` calls it.
 */
#include "app/WindowMemory.h"

#include "platform/Preferences.h"

#include <QWindow>

namespace {
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kMaximisedKey = QStringLiteral("window/maximised");
}

WindowMemory::WindowMemory(QWindow *window, Preferences &preferences, const QRect &normalGeometry)
    : QObject(window)
    , m_window(window)
    , m_preferences(preferences)
    , m_normalGeometry(normalGeometry)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleTime);
    connect(&m_settle, &QTimer::timeout, this, &WindowMemory::noteGeometry);
    connect(window, &QWindow::xChanged, this, &WindowMemory::noteGeometrySoon);
    connect(window, &QWindow::yChanged, this, &WindowMemory::noteGeometrySoon);
    connect(window, &QWindow::widthChanged, this, &WindowMemory::noteGeometrySoon);
    connect(window, &QWindow::heightChanged, this, &WindowMemory::noteGeometrySoon);
    // A state change restarts the wait, so the size that came just before it is never noted.
    connect(window, &QWindow::windowStateChanged, this, &WindowMemory::noteGeometrySoon);
}

std::optional<WindowPlace> WindowMemory::load(const Preferences &preferences)
{
    const QRect geometry = preferences.value(kGeometryKey).toRect();
    // A missing or unreadable entry gives an invalid rectangle, so a first start has no place to
    // restore.
    if (!geometry.isValid())
        return std::nullopt;
    return WindowPlace { geometry, preferences.value(kMaximisedKey).toBool() };
}

void WindowMemory::save()
{
    // Unsettled changes count only when the window is plainly normal now.
    m_settle.stop();
    // If the window is maximised now, this changes nothing and the last normal geometry is stored
    // beside the flag.
    noteGeometry();
    m_preferences.setValue(kGeometryKey, m_normalGeometry);
    m_preferences.setValue(kMaximisedKey, bool(m_window->windowStates() & Qt::WindowMaximized));
    m_preferences.sync();
}

void WindowMemory::noteGeometrySoon()
{
    // Restarts a running wait: during a drag nothing is noted until 200 ms after the last change.
    m_settle.start();
}

void WindowMemory::noteGeometry()
{
    // Maximised, minimised and full-screen windows all fail this test and keep the earlier
    // geometry.
    if (m_window->windowStates() == Qt::WindowNoState)
        m_normalGeometry = m_window->geometry();
}
