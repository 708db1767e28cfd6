#include "app/WindowMemory.h"

#include "platform/Preferences.h"

#include <QWindow>

namespace {
const QString kGeometryKey = QStringLiteral("window/geometry");
const QString kMaximisedKey = QStringLiteral("window/maximised");
}

WindowMemory::WindowMemory(QWindow *window, Preferences &preferences)
    : QObject(window)
    , m_window(window)
    , m_preferences(preferences)
    , m_normalGeometry(window->geometry())
{
    connect(window, &QWindow::xChanged, this, &WindowMemory::noteGeometry);
    connect(window, &QWindow::yChanged, this, &WindowMemory::noteGeometry);
    connect(window, &QWindow::widthChanged, this, &WindowMemory::noteGeometry);
    connect(window, &QWindow::heightChanged, this, &WindowMemory::noteGeometry);
    connect(window, &QWindow::windowStateChanged, this, &WindowMemory::noteState);
}

std::optional<WindowPlace> WindowMemory::load(const Preferences &preferences)
{
    const QRect geometry = preferences.value(kGeometryKey).toRect();
    if (!geometry.isValid())
        return std::nullopt;
    return WindowPlace { geometry, preferences.value(kMaximisedKey).toBool() };
}

void WindowMemory::save()
{
    noteGeometry();
    m_preferences.setValue(kGeometryKey, m_normalGeometry);
    m_preferences.setValue(kMaximisedKey, bool(m_window->windowStates() & Qt::WindowMaximized));
    m_preferences.sync();
}

void WindowMemory::noteGeometry()
{
    if (m_window->windowStates() != Qt::WindowNoState || m_window->geometry() == m_normalGeometry)
        return;
    m_previousNormalGeometry = m_normalGeometry;
    m_normalGeometry = m_window->geometry();
}

void WindowMemory::noteState()
{
    // Window managers may report the maximised size a moment before the maximised state: the
    // geometry noted just then was not a normal one.
    if (m_window->windowStates() != Qt::WindowNoState && m_normalGeometry == m_window->geometry()
        && m_previousNormalGeometry.isValid())
        m_normalGeometry = m_previousNormalGeometry;
}
