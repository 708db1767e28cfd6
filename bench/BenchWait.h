#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

// Waiting in benchmarks without taking a core from what is being measured.
namespace BenchWait {

// Runs the event loop until `done` holds or `timeoutMs` has passed; false on time-out.
// It sleeps between events (a short timer wakes it to test `done` again).
inline bool until(const std::function<bool()> &done, int timeoutMs)
{
    QTimer wake;
    wake.start(5);
    const QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the event loop for `ms`. (processEvents with a time limit would spin instead.)
inline void idleFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace BenchWait
