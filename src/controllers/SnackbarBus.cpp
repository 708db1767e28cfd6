#include "controllers/SnackbarBus.h"

#include "util/Logging.h"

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
    if (!engine || engine->property(kAttachedProperty).toBool())
        return;
    engine->setProperty(kAttachedProperty, true);
    connect(this, &SnackbarBus::requested, engine, [engine](const QString &title, const QString &message, const QVariantMap &options) {
        const int typeId = qmlTypeId("Zentri", 1, 0, "Snackbars");
        QObject *snackbars = typeId >= 0 ? engine->singletonInstance<QObject *>(typeId) : nullptr;
        if (!snackbars) {
            qCWarning(lcUi).noquote() << "No snackbar host for:" << title;
            return;
        }
        QMetaObject::invokeMethod(snackbars, "show", Q_ARG(QString, title), Q_ARG(QString, message),
                                  Q_ARG(QVariant, QVariant(options)));
    });
}
