#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

// Snackbars: the `Snackbars` singleton of every QML engine and the one C++ controllers
// hold. Screens and controllers announce here; the window's SnackbarHost shows every
// announcement, whichever engine or holder made it. Tests watch `requested` directly.
class SnackbarBus : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Snackbars)
    QML_SINGLETON

public:
    // No default constructor: QML must take the instance AppContext owns (create()).
    explicit SnackbarBus(QObject *parent);

    // options: { position: "top" | "bottom", tone: "neutral" | "success" | "error", duration: ms }
    Q_INVOKABLE void show(const QString &title, const QString &message, const QVariantMap &options = {});
    void showTopSuccess(const QString &title, const QString &message);
    void showTopError(const QString &title, const QString &message);
    void showBottom(const QString &title, const QString &message);

    static SnackbarBus *create(QQmlEngine *, QJSEngine *);

signals:
    void requested(const QString &title, const QString &message, const QVariantMap &options);
};
