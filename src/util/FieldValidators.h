#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The sign-in and registration field rules. Each check returns the message to show, or an
// empty text when the field is valid.
class FieldValidators : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The whole text is one address: local part, "@", domain; nothing around it.
    static bool isEmail(const QString &text);

    // Login trims the address before checking it; registration checks it as typed.
    Q_INVOKABLE static QString loginEmailError(const QString &text);
    Q_INVOKABLE static QString registerEmailError(const QString &text);
    Q_INVOKABLE static QString passwordError(const QString &text);
    Q_INVOKABLE static QString nameError(const QString &text);
    Q_INVOKABLE static QString confirmationError(const QString &confirmation, const QString &password);
};
