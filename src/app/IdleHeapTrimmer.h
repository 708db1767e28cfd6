#pragma once

#include <QObject>
#include <QTimer>

class QQuickWindow;

// Gives freed heap back to the system once the window has drawn nothing for a while.
// Scrolling a long list frees thousands of decoded posters and delegates; the allocator keeps
// that memory for reuse, so without a trim the process stays at its high-water mark.
//
// A screen that closes lets go of everything it held, but its script values (a feed's lists
// as QML saw them) stay on the QML heap until the next collection, which may not come for
// a long time when the user does nothing. So a trim first collects the QML heap, and a
// change of the screen stack asks for a trim however few frames its transition drew.
class IdleHeapTrimmer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kQuietMs = 2000;
    // Below this many frames since the last trim (a blinking cursor, a spinner) there is
    // little to give back.
    static constexpr int kFramesWorthATrim = 30;

    explicit IdleHeapTrimmer(QQuickWindow *window);

    // Something large was let go (a screen closed): trim once the window is quiet.
    void releaseSoon();

private:
    void onFrame();
    void trim();

    QQuickWindow *m_window;
    QTimer m_quiet;
    int m_framesSinceTrim = 0;
    bool m_releasePending = false;
};
