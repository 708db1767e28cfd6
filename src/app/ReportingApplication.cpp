/*
 * Wraps Qt's event delivery in a catch-all and passes what escapes to UncaughtErrors, with the
 * event and the receiver's class in place of a stack trace.
 */
#include "app/ReportingApplication.h"

#include "base/UncaughtErrors.h"

#include <QEvent>
#include <QMetaEnum>
#include <exception>

namespace {

QString dispatchPlace(const QObject *receiver, const QEvent *event)
{
    // Null for a type the enum does not name, such as a custom event; its number is shown instead.
    const char *eventName = QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type());
    return QStringLiteral("while delivering %1 to %2")
        .arg(eventName ? QString::fromLatin1(eventName) : QString::number(int(event->type())),
            receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("nothing"));
}
}

ReportingApplication::ReportingApplication(int &argc, char **argv)
    : QGuiApplication(argc, argv)
{ }

bool ReportingApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QGuiApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        UncaughtErrors::report(QString::fromUtf8(e.what()), dispatchPlace(receiver, event));
    } catch (...) {
        UncaughtErrors::report(QStringLiteral("Unknown exception"), dispatchPlace(receiver, event));
    }
    // After an exception the event counts as not handled.
    return false;
}
