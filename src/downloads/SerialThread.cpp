/*
 * Uses a thread's event loop as the job queue: each job is a queued call on an object that lives
 * on that thread.
 */
#include "downloads/SerialThread.h"

#include <QMetaObject>

SerialThread::SerialThread(const QString &name)
    : m_context(new QObject)
{
    m_thread.setObjectName(name);
    m_context->moveToThread(&m_thread);
    m_thread.start();
}

SerialThread::~SerialThread()
{
    // Queued jobs run before the quit that follows them.
    QMetaObject::invokeMethod(
        m_context, [this] { m_thread.quit(); }, Qt::QueuedConnection);
    m_thread.wait();
    delete m_context;
}

void SerialThread::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_context, std::move(job), Qt::QueuedConnection);
}

void SerialThread::run(std::function<void()> job)
{
    // Blocking on its own thread would deadlock, so a nested job runs at once, ahead of those
    // still queued.
    if (QThread::currentThread() == &m_thread) {
        job();
        return;
    }
    QMetaObject::invokeMethod(m_context, std::move(job), Qt::BlockingQueuedConnection);
}
