#pragma once

#include <QObject>
#include <QThread>
#include <functional>

// Runs posted jobs one after another, in the order they were posted, on a thread of its own,
// so slow disk work (fsync on a busy disk) never holds the event loop of the thread that posts.
// Destroying it runs every job already posted, then ends the thread.
class SerialThread
{
public:
    explicit SerialThread(const QString &name);
    ~SerialThread();
    SerialThread(const SerialThread &) = delete;
    SerialThread &operator=(const SerialThread &) = delete;

    void post(std::function<void()> job);
    // Posts `job` and waits until it has run (after every job posted before it).
    void run(std::function<void()> job);

private:
    QThread m_thread;
    QObject *m_context = nullptr; // lives on m_thread
};
