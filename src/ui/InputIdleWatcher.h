#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

// Tells whether anyone uses a window: `idle` turns true once `idleAfter` ms pass without
// input (mouse move or button, wheel, key, touch) anywhere in it, and false again on the next
// input. It only watches; every event goes on to the items. While idle it keeps no timer.
class InputIdleWatcher : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickWindow *window READ window WRITE setWindow NOTIFY windowChanged)
    Q_PROPERTY(int idleAfter READ idleAfter WRITE setIdleAfter NOTIFY idleAfterChanged)
    Q_PROPERTY(bool idle READ isIdle NOTIFY idleChanged)

public:
    explicit InputIdleWatcher(QObject *parent = nullptr);
    ~InputIdleWatcher() override;

    QQuickWindow *window() const { return qobject_cast<QQuickWindow *>(m_window.data()); }
    void setWindow(QQuickWindow *window);
    int idleAfter() const { return m_idleAfter; }
    void setIdleAfter(int ms);
    bool isIdle() const { return m_idle; }

signals:
    void windowChanged();
    void idleAfterChanged();
    void idleChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Starts the count again from now, as input does.
    void restartCount();
    void checkIdle();
    void setIdle(bool idle);

    // Held as a QWindow: events reach the filter while the window is being destroyed, when it
    // is no longer a QQuickWindow and a QQuickWindow pointer to it would be a wrong downcast.
    QPointer<QWindow> m_window;
    int m_idleAfter = 60'000;
    bool m_idle = false;
    QElapsedTimer m_sinceInput;
    // Wakes once per limit at most: input between wake-ups only moves `m_sinceInput`.
    QTimer m_wake;
};
