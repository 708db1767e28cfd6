/*
 * Passes on the engine's count of running transfers and announces it only when it differs from the
 * last one seen.
 */
#include "downloads/DownloadQuitGuard.h"

#include "base/AppContext.h"
#include "downloads/DownloadEngine.h"

DownloadQuitGuard::DownloadQuitGuard(QObject *parent)
    : DownloadQuitGuard(*AppContext::instance().downloadEngine(), parent)
{ }

DownloadQuitGuard::DownloadQuitGuard(DownloadEngine &engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_lastCount(engine.runningCount())
{
    connect(&m_engine, &DownloadEngine::statusChanged, this, [this] {
        // Many status reports leave the count unchanged; comparing with m_lastCount spares
        // bindings a needless update.
        if (const int count = runningCount(); count != m_lastCount) {
            m_lastCount = count;
            emit runningCountChanged();
        }
    });
}

int DownloadQuitGuard::runningCount() const
{
    return m_engine.runningCount();
}
