#pragma once

#include <QObject>
#include <QRect>
#include <QTimer>
#include <chrono>
#include <optional>

class Preferences;
class QWindow;

// Where the main window was when the app last closed: its normal (un-maximised) geometry and
// whether it was maximised.
struct WindowPlace
{
    QRect geometry;
    bool maximised = false;
};

// Follows the main window's normal geometry while it runs, saves its place into the
// preferences on `save` and hands the last saved place back at the next start.
class WindowMemory : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kSettleTime { 200 };

    // Lives as long as `window` (its child); `preferences` must outlive it. `normalGeometry`:
    // where the window is, or returns to when it leaves the maximised state it starts in.
    WindowMemory(QWindow *window, Preferences &preferences, const QRect &normalGeometry);

    static std::optional<WindowPlace> load(const Preferences &preferences);
    void save();

private:
    void noteGeometrySoon();
    void noteGeometry();

    QWindow *m_window;
    Preferences &m_preferences;
    QRect m_normalGeometry;
    // Window systems may report the maximised or full-screen size a moment before the state
    // that goes with it: a geometry counts as the normal one once it has held for a moment
    // without such a state.
    QTimer m_settle;
};
