/*
 * Turns announcements from C++ into one signal and relays it to the QML `Snackbars` singleton of
 * each attached engine. The helpers only fill in the options map and go through show(), so
 * `requested` is the single way out.
 */
#include "controllers/SnackbarBus.h"

#include "base/Logging.h"

#include <QQmlComponent>
#include <QQmlEngine>

namespace {
constexpr const char *kAttachedProperty = "_zentriSnackbarBusAttached";
}

void SnackbarBus::show(const QString &title, const QString &message, const QVariantMap &options)
{
    emit requested(title, message, options);
}

void SnackbarBus::showTopSuccess(const QString &title, const QString &message)
{
    show(title, message, { { QStringLiteral("position"), QStringLiteral("top") }, { QStringLiteral("tone"), QStringLiteral("success") } });
}

void SnackbarBus::showTopError(const QString &title, const QString &message)
{
    show(title, message, { { QStringLiteral("position"), QStringLiteral("top") }, { QStringLiteral("tone"), QStringLiteral("error") } });
}

void SnackbarBus::showBottom(const QString &title, const QString &message)
{
    show(title, message, { { QStringLiteral("position"), QStringLiteral("bottom") } });
}

void SnackbarBus::attachTo(QQmlEngine *engine)
{
    // The mark on the engine stops a second relay, which would show each snackbar twice.
    if (!engine || engine->property(kAttachedProperty).toBool())
        return;
    // The host is a QML file singleton, which C++ cannot look up by type id on Qt 6.4; a
    // small QML object of this engine calls it instead.
    QQmlComponent component(engine);
    component.setData("import QtQuick\nimport Zentri\n"
                      "QtObject { function show(title, message, options) { Snackbars.show(title, message, options); } }",
                      QUrl(QStringLiteral("qrc:/Zentri/SnackbarBusRelay.qml")));
    QObject *relay = component.create();
    // The engine stays unmarked after a failure, so a later call tries again.
    if (!relay) {
        qCWarning(lcUi).noquote() << "Snackbars cannot be shown:" << component.errorString();
        return;
    }
    // The engine owns the relay. As the relay is also the connection's context object, its
    // deletion disconnects the lambda that holds the pointer.
    relay->setParent(engine);
    engine->setProperty(kAttachedProperty, true);
    connect(this, &SnackbarBus::requested, relay, [relay](const QString &title, const QString &message, const QVariantMap &options) {
        // Untyped parameters of a QML function are QVariant to the meta-object system, so each
        // argument must be passed as QVariant for the call to match.
        QMetaObject::invokeMethod(relay, "show", Q_ARG(QVariant, title), Q_ARG(QVariant, message), Q_ARG(QVariant, options));
    });
}
