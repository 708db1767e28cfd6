/*
 * Counts drawn frames and runs a single-shot timer that ends in `trim`, which resets the count and
 * any pending request.
 */
#include "app/IdleHeapTrimmer.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <malloc.h>

IdleHeapTrimmer::IdleHeapTrimmer(QQuickWindow *window)
    : QObject(window)
    , m_window(window)
{
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &IdleHeapTrimmer::trim);
    // frameSwapped comes from the render thread: counted on this object's thread.
    connect(window, &QQuickWindow::frameSwapped, this, &IdleHeapTrimmer::onFrame, Qt::QueuedConnection);
}

void IdleHeapTrimmer::releaseSoon()
{
    m_releasePending = true;
    m_quiet.start();
}

void IdleHeapTrimmer::onFrame()
{
    ++m_framesSinceTrim;
    // The 30th frame starts the timer and later ones restart it, so the trim comes 2000 ms after
    // the last frame.
    if (m_releasePending || m_framesSinceTrim >= kFramesWorthATrim)
        m_quiet.start();
}

void IdleHeapTrimmer::trim()
{
    m_framesSinceTrim = 0;
    m_releasePending = false;
    if (QQmlEngine *engine = qmlEngine(m_window))
        engine->collectGarbage();
    malloc_trim(0);
}
