#pragma once

#include <QObject>
#include <QTimer>

class QQuickWindow;

// Gives freed heap back to the system once the window has drawn nothing for a while.
// Scrolling a long list frees thousands of decoded posters and delegates; the allocator keeps
// that memory for reuse, so without a trim the process stays at its high-water mark.
class IdleHeapTrimmer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQuietMs = 2000;
    // Below this many frames since the last trim (a blinking cursor, a spinner) there is
    // little to give back.
    static constexpr int kFramesWorthATrim = 30;

    explicit IdleHeapTrimmer(QQuickWindow *window);

private:
    void onFrame();
    void trim();

    QTimer m_quiet;
    int m_framesSinceTrim = 0;
};
