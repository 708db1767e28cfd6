#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

// The window's one place for "back" and "reload", so that no screen has to remember them.
// It watches the window's input before any item sees it:
//   - Esc, Alt+Left, the Back key and the mouse's back button: the top open dialog, sheet or
//     menu takes it first (closed as its own close policy allows; one that only its buttons
//     close keeps it), then Esc alone leaves a field the user types in, then backRequested().
//   - F5 and Ctrl+R: reload() of the screen in front, when it has one and nothing is open
//     over it.
// Keys that a shortcut of the screen took (the player's Esc leaving full window) never
// arrive here.
class WindowNavigationKeys : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(QQuickItem *currentScreen READ currentScreen WRITE setCurrentScreen NOTIFY currentScreenChanged)

public:
    explicit WindowNavigationKeys(QObject *parent = nullptr);
    ~WindowNavigationKeys() override;

    QQuickWindow *window() const { return m_window; }
    void setWindow(QQuickWindow *window);
    QQuickItem *currentScreen() const { return m_currentScreen; }
    void setCurrentScreen(QQuickItem *screen);

    // The same steps the keys take, for callers that are not keys.
    Q_INVOKABLE void goBack(bool leaveFieldFirst = false);
    Q_INVOKABLE void reloadScreen();

signals:
    void windowChanged();
    void currentScreenChanged();
    // Nothing closer took the back request: leave the screen in front.
    void backRequested();
    // A reload went to the screen in front.
    void reloaded();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The open popup drawn on top that holds the keyboard (modal, or closed by Esc), or null.
    QObject *topPopup() const;

    QPointer<QQuickWindow> m_window;
    QPointer<QQuickItem> m_currentScreen;
};
