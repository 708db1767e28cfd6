/*
 * Turns each announcement into one `requested` signal: the three shortcuts only fill in the
 * options map and go through show(), so a listener has a single signal to handle. Nothing is
 * stored here, so an announcement made while nobody is connected is lost.
 */
#include "state/SnackbarBus.h"

#include "base/AppContext.h"

SnackbarBus::SnackbarBus(QObject *parent)
    : QObject(parent)
{ }

SnackbarBus *SnackbarBus::create(QQmlEngine *, QJSEngine *)
{
    return AppContext::exposeToQml(AppContext::instance().snackbarBus());
}

void SnackbarBus::show(const QString &title, const QString &message, const QVariantMap &options)
{
    emit requested(title, message, options);
}

void SnackbarBus::showTopSuccess(const QString &title, const QString &message)
{
    show(title, message,
        { { QStringLiteral("position"), QStringLiteral("top") },
            { QStringLiteral("tone"), QStringLiteral("success") } });
}

void SnackbarBus::showTopError(const QString &title, const QString &message)
{
    show(title, message,
        { { QStringLiteral("position"), QStringLiteral("top") }, { QStringLiteral("tone"), QStringLiteral("error") } });
}

void SnackbarBus::showBottom(const QString &title, const QString &message)
{
    // The map carries no tone, so the receiver has to choose one.
    show(title, message, { { QStringLiteral("position"), QStringLiteral("bottom") } });
}
