#pragma once

#include <QObject>
#include <QRect>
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
    // Lives as long as `window` (its child); `preferences` must outlive it.
    WindowMemory(QWindow *window, Preferences &preferences);

    static std::optional<WindowPlace> load(const Preferences &preferences);
    void save();

private:
    void noteGeometry();
    void noteState();

    QWindow *m_window;
    Preferences &m_preferences;
    QRect m_normalGeometry;
    QRect m_previousNormalGeometry;
};
