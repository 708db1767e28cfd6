#pragma once

#include <QObject>
#include <QQmlEngine>
#include <memory>

// Keeps the display from sleeping while `active` is true and the element exists (player
// screens). Linux: the desktop's org.freedesktop.ScreenSaver Inhibit / UnInhibit over the
// session bus; macOS: an IOKit power assertion. Requests are asynchronous; without a
// screen-saver service nothing happens beyond a log line.
class KeepAwake : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // True once the system has granted the request (and until it is released).
    Q_PROPERTY(bool held READ held NOTIFY heldChanged)

public:
    class Backend;

    explicit KeepAwake(QObject *parent = nullptr);
    ~KeepAwake() override;

    bool active() const { return m_active; }
    void setActive(bool active);
    bool held() const { return m_held; }

    static inline const QString kReason = QStringLiteral("Playing video");

signals:
    void activeChanged();
    void heldChanged();

private:
    void setHeld(bool held);

    bool m_active = false;
    bool m_held = false;
    std::unique_ptr<Backend> m_backend;
};
