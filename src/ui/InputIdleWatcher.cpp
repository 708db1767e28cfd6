/*
 * Measures the time since the last input and lets a single-shot timer look at it. Input restarts
 * only the measurement; on wake-up checkIdle() either sleeps for the remainder or declares the
 * window idle. setIdle() signals real changes only.
 */
#include "InputIdleWatcher.h"

#include <QEvent>

namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

} // namespace

InputIdleWatcher::InputIdleWatcher(QObject *parent)
    : QObject(parent)
{
    m_wake.setSingleShot(true);
    connect(&m_wake, &QTimer::timeout, this, &InputIdleWatcher::checkIdle);
    restartCount();
}

InputIdleWatcher::~InputIdleWatcher()
{
    // The QPointer is null when the window was destroyed first.
    if (m_window)
        m_window->removeEventFilter(this);
}

void InputIdleWatcher::setWindow(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
    emit windowChanged();
}

void InputIdleWatcher::setIdleAfter(int ms)
{
    // A negative limit becomes 0, which makes checkIdle() report idle at once.
    ms = std::max(0, ms);
    if (m_idleAfter == ms)
        return;
    m_idleAfter = ms;
    emit idleAfterChanged();
    // A new limit counts from the last input, not from now.
    checkIdle();
}

bool InputIdleWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window && isUserInput(event->type()))
        restartCount();
    return false;
}

void InputIdleWatcher::restartCount()
{
    m_sinceInput.start();
    setIdle(false);
    // A running timer is left alone, so a stream of mouse moves does not restart it each time.
    if (!m_wake.isActive())
        m_wake.start(m_idleAfter);
}

void InputIdleWatcher::checkIdle()
{
    const qint64 left = m_idleAfter - m_sinceInput.elapsed();
    // With a limit of 60000 and input at 0 and 45000 ms, the wake-up at 60000 finds 15000 elapsed
    // and sleeps 45000 more, until 105000.
    if (left > 0) {
        m_wake.start(int(left));
        return;
    }
    m_wake.stop();
    setIdle(true);
}

void InputIdleWatcher::setIdle(bool idle)
{
    if (m_idle == idle)
        return;
    m_idle = idle;
    emit idleChanged();
}
