#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

class QQmlEngine;

// Snackbars announced by C++ controllers. Every QML engine that uses one of those
// controllers attaches itself once and shows the announcements through its `Snackbars`
// singleton; tests watch `requested` directly.
class SnackbarBus : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // options: { position: "top" | "bottom", tone: "neutral" | "success" | "error" }
    void show(const QString &title, const QString &message, const QVariantMap &options = {});
    void showTopSuccess(const QString &title, const QString &message);
    void showTopError(const QString &title, const QString &message);
    void showBottom(const QString &title, const QString &message);

    // Idempotent per engine; the link ends with the engine.
    void attachTo(QQmlEngine *engine);

signals:
    void requested(const QString &title, const QString &message, const QVariantMap &options);
};
